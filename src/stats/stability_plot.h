// The log-log plot of the stability window: Allan and modified Allan deviation
// against the averaging time, whole decades on both axes. Drawn into any DC at
// any size, so the window and the PNG export show the same picture.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "stats/stability.h"

class wxDC;

// Whole decades [lo, hi] (powers of ten) that hold every positive finite value
// of `values`; at least one decade wide. False when there is no such value.
bool DecadeRange(const std::vector<double>& values, int& lo, int& hi);

struct StabilityPlotTexts {
    wxString title;  // above the plot: what was analysed (may be empty)
    wxString terms;  // legend line explaining the numbers beside the points
    wxString adev;   // legend entries
    wxString mdev;
    wxString xTitle;  // axis titles
    wxString yTitle;
    wxString note;  // shown instead of the curves when there are no points
};

// Where the plot frame and the points went, for tests and hit checks.
struct StabilityPlotLayout {
    wxRect frame;
    int xLo = 0, xHi = 0, yLo = 0, yHi = 0;  // decades shown
    std::vector<wxPoint> adevPoints, mdevPoints;
};

StabilityPlotLayout DrawStabilityPlot(wxDC& dc, const wxSize& size,
                                      const std::vector<stability::Point>& points,
                                      const StabilityPlotTexts& texts);
