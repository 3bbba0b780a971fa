// Shared helpers of the statistics page tests: temporary directories, small
// loop statistics files, a frame holding one statistics page, and waiting for
// the reading thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/string.h>

#include "stats/graph_control.h"
#include "stats/two_graphs.h"

namespace statstest {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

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

// A top-level frame with one statistics page; the history lives in a
// temporary configuration directory of its own.
class StatsFrame {
  public:
    explicit StatsFrame(const wxSize& size = wxSize(900, 640), int kind = kStatsKindLoopstats);
    ~StatsFrame();
    vlksgpTwoGraphsControl& Control() { return *control_; }
    vlksgpTwoGraphs& Panel() { return *control_->GraphPanel(); }
    wxFrame& Frame() { return *frame_; }

  private:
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

// The configuration directory the frames use for the history.
const std::string& ConfigDir();

}  // namespace statstest
