// The Setup menu's "Set board time ..." opens the dialog for the open board,
// and what the dialog writes reaches that board.
#include <vlksim_control.h>
#include <wx/button.h>

#include <cstring>

#include "app/pc_clock.h"
#include "app/set_time_dialog.h"
#include "device/runs_as_root.h"
#include "harness/frame_fixture.h"
#include "window_ids.h"

namespace guitest {
namespace {

// SimulatedPcClock sends the app's PC clock to the simulator's clock. The dialog and the simulated
// board therefore read one pinned time. SleepMs moves that clock forward instead of blocking, so a
// wait for the next second ends at once and the same way every run.
class SimulatedPcClock : public pcclock::Source {
  public:
    std::int64_t NowMicros() override { return vlksim::ClockNowMicros(); }
    void SleepMs(int ms) override { vlksim::AdvanceClock(std::int64_t{ms} * 1000); }
};

class SetTimeMenuTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        vlksim::SetStateFile("");
        vlksim::PinClock(1798117387250000);  // 2026-12-24 13:03:07.250 UTC
        pcclock::SetSource(std::make_unique<SimulatedPcClock>());
        SetRunsAsRoot(true);
    }
    // Each setting made in SetUp is undone here in reverse order, so later tests get the usual
    // clock source and the non-root setting back.
    void TearDown() override {
        SetRunsAsRoot(false);
        pcclock::SetSource(nullptr);
        vlksim::UnpinClock();
        FrameTest::TearDown();
    }
};

TEST_F(SetTimeMenuTest, TheMenuItemOpensTheDialogAndTransferReachesTheOpenBoard) {
    vlkmonFrame& f = CreateFrame(
        "en_US", R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "1"}]})");
    wxString deviceLabel;
    // The answer is registered before the menu command because the dialog runs modally inside
    // SendMenuCommand. The callback reads the device label and clicks Transfer while the dialog is
    // open. It clears the call log first, so only the transfer's calls are left for the loop
    // below.
    modal().AnswerDialog([&](wxDialog& dialog) {
        auto& setTime = dynamic_cast<vlkmonSetTimeDialog&>(dialog);
        deviceLabel = setTime.DeviceLabel()->GetLabel();
        vlksim::ClearCallLog();
        ClickButton(setTime.TransferButton());
        return setTime.GetReturnCode();
    });
    SendMenuCommand(&f, ids::kMenuSetBoardTime);
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Set board time");
    EXPECT_TRUE(deviceLabel.StartsWith("VT-LW31")) << deviceLabel;
    DeviceTime written{};
    int writes = 0;
    for (const auto& call : vlksim::CallLog()) {
        // Only vlk_set_time calls whose written bytes are exactly one DeviceTime are decoded.
        // Requiring exactly one of them shows that the transfer wrote the time once.
        if (call.op == "vlk_set_time" && call.written.size() == sizeof written) {
            std::memcpy(&written, call.written.data(), sizeof written);
            ++writes;
        }
    }
    ASSERT_EQ(writes, 1);
    // The next second after 13:03:07.25 UTC, in CET.
    EXPECT_EQ(written.hours, 14);
    EXPECT_EQ(written.minutes, 3);
    EXPECT_EQ(written.seconds, 8);
    // The write lands on a whole second, so the .25 s at which the clock was pinned does not show
    // up in the hundredths.
    EXPECT_EQ(written.hundredths, 0);
    EXPECT_EQ(written.status, 0);
}

}  // namespace
}  // namespace guitest
