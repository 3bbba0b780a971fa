// The program's message boxes: the error box of device failures and the
// warning, question and information boxes of the pages. All go through the
// modal seam, with the main window as parent and captions by language.
#pragma once

#include <string>

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

// "Error <verb> <object>, code:0x<code in upper-case hex>".
std::string DeviceErrorText(const char* verb, const char* object, int code);

// Reports a failed device operation once, in the error box.
void ReportDeviceError(wxWindow* parent, const char* verb, const char* object, int code);

// Whether a report since the last call said the board is gone (a settings
// page's read or write met an unplugged board); the tick then reconnects as
// after a failed time read, so the loss shows whatever page is on display.
bool TakeBoardGoneReport();

// Modal boxes. `style` carries the buttons (wxOK, wxYES_NO, wxCANCEL, wxNO_DEFAULT).
void ShowErrorBox(wxWindow* parent, const wxString& text);
int ShowWarningBox(wxWindow* parent, const wxString& text, long buttons = wxOK);
// OK and Cancel with the question icon; returns wxOK or wxCANCEL.
int AskQuestion(wxWindow* parent, const wxString& text);
void ShowInformationBox(wxWindow* parent, const wxString& text);

wxString ErrorCaption();
wxString WarningCaption();
wxString InformationCaption();
