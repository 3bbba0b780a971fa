// Discovery, opening, page rebuilding and reconnection with simulated boards.
#include <vlksim_control.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "device/runs_as_root.h"
#include "device/device_state.h"
#include "device/device_table.h"
#include "device/status_page.h"
#include "device/version_page.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "pages/page_framework.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Board entries for the scenarios; the firmware and ASIC versions in the matching choice texts
// below are not in this JSON and must match what the simulator reports for these boards.
const char* const kGps = R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"})";
const char* const kIrig = R"({"kind": "irig", "name": "VT-IRG41", "serial": "041000000312"})";
const char* const kLongWave =
    R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})";
const char* const kGpsText = "VT-GPS21 (S/N 021100004711), FW v2.13, ASIC v1.02";
const char* const kIrigText = "VT-IRG41 (S/N 041000000312), FW v1.30, ASIC v1.03";
const char* const kLongWaveText = "VT-LW31 (S/N 031000002255), FW v1.05, ASIC v7.00";

// The tabs each board kind gets, in notebook order, as PageIds returns them.
const std::vector<int> kGpsPages = {
    ids::kPageStatus,  ids::kPageTimezone, ids::kPageSerial,        ids::kPageAntenna,
    ids::kPagePulses,  ids::kPageSynth,    ids::kPageCaptureEvents, ids::kPageReceiverDiag,
    ids::kPageVersion, ids::kPageNetwork,  ids::kPagePtpState,      ids::kPagePtpSettings};
const std::vector<int> kIrigPages = {
    ids::kPageStatus,  ids::kPageIrigReceiver, ids::kPageSerial, ids::kPageIrigGenerator,
    ids::kPageRawIrig, ids::kPageIrigDiag,     ids::kPageVersion};
const std::vector<int> kLongWavePages = {ids::kPageStatus, ids::kPageTimezoneCode, ids::kPageSerial,
                                         ids::kPageVersion};

std::vector<wxString> ChoiceTexts(const wxChoice* choice) {
    std::vector<wxString> texts;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        texts.push_back(choice->GetString(i));
    return texts;
}

// The error page's label is found by its window name; a missing label gives a text that fails the
// comparison instead of a null dereference.
wxString ErrorMessage(wxNotebookExtended& notebook) {
    auto* label =
        dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("ErrorMessageLabel", &notebook));
    return label ? label->GetLabel() : wxString("<no label>");
}

class DiscoveryTest : public DeviceTest {};

// The first board found is selected and its pages are built; selecting another rebuilds the
// notebook for that board's kind.
TEST_F(DiscoveryTest, TwoBoardsAreListedAndSwitchingRebuildsThePages) {
    Start(Scenario({kGps, kIrig}));
    wxChoice* choice = controller().Status()->DeviceChoice();
    EXPECT_EQ(ChoiceTexts(choice), (std::vector<wxString>{kGpsText, kIrigText}));
    EXPECT_EQ(choice->GetStringSelection(), kGpsText);
    EXPECT_EQ(PageIds(), kGpsPages);
    EXPECT_EQ(TabTitles().front(), "Radio Clock");
    EXPECT_EQ(notebook().GetCurrentPageId(), ids::kPageStatus);

    SelectChoice(choice, 1);
    // Flush lets the events queued by the selection run before the pages are checked.
    Flush();
    EXPECT_EQ(PageIds(), kIrigPages);
    // The state key joins the board's name and serial number with an underscore.
    EXPECT_EQ(controller().State().key, "VT-IRG41_041000000312");
    EXPECT_EQ(TabTitles()[1], "IRIG In");

    SelectChoice(choice, 0);
    Flush();
    EXPECT_EQ(PageIds(), kGpsPages);
    EXPECT_TRUE(modal().Records().empty());
}

// With one injected failure only the first probe fails, so the other two boards stay, in order,
// and the left-out board's text maps to no name.
TEST_F(DiscoveryTest, ABoardThatCannotBeOpenedIsLeftOut) {
    // Discovery probes the boards in the order found: the first open is the IRIG receiver's.
    vlksim::InjectFailure("vlk_open_device_by_name", VLK_ERR_NO_DEVICE, 1);
    Start(Scenario({kIrig, kGps, kLongWave}));
    EXPECT_EQ(ChoiceTexts(controller().Status()->DeviceChoice()),
              (std::vector<wxString>{kGpsText, kLongWaveText}));
    EXPECT_EQ(controller().BoardCount(), 2);
    EXPECT_EQ(controller().Table().NameForText(kLongWaveText), "VT-LW31_031000002255");
    EXPECT_EQ(controller().Table().NameForText(kIrigText), "");
    EXPECT_EQ(PageIds(), kGpsPages);
    EXPECT_TRUE(modal().Records().empty());
}

// Without a count the open fails every time, so no board is usable and only the error page
// remains.
TEST_F(DiscoveryTest, OnlyBoardsThatCannotBeOpenedMeanNoBoard) {
    vlksim::InjectFailure("vlk_open_device_by_name", VLK_ERR_NO_DEVICE);
    Start(Scenario({kGps, kLongWave}));
    EXPECT_TRUE(controller().NoDevice());
    EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
}

TEST_F(DiscoveryTest, NoBoardAtStartShowsTheErrorPageAlone) {
    Start(Scenario({}));
    EXPECT_TRUE(controller().NoDevice());
    EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
    EXPECT_EQ(TabTitles(), std::vector<wxString>{"Error"});
    EXPECT_EQ(ErrorMessage(notebook()), "No radio clocks found");
    // With no board the discovery timer polls every 2000 ms, and setting the board time is
    // disabled.
    EXPECT_TRUE(frame().Timer(ids::kDiscoveryTimer).IsRunning());
    EXPECT_EQ(frame().Timer(ids::kDiscoveryTimer).GetInterval(), 2000);
    EXPECT_FALSE(frame().SetBoardTimeEnabled());

    // ApplyLanguage relabels the error tab and its message in place.
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(TabTitles(), std::vector<wxString>{"Fehler"});
    EXPECT_EQ(ErrorMessage(notebook()), "Es wurden keine Funkuhren gefunden");
}

// A real click (through the X server, as a user's) on the device choice opens
// its list with a board that was added while another board is open.
TEST_F(DiscoveryTest, ARealClickOnTheChoiceRefillsIt) {
    Start(Scenario({kGps}));
    wxChoice* choice = controller().Status()->DeviceChoice();
    ASSERT_EQ(ChoiceTexts(choice), std::vector<wxString>{kGpsText});
    std::string error;
    // The simulator's boards change while a board is open; the choice is not refilled until it is
    // clicked.
    ASSERT_TRUE(vlksim::LoadScenarioJson(Scenario({kGps, kLongWave}), &error)) << error;

    // The window is raised and focused so that the simulated click reaches it; the short loops
    // give the window system time to act.
    frame().Raise();
    choice->SetFocus();
    RunLoopFor(100);
    wxUIActionSimulator input;
    // The pointer goes 20 pixels in from the choice's left edge, halfway down its height.
    input.MouseMove(choice->GetScreenRect().GetLeftTop() + wxPoint(20, choice->GetSize().y / 2));
    RunLoopFor(50);
    input.MouseClick();
    RunLoopFor(200);
    EXPECT_EQ(ChoiceTexts(choice), (std::vector<wxString>{kGpsText, kLongWaveText}));
    // The refill keeps the open board selected and its pages unchanged.
    EXPECT_EQ(choice->GetStringSelection(), kGpsText);
    EXPECT_EQ(PageIds(), kGpsPages);

    // The list is open now; Escape closes it without picking.
    input.Char(WXK_ESCAPE);
    RunLoopFor(100);
    // Escape leaves the open board unchanged.
    EXPECT_EQ(controller().State().key, "VT-GPS21_021100004711");
}

TEST_F(DiscoveryTest, RemovedBoardsBringTheErrorPageAndABoardPluggedBackReturns) {
    Start(Scenario({kGps, kLongWave}));
    ASSERT_EQ(PageIds(), kGpsPages);
    Tick();  // the first tick after opening sets the 1 s period
    for (const std::string& name : vlksim::DeviceNames())
        vlksim::SetBoardPresent(name, false);

    // After the boards vanish, two ticks bring up the error page, with no message box.
    Tick(2);
    EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
    EXPECT_EQ(ErrorMessage(notebook()), "No radio clocks found");
    EXPECT_TRUE(controller().NoDevice());
    EXPECT_TRUE(modal().Records().empty());

    vlksim::SetBoardPresent("VT-LW31_031000002255", true);
    // Only the discovery timer reopens a returning board, so the loop runs past one 2 s period.
    RunLoopFor(2300);  // the discovery timer runs every 2 s
    EXPECT_FALSE(controller().NoDevice());
    EXPECT_EQ(PageIds(), kLongWavePages);
    EXPECT_EQ(ChoiceTexts(controller().Status()->DeviceChoice()),
              std::vector<wxString>{kLongWaveText});
    // Once a board is open again, discovery stops and the tick takes over.
    EXPECT_FALSE(frame().Timer(ids::kDiscoveryTimer).IsRunning());
    EXPECT_TRUE(frame().Timer(ids::kTickTimer).IsRunning());
}

// The error tab must carry its title whatever page was on display (and
// labelled) when the last board went away, in either language.
TEST_F(DiscoveryTest, ErrorTabIsTitledWhenBoardsVanishUnderALabelledPage) {
    // Each case chooses the language, the tab on display when the boards go, and the title the
    // error tab must then carry.
    struct Case {
        int languageCode;
        int pageShown;
        const char* title;
    };
    for (const Case& c : {Case{kLanguageCodeUs, ids::kPageStatus, "Error"},
                          Case{kLanguageCodeGerman, ids::kPageStatus, "Fehler"},
                          Case{kLanguageCodeUs, ids::kPageVersion, "Error"}}) {
        SCOPED_TRACE(c.title);
        // The first case uses the window the fixture has not yet built; every later case first
        // tears down the previous window, stopping its timers the same way TearDown does.
        if (c.pageShown != ids::kPageStatus || c.languageCode != kLanguageCodeUs) {
            // The window of the case before goes; the fixture ends the last one.
            frame().StopTimers();
            frame().Timer(ids::kDiscoveryTimer).Stop();
            frame().Destroy();
            RunLoopFor(20);
        }
        SetLanguageState(c.languageCode);
        Start(Scenario({kGps}));
        ASSERT_TRUE(ClickTab(c.pageShown));
        Tick();
        // Asserted so that each case really has a labelled page on display when the boards go.
        ASSERT_TRUE(controller().Pages().CurrentPage()->IsLabelled());
        for (const std::string& name : vlksim::DeviceNames())
            vlksim::SetBoardPresent(name, false);
        // The status page notices the loss; on other pages the discovery timer does.
        if (c.pageShown == ids::kPageStatus)
            Tick(2);
        else
            controller().OnDiscoveryTimer();
        EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
        EXPECT_EQ(TabTitles(), std::vector<wxString>{c.title});
    }
}

// After a time without boards the board the user had chosen is opened again,
// not the first one found.
TEST_F(DiscoveryTest, TheChosenBoardIsReopenedWhenBoardsReturn) {
    // The second board is chosen, the boards vanish and come back; discovery must then reopen the
    // chosen board, not the first one found.
    Start(Scenario({kGps, kLongWave}));
    wxChoice* choice = controller().Status()->DeviceChoice();
    SelectChoice(choice, 1);
    Flush();
    ASSERT_EQ(controller().State().key, "VT-LW31_031000002255");
    Tick();
    for (const std::string& name : vlksim::DeviceNames())
        vlksim::SetBoardPresent(name, false);
    Tick(2);
    ASSERT_TRUE(controller().NoDevice());

    for (const std::string& name : vlksim::DeviceNames())
        vlksim::SetBoardPresent(name, true);
    // Called directly so the test need not wait for the 2 s timer.
    controller().OnDiscoveryTimer();
    EXPECT_FALSE(controller().NoDevice());
    EXPECT_EQ(controller().State().key, "VT-LW31_031000002255");
    EXPECT_EQ(choice->GetStringSelection(), kLongWaveText);
    EXPECT_EQ(PageIds(), kLongWavePages);
}

// Picking a board that has gone meanwhile, with no other board left: the
// error page is shown and the tick keeps running (it reads the error page).
TEST_F(DiscoveryTest, TheTickRunsOnAfterAnOpenFailureThatLeavesNoBoard) {
    // Both boards vanish before the second is picked, so the open fails and none is left.
    Start(Scenario({kGps, kLongWave}));
    for (const std::string& name : vlksim::DeviceNames())
        vlksim::SetBoardPresent(name, false);
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    Flush();
    EXPECT_TRUE(controller().NoDevice());
    EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
    // The tick keeps running after the failed open, and the discovery timer runs as well.
    EXPECT_TRUE(frame().Timer(ids::kTickTimer).IsRunning());
    EXPECT_TRUE(frame().Timer(ids::kDiscoveryTimer).IsRunning());
}

// One injected timeout on the time read makes the status page show N/A and mark a reconnect for
// this board; the next tick reconnects it.
TEST_F(DiscoveryTest, ABoardThatStopsAnsweringIsReconnected) {
    Start(Scenario({kLongWave}));
    StatusPage* status = controller().Status();
    Tick();
    ASSERT_NE(status->TimeValue(), "N/A");

    vlksim::InjectFailure("vlk_get_time", VLK_ERR_TIMEOUT, 1);
    Tick();
    EXPECT_EQ(status->TimeValue(), "N/A");
    EXPECT_EQ(status->SyncValue(), "N/A");
    EXPECT_TRUE(status->ReconnectPending());
    EXPECT_EQ(status->ReconnectText(), kLongWaveText);

    vlksim::ClearCallLog();
    Tick();
    EXPECT_FALSE(status->ReconnectPending());
    EXPECT_NE(status->TimeValue(), "N/A");
    EXPECT_TRUE(controller().State().IsOpen());
    int opens = 0;
    for (const auto& call : vlksim::CallLog())
        opens += call.op == "vlk_open_device_by_name";
    // Counted from the cleared log, the reconnect opens the board twice.
    EXPECT_EQ(opens, 2);  // the probe, then the open for use
    EXPECT_EQ(PageIds(), kLongWavePages);
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(DiscoveryTest, VersionPageOfAnAsicBoardAndOfABoardWithoutInterrupt) {
    Start(Scenario({kGps, kIrig}));
    auto* version = dynamic_cast<VersionPage*>(controller().Pages().Page(ids::kPageVersion));
    ASSERT_TRUE(version);
    ASSERT_TRUE(ClickTab(ids::kPageVersion));
    // Rows are read by index; for the GPS receiver they give the board name with its ASIC version,
    // the timestamp row shown, and its serial number.
    EXPECT_EQ(version->RowValue(3), "VT-GPS21 (PCI ASIC v1.02)");
    EXPECT_TRUE(version->RowShown(6));
    EXPECT_EQ(version->RowValue(6), "Memory mapped timestamp");
    EXPECT_EQ(version->RowValue(11), "17");
    EXPECT_EQ(version->RowValue(4), "021100004711");

    // The IRIG receiver has no interrupt; its ASIC features cannot be read.
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    ASSERT_TRUE(ClickTab(ids::kPageVersion));
    EXPECT_EQ(version->RowValue(3), "VT-IRG41 (PCI ASIC v1.03)");
    EXPECT_EQ(version->RowValue(11), "N/A");
    EXPECT_EQ(version->RowValue(9), "0410h");
}

TEST_F(DiscoveryTest, VersionPageWithoutDriverInformation) {
    // The driver-information read fails on every call, so the version page falls back to N/A in
    // the listed rows and hides row 5.
    vlksim::InjectFailure("vlk_get_drvr_info", VLK_ERR_GENERIC);
    Start(Scenario({kLongWave}));
    auto* version = dynamic_cast<VersionPage*>(controller().Pages().Page(ids::kPageVersion));
    ASSERT_TRUE(ClickTab(ids::kPageVersion));
    for (int row : {0, 1, 2, 3, 4, 7, 9, 10, 11})
        EXPECT_EQ(version->RowValue(row), "N/A") << row;
    EXPECT_FALSE(version->RowShown(5));
}

TEST_F(DiscoveryTest, SetBoardTimeOnlyWithRootRights) {
    Start(Scenario({kLongWave}));
    EXPECT_TRUE(frame().SetBoardTimeEnabled());
    // The check is made again when the board is reselected, and then finds no root rights.
    SetRunsAsRoot(false);
    SelectChoice(controller().Status()->DeviceChoice(), 0);
    EXPECT_FALSE(frame().SetBoardTimeEnabled());
}

// After the language switch the IRIG board stays selected and its pages keep their ids, with
// German tab titles.
TEST_F(DiscoveryTest, LanguageSwitchRelabelsTabsAndKeepsTheBoard) {
    Start(Scenario({kGps, kIrig}));
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(PageIds(), kIrigPages);
    EXPECT_EQ(TabTitles()[0], "Funkuhr");
    EXPECT_EQ(TabTitles()[1], "IRIG Ein");
    EXPECT_EQ(TabTitles().back(), "Version");
    EXPECT_EQ(controller().Status()->DeviceChoice()->GetStringSelection(), kIrigText);
}

TEST_F(DiscoveryTest, OpeningTheSetupMenuRediscoversWithoutRefill) {
    Start(Scenario({kGps, kIrig}));
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    vlksim::ClearCallLog();
    // Rediscovery without refill searches once, keeps the open board and leaves the choice's list
    // as it was.
    controller().DiscoverDevices(false);
    EXPECT_EQ(controller().State().key, "VT-IRG41_041000000312");
    EXPECT_EQ(ChoiceTexts(controller().Status()->DeviceChoice()),
              (std::vector<wxString>{kGpsText, kIrigText}));
    int finds = 0;
    for (const auto& call : vlksim::CallLog())
        finds += call.op == "vlk_find_devices_with_names";
    EXPECT_EQ(finds, 1);
}

}  // namespace
}  // namespace guitest
