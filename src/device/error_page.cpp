/*
 * Shows the no-board message as a bold red label whose text is set on read, in the current
 * language.
 */
#include "device/error_page.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/text.h"
#include "window_ids.h"

ErrorPage::ErrorPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    // The label holds its control name until the first read sets the text.
    message_ = new wxStaticText(this, ids::kErrorMessage, "ErrorMessageLabel", wxDefaultPosition,
                                wxDefaultSize, 0, "ErrorMessageLabel");
    message_->SetForegroundColour(*wxRED);
    wxFont bold = message_->GetFont();
    bold.MakeBold();
    message_->SetFont(bold);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(message_, 0, wxALL, 10);
    SetSizer(sizer);
}

void ErrorPage::Read() {
    if (!IsLabelled())
        message_->SetLabel(Tr("No radio clocks found", "Es wurden keine Funkuhren gefunden"));
    FinishRead(false);
}
