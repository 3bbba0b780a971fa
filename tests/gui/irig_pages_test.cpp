// The IRIG receiver and generator pages on simulated IRIG boards: what the
// controls show for the board's settings, what Save writes (the bytes in the
// call log), the out-of-range refusal, and the not-configured warning.
#include <vlksim_control.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cstring>

#include "device/device_state.h"
#include "device/status_page.h"
#include "device/runs_as_root.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "pages/irig_rx_page.h"
#include "pages/irig_settings.h"
#include "pages/irig_tx_page.h"
#include "pages/page_framework.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-12-24 13:03:07 UTC.
constexpr std::int64_t kNowUtc = 1798117387000000;

// A second, non-IRIG board, for tests where the device choice needs two entries.
const char* const kGps = R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"})";

// extra is spliced in after the serial field, inside the board object, so it must start with a
// comma or be empty; Irig("") is the bare board.
std::string Irig(const std::string& extra) {
    return R"({"kind": "irig", "name": "VT-IRG41", "serial": "041000000312")" + extra + "}";
}

// Call log entries of the set operations, in order.
std::vector<vlksim::CallRecord> Writes() {
    std::vector<vlksim::CallRecord> writes;
    for (const auto& call : vlksim::CallLog()) {
        // rfind at position 0 is a prefix test: only ops starting with "vlk_set_" are kept, in log
        // order.
        if (call.op.rfind("vlk_set_", 0) == 0)
            writes.push_back(call);
    }
    return writes;
}

std::vector<std::string> WriteOps() {
    std::vector<std::string> ops;
    for (const auto& call : Writes())
        ops.push_back(call.op);
    return ops;
}

template <typename T>
T Written(const std::string& op) {
    // Value-initialised, so with no matching write the result is all zeros.
    T value{};
    for (const auto& call : Writes()) {
        // Only calls whose written bytes match sizeof(T) are copied, and the last such call wins.
        if (call.op == op && call.written.size() == sizeof value)
            std::memcpy(&value, call.written.data(), sizeof value);
    }
    return value;
}

class IrigPagesTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The simulator restarts with its clock pinned, so each test starts from its scenario
        // alone at a fixed time.
        vlksim::SetStateFile("");
        vlksim::Restart();
        vlksim::PinClock(kNowUtc);
    }

    IrigRxPage& Receiver(const std::string& board) {
        Start(Scenario({board}));
        EXPECT_TRUE(ClickTab(ids::kPageIrigReceiver));
        // Cleared after the page has read the board, so Writes() sees only what the test itself
        // causes.
        vlksim::ClearCallLog();
        // The cast relies on this page id being held by an IrigRxPage.
        return *static_cast<IrigRxPage*>(controller().Pages().Page(ids::kPageIrigReceiver));
    }

    IrigTxPage& Generator(const std::string& board) {
        Start(Scenario({board}));
        EXPECT_TRUE(ClickTab(ids::kPageIrigGenerator));
        vlksim::ClearCallLog();
        return *static_cast<IrigTxPage*>(controller().Pages().Page(ids::kPageIrigGenerator));
    }

    static void Type(wxTextCtrl* text, const wxString& value) {
        text->SetValue(value);  // fires the text event as typing does
    }

    void RefuseOutOfRange(int discardAnswer, const char* writtenCode);

    static void Choose(wxChoice* choice, const wxString& name) {
        // Passing true makes the match case-sensitive; the ASSERT_NE returns only from this
        // helper, not from the test.
        const int index = choice->FindString(name, true);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        SelectChoice(choice, index);
    }
};

TEST_F(IrigPagesTest, NegativeOffsetIsWrittenInMinutesAndTheStatusFollows) {
    // refOffset 60 is shown as "01:00": the offset is kept in minutes.
    IrigRxPage& page =
        Receiver(Irig(R"(, "refOffset": 60, "irig": {"rxCode": 0, "source": {"offset": -300}})"));
    EXPECT_EQ(page.CodeChoice()->GetStringSelection(), "B122/B123");
    EXPECT_EQ(page.OffsetText()->GetValue(), "01:00");
    EXPECT_TRUE(page.OffsetText()->IsEnabled());
    EXPECT_FALSE(page.TfomBox()->IsShown());
    EXPECT_TRUE(page.UtcBox()->IsShown());
    // With no edits yet, Save is disabled and the other button reads Refresh; the first edit turns
    // it into Discard.
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");

    Type(page.OffsetText(), "-5:00");
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");
    ClickButton(page.SaveButton());

    // The reference offset is written first, then the option settings, then the receiver settings.
    EXPECT_EQ(WriteOps(), (std::vector<std::string>{"vlk_set_ref_offs", "vlk_set_opt_settings",
                                                    "vlk_set_irig_rx_settings"}));
    // Typed "-5:00" becomes -5 × 60 = -300 minutes.
    EXPECT_EQ(Written<std::int16_t>("vlk_set_ref_offs"), -300);
    const auto rx = Written<IrigSettings>("vlk_set_irig_rx_settings");
    EXPECT_EQ(rx.code, 0);
    EXPECT_EQ(rx.flags, 0);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_TRUE(modal().Records().empty());

    // The board now decodes the source's UTC-5 code correctly.
    ASSERT_TRUE(ClickTab(ids::kPageStatus));
    Tick(2);
    // With the board's offset now matching the source, the pinned 13:03:07 UTC shows as 13:03:07 −
    // 5 h = 08:03:07.
    EXPECT_TRUE(controller().Status()->TimeValue().EndsWith("08:03:07.00 UTC-05"))
        << controller().Status()->TimeValue();
    EXPECT_EQ(controller().Status()->StatusLine(0), "Synchronized after last RESET");
}

// 12:31 is refused; the code and the serial UTC option are still written, as
// the page holds them after the user's answer to the discard question.
void IrigPagesTest::RefuseOutOfRange(int discardAnswer, const char* writtenCode) {
    // The board starts at 60 minutes, so any write of the offset would show in the stored record
    // below.
    IrigRxPage& page = Receiver(Irig(R"(, "refOffset": 60, "irig": {"rxCode": 0})"));
    Choose(page.CodeChoice(), "B126/B127");
    // SetValue on a check box sends no event; the expected option flags show the page reads the
    // box on Save.
    page.UtcBox()->SetValue(true);
    Type(page.OffsetText(), "12:31");
    modal().ClearRecords();
    // The first answer acknowledges the range error; the second answers the discard question, No
    // keeping the edits and Yes rereading the page from the board.
    modal().AnswerMessage(wxOK);
    modal().AnswerMessage(discardAnswer);
    ClickButton(page.SaveButton());

    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Error");
    EXPECT_EQ(modal().Records()[0].text, "Error: IRIG ref offset out of range");
    EXPECT_EQ(modal().Records()[1].text, "Do you really want to discard the changes on this page?");
    // No vlk_set_ref_offs: the refused offset is never sent.
    EXPECT_EQ(WriteOps(),
              (std::vector<std::string>{"vlk_set_opt_settings", "vlk_set_irig_rx_settings"}));
    const int code = Written<IrigSettings>("vlk_set_irig_rx_settings").code;
    // Guards the index into kReceiverCodeNames.
    ASSERT_LT(code, irig::kCodeCount);
    EXPECT_STREQ(irig::kReceiverCodeNames[code], writtenCode);
    // With No the ticked UTC box is written; with Yes the board's option flags, which this
    // scenario leaves clear.
    EXPECT_EQ(Written<OptSettings>("vlk_set_opt_settings").flags,
              discardAnswer == wxNO ? VLK_OPT_SERIAL_UTC : 0u);
    std::vector<std::uint8_t> stored;
    // Reads the stored record straight from the simulator, bypassing the page.
    ASSERT_TRUE(vlksim::PeekRecord("VT-IRG41_041000000312", "RefOffset", &stored));
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{60, 0})) << "the offset was not written";
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

TEST_F(IrigPagesTest, OffsetOutOfRangeIsRefusedAndTheEditsWritten) {
    // No keeps the edits, so the chosen code B126/B127 is written.
    RefuseOutOfRange(wxNO, "B126/B127");
}

TEST_F(IrigPagesTest, OffsetOutOfRangeIsRefusedAndTheBoardsSettingsWrittenBack) {
    // Yes rereads the page, so the board's B122/B123 is written back.
    RefuseOutOfRange(wxYES, "B122/B123");  // the page was read anew
}

TEST_F(IrigPagesTest, UnconfiguredOffsetShowsXxAndWarnsOnFocusChange) {
    Start(Scenario({Irig(R"(, "refOffset": "0x8000", "irig": {"rxCode": 6})")}));
    // The window was not ready yet when the board was opened: the warning waits
    // for the first focus change.
    EXPECT_TRUE(modal().Records().empty());
    // The pending warning is only flagged at open; the status page stays current until it is
    // shown.
    EXPECT_TRUE(controller().State().irigOffsetOutOfRange);
    EXPECT_EQ(notebook().GetCurrentPageId(), ids::kPageStatus);

    modal().AnswerMessage(wxOK);
    // Called directly in place of a real focus event.
    controller().OnFocusChanged();
    ASSERT_EQ(modal().Records().size(), 1u);
    const ModalRecord& warning = modal().Records()[0];
    EXPECT_EQ(warning.caption, "Valtrenk VlkMon Warning");
    EXPECT_TRUE(
        warning.text.StartsWith("The IRIG receiver has not yet been configured!\n\n"
                                "Please make sure the correct IRIG Code Format has been\n"));
    EXPECT_TRUE(warning.text.EndsWith(
        "IRIG generator.\n\nPlease note that the IRIG receiver status may read\n\"Ref. Time is "
        "Invalid\" if the receiver's on-board date\ndoes not correspond to the date (day-of-year "
        "number)\ntransmitted by the IRIG source."));
    // Masks out the other style bits, so extra ones may be set.
    EXPECT_EQ(warning.style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);

    // The receiver page is brought up, read, and open for the offset even
    // though IEEE 1344 carries its own.
    EXPECT_EQ(notebook().GetCurrentPageId(), ids::kPageIrigReceiver);
    auto& page = *static_cast<IrigRxPage*>(controller().Pages().Page(ids::kPageIrigReceiver));
    EXPECT_EQ(page.OffsetText()->GetValue(), "xx:xx");
    EXPECT_TRUE(page.OffsetText()->IsEnabled());
    EXPECT_TRUE(page.TfomBox()->IsShown());
    // Showing the warning clears the flag, which keeps later focus changes silent.
    EXPECT_FALSE(controller().State().irigOffsetOutOfRange);

    // Once shown, further focus changes leave the user alone.
    controller().OnFocusChanged();
    EXPECT_EQ(modal().Records().size(), 1u);

    // Saving "xx:xx" is refused like any unreadable offset.
    modal().AnswerMessage(wxOK);
    modal().AnswerMessage(wxNO);
    page.TfomBox()->SetValue(true);
    // The event is raised by hand because SetValue sends none.
    wxCommandEvent tick(wxEVT_CHECKBOX, page.TfomBox()->GetId());
    page.TfomBox()->ProcessWindowEvent(tick);
    // Cleared so only this Save's writes are counted.
    vlksim::ClearCallLog();
    ClickButton(page.SaveButton());
    EXPECT_EQ(WriteOps(),
              (std::vector<std::string>{"vlk_set_opt_settings", "vlk_set_irig_rx_settings"}));
    // The offset is refused, yet the receiver settings carry the ticked ignore-TFOM flag.
    EXPECT_EQ(Written<IrigSettings>("vlk_set_irig_rx_settings").flags, VLK_IRIG_RX_IGNORE_TFOM);
}

TEST_F(IrigPagesTest, OpeningAnUnconfiguredReceiverWarnsAtOnce) {
    // The GPS board comes first and is opened at start, so no warning yet; index 1 of the device
    // choice is the IRIG board.
    Start(Scenario({kGps, Irig(R"(, "refOffset": "0x8000")")}));
    EXPECT_TRUE(modal().Records().empty());
    modal().AnswerMessage(wxOK);
    // The window is ready by now, so opening the unconfigured board warns at once.
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(modal().Records()[0].text.StartsWith("The IRIG receiver has not yet been"));
    EXPECT_EQ(notebook().GetCurrentPageId(), ids::kPageIrigReceiver);
    // A configured receiver raises nothing.
    modal().ClearRecords();
    vlksim::ClearCallLog();
    std::string error;
    // Replaces the boards with a configured IRIG receiver; switching away and back reopens it.
    ASSERT_TRUE(vlksim::LoadScenarioJson(Scenario({kGps, Irig("")}), &error)) << error;
    SelectChoice(controller().Status()->DeviceChoice(), 0);
    SelectChoice(controller().Status()->DeviceChoice(), 1);
    controller().OnFocusChanged();
    // Neither the reopening nor a focus change raises anything.
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(IrigPagesTest, TfomBoxFollowsTheCode) {
    // IEEE 1344 with a configured offset and the TFOM flag set on the board.
    IrigRxPage& page =
        Receiver(Irig(R"(, "refOffset": 0, "records": {"IrigRxInfo": "0600 0100 ff3f 0000"})"));
    EXPECT_EQ(page.CodeChoice()->GetStringSelection(), "IEEE1344");
    // The offset box is disabled, while the TFOM box is shown, enabled and checked from the
    // board's flag.
    EXPECT_FALSE(page.OffsetText()->IsEnabled()) << "the code carries the offset";
    EXPECT_TRUE(page.TfomBox()->IsShown());
    EXPECT_TRUE(page.TfomBox()->IsEnabled());
    EXPECT_TRUE(page.TfomBox()->IsChecked());
    EXPECT_EQ(page.TfomBox()->GetLabel(), "Ignore incoming TFOM code");
    EXPECT_EQ(page.TfomBox()->GetToolTipText(), "Accept signal even if source is not synchronized");

    // Switching to B122 enables the offset and hides the TFOM box; the code change alone enables
    // Save.
    Choose(page.CodeChoice(), "B122/B123");
    EXPECT_TRUE(page.OffsetText()->IsEnabled());
    EXPECT_FALSE(page.TfomBox()->IsShown());
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());
    const auto rx = Written<IrigSettings>("vlk_set_irig_rx_settings");
    EXPECT_EQ(rx.code, 0);
    // The box was still checked when it was hidden, yet no ignore flag is written.
    EXPECT_EQ(rx.flags, 0) << "no TFOM field, no ignore flag";
    EXPECT_EQ(Written<std::int16_t>("vlk_set_ref_offs"), 0);
}

TEST_F(IrigPagesTest, OldFirmwareAlwaysIgnoresTfom) {
    IrigRxPage& page = Receiver(Irig(
        R"(, "typeNumber": 12, "firmwareRev": "0x121", "refOffset": 0, "irig": {"rxCode": 12})"));
    EXPECT_EQ(page.CodeChoice()->GetStringSelection(), "C37.118");
    EXPECT_TRUE(page.TfomBox()->IsShown());
    // Shown and checked but disabled: the user cannot clear the flag on this board.
    EXPECT_FALSE(page.TfomBox()->IsEnabled());
    EXPECT_TRUE(page.TfomBox()->IsChecked());
    page.UtcBox()->SetValue(true);
    // Raised by hand as SetValue sends no event; this is the edit that Save writes.
    wxCommandEvent click(wxEVT_CHECKBOX, page.UtcBox()->GetId());
    page.UtcBox()->ProcessWindowEvent(click);
    ClickButton(page.SaveButton());
    const auto rx = Written<IrigSettings>("vlk_set_irig_rx_settings");
    EXPECT_EQ(rx.code, 12);
    // Code 12 is written with the ignore flag kept on.
    EXPECT_EQ(rx.flags, VLK_IRIG_RX_IGNORE_TFOM);
}

TEST_F(IrigPagesTest, OptionAndCodeCapabilitiesOfTheBoard) {
    // No serial UTC option; stored code 3 is not among the supported 0 and 6.
    IrigRxPage& page = Receiver(Irig(R"(, "refOffset": 0, "records":
        {"OptInfo": "0000 0000 0000 0000", "IrigRxInfo": "0300 0000 4100 0000"})"));
    // Without the serial UTC option its box is hidden.
    EXPECT_FALSE(page.UtcBox()->IsShown());
    // Only the two supported codes are listed.
    ASSERT_EQ(page.CodeChoice()->GetCount(), 2u);
    EXPECT_EQ(page.CodeChoice()->GetString(1), "IEEE1344");
    // The unsupported stored code 3 falls back to the first entry.
    EXPECT_EQ(page.CodeChoice()->GetStringSelection(), "B122/B123");
    Type(page.OffsetText(), "2:00");
    ClickButton(page.SaveButton());
    // No vlk_set_opt_settings, as the board has no option to write.
    EXPECT_EQ(WriteOps(),
              (std::vector<std::string>{"vlk_set_ref_offs", "vlk_set_irig_rx_settings"}));
    EXPECT_EQ(Written<IrigSettings>("vlk_set_irig_rx_settings").code, 0);
    // "2:00" becomes 2 × 60 = 120 minutes.
    EXPECT_EQ(Written<std::int16_t>("vlk_set_ref_offs"), 120);
}

TEST_F(IrigPagesTest, ReadOnlyUserAndGermanTexts) {
    SetRunsAsRoot(false);
    // -210 minutes is 3 h 30 min, shown as "-03:30" with the sign kept and the hours zero-padded.
    IrigRxPage& page = Receiver(Irig(R"(, "refOffset": -210)"));
    EXPECT_EQ(page.OffsetText()->GetValue(), "-03:30");
    // Without root every control on the page is disabled.
    EXPECT_FALSE(page.CodeChoice()->IsEnabled());
    EXPECT_FALSE(page.OffsetText()->IsEnabled());
    EXPECT_FALSE(page.UtcBox()->IsEnabled());
    EXPECT_FALSE(page.TfomBox()->IsEnabled());
    SetLanguageState(kLanguageCodeGerman);
    // Relabels the controls in German; the offset text is kept unchanged.
    controller().ApplyLanguage();
    EXPECT_EQ(page.UtcBox()->GetLabel(), "Seriell UTC ausgeben");
    EXPECT_EQ(page.TfomBox()->GetLabel(), "Ignoriere eingehendes TFOM Code");
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Aktualisieren");
    EXPECT_EQ(page.OffsetText()->GetValue(), "-03:30");
}

TEST_F(IrigPagesTest, FailedReadsAreReportedAndRetried) {
    // This first injected timeout is used up by opening the board; the OK answer is for the page's
    // report of the second.
    vlksim::InjectFailure("vlk_get_ref_offs", VLK_ERR_TIMEOUT, 1);
    modal().AnswerMessage(wxOK);
    Start(Scenario({Irig("")}));
    // Opening read the offset once (and failed silently); the page reports its own failure.
    vlksim::InjectFailure("vlk_get_ref_offs", VLK_ERR_TIMEOUT, 1);
    ASSERT_TRUE(ClickTab(ids::kPageIrigReceiver));
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].text,
              "Error getting ref offset, code:0x" + wxString::Format("%X", VLK_ERR_TIMEOUT));
    auto& page = *static_cast<IrigRxPage*>(controller().Pages().Page(ids::kPageIrigReceiver));
    // A failed read leaves the page unloaded.
    EXPECT_FALSE(page.IsLoaded());
    ClickButton(page.RefreshButton());
    // Refresh reads again; with the injected failure used up, it succeeds and shows the simulated
    // board's own offset.
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.OffsetText()->GetValue(), "01:00");
}

TEST_F(IrigPagesTest, GeneratorCodeDecidesTheTfomFlag) {
    IrigTxPage& page = Generator(Irig(R"(, "records": {"IrigTxInfo": "0500 0300 ff3f 0000"})"));
    // The board's record starts the page on IEEE1344, with local time and the TFOM box both
    // ticked.
    EXPECT_EQ(page.CodeChoice()->GetStringSelection(), "IEEE1344");
    EXPECT_TRUE(page.LocalTimeBox()->IsChecked());
    EXPECT_TRUE(page.TfomBox()->IsEnabled());
    EXPECT_TRUE(page.TfomBox()->IsChecked());
    EXPECT_EQ(page.TfomBox()->GetLabel(), "Output TFOM always as 'sync'");

    Choose(page.CodeChoice(), "B222 DCLS");
    // B222 DCLS disables and unticks the TFOM box; it is written as code 7.
    EXPECT_FALSE(page.TfomBox()->IsEnabled());
    EXPECT_FALSE(page.TfomBox()->IsChecked());
    ClickButton(page.SaveButton());
    auto tx = Written<IrigSettings>("vlk_set_irig_tx_settings");
    EXPECT_EQ(tx.code, 7);
    EXPECT_EQ(tx.flags, VLK_IRIG_TX_LOCAL_TIME) << "bit 0 cleared, local time kept";

    // C37.118 sends the quality again; UTC instead of local time.
    Choose(page.CodeChoice(), "C37.118");
    EXPECT_TRUE(page.TfomBox()->IsEnabled());
    // Back on C37.118 the box is enabled again, but the flag is the one just cleared by the
    // previous Save.
    EXPECT_FALSE(page.TfomBox()->IsChecked()) << "the board's flag as now saved";
    page.TfomBox()->SetValue(true);
    page.LocalTimeBox()->SetValue(false);
    // Cleared so Written() reads only the second Save.
    vlksim::ClearCallLog();
    ClickButton(page.SaveButton());
    tx = Written<IrigSettings>("vlk_set_irig_tx_settings");
    EXPECT_EQ(tx.code, 13);
    // Code 13, with the TFOM flag set and local time cleared.
    EXPECT_EQ(tx.flags, VLK_IRIG_TX_TFOM_SYNC);
}

TEST_F(IrigPagesTest, BoardDateOtherThanTheCodeDayShowsRefTimeInvalid) {
    // B122 carries only the day of the year; the board's date is two days ahead.
    Start(Scenario({Irig(R"(, "refOffset": 0, "clockOffsetSec": 172800, "irig": {"rxCode": 0})")}));
    modal().AnswerMessage(wxOK);  // the date warning of the status page's tick
    Tick(2);
    EXPECT_EQ(controller().Status()->StatusLine(0), "Ref. Time is Invalid");
    // The time shows the board's own date, not the one implied by the code's day of the year.
    EXPECT_TRUE(controller().Status()->TimeValue().Contains("12-26-2026"))
        << controller().Status()->TimeValue();
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(modal().Records()[0].text.StartsWith("Please note that the IRIG receiver status"));

    // With the code format that carries the year the board takes the code's date.
    std::string error;
    // rxCode 6 carries the year, so on the next tick the board takes the code's date.
    ASSERT_TRUE(vlksim::LoadScenarioJson(
        Scenario({Irig(R"(, "refOffset": 0, "clockOffsetSec": 172800, "irig": {"rxCode": 6})")}),
        &error))
        << error;
    Tick();
    EXPECT_EQ(controller().Status()->StatusLine(0), "Synchronized after last RESET");
    EXPECT_TRUE(controller().Status()->TimeValue().Contains("12-24-2026"))
        << controller().Status()->TimeValue();
}

TEST_F(IrigPagesTest, PulledSignalReachesTheStatusPageWithinATick) {
    Start(Scenario({Irig("")}));
    Tick(2);
    // Normal operation while the signal is present.
    EXPECT_EQ(controller().Status()->ModeValue(), "Normal Operation");
    std::string error;
    ASSERT_TRUE(
        vlksim::LoadScenarioJson(Scenario({Irig(R"(, "irig": {"signal": false})")}), &error))
        << error;
    Tick();
    // One tick after the signal is pulled, the status page already shows it missing.
    EXPECT_EQ(controller().Status()->ModeValue(), "No Input Signal");
}

}  // namespace
}  // namespace guitest
