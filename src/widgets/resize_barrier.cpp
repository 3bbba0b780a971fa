#include "widgets/resize_barrier.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void KeepResizesInside(wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (!widget || !GTK_IS_CONTAINER(widget))
        return;
    // The resize mode is deprecated for new widget code but still honoured by
    // GTK 3, and it is the only way to stop the request at this container.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_resize_mode(GTK_CONTAINER(widget), GTK_RESIZE_QUEUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
