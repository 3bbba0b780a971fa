// The program's about box: header picture, program name, revision.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxStaticBitmap;
class wxButton;
class wxBoxSizer;

class vlkAboutDialog : public wxDialog {
  public:
    // Lookup names for GetNamedBitmap and SetNamedIcon, which map them to embedded PNGs.
    static constexpr const char* kHeaderImage = "../graphics/valtrenk_header.xpm";
    static constexpr const char* kIconImage = "../graphics/valtrenk_icon.xpm";
    // Space the header keeps even when its picture is missing.
    static constexpr int kHeaderWidth = 400;
    static constexpr int kHeaderHeight = 72;

    // For two-step creation: Create must run before any setter or getter, because those
    // dereference controls that only Create makes.
    vlkAboutDialog() = default;
    vlkAboutDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Replace the placeholder labels and lay the dialog out again; valid only after Create.
    void SetApplicationName(const wxString& name);
    void SetRevision(const wxString& revision);

    // Return the labels as shown, which is the placeholder text until a setter has run.
    wxString GetApplicationName() const;
    wxString GetRevision() const;

  private:
    void CreateControls();
    // Ends the modal loop with wxID_CLOSE, or closes the window when it is not modal.
    void OnClose(wxCommandEvent& event);

    wxBoxSizer* sizer_ = nullptr;
    wxStaticBitmap* header_ = nullptr;
    wxStaticText* applicationName_ = nullptr;
    wxStaticText* subtitle_ = nullptr;
    wxStaticText* revisionCaption_ = nullptr;
    wxStaticText* revisionValue_ = nullptr;
    wxButton* closeButton_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vlkAboutDialog);
    wxDECLARE_EVENT_TABLE();
};

// Shows the about box for the program title in the current language and
// destroys it when it is closed.
void ShowAboutDialog(wxWindow* parent);
