// The one seam for modal interaction. Every message box, question, file
// selector and dialog of the program goes through ui::Modal(); production uses
// the real wx dialogs, tests install a scripted responder and assert on what
// the user would have seen.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

class wxWindow;
class wxDialog;

namespace ui {

// What the program asked for. `style` carries the wx flags of wxMessageBox
// (wxYES_NO, wxCANCEL, wxNO_DEFAULT, wxICON_*, ...).
struct MessageRequest {
    wxWindow* parent = nullptr;
    wxString caption;
    wxString text;
    long style = 0;
};

struct FileRequest {
    wxWindow* parent = nullptr;
    wxString message;
    wxString defaultDir;
    wxString defaultFile;
    wxString wildcard;
    long style = 0;  // wxFD_OPEN / wxFD_SAVE / wxFD_OVERWRITE_PROMPT ...
    // Save dialogs: the extension ("png") a name typed without one receives.
    // The overwrite question then names the file that will really be written.
    wxString defaultExtension;
};

class ModalService {
  public:
    virtual ~ModalService() = default;
    // Returns wxOK, wxYES, wxNO or wxCANCEL, like wxMessageBox.
    virtual int ShowMessage(const MessageRequest& request) = 0;
    // Returns the path as the user chose it in the selector, or an empty string
    // when the user cancelled. Completing the extension and the overwrite
    // question are done by ui::ChooseFile around it.
    virtual wxString ChooseFile(const FileRequest& request) = 0;
    // Shows a dialog modally and returns its return code (wxID_OK, wxID_CANCEL, ...).
    virtual int ShowDialog(wxDialog& dialog) = 0;
};

// The service in use; the real dialogs unless a test replaced it.
ModalService& Modal();

// Replaces the service (nullptr restores the real dialogs). Returns the previous one.
std::unique_ptr<ModalService> SetModalService(std::unique_ptr<ModalService> service);

// Convenience wrappers used throughout the program.
int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style);
// A save request with a default extension gives a typed name without one that
// extension; with wxFD_OVERWRITE_PROMPT an existing file of the completed name
// is asked about (Yes/No, No by default), and No shows the selector again.
wxString ChooseFile(const FileRequest& request);
// `path` with ".ext" appended when its file name has no extension.
wxString WithDefaultExtension(const wxString& path, const wxString& ext);
int ShowDialog(wxDialog& dialog);

}  // namespace ui
