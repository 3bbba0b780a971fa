// The device side inside the real main window, with the demo boards.
#include <vlksim_control.h>
#include <wx/choice.h>
#include <wx/timer.h>

#include "device/device_controller.h"
#include "device/status_page.h"
#include "harness/frame_fixture.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

class DeviceMainWindowTest : public FrameTest {
  protected:
    void SetUp() override {
        vlksim::LoadDemoScenario();
        FrameTest::SetUp();
    }
    void TearDown() override {
        FrameTest::TearDown();
        vlksim::LoadEmptyScenario();
    }
};

TEST_F(DeviceMainWindowTest, DemoBoardsAreListedAndTheTimeRunsInTheLanguageOfTheSystem) {
    vlkmonFrame& window = CreateFrame("de_DE");
    StatusPage* status = window.Devices().Status();
    ASSERT_TRUE(status);
    wxChoice* choice = status->DeviceChoice();
    ASSERT_EQ(choice->GetCount(), vlksim::DeviceNames().size());
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_EQ(window.DeviceNotebook()->GetCurrentPageId(), ids::kPageStatus);
    EXPECT_EQ(window.DeviceNotebook()->GetPageText(0), "Funkuhr");

    // The first tick after opening comes at 100 ms, then every second.
    RunLoopFor(400);
    const wxString first = status->TimeValue();
    EXPECT_TRUE(first.Matches("??, ??.??.????  ??:??:??.?? *")) << first.utf8_string();
    EXPECT_EQ(window.Timer(ids::kTickTimer).GetInterval(), 1000);
    RunLoopFor(1200);
    EXPECT_NE(status->TimeValue(), first);

    // The long-wave receiver brings its modulation poll along.
    EXPECT_FALSE(window.ModulationPoll().IsRunning());
    SelectChoice(choice, 1);
    EXPECT_TRUE(window.Devices().ShowsModulation());
    EXPECT_TRUE(window.ModulationPoll().IsRunning());
    EXPECT_EQ(window.ModulationPoll().GetInterval(), 30);
    EXPECT_TRUE(modal().Records().empty());
}

}  // namespace
}  // namespace guitest
