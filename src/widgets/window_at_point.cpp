/*
 * Finds the control under a screen point by converting the point to the coordinates of the
 * top-level GTK widget and walking down the wx child tree. Each child is tested against GTK's own
 * mapping and allocation. Deepest checks children from last to first and goes down into the first
 * one that contains the point.
 */
#include "widgets/window_at_point.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace {

// The point is inside when, after translation, it falls within the widget's allocated width and
// height; unmapped widgets, such as notebook pages not on display, never match.
bool Contains(GtkWidget* topWidget, GtkWidget* widget, int x, int y) {
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    int wx = 0;
    int wy = 0;
    if (!gtk_widget_translate_coordinates(topWidget, widget, x, y, &wx, &wy))
        return false;
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    return wx >= 0 && wy >= 0 && wx < area.width && wy < area.height;
}

// (x, y) in the coordinates of the top-level widget.
wxWindow* Deepest(wxWindow* window, GtkWidget* topWidget, int x, int y) {
    const wxWindowList& children = window->GetChildren();
    // Later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        wxWindow* child = *it;
        // Top-level children and hidden windows are skipped; once a child contains the point, no
        // other sibling is tried.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (Contains(topWidget, static_cast<GtkWidget*>(child->GetHandle()), x, y))
            return Deepest(child, topWidget, x, y);
    }
    return window;
}

}  // namespace

wxWindow* FindShownWindowAt(wxWindow* top, const wxPoint& screenPoint) {
    if (!top)
        return nullptr;
    auto* topWidget = static_cast<GtkWidget*>(top->GetHandle());
    if (!topWidget || !gtk_widget_get_realized(topWidget))
        return nullptr;
    int originX = 0;
    int originY = 0;
    // The origin of the top widget's GDK window on screen converts the point into that widget's
    // coordinates.
    gdk_window_get_origin(gtk_widget_get_window(topWidget), &originX, &originY);
    const int x = screenPoint.x - originX;
    const int y = screenPoint.y - originY;
    if (!Contains(topWidget, topWidget, x, y))
        return nullptr;
    return Deepest(top, topWidget, x, y);
}
