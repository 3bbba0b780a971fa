/*
 * Builds and shows the about dialog. A header picture, the program name in a large bold font, a
 * fixed subtitle, a revision caption and value, and a Close button are stacked in one vertical
 * sizer. Create builds the controls, sets the icon, fits the window to the sizer and centres it.
 * The setters then replace the placeholder labels and lay the window out again. ShowAboutDialog
 * fills in the current language's program title and the program version, and shows a dialog that
 * lives on its stack.
 */
#include "app/about_dialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "images.h"
#include "lang/language.h"
#include "ui/modal.h"
#include "ui/text.h"
#include "window_ids.h"

// Registers run-time class information so the dialog can be default-constructed and created by
// class name before Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(vlkAboutDialog, wxDialog);

wxBEGIN_EVENT_TABLE(vlkAboutDialog, wxDialog)
    EVT_BUTTON(wxID_CLOSE, vlkAboutDialog::OnClose)
wxEND_EVENT_TABLE()

vlkAboutDialog::vlkAboutDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style) {
    // Same as default construction followed by Create with these arguments.
    Create(parent, id, title, pos, size, style);
}

bool vlkAboutDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos, const wxSize& size, long style) {
    if (!wxDialog::Create(parent, id, title, pos, size, style))
        return false;
    CreateControls();
    SetNamedIcon(*this, kIconImage);
    // Fits the window to its content and makes that its minimum size. This must run after
    // CreateControls, which installs the sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void vlkAboutDialog::CreateControls() {
    sizer_ = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer_);

    // A missing picture still keeps its place so the layout does not jump.
    header_ = new wxStaticBitmap(this, wxID_STATIC, GetNamedBitmap(kHeaderImage));
    header_->SetMinSize(wxSize(kHeaderWidth, kHeaderHeight));
    sizer_->Add(header_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    applicationName_ = new wxStaticText(this, wxID_STATIC, "AppName");
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Same family, style and face as the system GUI font, only 20 points and bold.
    applicationName_->SetFont(wxFont(wxFontInfo(20)
                                         .Family(normal.GetFamily())
                                         .Style(normal.GetStyle())
                                         .Bold()
                                         .FaceName(normal.GetFaceName())));
    sizer_->Add(applicationName_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    subtitle_ = new wxStaticText(this, wxID_STATIC, "for Win32 and UNIX");
    sizer_->Add(subtitle_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Two columns: the caption is right-aligned in the first and the value left-aligned in the
    // second, so the pair meets in the middle.
    auto* revisionGrid = new wxFlexGridSizer(2, 0, 0);
    sizer_->Add(revisionGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    revisionCaption_ = new wxStaticText(this, wxID_STATIC, "Revision:");
    revisionCaption_->SetForegroundColour(wxColour(0, 0, 255));
    revisionGrid->Add(revisionCaption_, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    revisionValue_ = new wxStaticText(this, wxID_STATIC, "RevVal");
    revisionGrid->Add(revisionValue_, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The wxID_CLOSE id is what ties this button to OnClose through the event table.
    closeButton_ = new wxButton(this, wxID_CLOSE, "Close");
    sizer_->Add(closeButton_, 0, wxALIGN_RIGHT | wxALL, 5);
}

void vlkAboutDialog::SetApplicationName(const wxString& name) {
    applicationName_->SetLabel(name);
    // Laid out again because the new label can be wider or narrower than the placeholder.
    Layout();
}

void vlkAboutDialog::SetRevision(const wxString& revision) {
    revisionValue_->SetLabel(revision);
    Layout();
}

wxString vlkAboutDialog::GetApplicationName() const {
    return applicationName_->GetLabel();
}

wxString vlkAboutDialog::GetRevision() const {
    return revisionValue_->GetLabel();
}

void vlkAboutDialog::OnClose(wxCommandEvent&) {
    // Modal under ShowModal, or a plain window when shown otherwise.
    if (IsModal()) {
        EndModal(wxID_CLOSE);
    } else {
        Close();
    }
}

// The dialog is a local object, so it is destroyed when this function returns.
void ShowAboutDialog(wxWindow* parent) {
    const wxString title = FromUtf8(ProgramTitle(Lang().languageIndex));
    vlkAboutDialog dialog(parent, ids::kAboutDialog, "Information about " + title,
                          wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetApplicationName(title);
    dialog.SetRevision(kProgramVersion);
    ui::ShowDialog(dialog);
}
