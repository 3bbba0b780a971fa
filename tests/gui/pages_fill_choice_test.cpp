// FillChoiceFromMask on a real choice control.
#include <wx/choice.h>
#include <wx/frame.h>

#include "harness/gui_test.h"
#include "pages/fill_choice.h"

namespace guitest {
namespace {

// A real frame and choice control; the choice starts with a stale entry so the tests show that
// filling replaces old entries.
class FillChoiceGuiTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "choice");
        choice_ = new wxChoice(frame_, wxID_ANY);
        choice_->Append("stale entry");
    }
    void TearDown() override {
        // Destroying the frame also destroys the choice it owns.
        frame_->Destroy();
        GuiTest::TearDown();
    }
    wxFrame* frame_ = nullptr;
    wxChoice* choice_ = nullptr;
};

// Entry index i is named COM(i+1), so index 0 is COM1.
const EntryName kCom = [](int i) { return wxString::Format("COM%u", i + 1); };

TEST_F(FillChoiceGuiTest, ListsSupportedEntriesAndSelectsTheCurrentOne) {
    // Mask 0b1101 has bits 0, 2 and 3 set, giving COM1, COM3 and COM4; current entry 2 selects
    // COM3, and the count of three shows the stale entry is gone.
    FillChoiceFromMask(choice_, 0b1101, 4, kCom, 2);
    ASSERT_EQ(choice_->GetCount(), 3u);
    EXPECT_EQ(choice_->GetString(0), "COM1");
    EXPECT_EQ(choice_->GetString(1), "COM3");
    EXPECT_EQ(choice_->GetString(2), "COM4");
    EXPECT_EQ(choice_->GetStringSelection(), "COM3");
    // The selection maps back to entry index 2, not its list position 1.
    EXPECT_EQ(ChosenEntryIndex(choice_, 4, kCom), 2);

    choice_->SetSelection(2);
    // Position 2 holds COM4, which is entry index 3.
    EXPECT_EQ(ChosenEntryIndex(choice_, 4, kCom), 3);
}

TEST_F(FillChoiceGuiTest, UnlistedCurrentSelectsTheFirstAndNothingListedSelectsNothing) {
    // Mask 0b1100 lists only entries 2 and 3, so the unlisted current entry 0 falls back to the
    // first listed, COM3.
    FillChoiceFromMask(choice_, 0b1100, 4, kCom, 0);
    EXPECT_EQ(choice_->GetStringSelection(), "COM3");
    // An empty mask leaves an empty choice with no selection, and the chosen index is -1.
    FillChoiceFromMask(choice_, 0, 4, kCom, 0);
    EXPECT_EQ(choice_->GetCount(), 0u);
    EXPECT_EQ(choice_->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(ChosenEntryIndex(choice_, 4, kCom), -1);
}

}  // namespace
}  // namespace guitest
