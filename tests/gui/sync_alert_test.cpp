// The alert on loss of synchronisation in the real main window: a simulated
// board losing and regaining its reference raises exactly one notification
// each way, the Setup menu switches the alert off, and the choice outlives
// the window.
#include <cstdlib>

#include <vlksim_control.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "app/app_options.h"
#include "device/device_controller.h"
#include "device/device_state.h"
#include "device/status_page.h"
#include "harness/frame_fixture.h"
#include "stats/graph_control_history.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-12-24 13:03:07.25 UTC.
constexpr std::int64_t kChristmasUtc = 1798117387250000;

std::string Board(const std::string& kindAndName, const std::string& extra) {
    // kindAndName holds the board's first keys without braces; extra, if given, starts with a
    // comma, e.g. Board(kind, R"(, "status": 0)").
    return "{" + kindAndName + R"(, "signalWander": 0)" + extra + "}";
}

std::string Scenario(const std::string& board) {
    // Wraps one board in the scenario's boards array; the two-board test builds its JSON by hand
    // instead.
    return R"({"boards": [)" + board + "]}";
}

class SyncAlertTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        savedConfigDir_ = StatsFileHistory::ConfigDirectory();
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array; if it
        // fails, the test stops before the config directory is switched.
        char dir[] = "/tmp/vlkmon-sync-alert-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        configDir_ = dir;
        // Points the history's config directory at the fresh directory for the duration of the
        // test; TearDown restores the saved one.
        StatsFileHistory::SetConfigDirectory(configDir_);
        vlksim::PinClock(kChristmasUtc);
    }
    void TearDown() override {
        // The fixture's teardown runs first, while the temporary directory still exists; only then
        // is the clock released, the old directory restored and the temporary one removed with its
        // contents.
        FrameTest::TearDown();
        vlksim::UnpinClock();
        StatsFileHistory::SetConfigDirectory(savedConfigDir_);
        wxFileName::Rmdir(configDir_, wxPATH_RMDIR_RECURSIVE);
    }

    vlkmonFrame& Open(const std::string& board) {
        vlkmonFrame& f = CreateFrame("en_US", Scenario(board).c_str());
        Ticks(2);  // the first tick after opening sets the 1 s period
        return f;
    }

    // Changes the board as a change of the scenario file does, while it runs.
    void Change(const std::string& board) {
        std::string error;
        ASSERT_TRUE(vlksim::LoadScenarioJson(Scenario(board), &error)) << error;
    }

    void Ticks(int n) {
        // Each tick moves the pinned clock on by one second and calls the tick handler directly,
        // so n ticks are n simulated seconds.
        for (int i = 0; i < n; ++i) {
            vlksim::AdvanceClock(1000000);
            frame().Devices().OnTick();
        }
    }

    wxString BoardText() {
        // The selected entry of the device choice, which is the first line of every notification
        // message.
        return frame().Devices().Status()->DeviceChoice()->GetStringSelection();
    }

    bool MenuChecked() { return frame().GetMenuBar()->IsChecked(ids::kMenuSyncAlert); }

    // Alt+S opens the Setup menu, N picks the item: real keys through the X
    // server, as a user's.
    void ToggleWithKeys() {
        // The frame is raised and focused so the simulated keys reach it, and the pauses give the
        // menu time to open before N is typed.
        frame().Raise();
        frame().SetFocus();
        RunLoopFor(100);
        wxUIActionSimulator keys;
        keys.Char('s', wxMOD_ALT);
        RunLoopFor(150);
        keys.Char('n');
        RunLoopFor(150);
    }

    wxString configDir_;

  private:
    wxString savedConfigDir_;
};

struct LossCase {
    const char* name;
    std::string kindAndName;
    std::string good;  // scenario keys of the synchronised board
    std::string lost;  // ... and of the same board without its reference
    // The status lines expected after the board name in the loss message, joined by newlines.
    const char* lostLines;
};

TEST_F(SyncAlertTest, ABoardLosingAndRegainingItsReferenceRaisesExactlyTwoNotifications) {
    const LossCase cases[] = {
        {"gps loses synchronisation", R"("kind": "gps", "name": "VT-GPS21", "serial": "1")", "",
         R"(, "status": 0)", "Time not synchronized"},
        {"gps antenna unplugged", R"("kind": "gps", "name": "VT-GPS21", "serial": "1")", "",
         R"(, "gps": {"antenna": "disconnected"})", "Antenna faulty"},
        {"long-wave antenna pulled", R"("kind": "longwave", "name": "VT-LW31", "serial": "2")",
         R"(, "signal": 90)", R"(, "signal": 40)",
         "Antenna faulty\nClock running on Xtal oscillator"},
        {"irig input lost", R"("kind": "irig", "name": "VT-IRG41", "serial": "3")", "",
         R"(, "irig": {"signal": false})", "No Input Signal\nClock running on Xtal oscillator"},
    };
    // Each case opens its own frame and clears the notifications at its end, so the counts below
    // start from zero every time.
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = Board(c.kindAndName, c.good);
        Open(good);
        Ticks(3);
        const wxString board = BoardText();
        ASSERT_FALSE(board.empty());
        EXPECT_TRUE(notifications().empty()) << "a synchronised board at start is no news";

        Change(Board(c.kindAndName, c.lost));
        // One tick after the change brings the loss notification, whose message is the board name
        // followed by the page's status lines.
        Ticks(1);
        ASSERT_EQ(notifications().size(), 1u);
        EXPECT_EQ(notifications()[0].title, "Synchronization lost");
        EXPECT_EQ(notifications()[0].message, board + "\n" + c.lostLines);
        EXPECT_TRUE(notifications()[0].warning);
        Ticks(3);  // still lost: no repeats
        EXPECT_EQ(notifications().size(), 1u);

        Change(good);
        // After four ticks exactly one more notification must have arrived, with the warning flag
        // off.
        Ticks(4);
        ASSERT_EQ(notifications().size(), 2u);
        EXPECT_EQ(notifications()[1].title, "Synchronized again");
        EXPECT_EQ(notifications()[1].message, board + "\nReception and synchronization are back");
        EXPECT_FALSE(notifications()[1].warning);
        EXPECT_TRUE(modal().Records().empty());
        notifications().clear();
    }
}

TEST_F(SyncAlertTest, TheStatusPageStillShowsTheLossAndTheTextsFollowTheLanguage) {
    const std::string kind = R"("kind": "gps", "name": "VT-GPS21", "serial": "1")";
    vlkmonFrame& f = Open(Board(kind, ""));
    // Switching the language through the menu relabels the Setup item and the status texts, and
    // the loss notification follows the new language.
    SendMenuCommand(&f, ids::kMenuLanguageGerman);
    EXPECT_EQ(f.GetMenuBar()->FindItem(ids::kMenuSyncAlert)->GetItemLabel(),
              wxString::FromUTF8("Bei Synchronisationsverlust be&nachrichtigen"));
    Change(Board(kind, R"(, "status": 0)"));
    Ticks(1);
    EXPECT_EQ(f.Devices().Status()->StatusLine(0), "Zeit ist nicht synchron");
    ASSERT_EQ(notifications().size(), 1u);
    EXPECT_EQ(notifications()[0].title, "Synchronisation verloren");
    EXPECT_TRUE(notifications()[0].message.EndsWith("\nZeit ist nicht synchron"));
}

TEST_F(SyncAlertTest, NoNotificationForTheStateABoardStartsOrIsSwitchedToIn) {
    const std::string gps =
        Board(R"("kind": "gps", "name": "VT-GPS21", "serial": "1")", R"(, "status": 0)");
    const std::string longWave =
        Board(R"("kind": "longwave", "name": "VT-LW31", "serial": "2")", R"(, "signal": 40)");
    // Both boards start without their reference, and a state a board starts in is never reported.
    vlkmonFrame& f =
        CreateFrame("en_US", (R"({"boards": [)" + gps + "," + longWave + "]}").c_str());
    Ticks(3);
    EXPECT_TRUE(notifications().empty());

    wxChoice* choice = f.Devices().Status()->DeviceChoice();
    ASSERT_EQ(choice->GetCount(), 2u);
    // Switching to the second board, which is also lost, must not report anything either; its key
    // combines name and serial, VT-LW31_2.
    SelectChoice(choice, 1);
    Ticks(3);
    EXPECT_EQ(f.Devices().State().key, "VT-LW31_2");
    EXPECT_TRUE(notifications().empty());
}

TEST_F(SyncAlertTest, ABoardUnpluggedAndBackIsComparedWithItsStateBeforeItWent) {
    const std::string kind = R"("kind": "gps", "name": "VT-GPS21", "serial": "1")";
    vlkmonFrame& f = Open(Board(kind, ""));
    // The board vanishes and the error page shows it, but vanishing alone is not reported as a
    // loss of synchronisation.
    vlksim::SetBoardPresent("VT-GPS21_1", false);
    Ticks(3);
    ASSERT_TRUE(f.Devices().NoDevice());  // the error page tells of it
    EXPECT_TRUE(notifications().empty());

    Change(Board(kind, R"(, "status": 0)"));
    // While the board is absent it changes to lost; discovery then finds it again, and the next
    // tick compares it with the synchronised state it had before, so the loss is reported.
    RunLoopFor(2300);  // the discovery timer finds the board again
    ASSERT_FALSE(f.Devices().NoDevice());
    Ticks(1);
    ASSERT_EQ(notifications().size(), 1u);
    EXPECT_EQ(notifications()[0].title, "Synchronization lost");
}

TEST_F(SyncAlertTest, TheSetupMenuSwitchesTheAlertOffAndTheChoiceSurvivesARestart) {
    const std::string kind = R"("kind": "gps", "name": "VT-GPS21", "serial": "1")";
    vlkmonFrame& f = Open(Board(kind, ""));
    ASSERT_NE(f.GetMenuBar()->FindItem(ids::kMenuSyncAlert), nullptr);
    EXPECT_TRUE(f.GetMenuBar()->FindItem(ids::kMenuSyncAlert)->IsCheckable());
    EXPECT_TRUE(MenuChecked()) << "on by default";

    // Real keys switch the alert off; loss and recovery then pass without a notification, while
    // the status page still shows them.
    ToggleWithKeys();
    ASSERT_FALSE(MenuChecked());
    EXPECT_FALSE(f.Devices().SyncNotificationEnabled());
    Change(Board(kind, R"(, "status": 0)"));
    Ticks(2);
    Change(Board(kind, ""));
    Ticks(2);
    EXPECT_TRUE(notifications().empty());
    EXPECT_EQ(f.Devices().Status()->StatusLine(0), "Time is synchronized");

    // A new window reads the same store: still off.
    Open(Board(kind, ""));
    // A new window reads the stored choice, so both the menu and AppOptions say off.
    EXPECT_FALSE(MenuChecked());
    EXPECT_FALSE(AppOptions().SyncLossNotification());
    Change(Board(kind, R"(, "status": 0)"));
    Ticks(2);
    EXPECT_TRUE(notifications().empty());

    // Switched on while the board is lost: what happened meanwhile is not
    // reported, the recovery is.
    ToggleWithKeys();
    ASSERT_TRUE(MenuChecked());
    // The alert was switched on while the board was lost: the loss that happened meanwhile is not
    // reported, but the recovery after it is.
    Ticks(2);
    EXPECT_TRUE(notifications().empty());
    Change(Board(kind, ""));
    Ticks(2);
    ASSERT_EQ(notifications().size(), 1u);
    EXPECT_EQ(notifications()[0].title, "Synchronized again");

    // A reopened window shows the alert on again, so the stored choice follows the last toggle.
    Open(Board(kind, ""));
    EXPECT_TRUE(MenuChecked());
}

}  // namespace
}  // namespace guitest
