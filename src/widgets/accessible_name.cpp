/*
 * Sets and reads accessible names through the GTK widget's ATK object, and walks a window tree to
 * copy each image button's tooltip into that name.
 */
#include "widgets/accessible_name.h"

#include <gtk/gtk.h>

#include <wx/bmpbuttn.h>
#include <wx/window.h>

namespace {

AtkObject* AccessibleOf(const wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    // Returns null when the window is null or has no native widget yet; callers then do nothing or
    // report "".
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

bool IsImageButton(const wxWindow* window) {
    // A bitmap button, or any button that shows an image and no text.
    if (dynamic_cast<const wxBitmapButton*>(window))
        return true;
    const auto* button = dynamic_cast<const wxAnyButton*>(window);
    return button && button->GetBitmap().IsOk() && button->GetLabel().empty();
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_name(accessible, name.utf8_str());
}

wxString AccessibleName(const wxWindow* window) {
    AtkObject* accessible = AccessibleOf(window);
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

void NameImageButtonsByTooltip(wxWindow* root) {
    if (!root)
        return;
    if (IsImageButton(root)) {
        const wxString tip = root->GetToolTipText();
        // Empty tooltips are not copied, and a name that already matches is not set again.
        if (!tip.empty() && AccessibleName(root) != tip)
            SetAccessibleName(root, tip);
    }
    // Children are visited depth first, whether or not root is a button.
    for (wxWindow* child : root->GetChildren())
        NameImageButtonsByTooltip(child);
}
