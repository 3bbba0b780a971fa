// Shared helpers of the statistics page tests: temporary directories, small
// loop statistics files, a frame holding one statistics page, and waiting for
// the reading thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/string.h>

#include "stats/graph_control.h"
#include "stats/two_graphs.h"

#include "common/temp_dir.h"

namespace statstest {

using TempDir = testutil::TempDir;

struct LoopLine {
    std::int64_t time;  // UTC seconds
    double offsetSeconds;
    double frequencyPpm;
    int poll = 6;
};

// Writes loop statistics lines (day number and seconds of day from the time).
void WriteLoopstats(const std::string& path, const std::vector<LoopLine>& lines);

// `count` lines every 64 s from `start`, offsets a smooth wave of +-amplitude ms.
std::vector<LoopLine> RegularLines(std::int64_t start, int count, double amplitudeMs = 0.05);

struct FrameOptions {
    wxSize size{900, 640};
    int kind = kStatsKindLoopstats;
    // Directory of the history file; empty: a fresh one for this frame.
    std::string configDir;
    // Time service configuration files the loop statistics panel reads.
    std::vector<std::string> configFiles;
    // Makes the graph panel (a child of the control panel, with this style)
    // instead of the kind's own; for panels that misbehave on purpose.
    std::function<vlksgpTwoGraphs*(wxWindow* parent, long style)> makePanel;
};

// A top-level frame with one statistics page.
class StatsFrame {
  public:
    explicit StatsFrame(const FrameOptions& options = FrameOptions());
    ~StatsFrame();
    vlksgpTwoGraphsControl& Control() { return *control_; }
    vlksgpTwoGraphs& Panel() { return *control_->GraphPanel(); }
    wxFrame& Frame() { return *frame_; }

  private:
    TempDir ownConfig_;
    wxFrame* frame_ = nullptr;
    vlksgpTwoGraphsControl* control_ = nullptr;
};

// Runs the event loop until the panel finished reading (or ~5 s passed), then
// lets the posted notifications arrive. True if data is shown.
bool WaitForData(vlksgpTwoGraphs& panel);

// Sends a mouse event as the toolkit would deliver it to the panel.
void Mouse(wxWindow& window, wxEventType type, int x, int y);
// Moves to (x1, y1), presses, drags to (x2, y2) and releases.
void Drag(wxWindow& window, int x1, int y1, int x2, int y2);

// Real input through the X server, delivered by the toolkit as a user's:
// a left click in the middle of the window, and a drag with the left button
// between two points of the window's client area.
void RealClick(wxWindow& window);
// Moves the pointer straight to a point of the window's client area.
void RealMove(wxWindow& window, const wxPoint& to);
void RealDrag(wxWindow& window, const wxPoint& from, const wxPoint& to);

}  // namespace statstest
