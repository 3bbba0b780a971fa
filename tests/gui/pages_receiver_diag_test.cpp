// The receiver diagnostics page on simulated GPS receivers: the live values
// and the three initialisation commands with their confirmation.
#include <wx/button.h>
#include <wx/stattext.h>

#include "device/runs_as_root.h"
#include "gps_pages_support.h"
#include "lang/language.h"
#include "pages/receiver_diag_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Clock value pinned by Open before the board starts, so readings that depend on simulated time
// repeat.
constexpr std::int64_t kNowUtc = 1798117387000000;

// The extra text is appended at the top level of the board object before its closing brace, so it
// must start with a comma.
std::string Gps(const std::string& extra) {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711")" + extra + "}";
}

// Wanders of 0 keep the DAC values and satellite counts fixed between ticks, so labels such as
// "7/9 SVs" can be compared exactly.
const char* const kSteady = R"(, "gps": {"dac1": 2100, "dac2": 2000, "dacWander": 0,
    "satsInView": 9, "satsGood": 7, "satsWander": 0, "bvar": 6})";

class DiagTest : public FreshBoardTest {
  protected:
    ReceiverDiagPage& Open(const std::string& board) {
        vlksim::PinClock(kNowUtc);
        Start(Scenario({board}));
        Tick(2);
        EXPECT_TRUE(ClickTab(ids::kPageReceiverDiag));
        return PageOf<ReceiverDiagPage>(controller(), ids::kPageReceiverDiag);
    }
    wxButton* Button(int id) {
        // Finds the control by id under the frame; dynamic_cast gives null if that id is not a
        // button.
        return dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, &frame()));
    }
};

TEST_F(DiagTest, ShowsTheReceiversValues) {
    ReceiverDiagPage& page = Open(Gps(kSteady));
    EXPECT_EQ(page.BufferedVariablesValue()->GetLabel(), "Almanac not complete");
    EXPECT_EQ(page.ModeValue()->GetLabel(), "Normal Operation");
    EXPECT_EQ(page.ModeValue()->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(page.SatellitesValue()->GetLabel(), "7/9 SVs");
    EXPECT_EQ(page.OscillatorValue()->GetLabel(), "OCXO HQ");
    EXPECT_EQ(page.DacValue()->GetLabel(), "-48/+52");
    EXPECT_TRUE(page.IsLive());
    for (int id : {ids::kDiagInitSysVars, ids::kDiagInitUserVars, ids::kDiagInitDac})
        EXPECT_TRUE(Button(id)->IsEnabled()) << id;
    EXPECT_EQ(Button(ids::kDiagInitSysVars)->GetLabel(), "System vars");

    // The live values are retranslated along with the button labels.
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(page.BufferedVariablesValue()->GetLabel(), "Almanach nicht komplett");
    EXPECT_EQ(page.ModeValue()->GetLabel(), "Normalbetrieb");
    EXPECT_EQ(Button(ids::kDiagInitUserVars)->GetLabel(), "Benutzervariablen");
}

TEST_F(DiagTest, UnknownOscillatorAndFailedReadings) {
    // Values the page cannot name show as N/A, and an unknown mode is shown in red.
    ReceiverDiagPage& page = Open(Gps(R"(, "receiver": {"oscType": 12}, "gps": {"mode": 7})"));
    EXPECT_EQ(page.OscillatorValue()->GetLabel(), "N/A");
    EXPECT_EQ(page.ModeValue()->GetLabel(), "** Unknown mode");
    EXPECT_EQ(page.ModeValue()->GetForegroundColour(), *wxRED);
    EXPECT_EQ(page.BufferedVariablesValue()->GetLabel(), "All parameters valid");

    // One-shot failures for a single tick: the affected labels turn to N/A and no dialog is
    // raised.
    vlksim::InjectFailure("vlk_get_gps_stat_info", VLK_ERR_TIMEOUT, 1);
    vlksim::InjectFailure("vlk_get_gps_bvar_stat", VLK_ERR_TIMEOUT, 1);
    Tick();
    EXPECT_EQ(page.ModeValue()->GetLabel(), "N/A");
    EXPECT_EQ(page.SatellitesValue()->GetLabel(), "N/A");
    EXPECT_EQ(page.DacValue()->GetLabel(), "N/A");
    EXPECT_EQ(page.BufferedVariablesValue()->GetLabel(), "N/A");
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(DiagTest, CommandsAreSentOnlyAfterConfirmation) {
    const struct {
        int button;
        std::uint8_t code;
        const char* question;
    } commands[] = {
        {ids::kDiagInitSysVars, 2, "Do you really want to reset the GPS system parameters?"},
        {ids::kDiagInitUserVars, 3,
         "Do you really want to reset the configuration to factory settings?"},
        {ids::kDiagInitDac, 4, "Do you really want to initialize the DAC value?"},
    };
    // For each command a cancelled confirmation sends nothing; only after OK is a two-byte
    // command, its code then 0, written.
    Open(Gps(kSteady));
    for (const auto& command : commands) {
        SCOPED_TRACE(command.question);
        vlksim::ClearCallLog();
        modal().ClearRecords();
        // The cancel answer must be queued before the click, since the confirmation is shown
        // during it.
        modal().AnswerMessage(wxCANCEL);
        ClickButton(Button(command.button));
        ASSERT_EQ(modal().Records().size(), 1u);
        EXPECT_EQ(modal().Records()[0].text, command.question);
        EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Warning");
        EXPECT_TRUE(modal().Records()[0].style & wxCANCEL);
        // A cancelled confirmation sends no command.
        EXPECT_FALSE(Called("vlk_set_gps_cmd"));

        modal().AnswerMessage(wxOK);
        ClickButton(Button(command.button));
        EXPECT_EQ(Written("vlk_set_gps_cmd"),
                  (std::vector<std::vector<std::uint8_t>>{{command.code, 0}}));
    }
}

TEST_F(DiagTest, TheReceiverRestartsAfterItsSystemVariablesAreReset) {
    ReceiverDiagPage& page = Open(Gps(kSteady));
    // Confirms the system-variable reset; the next tick shows the receiver restarting from
    // scratch.
    modal().AnswerMessage(wxOK);
    ClickButton(Button(ids::kDiagInitSysVars));
    Tick();
    EXPECT_EQ(page.ModeValue()->GetLabel(), "COLD BOOT");
    EXPECT_EQ(page.ModeValue()->GetForegroundColour(), *wxRED);
    EXPECT_EQ(page.BufferedVariablesValue()->GetLabel(),
              "Configuration/health parameters not available");
    EXPECT_EQ(page.SatellitesValue()->GetLabel(), "0/0 SVs");

    // A DAC initialisation pulls both values to mid-scale; they return as the loop settles.
    vlksim::AdvanceClock(120000000);
    modal().AnswerMessage(wxOK);
    ClickButton(Button(ids::kDiagInitDac));
    Tick();
    EXPECT_EQ(page.ModeValue()->GetLabel(), "Normal Operation");
    // Both DAC values read +0/+0 right after the initialisation.
    EXPECT_EQ(page.DacValue()->GetLabel(), "+0/+0");
    vlksim::AdvanceClock(60000000);
    Tick();
    EXPECT_EQ(page.DacValue()->GetLabel(), "-48/+52");
}

TEST_F(DiagTest, AFailedCommandIsReported) {
    Open(Gps(""));
    vlksim::InjectFailure("vlk_set_gps_cmd", VLK_ERR_NOT_SUPPORTED, 1);
    // Two answers: one for the confirmation, one for the error message that follows the failed
    // send.
    modal().AnswerMessage(wxOK);
    modal().AnswerMessage(wxOK);
    ClickButton(Button(ids::kDiagInitDac));
    EXPECT_EQ(MessageTexts(modal()).back(), "Error writing GPS command, code:0xFFFFFFFC");
}

TEST_F(DiagTest, AnOrdinaryUserCannotSendCommands) {
    // Set before Open; all three command buttons are then disabled.
    SetRunsAsRoot(false);
    Open(Gps(""));
    for (int id : {ids::kDiagInitSysVars, ids::kDiagInitUserVars, ids::kDiagInitDac})
        EXPECT_FALSE(Button(id)->IsEnabled()) << id;
}

}  // namespace
}  // namespace guitest
