#include "harness/frame_fixture.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>

#include <vlksim_control.h>

namespace guitest {

void FrameTest::SetUp() {
    GuiTest::SetUp();
    static bool archiveHandler = false;
    if (!archiveHandler) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        archiveHandler = true;
    }
    // Every test starts from the demo boards on a running clock, with no
    // failures left over from an earlier test in the same process.
    vlksim::LoadDemoScenario();
    vlksim::ClearFailures();
    vlksim::UnpinClock();
    help_ = std::make_unique<HelpBooks>(VLKMON_HELP_BUILD_DIR);
    help_->SetDisplayObserver([this](const wxString& page) { shownHelp_.push_back(page); });
    notifier_ = std::make_unique<DesktopNotifier>();
    notifier_->SetDisplayObserver(
        [this](const DesktopNotification& shown) { notifications_.push_back(shown); });
}

vlkmonFrame& FrameTest::CreateFrame(const wxString& locale, const char* scenarioJson) {
    if (scenarioJson) {
        std::string error;
        EXPECT_TRUE(vlksim::LoadScenarioJson(scenarioJson, &error)) << error;
    }
    DestroyFrame();
    frame_ = new vlkmonFrame(*help_, locale, notifier_.get());
    frame_->Show();
    Flush();
    return *frame_;
}

bool FrameTest::CloseFrame(bool canVeto) {
    if (!frame_)
        return true;
    wxCloseEvent event(wxEVT_CLOSE_WINDOW, frame_->GetId());
    event.SetEventObject(frame_);
    event.SetCanVeto(canVeto);
    frame_->ProcessWindowEvent(event);
    if (event.GetVeto())
        return false;
    frame_ = nullptr;
    RunLoopFor(20);  // lets the pending deletion of the window happen
    return true;
}

void FrameTest::DestroyFrame() {
    if (!frame_)
        return;
    // Nothing may ask anything any more; the window goes without questions.
    frame_->StopTimers();
    frame_->Destroy();
    frame_ = nullptr;
    RunLoopFor(20);
}

void FrameTest::TearDown() {
    DestroyFrame();
    help_.reset();
    notifier_.reset();
    GuiTest::TearDown();
}

}  // namespace guitest
