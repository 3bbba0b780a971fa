/*
 * Keeps a wxGauge pulsing by tying a timer to its visibility. Create starts the timer when the new
 * gauge is shown, Show starts or stops it only on a real change of state, each tick calls Pulse,
 * and the destructor stops it.
 */
#include "widgets/auto_animated_gauge.h"

wxIMPLEMENT_DYNAMIC_CLASS(vlkAutoAnimatedGauge, wxGauge);

wxBEGIN_EVENT_TABLE(vlkAutoAnimatedGauge, wxGauge)
    EVT_TIMER(vlkAutoAnimatedGauge::kTimerId, vlkAutoAnimatedGauge::OnTimer)
wxEND_EVENT_TABLE()

vlkAutoAnimatedGauge::vlkAutoAnimatedGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style,
                                           const wxValidator& validator, const wxString& name) {
    Create(parent, id, pos, size, style, validator, name);
}

vlkAutoAnimatedGauge::~vlkAutoAnimatedGauge() {
    // The timer is stopped before the base destructor runs, so no tick reaches a gauge being
    // destroyed.
    timer_.Stop();
}

bool vlkAutoAnimatedGauge::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size, long style, const wxValidator& validator,
                                  const wxString& name) {
    if (!wxGauge::Create(parent, id, kRange, pos, size, style, validator, name))
        return false;
    // Created visible, so it animates from the start; callers that want it idle
    // hide it right away.
    if (IsShown())
        timer_.Start(kIntervalMs);
    return true;
}

bool vlkAutoAnimatedGauge::Show(bool show) {
    // Comparing with IsShown first keeps a repeated Show(true) from restarting the timer's
    // interval.
    if (show && !IsShown()) {
        timer_.Start(kIntervalMs);
    } else if (!show && IsShown()) {
        timer_.Stop();
    }
    return wxGauge::Show(show);
}

void vlkAutoAnimatedGauge::OnTimer(wxTimerEvent&) {
    Pulse();
}
