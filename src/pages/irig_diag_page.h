// The IRIG diagnostics page: the decoder's debug status bits as coloured
// indicators, the control bits and the IRIG time.
#pragma once

#include <array>

#include <wx/colour.h>

#include "pages/device_page.h"

class wxPanel;
class wxStaticText;

class IrigDiagPage : public DevicePage {
  public:
    static constexpr int kFirstIndicatorId = 10237;

    IrigDiagPage(wxWindow* parent, int id, PageHost& host);
    void Read() override;

    // What the user sees: a row's text and its indicator's colour (invalid
    // while the indicator shows the default background).
    wxString RowText(int bit) const;
    wxColour IndicatorColour(int bit) const;
    wxString StatusValue() const;
    wxString ControlBitsValue() const;
    wxString TimeValue() const;
    bool TimeRowShown() const;
    bool ControlBitsRowShown() const;

  private:
    void ShowRow(wxStaticText* caption, wxStaticText* value, bool shown);

    std::array<wxStaticText*, 8> labels_{};
    std::array<wxPanel*, 8> indicators_{};
    std::array<wxColour, 8> colours_{};
    wxStaticText* statusCaption_ = nullptr;
    wxStaticText* statusValue_ = nullptr;
    wxStaticText* cfCaption_ = nullptr;
    wxStaticText* cfValue_ = nullptr;
    wxStaticText* timeCaption_ = nullptr;
    wxStaticText* timeValue_ = nullptr;
};
