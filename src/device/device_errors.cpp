/*
 * Formats device error texts and shows the program's modal boxes with captions by language.
 * ReportDeviceError also raises a file-wide flag when the code means no device, and
 * TakeBoardGoneReport reads and clears it.
 */
#include "device/device_errors.h"

#include <vlkdefs.h>

#include <cstdio>

#include <wx/defs.h>

#include "ui/modal.h"
#include "ui/text.h"

std::string DeviceErrorText(const char* verb, const char* object, int code) {
    char buffer[256];
    // The text is cut at 255 characters, and the code prints as unsigned hex, so code 31 shows as
    // 0x1F.
    std::snprintf(buffer, sizeof buffer, "Error %s %s, code:0x%X", verb, object,
                  static_cast<unsigned>(code));
    return buffer;
}

namespace {
// Set when a reported failure says the board is gone; the tick takes it.
bool boardGoneReported = false;
}  // namespace

void ReportDeviceError(wxWindow* parent, const char* verb, const char* object, int code) {
    // Set before the box opens, so the flag already stands while the modal box is up.
    if (code == VLK_ERR_NO_DEVICE)
        boardGoneReported = true;
    ShowErrorBox(parent, FromUtf8(DeviceErrorText(verb, object, code).c_str()));
}

bool TakeBoardGoneReport() {
    // Read and clear: each report reaches one caller only.
    const bool reported = boardGoneReported;
    boardGoneReported = false;
    return reported;
}

wxString ErrorCaption() {
    return Tr("Valtrenk VlkMon Error", "Valtrenk VlkMon Fehler");
}

wxString WarningCaption() {
    return Tr("Valtrenk VlkMon Warning", "Valtrenk VlkMon Warnung");
}

wxString InformationCaption() {
    return Tr("Valtrenk VlkMon Information");
}

void ShowErrorBox(wxWindow* parent, const wxString& text) {
    ui::ShowMessage(parent, text, ErrorCaption(), wxOK | wxICON_ERROR);
}

int ShowWarningBox(wxWindow* parent, const wxString& text, long buttons) {
    return ui::ShowMessage(parent, text, WarningCaption(), buttons | wxICON_WARNING);
}

int AskQuestion(wxWindow* parent, const wxString& text) {
    return ui::ShowMessage(parent, text, WarningCaption(), wxOK | wxCANCEL | wxICON_QUESTION);
}

void ShowInformationBox(wxWindow* parent, const wxString& text) {
    ui::ShowMessage(parent, text, InformationCaption(), wxOK | wxICON_INFORMATION);
}
