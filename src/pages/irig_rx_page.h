// The IRIG receiver page ("IRIG In"): the code format the board decodes, the
// offset of the incoming code from UTC, whether the code's time quality is
// ignored, and whether the serial time string is sent in UTC. Also the
// warning that the receiver has not been configured yet.
#pragma once

#include <vlkdevio.h>

#include "pages/device_page.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace ids {
constexpr int kIrigRxCodeChoice = 10150;
constexpr int kIrigRxOffsetText = 10151;
constexpr int kIrigRxUtcCheckBox = 10152;
constexpr int kIrigRxTfomCheckBox = 10020;
}  // namespace ids

class IrigRxPage : public DevicePage {
  public:
    IrigRxPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    void AfterDeviceOpened() override;
    void OnMainWindowFocus() override;

    // Brings this page up, read afresh, focuses the offset and tells the user
    // that the receiver still has to be configured.
    void ShowNotConfiguredWarning();

    wxChoice* CodeChoice() const { return code_; }
    wxTextCtrl* OffsetText() const { return offset_; }
    wxCheckBox* UtcBox() const { return utc_; }
    wxCheckBox* TfomBox() const { return tfom_; }

  private:
    void ApplyCodeRule();
    void OnCodeChanged();
    int ChosenCode() const;
    // Brings this page to the front the way a click on its tab does; false
    // when the page on display keeps its unsaved changes.
    bool SelectThisPage();

    wxStaticText* codeLabel_ = nullptr;
    wxChoice* code_ = nullptr;
    wxStaticText* offsetLabel_ = nullptr;
    wxTextCtrl* offset_ = nullptr;
    wxCheckBox* utc_ = nullptr;
    wxCheckBox* tfom_ = nullptr;
    IrigInfo info_{};
    OptInfo opt_{};
    bool warning_ = false;
};
