/*
 * Routes every modal interaction through one replaceable ModalService. A function-local static
 * holds the real wx-backed service until SetModalService swaps another in, and the free wrappers
 * call whatever Modal() returns at that moment. ChooseFile adds extension completion and its own
 * overwrite question on top of the service's bare selector.
 */
#include "ui/modal.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "ui/text.h"

namespace ui {
namespace {

class RealModalService : public ModalService {
  public:
    int ShowMessage(const MessageRequest& request) override {
        return wxMessageBox(request.text, request.caption, request.style, request.parent);
    }
    wxString ChooseFile(const FileRequest& request) override {
        long style = request.style;
        // The toolkit's selector would ask about the name as typed ("graph"),
        // not about the file that is written ("graph.png"); ui::ChooseFile
        // asks about the completed name instead.
        if ((style & wxFD_SAVE) && !request.defaultExtension.empty())
            style &= ~static_cast<long>(wxFD_OVERWRITE_PROMPT);
        return wxFileSelector(request.message, request.defaultDir, request.defaultFile,
                              request.defaultExtension, request.wildcard, style, request.parent);
    }
    int ShowDialog(wxDialog& dialog) override { return dialog.ShowModal(); }
};

std::unique_ptr<ModalService>& Current() {
    // Created on first use. SetModalService swaps the pointer held here, so a reference taken from
    // Modal() earlier refers to the service that SetModalService hands back.
    static std::unique_ptr<ModalService> service = std::make_unique<RealModalService>();
    return service;
}

}  // namespace

ModalService& Modal() {
    return *Current();
}

std::unique_ptr<ModalService> SetModalService(std::unique_ptr<ModalService> service) {
    // Null is never installed, so Modal() always has a service to dereference.
    if (!service)
        service = std::make_unique<RealModalService>();
    std::swap(service, Current());
    return service;
}

int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
    MessageRequest request;
    request.parent = parent;
    request.text = text;
    request.caption = caption;
    request.style = style;
    return Modal().ShowMessage(request);
}

wxString WithDefaultExtension(const wxString& path, const wxString& ext) {
    if (path.empty() || ext.empty() || wxFileName(path).HasExt())
        return path;
    return path + "." + ext;
}

wxString ChooseFile(const FileRequest& request) {
    // Only save requests with a default extension need the loop; every other request returns the
    // selector's answer as it stands.
    const bool complete = (request.style & wxFD_SAVE) && !request.defaultExtension.empty();
    if (!complete)
        return Modal().ChooseFile(request);
    FileRequest shown = request;
    for (;;) {
        const wxString typed = Modal().ChooseFile(shown);
        // An empty result means the user cancelled, and it is returned unchanged.
        if (typed.empty())
            return typed;
        const wxString path = WithDefaultExtension(typed, request.defaultExtension);
        // For example, "graph" with "png" becomes "graph.png", while "report.final" already has an
        // extension and stays as typed. Without the overwrite flag, or when no file has that name,
        // there is nothing to ask.
        if (!(request.style & wxFD_OVERWRITE_PROMPT) || !wxFileName::Exists(path))
            return path;
        const wxString question =
            wxString::Format(Tr("The file \"%s\" already exists. Do you want to replace it?",
                                "Die Datei \"%s\" existiert bereits. Wollen Sie sie ersetzen?"),
                             path);
        if (ShowMessage(request.parent, question, request.message,
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES)
            return path;
        // Back to the selector, where the user left it.
        const wxFileName name(path);
        // The selector reopens with the completed name, so answering No leaves the user at
        // "graph.png" in its directory.
        shown.defaultDir = name.GetPath();
        shown.defaultFile = name.GetFullName();
    }
}

int ShowDialog(wxDialog& dialog) {
    return Modal().ShowDialog(dialog);
}

}  // namespace ui
