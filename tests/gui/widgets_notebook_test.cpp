/*
 * Checks a notebook that remembers the order in which pages were first added and puts hidden pages
 * back in that place. The fixture builds five panels, A to E, as pages of one notebook in a shown
 * frame; Page, Id and Order translate between letters, windows, ids and the current tab order. The
 * tests hide and show pages in many orders; look up, remove, relabel and select pages by id or by
 * window; and check that hidden pages stay children of the notebook.
 */
#include "harness/gui_test.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "widgets/notebook_extended.h"

namespace {

// A notebook built with pages A..E (ids 5001..5005), tab texts "A".."E".
class NotebookTest : public guitest::GuiTest {
  protected:
    static constexpr int kFirstId = 5001;
    static constexpr int kPages = 5;

    void SetUp() override {
        GuiTest::SetUp();
        frame_ =
            new wxFrame(nullptr, wxID_ANY, "notebook test", wxDefaultPosition, wxSize(500, 300));
        notebook_ =
            new wxNotebookExtended(frame_, 10079, wxDefaultPosition, wxDefaultSize, 0, "notebook");
        for (int i = 0; i < kPages; ++i) {
            // Pages are created in order, so pages_[i] has id kFirstId + i and tab text Letter(i).
            pages_.push_back(new wxPanel(notebook_, kFirstId + i));
            notebook_->AddPage(pages_.back(), wxString(Letter(i)));
        }
        frame_->Show();
        guitest::Flush();
    }
    void TearDown() override {
        frame_->Destroy();
        guitest::Flush();
        GuiTest::TearDown();
    }

    static char Letter(int index) { return static_cast<char>('A' + index); }
    wxWindow* Page(char letter) { return pages_[letter - 'A']; }
    int Id(char letter) const { return kFirstId + (letter - 'A'); }

    // The pages in the notebook, left to right, by letter.
    std::string Order() const {
        std::string order;
        for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
            // Maps each page's id back to its letter, e.g. id 5003 gives 'C'; every page needs an
            // id in the fixture's range.
            order += Letter(notebook_->GetPage(i)->GetId() - kFirstId);
        }
        return order;
    }

    wxFrame* frame_ = nullptr;
    wxNotebookExtended* notebook_ = nullptr;
    std::vector<wxWindow*> pages_;
};

TEST_F(NotebookTest, HiddenPagesComeBackBetweenTheirNeighbours) {
    // Steps: "-B" hides B, "+B" shows it again; each step gives the order after it.
    struct Step {
        const char* op;
        const char* order;
    };
    const std::vector<std::vector<Step>> scenarios = {
        {{"-B", "ACDE"}, {"-C", "ADE"}, {"+C", "ACDE"}, {"+B", "ABCDE"}},
        {{"-B", "ACDE"}, {"-C", "ADE"}, {"+B", "ABDE"}, {"+C", "ABCDE"}},
        {{"-A", "BCDE"}, {"-E", "BCD"}, {"+E", "BCDE"}, {"+A", "ABCDE"}},
        {{"-B", "ACDE"},
         {"-D", "ACE"},
         {"+D", "ACDE"},
         {"-A", "CDE"},
         {"+B", "BCDE"},
         {"+A", "ABCDE"}},
        {{"-A", "BCDE"},
         {"-B", "CDE"},
         {"-C", "DE"},
         {"-D", "E"},
         {"-E", ""},
         {"+D", "D"},
         {"+B", "BD"},
         {"+E", "BDE"},
         {"+A", "ABDE"},
         {"+C", "ABCDE"}},
        {{"-C", "ABDE"},
         {"-A", "BDE"},
         {"-E", "BD"},
         {"+C", "BCD"},
         {"+E", "BCDE"},
         {"-B", "CDE"},
         {"+A", "ACDE"},
         {"+B", "ABCDE"}},
    };
    for (size_t s = 0; s < scenarios.size(); ++s) {
        for (const Step& step : scenarios[s]) {
            // op has two characters: the sign chooses show or hide, and the letter chooses the
            // page.
            const bool show = step.op[0] == '+';
            SCOPED_TRACE(testing::Message() << "scenario " << s << " step " << step.op);
            // A shown page goes in after the present pages that come before it in the remembered
            // order: in the scenario that hides all five, +D gives "D" and then +B gives "BD",
            // because B comes before D.
            EXPECT_TRUE(notebook_->ShowPage(Page(step.op[1]), show));
            EXPECT_EQ(Order(), step.order);
        }
        // Each scenario ends with all five pages shown, so the next one starts from "ABCDE".
        ASSERT_EQ(Order(), "ABCDE");
    }
    // The remembered order never changes by hiding and showing.
    const std::vector<wxWindowID> expected = {5001, 5002, 5003, 5004, 5005};
    EXPECT_EQ(notebook_->PageIdOrder(), expected);
}

TEST_F(NotebookTest, ShowAndHideRefuseWhatIsAlreadySo) {
    EXPECT_FALSE(notebook_->ShowPage(Page('C'), true));  // already there
    EXPECT_EQ(Order(), "ABCDE");
    ASSERT_TRUE(notebook_->ShowPage(Page('C'), false));
    EXPECT_FALSE(notebook_->ShowPage(Page('C'), false));  // already hidden
    EXPECT_EQ(Order(), "ABDE");
    EXPECT_EQ(Page('C')->GetParent(), notebook_);  // hidden, not destroyed

    // A child of the notebook that was never added has no place to go back to.
    auto* stranger = new wxPanel(notebook_, 5999);
    // A child of the notebook that was never added has no remembered place, so its position is -1
    // and showing it fails.
    EXPECT_EQ(notebook_->InsertPositionFor(5999), -1);
    EXPECT_FALSE(notebook_->ShowPage(stranger, true));
    EXPECT_EQ(Order(), "ABDE");
    EXPECT_FALSE(notebook_->ShowPage(nullptr, true));
}

TEST_F(NotebookTest, InsertPositionCountsOnlyPresentPagesBefore) {
    notebook_->RemovePageById(Id('B'));
    notebook_->RemovePageById(Id('D'));
    // Order now A C E.
    EXPECT_EQ(notebook_->InsertPositionFor(Id('B')), 1);
    EXPECT_EQ(notebook_->InsertPositionFor(Id('D')), 2);
    EXPECT_EQ(notebook_->InsertPositionFor(Id('A')), -1);  // present
    EXPECT_EQ(notebook_->InsertPositionFor(Id('E')), -1);
    EXPECT_EQ(notebook_->InsertPositionFor(4242), -1);  // never added
}

TEST_F(NotebookTest, FindAndRemoveByIdOrWindow) {
    EXPECT_EQ(notebook_->FindPageById(Id('D')), 3);
    EXPECT_EQ(notebook_->FindPage(Page('B')), 1);
    EXPECT_TRUE(notebook_->HasPageId(Id('E')));
    EXPECT_TRUE(notebook_->RemovePageWindow(Page('B')));
    EXPECT_FALSE(notebook_->RemovePageWindow(Page('B')));
    EXPECT_TRUE(notebook_->RemovePageById(Id('E')));
    EXPECT_FALSE(notebook_->RemovePageById(Id('E')));
    EXPECT_FALSE(notebook_->RemovePageById(4242));
    EXPECT_EQ(Order(), "ACD");
    EXPECT_EQ(notebook_->FindPageById(Id('D')), 2);
    EXPECT_EQ(notebook_->FindPage(Page('B')), -1);
    EXPECT_FALSE(notebook_->HasPage(Page('B')));
    EXPECT_FALSE(notebook_->HasPageId(Id('E')));

    // RemoveAllPages takes away the tabs but leaves the windows as children, so they can be shown
    // again; showing E and then A gives "AE", since A comes before E.
    notebook_->RemoveAllPages();
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(notebook_->GetCurrentPageId(), -1);
    EXPECT_EQ(notebook_->GetCurrentPageIndex(), -1);
    for (wxWindow* page : pages_)
        EXPECT_EQ(page->GetParent(), notebook_);
    EXPECT_TRUE(notebook_->ShowPage(Page('E'), true));
    EXPECT_TRUE(notebook_->ShowPage(Page('A'), true));
    EXPECT_EQ(Order(), "AE");
}

TEST_F(NotebookTest, TabTextsByIdOrWindow) {
    EXPECT_TRUE(notebook_->SetPageTextById(Id('C'), "Timezone"));
    EXPECT_TRUE(notebook_->SetPageTextFor(Page('A'), "Radio Clock"));
    EXPECT_EQ(notebook_->GetPageText(2), "Timezone");
    EXPECT_EQ(notebook_->GetPageText(0), "Radio Clock");

    notebook_->ShowPage(Page('C'), false);
    // A hidden page has no tab, so setting its text fails both by id and by window.
    EXPECT_FALSE(notebook_->SetPageTextById(Id('C'), "Zeitzone"));
    EXPECT_FALSE(notebook_->SetPageTextFor(Page('C'), "Zeitzone"));
    EXPECT_EQ(Order(), "ABDE");

    // A page comes back with its window label as tab text; the caller relabels it.
    Page('C')->SetLabel("from label");
    // A page shown again gets its window label as tab text, so the caller must set the tab text
    // afterwards.
    ASSERT_TRUE(notebook_->ShowPage(Page('C'), true));
    EXPECT_EQ(notebook_->GetPageText(2), "from label");
    EXPECT_TRUE(notebook_->SetPageTextById(Id('C'), "Zeitzone"));
    EXPECT_EQ(notebook_->GetPageText(2), "Zeitzone");
}

TEST_F(NotebookTest, SelectionByIdOrWindow) {
    notebook_->SetSelection(0);
    // SelectPageById returns the index of the previous selection: 0 here, then 3 from D when B is
    // selected.
    EXPECT_EQ(notebook_->SelectPageById(Id('D')), 0);  // previous selection
    EXPECT_EQ(notebook_->GetCurrentPageIndex(), 3);
    EXPECT_EQ(notebook_->GetCurrentPageId(), Id('D'));
    EXPECT_EQ(notebook_->SelectPageFor(Page('B')), 3);
    EXPECT_EQ(notebook_->GetCurrentPageId(), Id('B'));

    notebook_->ShowPage(Page('E'), false);
    EXPECT_EQ(notebook_->SelectPageById(Id('E')), -1);  // hidden: nothing changes
    EXPECT_EQ(notebook_->SelectPageFor(Page('E')), -1);
    EXPECT_EQ(notebook_->SelectPageById(4242), -1);
    EXPECT_EQ(notebook_->GetCurrentPageId(), Id('B'));

    // Showing a page does not select it; the selected page keeps the selection
    // even when its index moves.
    notebook_->ShowPage(Page('A'), false);
    // Hiding A moves B from index 1 to 0, and showing A again moves it back to 1; B keeps the
    // selection throughout, since showing a page never selects it.
    EXPECT_EQ(notebook_->GetCurrentPageId(), Id('B'));
    EXPECT_EQ(notebook_->GetCurrentPageIndex(), 0);
    ASSERT_TRUE(notebook_->ShowPage(Page('A'), true));
    EXPECT_EQ(notebook_->GetCurrentPageId(), Id('B'));
    EXPECT_EQ(notebook_->GetCurrentPageIndex(), 1);
    EXPECT_EQ(notebook_->GetCurrentPage(), Page('B'));
}

TEST_F(NotebookTest, PageAddedAgainKeepsItsFirstPlace) {
    notebook_->RemovePageById(Id('B'));
    // The re-added page goes to the end, yet its remembered place is still its first one, so after
    // hiding and showing, B returns between A and C.
    ASSERT_TRUE(notebook_->AddPage(Page('B'), "B"));  // appended at the end this time
    EXPECT_EQ(Order(), "ACDEB");
    notebook_->ShowPage(Page('B'), false);
    notebook_->ShowPage(Page('C'), false);
    ASSERT_TRUE(notebook_->ShowPage(Page('B'), true));
    ASSERT_TRUE(notebook_->ShowPage(Page('C'), true));
    EXPECT_EQ(Order(), "ABCDE");
}

}  // namespace
