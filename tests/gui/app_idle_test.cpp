// What the main window costs while it only shows a long-wave board's status
// page: the 30 ms modulation poll must not make the toolkit walk the whole
// window tree for idle processing after every poll, the indicator's flash
// must repaint only the indicator, and the clock's second must not make the
// toolkit lay out and repaint the whole device notebook. (The cost itself is
// measured by bench/idle_cost_bench.)
#include <algorithm>
#include <functional>

#include <gtk/gtk.h>
#include <vlksim_control.h>

#include "device/device_controller.h"
#include "device/status_page.h"
#include "harness/frame_fixture.h"
#include "widgets/notebook_extended.h"
#include "widgets/poll_timer.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

// Counts the idle passes of the program: the application object sees every
// pass, whatever the idle mode.
class IdlePassCounter {
  public:
    IdlePassCounter() { wxTheApp->Bind(wxEVT_IDLE, &IdlePassCounter::OnIdle, this); }
    ~IdlePassCounter() { wxTheApp->Unbind(wxEVT_IDLE, &IdlePassCounter::OnIdle, this); }
    int passes = 0;

  private:
    void OnIdle(wxIdleEvent& event) {
        ++passes;
        event.Skip();
    }
};

// Counts the size allocations GTK makes for one widget.
class AllocationCounter {
  public:
    explicit AllocationCounter(GtkWidget* widget)
        : widget_(widget),
          handler_(g_signal_connect(widget, "size-allocate", G_CALLBACK(&Count), this)) {}
    ~AllocationCounter() { g_signal_handler_disconnect(widget_, handler_); }
    int count = 0;

  private:
    static void Count(GtkWidget*, GdkRectangle*, gpointer self) {
        ++static_cast<AllocationCounter*>(self)->count;
    }
    GtkWidget* widget_;
    gulong handler_;
};

const char* const kLongWave =
    R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"}]})";

long PollCount() {
    const auto log = vlksim::CallLog();
    return std::count_if(log.begin(), log.end(), [](const vlksim::CallRecord& call) {
        return call.op == "vlk_get_status_port";
    });
}

}  // namespace

TEST_F(FrameTest, ModulationPollLeavesIdleProcessingAlone) {
    vlkmonFrame& f = CreateFrame("en_US", kLongWave);
    guitest::RunLoopFor(200);
    ASSERT_TRUE(f.ModulationPoll().IsRunning());
    EXPECT_EQ(f.ModulationPoll().GetInterval(), 30);
    // Only the poll runs: the tick (once a second) has its own idle pass.
    f.Timer(ids::kTickTimer).Stop();

    IdlePassCounter idle;
    int pageIdleEvents = 0;
    wxWindow* page = f.DeviceNotebook()->GetCurrentPage();
    page->Bind(wxEVT_IDLE, [&pageIdleEvents](wxIdleEvent& event) {
        ++pageIdleEvents;
        event.Skip();
    });
    vlksim::ClearCallLog();
    guitest::RunLoopFor(1000);
    const long polls = PollCount();

    // About 33 polls; a loaded machine may fire fewer, never none.
    EXPECT_GE(polls, 10);
    EXPECT_LT(idle.passes * 4, polls) << idle.passes << " idle passes for " << polls << " polls";
    // An idle pass that does happen is not sent through every window's handlers.
    wxTheApp->WakeUpIdle();
    guitest::RunLoopFor(50);
    EXPECT_GT(idle.passes, 0);
    EXPECT_EQ(pageIdleEvents, 0);
}

TEST_F(FrameTest, IndicatorFlashAndClockSecondStayInsideTheirWindows) {
    vlkmonFrame& f = CreateFrame("en_US", kLongWave);
    // 2026-07-10 09:00:10.5 UTC: the second mark is over, the next one lights the indicator.
    vlksim::PinClock(1783674010500000);
    guitest::RunLoopFor(300);
    ASSERT_EQ(f.DeviceNotebook()->GetCurrentPageId(), ids::kPageStatus);
    auto* status = dynamic_cast<StatusPage*>(f.DeviceNotebook()->GetCurrentPage());
    ASSERT_TRUE(status);
    f.Timer(ids::kTickTimer).Stop();
    f.ModulationPoll().Stop();
    guitest::RunLoopFor(100);

    AllocationCounter window(f.GetHandle());
    AllocationCounter notebook(f.DeviceNotebook()->GetHandle());

    // The indicator flashes with the next second mark.
    const bool litBefore = status->IndicatorLit();
    for (int step = 0; step < 100 && status->IndicatorLit() == litBefore; ++step) {
        vlksim::AdvanceClock(10000);
        f.Devices().OnModulationPoll();
    }
    ASSERT_NE(status->IndicatorLit(), litBefore);
    guitest::RunLoopFor(100);
    EXPECT_EQ(window.count, 0) << "the indicator's flash laid out the main window";

    // A new second changes the clock's text on the status page.
    const wxString before = status->TimeValue();
    vlksim::AdvanceClock(1000000);
    f.Devices().OnTick();
    ASSERT_NE(status->TimeValue(), before);
    guitest::RunLoopFor(100);
    EXPECT_EQ(notebook.count, 0) << "the clock's second laid out the whole device notebook";
    EXPECT_EQ(window.count, 0);
}
