// The set board time dialog: sets the open board's clock to a date and time
// the user enters (pre-filled with the board's current local time), or to the
// PC's time at the start of the next second.
#pragma once

#include <vlkdevio.h>
#include <wx/dialog.h>

struct DeviceState;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;

class vlkmonSetTimeDialog : public wxDialog {
  public:
    // `mainWindow` is the parent of the error boxes; `deviceName` the name the
    // main window's device choice shows.
    vlkmonSetTimeDialog(wxWindow* mainWindow, const DeviceState& device,
                        const wxString& deviceName);

    // The zone record the dialog works with; it stays from one opening to the next.
    static const TzdlRecord& Zone();
    static void ResetZone();

    wxSpinCtrl* Day() const { return day_; }
    wxChoice* Month() const { return month_; }
    wxSpinCtrl* Year() const { return year_; }
    wxSpinCtrl* Hour() const { return hour_; }
    wxSpinCtrl* Minute() const { return minute_; }
    wxSpinCtrl* Second() const { return second_; }
    wxCheckBox* DstBox() const { return dst_; }
    wxButton* SetButton() const { return set_; }
    wxButton* TransferButton() const { return transfer_; }
    wxButton* CancelButton() const { return cancel_; }
    wxStaticText* DeviceLabel() const { return deviceLabel_; }

  private:
    void CreateControls(const wxString& deviceName);
    void LoadZone();
    void PreFill();
    void OnSet(wxCommandEvent& event);
    void OnTransfer(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    bool DstBoxChecked() const;
    void ReportResult(int rc);
    void Finish(int code);

    wxWindow* mainWindow_;
    const DeviceState& device_;
    wxStaticText* deviceLabel_ = nullptr;
    wxSpinCtrl* day_ = nullptr;
    wxChoice* month_ = nullptr;
    wxSpinCtrl* year_ = nullptr;
    wxSpinCtrl* hour_ = nullptr;
    wxSpinCtrl* minute_ = nullptr;
    wxSpinCtrl* second_ = nullptr;
    wxCheckBox* dst_ = nullptr;
    wxButton* set_ = nullptr;
    wxButton* transfer_ = nullptr;
    wxButton* cancel_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
