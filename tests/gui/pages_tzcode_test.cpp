// The time zone code page on a simulated long-wave receiver.
#include <vlksim_control.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "device/runs_as_root.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "pages/tzcode_page.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Fixture for the time zone code page: each case starts one simulated long-wave board whose read
// code it chooses, then drives the page through its radio buttons, Save and Refresh, and reads the
// board's writes back from the simulator's call log.
class TzcodeTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        vlksim::SetStateFile("");
    }

    // Builds a one-board scenario with `code` spliced into the JSON as the tzcode field, so
    // Open(2) yields ..."tzcode": 2}, then switches to the page's tab and returns the page found
    // by cast.
    TzcodePage& Open(int code) {
        Start(Scenario({R"({"kind": "longwave", "name": "VT-LW31", "serial": "1", "tzcode": )" +
                        std::to_string(code) + "}"}));
        // Cleared after Start and before the tab click, so the log holds only what opening the
        // page and later actions call, and Writes() counts writes made during the case alone.
        vlksim::ClearCallLog();
        EXPECT_TRUE(ClickTab(ids::kPageTimezoneCode));
        auto* page = dynamic_cast<TzcodePage*>(notebook().GetCurrentPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // SetValue alone does not emit a wx event, so the radio event is built and processed by hand;
    // the page's handler then sees the choice as it would a user's click.
    void Pick(TzcodePage& page, int code) {
        wxRadioButton* button = page.CodeButton(code);
        button->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // Keeps only the tzcode writes, in the order they were logged, so tests can check both how
    // many were made and the byte each carried.
    std::vector<vlksim::CallRecord> Writes() {
        std::vector<vlksim::CallRecord> writes;
        for (const auto& call : vlksim::CallLog()) {
            if (call.op == "vlk_set_tzcode")
                writes.push_back(call);
        }
        return writes;
    }
};

// Code 2 is read at start; relabelling through the controller must keep that selection and must
// not count as a change, which is why no write may follow.
TEST_F(TzcodeTest, TheCodeReadIsCheckedAndKeptAcrossLanguages) {
    TzcodePage& page = Open(2);
    EXPECT_TRUE(page.CodeButton(2)->GetValue());
    EXPECT_EQ(page.CodeButton(2)->GetLabel(), "UTC");
    EXPECT_EQ(page.CodeLabel(2)->GetLabel(), "always UTC");
    EXPECT_EQ(page.CodeButton(0)->GetLabel(), "CET/CEST");
    EXPECT_EQ(page.CodeLabel(1)->GetLabel(), "always CET (UTC+1h), daylight saving suppressed");
    EXPECT_EQ(page.LastCode(), 2);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());

    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_TRUE(page.CodeButton(2)->GetValue());
    EXPECT_EQ(page.CodeButton(0)->GetLabel(), "MEZ/MESZ");
    EXPECT_EQ(page.CodeButton(3)->GetLabel(), "OEZ/OESZ");
    EXPECT_EQ(page.CodeLabel(2)->GetLabel(), "immer UTC");
    EXPECT_EQ(page.SaveButton()->GetLabel(), "Speichern");
    EXPECT_TRUE(Writes().empty());
}

// Picking a different code marks the page changed; Save writes it and makes it the last code read,
// which clears the change.
TEST_F(TzcodeTest, PickingAlwaysCetAndSavingWritesCodeOne) {
    TzcodePage& page = Open(2);
    Pick(page, 1);
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");
    ClickButton(page.SaveButton());
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    // The write carries one byte, the code itself.
    EXPECT_EQ(writes[0].written, std::vector<std::uint8_t>{1});
    EXPECT_EQ(page.LastCode(), 1);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_FALSE(page.IsChanged());
    // The board now keeps it.
    ClickButton(page.RefreshButton());
    // Refresh reads the code back from the simulator, so a checked button 1 shows the write
    // reached the board's state.
    EXPECT_TRUE(page.CodeButton(1)->GetValue());
}

TEST_F(TzcodeTest, AFailedWriteKeepsThePageChanged) {
    TzcodePage& page = Open(0);
    Pick(page, 3);
    // Only the next tzcode write fails, as the second Save below succeeds; the message box answer
    // is queued first because the error box is modal.
    vlksim::InjectFailure("vlk_set_tzcode", VLK_ERR_GENERIC, 1);
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(
        modal().Records()[0].text.StartsWith("Error setting time zone code parameter, code:0x"));
    EXPECT_TRUE(page.IsChanged());
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");
    // LastCode keeps the code read at start, 0, since the failed write did not take.
    EXPECT_EQ(page.LastCode(), 0);
    // Saving again works once the board takes it.
    ClickButton(page.SaveButton());
    EXPECT_EQ(Writes().back().written, std::vector<std::uint8_t>{3});
    EXPECT_FALSE(page.IsChanged());
}

TEST_F(TzcodeTest, AFailedReadLeavesThePageUnread) {
    // Injected before Open so the read made when the tab is first shown fails and the error box
    // appears during Open itself.
    vlksim::InjectFailure("vlk_get_tzcode", VLK_ERR_GENERIC, 1);
    modal().AnswerMessage(wxOK);
    TzcodePage& page = Open(3);
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(modal().Records()[0].text.StartsWith("Error getting time zone code parameter"));
    EXPECT_FALSE(page.IsLoaded());
    // Refresh retries the read, which now succeeds and loads code 3.
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_TRUE(page.CodeButton(3)->GetValue());
}

TEST_F(TzcodeTest, AnOrdinaryUserCannotPick) {
    // Set before Open so the page is built for a user without root; each of the kCodeCount buttons
    // and Save must then be disabled.
    SetRunsAsRoot(false);
    TzcodePage& page = Open(0);
    for (int code = 0; code < TzcodePage::kCodeCount; ++code)
        EXPECT_FALSE(page.CodeButton(code)->IsEnabled());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

}  // namespace
}  // namespace guitest
