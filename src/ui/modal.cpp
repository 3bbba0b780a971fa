#include "ui/modal.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace ui {
namespace {

class RealModalService : public ModalService {
  public:
    int ShowMessage(const MessageRequest& request) override {
        return wxMessageBox(request.text, request.caption, request.style, request.parent);
    }
    wxString ChooseFile(const FileRequest& request) override {
        return wxFileSelector(request.message, request.defaultDir, request.defaultFile,
                              wxEmptyString, request.wildcard, request.style, request.parent);
    }
    int ShowDialog(wxDialog& dialog) override { return dialog.ShowModal(); }
};

std::unique_ptr<ModalService>& Current() {
    static std::unique_ptr<ModalService> service = std::make_unique<RealModalService>();
    return service;
}

}  // namespace

ModalService& Modal() {
    return *Current();
}

std::unique_ptr<ModalService> SetModalService(std::unique_ptr<ModalService> service) {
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

wxString ChooseFile(const FileRequest& request) {
    return Modal().ChooseFile(request);
}

int ShowDialog(wxDialog& dialog) {
    return Modal().ShowDialog(dialog);
}

}  // namespace ui
