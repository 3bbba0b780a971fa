#include "app/quit_signals.h"

#include <csignal>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace {

std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}

gboolean OnQuitSignal(gpointer) {
    if (QuitHandler())
        QuitHandler()();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void InstallQuitSignals(std::function<void()> onQuit) {
    QuitHandler() = std::move(onQuit);
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // GLib turns the signal into an event of the main context (through a
    // pipe written from the handler), which also runs inside modal loops.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        g_unix_signal_add(signal, OnQuitSignal, nullptr);
}

bool CancelModalDialogs() {
    bool open = false;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
            open = true;
        }
    }
    // Message boxes and file selectors are the toolkit's own dialogs.
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
            open = true;
        }
    }
    g_list_free(windows);
    return open;
}
