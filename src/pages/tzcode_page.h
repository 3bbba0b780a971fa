// The time zone code page of long-wave receivers: which time the board
// derives from the received signal (CET/CEST, always CET, UTC, EET/EEST).
#pragma once

#include <array>
#include <cstdint>

#include "pages/device_page.h"

class wxRadioButton;
class wxStaticText;

class TzcodePage : public DevicePage {
  public:
    static constexpr int kCodeCount = 4;

    TzcodePage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxRadioButton* CodeButton(int code) const { return buttons_.at(code); }
    wxStaticText* CodeLabel(int code) const { return labels_.at(code); }
    // The code last read from or written to the board.
    int LastCode() const { return lastCode_; }

  private:
    void SetTexts();
    void ShowCode(int code);

    std::array<wxRadioButton*, kCodeCount> buttons_{};
    std::array<wxStaticText*, kCodeCount> labels_{};
    wxStaticText* unknown_ = nullptr;
    int lastCode_ = -1;
};
