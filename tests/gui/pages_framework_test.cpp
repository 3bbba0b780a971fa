// The page framework on a settings page of the tests' own: the unsaved-changes
// prompt, Refresh/Discard, Save, read-only use and the tick with a background reader.
#include <vlksim_control.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "device/runs_as_root.h"
#include "device/error_page.h"
#include "device/status_page.h"
#include "device/version_page.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "pages/page_framework.h"
#include "pages/page_registry.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

// The test page reuses the time zone page's button ids, since it takes that page's place in the
// table.
constexpr int kRefreshId = ids::kTimezoneRefresh;
constexpr int kSaveId = ids::kTimezoneSave;

// Stands for a value stored on the board.
wxString boardValue;

// A settings page with one text field, counting what the framework makes it do.
class ValuePage : public DevicePage {
  public:
    // Every text event marks the page changed; the framework decides whether that counts (during a
    // read or without root rights it does not).
    ValuePage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
        text_ = new wxTextCtrl(this, wxID_ANY);
        text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MarkPageChanged(); });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(text_);
        sizer->Add(CreateRefreshSave(kRefreshId, kSaveId));
        SetSizer(sizer);
    }

    // The field is only filled when the page is not loaded, so a repeated read keeps the user's
    // edits; a Refresh click still shows a new board value, so the framework clears the loaded
    // state before that read.
    void Read() override {
        ++reads;
        if (!IsLabelled())
            LabelRefreshSave();
        if (!IsLoaded()) {
            text_->SetValue(boardValue);  // fires the change event, which must not count
            // The field is editable only when running as root.
            text_->Enable(RunsAsRoot());
            SaveButton()->Disable();
        }
        FinishRead(false);
    }
    bool HasWriter() const override { return true; }
    // Saving copies the field to the board value, and PageSaved clears the changed state so Save
    // disables and Discard turns back into Refresh.
    void Write() override {
        ++writes;
        boardValue = text_->GetValue();
        PageSaved();
    }
    // The flag lets a test switch the page to background reading, which changes the tick period;
    // background reads are only counted.
    bool ReadsInBackground() const override { return background; }
    void ReadInBackground() override { ++backgroundReads; }

    void Edit(const wxString& value) { text_->SetValue(value); }
    wxString Value() const { return text_->GetValue(); }

    int reads = 0;
    int writes = 0;
    int backgroundReads = 0;
    bool background = false;

  private:
    wxTextCtrl* text_ = nullptr;
};

// Builds any page type for the registration table.
template <class Page>
DevicePage* Make(wxWindow* parent, int id, PageHost& host) {
    return new Page(parent, id, host);
}

bool Always(const DeviceState&) {
    return true;
}

// Four pages in tab order, so the test page is the second tab; the error page is registered
// without a predicate.
const std::vector<PageRegistration> kTable = {
    {ids::kPageStatus, Always, Make<StatusPage>},
    {ids::kPageTimezone, Always, Make<ValuePage>},
    {ids::kPageVersion, Always, Make<VersionPage>},
    {ids::kPageError, nullptr, Make<ErrorPage>},
};

const char* const kBoard = R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})";
const char* const kPrompt = "The active page contains unsaved changes. Save now?";
const char* const kDiscardQuestion = "Do you really want to discard the changes on this page?";

class FrameworkTest : public DeviceTest {
  protected:
    // The board value is a global kept between tests, so it is reset before each start; the page
    // pointer is taken before its tab is clicked.
    ValuePage& OpenValuePage() {
        boardValue = "board";
        Start(Scenario({kBoard}), &kTable);
        page_ = dynamic_cast<ValuePage*>(controller().Pages().Page(ids::kPageTimezone));
        EXPECT_TRUE(ClickTab(ids::kPageTimezone));
        return *page_;
    }
    ValuePage& page() { return *page_; }

  private:
    ValuePage* page_ = nullptr;
};

TEST_F(FrameworkTest, ReadingFillsThePageWithoutMarkingItChanged) {
    ValuePage& page = OpenValuePage();
    EXPECT_EQ(page.Value(), "board");
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_TRUE(page.IsLabelled());
    EXPECT_FALSE(page.IsChanged());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
    EXPECT_EQ(page.SaveButton()->GetLabel(), "Save");
}

TEST_F(FrameworkTest, EditingEnablesSaveAndTurnsRefreshIntoDiscard) {
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    EXPECT_TRUE(page.IsChanged());
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");

    ClickButton(page.SaveButton());
    EXPECT_EQ(page.writes, 1);
    EXPECT_EQ(boardValue, "edited");
    EXPECT_FALSE(page.IsChanged());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
}

// One answer to the leave prompt, whether the tab then switches, how many writes follow and what
// the board holds afterwards.
struct PromptCase {
    const char* name;
    int answer;
    bool switched;
    int writes;
    const char* boardAfter;
};

// Lets failure output name the case instead of printing its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

class PromptTest : public FrameworkTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, LeavingAnEditedPageAsks) {
    const PromptCase& c = GetParam();
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    modal().AnswerMessage(c.answer);
    // ClickTab reports whether the notebook really switched.
    const bool switched = ClickTab(ids::kPageVersion);

    ASSERT_EQ(modal().Records().size(), 1u);
    const ModalRecord& asked = modal().Records()[0];
    EXPECT_EQ(asked.caption, "Valtrenk VlkMon Warning");
    EXPECT_EQ(asked.text, kPrompt);
    // Only these flags are checked, so any other style bits the box carries do not matter.
    EXPECT_EQ(asked.style & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_WARNING),
              wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(switched, c.switched);
    EXPECT_EQ(page.writes, c.writes);
    EXPECT_EQ(boardValue, c.boardAfter);
    if (!c.switched) {
        EXPECT_EQ(notebook().GetCurrentPageId(), ids::kPageTimezone);
        EXPECT_EQ(page.Value(), "edited");
        EXPECT_TRUE(page.IsChanged());
    } else {
        // Coming back shows what the board holds.
        ASSERT_TRUE(ClickTab(ids::kPageTimezone));
        EXPECT_EQ(page.Value(), c.boardAfter);
        EXPECT_FALSE(page.IsChanged());
    }
}

// Cancel stays on the page, No leaves without writing, and Yes writes the edit and then leaves.
INSTANTIATE_TEST_SUITE_P(Answers, PromptTest,
                         ::testing::Values(PromptCase{"Cancel", wxCANCEL, false, 0, "board"},
                                           PromptCase{"No", wxNO, true, 0, "board"},
                                           PromptCase{"Yes", wxYES, true, 1, "edited"}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                             // The case name becomes the test's name suffix.
                             return info.param.name;
                         });

// With nothing unsaved no box opens and 0 is returned; otherwise the answer is returned and Cancel
// leaves the edit in place.
TEST_F(FrameworkTest, CloseSequenceAsksOnlyWithUnsavedChanges) {
    ValuePage& page = OpenValuePage();
    EXPECT_EQ(controller().AskUnsavedChanges(), 0);
    page.Edit("edited");
    modal().AnswerMessage(wxCANCEL);
    EXPECT_EQ(controller().AskUnsavedChanges(), wxCANCEL);
    EXPECT_EQ(page.Value(), "edited");
    EXPECT_EQ(modal().Records().size(), 1u);
}

// The discard question offers only Yes and No with No as default; No keeps the edit, Yes rereads
// the board, and both questions are recorded.
TEST_F(FrameworkTest, DiscardAsksAndRereadsTheBoard) {
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    modal().AnswerMessage(wxNO);
    ClickButton(page.RefreshButton());
    EXPECT_EQ(page.Value(), "edited");
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");

    modal().AnswerMessage(wxYES);
    ClickButton(page.RefreshButton());
    ASSERT_EQ(modal().Records().size(), 2u);
    for (const ModalRecord& asked : modal().Records()) {
        EXPECT_EQ(asked.text, kDiscardQuestion);
        EXPECT_EQ(asked.style & (wxYES_NO | wxNO_DEFAULT | wxCANCEL), wxYES_NO | wxNO_DEFAULT);
    }
    EXPECT_EQ(page.Value(), "board");
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_FALSE(page.IsChanged());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
    EXPECT_EQ(page.writes, 0);
}

// An unedited page is reread at once, without any question.
TEST_F(FrameworkTest, RefreshWithoutEditsRereadsWithoutAsking) {
    ValuePage& page = OpenValuePage();
    boardValue = "changed on the board";
    const int reads = page.reads;
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(modal().Records().empty());
    EXPECT_EQ(page.reads, reads + 1);
    EXPECT_EQ(page.Value(), "changed on the board");
}

// Without root rights an edit never marks the page changed, so leaving or closing asks nothing and
// setting the board time is off.
TEST_F(FrameworkTest, WithoutRootRightsPagesAreReadOnly) {
    SetRunsAsRoot(false);
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    EXPECT_FALSE(page.IsChanged());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
    EXPECT_TRUE(ClickTab(ids::kPageVersion));
    EXPECT_TRUE(modal().Records().empty());
    EXPECT_EQ(controller().AskUnsavedChanges(), 0);
    EXPECT_FALSE(frame().SetBoardTimeEnabled());
}

// Relabelling keeps the edit and the changed state while the button and tab texts switch language.
TEST_F(FrameworkTest, LanguageSwitchRelabelsButKeepsTheEdits) {
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(page.Value(), "edited");
    EXPECT_TRUE(page.IsChanged());
    EXPECT_EQ(page.SaveButton()->GetLabel(), "Speichern");
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Verwerfen");
    EXPECT_EQ(TabTitles()[1], "Zeitzone");
}

TEST_F(FrameworkTest, TickPeriodFollowsTheBackgroundReader) {
    // Right after opening, before the event loop has had time to run a real
    // tick (which would already have slowed the timer on a loaded machine).
    boardValue = "board";
    Start(Scenario({kBoard}), &kTable);
    wxTimer& tick = frame().Timer(ids::kTickTimer);
    // Opening the board sets the fast period.
    EXPECT_EQ(tick.GetInterval(), PageFramework::kFastTickMs);  // set by opening the board
    auto& page = dynamic_cast<ValuePage&>(*controller().Pages().Page(ids::kPageTimezone));
    ASSERT_TRUE(ClickTab(ids::kPageTimezone));
    // With the status page on display, the test page is not shown, so it can only be read in the
    // background.
    ASSERT_TRUE(ClickTab(ids::kPageStatus));
    // No page reads in the background yet, so one tick slows the timer and makes no background
    // read.
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kSlowTickMs);
    EXPECT_EQ(page.backgroundReads, 0);

    // One tick after the flag is set, the timer is fast again and one background read runs; three
    // more ticks bring the count to four.
    page.background = true;
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kFastTickMs);
    EXPECT_EQ(page.backgroundReads, 1);
    Tick(3);
    EXPECT_EQ(page.backgroundReads, 4);

    // On display the page is read the ordinary way, not in the background.
    ASSERT_TRUE(ClickTab(ids::kPageTimezone));
    Tick();
    EXPECT_EQ(page.backgroundReads, 4);
    ASSERT_TRUE(ClickTab(ids::kPageStatus));

    // With no background reader left, the next tick slows the timer again and makes no more
    // background reads.
    page.background = false;
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kSlowTickMs);
    EXPECT_EQ(page.backgroundReads, 4);
}

// Counts the board time readings in the call log, which stand for readings of the live page.
int TimeReads() {
    int reads = 0;
    for (const auto& call : vlksim::CallLog())
        reads += call.op == "vlk_get_time";
    return reads;
}

TEST_F(FrameworkTest, AtTheFastPeriodTheLivePageIsReadEveryNinthTick) {
    ValuePage& page = OpenValuePage();
    ASSERT_TRUE(ClickTab(ids::kPageStatus));
    page.background = true;
    Tick();
    ASSERT_EQ(frame().Timer(ids::kTickTimer).GetInterval(), PageFramework::kFastTickMs);
    vlksim::ClearCallLog();
    // At the fast period the live page is read once every nine ticks: 27 ticks give 3 readings.
    Tick(27);
    EXPECT_EQ(TimeReads(), 3);

    page.background = false;
    Tick();  // back to 1 s
    vlksim::ClearCallLog();
    // At the slow period each tick reads it, so 3 ticks give 3 readings.
    Tick(3);
    EXPECT_EQ(TimeReads(), 3);
}

// Ticks never call Read on a settings page, so the read count and the edit stay as they were.
TEST_F(FrameworkTest, TheTickNeverRereadsASettingsPage) {
    ValuePage& page = OpenValuePage();
    page.Edit("edited");
    const int reads = page.reads;
    Tick(3);
    EXPECT_EQ(page.reads, reads);
    EXPECT_EQ(page.Value(), "edited");
}

}  // namespace
}  // namespace guitest
