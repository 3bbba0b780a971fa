// The program itself, started as a user's session starts it and ended with
// SIGTERM or SIGINT while it logs capture events to a temporary file: the
// temporary log is ours alone (created with mode 0600) and is gone after the
// program ended, which it does by itself and cleanly.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "device/device_controller.h"
#include "harness/frame_fixture.h"
#include "pages/capture_page.h"
#include "pages/page_framework.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

const char* const kBoard = R"({"boards": [{"kind": "longwave", "name": "VT-LW31",
    "serial": "031000002255", "addFeatures": [14], "capture": {"rate": 20, "channels": 2}}]})";

// Where the child's controls are on the screen. The main window opens centred
// at a fixed size, so the same window built here, with the same board and
// language, shows them at the same places.
struct ChildLayout {
    wxPoint firstTab;
    int tabSteps = 0;  // from the first tab to the capture events tab
    wxPoint readOut;
    wxPoint logBox;
};

wxPoint BoxPoint(wxCheckBox* box) {
    const wxRect r = box->GetScreenRect();
    return wxPoint(r.x + 8, r.y + r.height / 2);
}

std::vector<std::string> Files(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().string());
    return files;
}

class QuitSignalTest : public FrameTest, public ::testing::WithParamInterface<int> {
  protected:
    ChildLayout Layout() {
        vlkmonFrame& f = CreateFrame("en_US", kBoard);
        f.StopTimers();
        RunLoopFor(200);
        ChildLayout layout;
        wxNotebookExtended* nb = f.DeviceNotebook();
        layout.firstTab = nb->GetScreenPosition() + wxPoint(40, 15);
        layout.tabSteps = nb->FindPageById(ids::kPageCaptureEvents);
        nb->SetSelection(layout.tabSteps);
        RunLoopFor(200);
        auto* page = dynamic_cast<CapturePage*>(f.Devices().Pages().Page(ids::kPageCaptureEvents));
        EXPECT_NE(page, nullptr);
        if (page) {
            layout.readOut = BoxPoint(page->ReadOutBox());
            layout.logBox = BoxPoint(page->LogBox());
        }
        DestroyFrame();
        RunLoopFor(200);
        return layout;
    }

    pid_t StartProgram() {
        const std::string scenario = dir_.Write("boards.json", kBoard);
        std::filesystem::create_directory(tmp_);
        std::filesystem::create_directory(dir_.File("home"));
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("VLKDEVIO_SIM", scenario.c_str(), 1);
            setenv("VLKDEVIO_SIM_STATE", dir_.File("state.json").c_str(), 1);
            setenv("TMPDIR", tmp_.c_str(), 1);
            setenv("HOME", dir_.File("home").c_str(), 1);
            setenv("XDG_CONFIG_HOME", dir_.File("home/.config").c_str(), 1);
            setenv("LC_ALL", "en_US.UTF-8", 1);
            execl(VLKMON_PROGRAM, VLKMON_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // Waits (the loop running) until `done` or `seconds` passed.
    template <typename Done>
    bool WaitFor(Done done, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            RunLoopFor(100);
        }
        return done();
    }

    void TearDown() override {
        if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        FrameTest::TearDown();
    }

    testutil::TempDir dir_;
    std::string tmp_ = dir_.File("tmp");
    pid_t child_ = -1;
};

TEST_P(QuitSignalTest, TemporaryLogIsPrivateAndGoneAfterTheSignal) {
    const int signal = GetParam();
    const ChildLayout layout = Layout();
    ASSERT_GT(layout.tabSteps, 0);

    if (std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xdotool is needed to see the program's window appear";
    child_ = StartProgram();
    ASSERT_GT(child_, 0);
    const std::string waitWindow = "timeout 60 xdotool search --sync --onlyvisible --pid " +
                                   std::to_string(child_) + " >/dev/null";
    ASSERT_EQ(std::system(waitWindow.c_str()), 0) << "the program's window did not appear";
    RunLoopFor(1000);  // the first read of the board

    // As a user does: the capture events tab, then read-out and logging on.
    wxUIActionSimulator sim;
    sim.MouseMove(layout.firstTab);
    sim.MouseClick();
    RunLoopFor(300);
    for (int i = 0; i < layout.tabSteps; ++i) {
        sim.Char(WXK_RIGHT);
        RunLoopFor(100);
    }
    RunLoopFor(500);
    sim.MouseMove(layout.readOut);
    sim.MouseClick();
    RunLoopFor(300);
    sim.MouseMove(layout.logBox);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !Files(tmp_).empty(); }, 20))
        << "no temporary log was started";
    const auto temps = Files(tmp_);
    ASSERT_EQ(temps.size(), 1u);
    struct stat st {};
    ASSERT_EQ(lstat(temps[0].c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the temporary log is readable by others";
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::file_size(temps[0]) > 0; }, 10));

    ASSERT_EQ(kill(child_, signal), 0);
    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return waitpid(child_, &status, WNOHANG) == child_; }, 20))
        << "the program did not end after the signal";
    child_ = -1;
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_TRUE(Files(tmp_).empty()) << "the temporary log was left behind";
}

// The signal arrives while a dialog is open: the dialog is cancelled, and the
// close follows once its loop has returned, removing the temporary log.
TEST_F(FrameTest, SignalDuringAModalDialogCancelsItAndThenCloses) {
    testutil::TempDir dir;
    auto* main = new vlkmonFrame(help(), "en_US");
    main->Show();
    main->StopTimers();
    Flush();
    const std::string temp = dir.Write("vlkmon-capture-test.log", "CH0: a line\n");
    main->CaptureEventLog().enabled = true;
    main->CaptureEventLog().tempFile = wxString::FromUTF8(temp);
    bool destroyed = false;
    main->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        destroyed = destroyed || event.GetEventObject() == main;
        event.Skip();
    });
    wxDialog dialog(nullptr, wxID_ANY, "open");  // not a child: the window deletes its own
    wxTimer signal;
    signal.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { main->CloseOnSignal(); });
    signal.StartOnce(100);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    RunLoopFor(600);
    EXPECT_TRUE(destroyed) << "the window stayed after the dialog was cancelled";
    EXPECT_FALSE(std::filesystem::exists(temp));
    if (!destroyed)
        main->Destroy();
}

std::string SignalName(const ::testing::TestParamInfo<int>& info) {
    return info.param == SIGTERM ? "Sigterm" : "Sigint";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT), SignalName);

}  // namespace
}  // namespace guitest
