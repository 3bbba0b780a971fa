// What the main window costs while it only shows a long-wave board's status
// page: the 30 ms modulation poll must not make the toolkit walk the whole
// window tree for idle processing after every poll. (The cost itself is
// measured by bench/idle_cost_bench.)
#include <algorithm>

#include <vlksim_control.h>

#include "harness/frame_fixture.h"
#include "widgets/poll_timer.h"
#include "window_ids.h"

using guitest::FrameTest;

TEST_F(FrameTest, ModulationPollLeavesIdleProcessingAlone) {
    vlkmonFrame& f = CreateFrame(
        "en_US",
        R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"}]})");
    guitest::RunLoopFor(200);
    ASSERT_TRUE(f.ModulationPoll().IsRunning());
    EXPECT_EQ(f.ModulationPoll().GetInterval(), 30);
    // Only the poll runs: the tick (once a second) has its own idle pass.
    f.Timer(ids::kTickTimer).Stop();

    int idlePasses = 0;
    f.Bind(wxEVT_IDLE, [&idlePasses](wxIdleEvent& event) {
        ++idlePasses;
        event.Skip();
    });
    vlksim::ClearCallLog();
    guitest::RunLoopFor(1000);
    const auto log = vlksim::CallLog();
    const auto polls = std::count_if(log.begin(), log.end(), [](const vlksim::CallRecord& call) {
        return call.op == "vlk_get_status_port";
    });

    // About 33 polls; a loaded machine may fire fewer, never none.
    EXPECT_GE(polls, 10);
    EXPECT_LT(idlePasses * 4, polls) << idlePasses << " idle passes for " << polls << " polls";
}
