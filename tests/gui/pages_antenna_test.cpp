// The antenna page on simulated GPS receivers: the antenna history from the
// scenario, unplugging the antenna while the page is shown, the cable length.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/runs_as_root.h"
#include "gps_pages_support.h"
#include "lang/language.h"
#include "pages/antenna_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-12-24 13:03:07 UTC.
constexpr std::int64_t kNowUtc = 1798117387000000;

// The extra text is placed right after the serial inside the object, so it must be empty or start
// with a comma.
std::string Gps(const std::string& extra) {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711")" + extra + "}";
}

// Each test opens one simulated GPS board and switches to its antenna page.
class AntennaTest : public FreshBoardTest {
  protected:
    AntennaPage& Open(const std::string& board) {
        // The board's clock is pinned before the start so every time stamp the page shows can be
        // predicted.
        vlksim::PinClock(kNowUtc);
        Start(Scenario({board}));
        Tick(2);
        EXPECT_TRUE(ClickTab(ids::kPageAntenna));
        // The page belongs to the controller's page set; the reference stays valid until the
        // fixture is torn down.
        return PageOf<AntennaPage>(controller(), ids::kPageAntenna);
    }
};

TEST_F(AntennaTest, ReconnectedAntennaShowsBothTimesAndTheOffset) {
    // A connected antenna whose scenario also carries outage times reads as reconnected, and both
    // times and the offset are shown.
    AntennaPage& page = Open(Gps(R"(, "gps": {"antenna": {"state": "connected",
        "disconnectedAt": "2009-05-04 11:12:13", "reconnectedAt": "2009-05-04 11:20:00",
        "reconnectOffsetSec": 1.2345678}})"));
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna reconnected");
    EXPECT_EQ(page.StateValue()->GetForegroundColour(), *wxBLACK);
    // Times from the scenario gain seven fractional digits, and the offset is printed with seven
    // decimals and a unit.
    EXPECT_EQ(page.DisconnectedValue()->GetLabel(), "2009-05-04 11:12:13.0000000");
    EXPECT_EQ(page.ReconnectedValue()->GetLabel(), "2009-05-04 11:20:00.0000000");
    EXPECT_EQ(page.OffsetValue()->GetLabel(), "1.2345678 sec");
    EXPECT_EQ(page.CableLength()->GetValue(), "20");
    EXPECT_TRUE(page.CableLength()->IsShown());
    EXPECT_TRUE(page.CableLength()->IsEnabled());
    // Nothing has been edited yet, so Save starts disabled.
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_TRUE(page.IsLive());
    EXPECT_TRUE(modal().Records().empty());

    // Switching the language relabels the page on display in place, without reopening the board.
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenne wieder angeschlossen");
    EXPECT_EQ(page.CableLabel()->GetLabel(), wxString::FromUTF8("Länge des Antennenkabels:"));
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Aktualisieren");
}

// Each row gives an antenna value for the scenario and the state text, colour and three time
// fields it must produce.
TEST_F(AntennaTest, EveryAntennaStateOfTheScenario) {
    struct Case {
        const char* antenna;
        const char* state;
        bool red;
        const char* disconnected;
        const char* reconnected;
        const char* offset;
    } cases[] = {
        {R"("connected")", "Antenna connected", false, "N/A", "N/A", "N/A"},
        {R"({"state": "connected", "disconnectedAt": "none"})", "Antenna connected", false, "N/A",
         "N/A", "N/A"},
        {R"({"state": "disconnected", "disconnectedAt": "2026-12-24 12:00:00"})",
         "Antenna disconnected", true, "2026-12-24 12:00:00.0000000", "N/A", "N/A"},
        {R"({"state": "invalid", "disconnectedAt": "2026-12-24 12:00:00"})",
         "Antenna information invalid", false, "N/A", "N/A", "N/A"},
        {R"({"state": "connected", "disconnectedAt": "2026-01-02 03:04:05",
             "reconnectOffsetSec": -0.0000031})",
         "Antenna reconnected", false, "2026-01-02 03:04:05.0000000", "2026-01-02 03:04:05.0000000",
         "-0.0000031 sec"},
    };
    // The second row shows that a disconnection time of "none" still reads as a plain connection,
    // and the last that a missing reconnection time shows the disconnection time and a negative
    // offset keeps its sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.antenna);
        AntennaPage& page = Open(Gps(std::string(R"(, "gps": {"antenna": )") + c.antenna + "}"));
        EXPECT_EQ(page.StateValue()->GetLabel(), c.state);
        EXPECT_EQ(page.StateValue()->GetForegroundColour(), c.red ? *wxRED : *wxBLACK);
        EXPECT_EQ(page.DisconnectedValue()->GetLabel(), c.disconnected);
        EXPECT_EQ(page.ReconnectedValue()->GetLabel(), c.reconnected);
        EXPECT_EQ(page.OffsetValue()->GetLabel(), c.offset);
        // Tearing down and setting up again gives each case a fresh board and empty modal records;
        // the fixture's own teardown still runs once after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(AntennaTest, UnpluggingAndReplugginWhileThePageIsShown) {
    // The connected scenario text is kept so the same file content can be written again for the
    // reconnection.
    const std::string connected = Scenario({Gps(R"(, "gps": {"antenna": "connected"})")});
    AntennaPage& page = Open(Gps(R"(, "gps": {"antenna": "connected"})"));
    // Once the scenario is loaded from this file, later writes to the file take effect by the next
    // tick, without another load.
    ScenarioFile& file = File();
    file.Write(connected);
    ASSERT_TRUE(vlksim::LoadScenarioFile(file.Path()));
    Tick();
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna connected");

    // Pulled at 13:03:17 by the board's clock; the next tick shows it.
    vlksim::AdvanceClock(10000000);
    file.Write(Scenario({Gps(R"(, "gps": {"antenna": "disconnected"})")}));
    Tick();
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna disconnected");
    EXPECT_EQ(page.StateValue()->GetForegroundColour(), *wxRED);
    EXPECT_EQ(page.DisconnectedValue()->GetLabel(), "2026-12-24 13:03:17.0000000");
    EXPECT_EQ(page.ReconnectedValue()->GetLabel(), "N/A");

    // Back after 100 s: the receiver reports the outage and its own drift over it.
    vlksim::AdvanceClock(100000000);
    file.Write(connected);
    Tick();
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna reconnected");
    EXPECT_EQ(page.DisconnectedValue()->GetLabel(), "2026-12-24 13:03:17.0000000");
    EXPECT_EQ(page.ReconnectedValue()->GetLabel(), "2026-12-24 13:04:57.0000000");
    // The drift the board reports is small but not fixed, so only its leading digits and that it
    // is not zero are checked.
    const wxString offset = page.OffsetValue()->GetLabel();
    EXPECT_TRUE(offset.StartsWith("0.00000")) << offset;
    EXPECT_NE(offset, "0.0000000 sec");
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(AntennaTest, WithoutCableLengthFeatureNoCableRowAndNoSave) {
    // Without that feature the page hides the cable row and Save, keeps Refresh, and never reads
    // the length from the board.
    AntennaPage& page = Open(Gps(R"(, "removeFeatures": [9])"));
    EXPECT_FALSE(page.CableLength()->IsShown());
    EXPECT_FALSE(page.CableLabel()->IsShown());
    EXPECT_FALSE(page.SaveButton()->IsShown());
    EXPECT_TRUE(page.RefreshButton()->IsShown());
    EXPECT_FALSE(Called("vlk_get_gps_ant_cable_len"));
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna connected");
}

TEST_F(AntennaTest, SavingTheCableLength) {
    AntennaPage& page = Open(Gps(""));
    // The call log is cleared so only the save's calls are counted.
    vlksim::ClearCallLog();
    page.CableLength()->SetValue("35");
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");
    // A tick rereads the antenna state, but it must not overwrite the length being edited.
    Tick();  // the live reading keeps the edit
    EXPECT_EQ(page.CableLength()->GetValue(), "35");
    ClickButton(page.SaveButton());
    const auto written = Written("vlk_set_gps_ant_cable_len");
    ASSERT_EQ(written.size(), 1u);
    // The length goes out as two bytes, low byte first: 35 becomes {35, 0}.
    EXPECT_EQ(written[0], (std::vector<std::uint8_t>{35, 0}));
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
    std::vector<std::uint8_t> stored;
    // The stored record on the simulated board is checked as well, not only the call that was
    // made.
    ASSERT_TRUE(vlksim::PeekRecord("VT-GPS21_021100004711", "AntCableLen", &stored));
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{35, 0}));
}

TEST_F(AntennaTest, ACableLengthThatIsNoNumberIsRefusedAndKept) {
    AntennaPage& page = Open(Gps(""));
    // A suffix, a value too large for the two bytes sent, a negative number and an empty field are
    // all refused.
    for (const char* text : {"12m", "70000", "-3", ""}) {
        SCOPED_TRACE(text);
        vlksim::ClearCallLog();
        modal().ClearRecords();
        page.CableLength()->SetValue(text);
        // The answer is queued before the click because the error box is modal and opens during
        // it.
        modal().AnswerMessage(wxOK);
        ClickButton(page.SaveButton());
        EXPECT_EQ(MessageTexts(modal()),
                  std::vector<wxString>{"Error reading antenna cable length, code:0xFFFFFFFF"});
        // A refused value never reaches the board, Save stays enabled and the typed text stays in
        // the field.
        EXPECT_FALSE(Called("vlk_set_gps_ant_cable_len"));
        EXPECT_TRUE(page.SaveButton()->IsEnabled());
        EXPECT_EQ(page.CableLength()->GetValue(), text);
    }
}

TEST_F(AntennaTest, FailuresOfTheBoard) {
    // A failed cable-length reading is reported and leaves the page to be read again.
    vlksim::InjectFailure("vlk_get_gps_ant_cable_len", VLK_ERR_TIMEOUT, 1);
    // The answer is queued before opening because the error box opens while the page loads.
    modal().AnswerMessage(wxOK);
    AntennaPage& page = Open(Gps(""));
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error getting antenna cable length, code:0xFFFFFFFA"});
    // After the failed reading the page counts as not loaded and shows no state until it is read
    // again.
    EXPECT_FALSE(page.IsLoaded());
    EXPECT_EQ(page.StateValue()->GetLabel(), "N/A");
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.CableLength()->GetValue(), "20");

    // A failing write is reported; the live state reading fails silently.
    page.CableLength()->SetValue("21");
    vlksim::InjectFailure("vlk_set_gps_ant_cable_len", VLK_ERR_ACCESS, 1);
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    // The first error box is still in the records, so only the last text is checked.
    EXPECT_EQ(MessageTexts(modal()).back(), "Error setting antenna cable length, code:0xFFFFFFF9");
    // A failed state reading on a tick shows no box: the count stays at two, the state falls back
    // to N/A, and the next tick shows it again.
    vlksim::InjectFailure("vlk_get_gps_ant_info", VLK_ERR_TIMEOUT, 1);
    Tick();
    EXPECT_EQ(page.StateValue()->GetLabel(), "N/A");
    EXPECT_EQ(MessageTexts(modal()).size(), 2u);
    Tick();
    EXPECT_EQ(page.StateValue()->GetLabel(), "Antenna connected");
}

TEST_F(AntennaTest, AnOrdinaryUserCannotEditTheCableLength) {
    // Root rights are taken away before opening, so the page is built with the length field and
    // Save disabled.
    SetRunsAsRoot(false);
    AntennaPage& page = Open(Gps(""));
    EXPECT_FALSE(page.CableLength()->IsEnabled());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

}  // namespace
}  // namespace guitest
