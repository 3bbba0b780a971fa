// The IRIG generator page ("IRIG Out"): the code format the board sends,
// local time instead of UTC, and the time quality always sent as "sync".
#pragma once

#include <vlkdevio.h>

#include "pages/device_page.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace ids {
constexpr int kIrigTxCodeChoice = 10156;
constexpr int kIrigTxLocalTimeCheckBox = 10157;
constexpr int kIrigTxTfomCheckBox = 10162;
}  // namespace ids

class IrigTxPage : public DevicePage {
  public:
    IrigTxPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxChoice* CodeChoice() const { return code_; }
    wxCheckBox* LocalTimeBox() const { return localTime_; }
    wxCheckBox* TfomBox() const { return tfom_; }

  private:
    void ApplyCodeRule();
    int ChosenCode() const;

    wxStaticText* codeLabel_ = nullptr;
    wxChoice* code_ = nullptr;
    wxCheckBox* localTime_ = nullptr;
    wxCheckBox* tfom_ = nullptr;
    IrigInfo info_{};
};
