/*
 * Writes small loop statistics files, builds a frame holding one statistics page, and drives that
 * page with direct or real mouse input. StatsFrame points the history directory at its own or a
 * given directory, creates the control and its panel, then shows and sizes the frame and runs the
 * event loop so layout settles. WaitForData polls the panel's reading state through the event
 * loop, so tests call it after OpenPath and before looking at graphs. Mouse and Drag hand events
 * straight to the window's handlers, while the Real functions go through the toolkit's input
 * simulator after raising and focusing the window.
 */
#include "stats_panel_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "harness/gui_test.h"

namespace statstest {

void WriteLoopstats(const std::string& path, const std::vector<LoopLine>& lines) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    for (const LoopLine& l : lines) {
        // Splits the time into a day number and seconds of the day; for 1704067200 that is 19723 +
        // 40587 = day 60310 at second 0.
        const long long day = l.time / 86400 + 40587;
        const long long seconds = l.time % 86400;
        std::fprintf(f, "%lld %lld.000 %.9f %.3f 0.000001 0.001 %d\n", day, seconds,
                     l.offsetSeconds, l.frequencyPpm, l.poll);
    }
    std::fclose(f);
}

std::vector<LoopLine> RegularLines(std::int64_t start, int count, double amplitudeMs) {
    std::vector<LoopLine> lines;
    for (int i = 0; i < count; ++i) {
        // Phase steps by 0.05 rad, so 300 lines span about 15 rad; with the default amplitude the
        // offset runs between -5e-5 and +5e-5 s and the frequency between -12.32 and -12.28 ppm.
        const double phase = i * 0.05;
        lines.push_back({start + 64 * i, amplitudeMs * 1e-3 * std::sin(phase),
                         -12.3 + 0.02 * std::cos(phase), 6});
    }
    return lines;
}

StatsFrame::StatsFrame(const FrameOptions& options) {
    // An empty configDir selects ownConfig_, a fresh temporary directory that lives as long as
    // this frame.
    const std::string& configDir =
        options.configDir.empty() ? ownConfig_.Path() : options.configDir;
    StatsFileHistory::SetConfigDirectory(wxString::FromUTF8(configDir));
    frame_ = new wxFrame(nullptr, wxID_ANY, "stats", wxPoint(0, 0), options.size);
    control_ =
        new vlksgpTwoGraphsControl(frame_, options.kind == kStatsKindLoopstats ? 10001 : 10017);
    const long style = wxBORDER_SUNKEN | wxTAB_TRAVERSAL;
    vlksgpTwoGraphs* panel = nullptr;
    // A makePanel callback takes precedence over kind; otherwise kind picks the loop statistics
    // panel with the given configuration files or the service log panel.
    if (options.makePanel)
        panel = options.makePanel(control_, style);
    else if (options.kind == kStatsKindLoopstats)
        panel = new vlksgpLoopstats(control_, wxID_ANY, wxDefaultPosition, wxDefaultSize, style,
                                    "Loopstats Statistics", options.configFiles);
    else
        panel = new vlksgpVlkAdjtm(control_, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    control_->SetGraphPanel(panel, options.kind);
    // The client size is set after showing, then laid out, and 50 ms of event loop lets size and
    // paint events be handled before the test goes on.
    frame_->Show();
    frame_->SetClientSize(options.size);
    frame_->Layout();
    guitest::RunLoopFor(50);
}

StatsFrame::~StatsFrame() {
    // Destroy of a top-level window is deferred; the short loop lets the deletion, with control
    // and panel as its children, happen before the next test.
    frame_->Destroy();
    guitest::RunLoopFor(10);
}

bool WaitForData(vlksgpTwoGraphs& panel) {
    // At most 250 rounds of 20 ms, about 5 s, while reading or still loading; the extra 30 ms lets
    // notifications posted at the end of the read arrive.
    for (int i = 0; i < 250 && (panel.IsReading() || panel.GetLoadState() == kLoadLoading); ++i)
        guitest::RunLoopFor(20);
    guitest::RunLoopFor(30);
    return panel.IsDataValid() && panel.GetLoadState() == kLoadShowingData;
}

void Mouse(wxWindow& window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(&window);
    // Motion events report the left button held, so the motions after the press in Drag count as
    // dragging.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
    // ProcessWindowEvent runs the handlers at once, without the event loop, so the effects are
    // visible as soon as Mouse returns.
    window.ProcessWindowEvent(event);
}

void Drag(wxWindow& window, int x1, int y1, int x2, int y2) {
    Mouse(window, wxEVT_MOTION, x1, y1);
    Mouse(window, wxEVT_LEFT_DOWN, x1, y1);
    // One step at the integer midpoint, e.g. (100 + 300) / 2 = 200, so handlers see motion between
    // press and release.
    Mouse(window, wxEVT_MOTION, (x1 + x2) / 2, (y1 + y2) / 2);
    Mouse(window, wxEVT_MOTION, x2, y2);
    Mouse(window, wxEVT_LEFT_UP, x2, y2);
}

namespace {

// The window's top-level window in front and the pointer away from earlier
// tests' positions, so the input reaches this window.
void PrepareInput(wxWindow& window) {
    if (wxWindow* top = wxGetTopLevelParent(&window))
        top->Raise();
    window.SetFocus();
    guitest::RunLoopFor(100);
}

}  // namespace

void RealClick(wxWindow& window) {
    PrepareInput(window);
    const wxSize size = window.GetClientSize();
    wxUIActionSimulator input;
    // The centre of the client area in screen coordinates, e.g. (450, 320) for a 900 x 640 client;
    // the pause lets the move arrive before the click.
    input.MouseMove(window.ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    guitest::RunLoopFor(30);
    input.MouseClick();
    guitest::RunLoopFor(100);
    guitest::Flush();
}

void RealMove(wxWindow& window, const wxPoint& to) {
    PrepareInput(window);
    wxUIActionSimulator input;
    input.MouseMove(window.ClientToScreen(to));
    guitest::RunLoopFor(100);
    guitest::Flush();
}

void RealDrag(wxWindow& window, const wxPoint& from, const wxPoint& to) {
    PrepareInput(window);
    wxUIActionSimulator input;
    // Each step is followed by a pause so the moves, press and release are delivered in order.
    input.MouseMove(window.ClientToScreen(from));
    guitest::RunLoopFor(30);
    input.MouseDown();
    guitest::RunLoopFor(30);
    input.MouseMove(window.ClientToScreen((from + to) / 2));
    guitest::RunLoopFor(30);
    input.MouseMove(window.ClientToScreen(to));
    guitest::RunLoopFor(30);
    input.MouseUp();
    guitest::RunLoopFor(100);
    guitest::Flush();
}

}  // namespace statstest
