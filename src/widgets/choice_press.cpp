#include "widgets/choice_press.h"

#include <gtk/gtk.h>

#include <wx/choice.h>

namespace {

struct PressHandler {
    std::function<void()> pressed;
};

// The combo box keeps its button inside a box of its own; both are internal
// children, which only forall (not foreach) reaches.
void FindButton(GtkWidget* widget, gpointer data) {
    auto** button = static_cast<GtkWidget**>(data);
    if (*button)
        return;
    if (GTK_IS_TOGGLE_BUTTON(widget))
        *button = widget;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindButton, data);
}

// "event" is emitted before "button-press-event", where the combo box opens
// its list and stops the emission.
gboolean OnButtonEvent(GtkWidget*, GdkEvent* event, gpointer data) {
    if (event->type == GDK_BUTTON_PRESS && event->button.button == GDK_BUTTON_PRIMARY) {
        auto* handler = static_cast<PressHandler*>(data);
        if (handler->pressed)
            handler->pressed();
    }
    return FALSE;  // the combo box goes on and opens its list
}

void DeleteHandler(gpointer data, GClosure*) {
    delete static_cast<PressHandler*>(data);
}

}  // namespace

void OnChoicePress(wxChoice* choice, std::function<void()> pressed) {
    GtkWidget* combo = choice ? choice->GetHandle() : nullptr;
    if (!combo || !GTK_IS_CONTAINER(combo))
        return;
    GtkWidget* button = nullptr;
    gtk_container_forall(GTK_CONTAINER(combo), FindButton, &button);
    if (!button)
        return;
    g_signal_connect_data(button, "event", G_CALLBACK(OnButtonEvent),
                          new PressHandler{std::move(pressed)}, DeleteHandler, GConnectFlags(0));
}
