// A busy indicator: a gauge that pulses by itself for as long as it is shown.
#pragma once

#include <wx/gauge.h>
#include <wx/timer.h>

class vlkAutoAnimatedGauge : public wxGauge {
  public:
    // Identifies this gauge's timer events in the event table; the timer member is created with
    // it.
    static constexpr int kTimerId = 32000;
    // The pulse period, giving ten pulses a second.
    static constexpr int kIntervalMs = 100;
    // The range passed to wxGauge::Create.
    static constexpr int kRange = 100;

    // For two-step construction: call Create afterwards, which also starts the timer.
    vlkAutoAnimatedGauge() = default;
    vlkAutoAnimatedGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxGA_HORIZONTAL,
                         const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = wxGaugeNameStr);
    ~vlkAutoAnimatedGauge() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxGA_HORIZONTAL,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxGaugeNameStr);

    // Shows or hides the gauge and starts or stops the pulsing with it.
    bool Show(bool show = true) override;

    bool IsAnimating() const { return timer_.IsRunning(); }

  private:
    void OnTimer(wxTimerEvent& event);

    // Owned by the gauge, so its events go to this window's event table.
    wxTimer timer_{this, kTimerId};

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vlkAutoAnimatedGauge);
};
