// The main window's spine: languages, menus, help and the close sequence.
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include "harness/frame_fixture.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "stats/graph_control.h"
#include "stats/two_graphs.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

// Precondition: the id must be an item of the menu bar, because the result of FindItem is used
// without a check.
wxString MenuItemLabel(vlkmonFrame& frame, int id) {
    return frame.GetMenuBar()->FindItem(id)->GetItemLabel();
}

}  // namespace

TEST_F(FrameTest, OpensAt690x600WithBothNotebooks) {
    vlkmonFrame& f = CreateFrame();
    EXPECT_EQ(f.GetSize(), wxSize(690, 600));
    ASSERT_NE(f.StatisticsNotebook(), nullptr);
    ASSERT_NE(f.DeviceNotebook(), nullptr);
    EXPECT_EQ(f.StatisticsNotebook()->GetId(), ids::kStatsNotebook);
    EXPECT_EQ(f.DeviceNotebook()->GetId(), ids::kDeviceNotebook);
    // The statistics notebook always has two pages; the German page texts below name them as the
    // loopstats and the time service statistics.
    EXPECT_EQ(f.StatisticsNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(f.GetTitle(), "Valtrenk Radio Clock Monitor v3.99.0");
}

// The date format follows the language: "12-24-2009" for US English, "24.12.2009" for German and
// "24/12/2009" for UK English, for the same day (24, 12, 2009).
TEST_F(FrameTest, LanguageSwitchRelabelsTitleMenusTabsAndDates) {
    vlkmonFrame& f = CreateFrame("en_US");
    EXPECT_EQ(Lang().languageCode, 1);
    EXPECT_EQ(f.GetMenuBar()->GetMenuLabel(0), "&Setup");
    EXPECT_EQ(f.StatisticsNotebook()->GetPageText(1), "Time Service Statistics");
    EXPECT_EQ(DateText(24, 12, 2009), "12-24-2009");

    // The menu command switches the language synchronously, so the title, menus and tabs are
    // checked without running the event loop.
    guitest::SendMenuCommand(&f, ids::kMenuLanguageGerman);
    EXPECT_EQ(Lang().languageIndex, 1);
    EXPECT_EQ(f.GetTitle(), "Valtrenk Funkuhren Monitor v3.99.0");
    EXPECT_EQ(f.GetMenuBar()->GetMenuLabel(0), "&Einstellungen");
    EXPECT_EQ(f.GetMenuBar()->GetMenuLabel(1), "&Hilfe");
    EXPECT_EQ(MenuItemLabel(f, ids::kMenuQuit), "&Beenden");
    EXPECT_EQ(MenuItemLabel(f, ids::kMenuSetBoardTime), "Funkuhrzeit setzen ...");
    EXPECT_EQ(f.StatisticsNotebook()->GetPageText(0), "Loopstats Statistiken");
    EXPECT_EQ(f.StatisticsNotebook()->GetPageText(1), "Zeitservice Statistiken");
    // The chosen language item is shown as checked, and the next switch moves that check to the UK
    // item.
    EXPECT_TRUE(f.GetMenuBar()->FindItem(ids::kMenuLanguageGerman)->IsChecked());
    EXPECT_EQ(DateText(24, 12, 2009), "24.12.2009");

    guitest::SendMenuCommand(&f, ids::kMenuLanguageUk);
    // languageIndex is a field separate from languageCode: it is 1 after German and 0 after UK
    // English.
    EXPECT_EQ(Lang().languageIndex, 0);
    EXPECT_EQ(f.GetMenuBar()->GetMenuLabel(0), "&Setup");
    EXPECT_EQ(MenuItemLabel(f, ids::kMenuLanguageUk), "English (Date Fmt: DD/MM/YYYY)");
    EXPECT_TRUE(f.GetMenuBar()->FindItem(ids::kMenuLanguageUk)->IsChecked());
    EXPECT_EQ(f.StatisticsNotebook()->GetPageText(0), "Loopstats Statistics");
    EXPECT_EQ(DateText(24, 12, 2009), "24/12/2009");
}

TEST_F(FrameTest, StartLanguageFollowsTheSystemLocale) {
    CreateFrame("de_DE");
    EXPECT_EQ(Lang().languageCode, 49);
    EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&Einstellungen");
}

// Each language has its own help book, loaded from a directory named after the language, and a
// switch loads the book of the new language.
TEST_F(FrameTest, HelpBookOfTheLanguageIsLoadedAndHoldsTheTopicPages) {
    vlkmonFrame& f = CreateFrame("en_US");
    ASSERT_TRUE(help().BookLoaded()) << help().BookFile();
    EXPECT_TRUE(help().BookFile().EndsWith("/en/vlkmon.zip"));
    wxHtmlHelpData* data = help().Controller()->GetHelpData();
    // Exactly one book is loaded, so the German book replaces the English one rather than being
    // added beside it.
    ASSERT_EQ(data->GetBookRecArray().size(), 1u);
    EXPECT_FALSE(data->FindPageByName("html/vlkm0mno.html").empty());

    guitest::SendMenuCommand(&f, ids::kMenuLanguageGerman);
    ASSERT_TRUE(help().BookLoaded()) << help().BookFile();
    EXPECT_TRUE(help().BookFile().EndsWith("/de/vlkmon.zip"));
}

TEST_F(FrameTest, HelpRequestWalksUpToTheNearestTopic) {
    vlkmonFrame& f = CreateFrame();
    // A control without a topic inside the status page answers with the page's topic.
    wxWindow* statusPage = f.FindWindow(ids::kPageStatus);
    ASSERT_NE(statusPage, nullptr);
    // The panel's id has no topic of its own, so the help event has to reach the status page
    // through the panel's parents before it is answered.
    auto* control = new wxPanel(statusPage, 12345);
    wxHelpEvent request(wxEVT_HELP, control->GetId());
    request.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(request);
    ASSERT_FALSE(shownHelp().empty());
    EXPECT_EQ(shownHelp().back(), "html/vlkm0mno.html");

    // A window with no ancestor carrying a topic falls back to the start page.
    f.ShowHelpFor(12999);
    EXPECT_EQ(shownHelp().back(), "html/vlkm23av.htm");

    // The Help menu item opens the same start page as the fallback.
    guitest::SendMenuCommand(&f, ids::kMenuHelp);
    EXPECT_EQ(shownHelp().back(), "html/vlkm23av.htm");
}

// F1 is sent as a char-hook event straight to the frame, the way the frame sees a key before its
// focused child does.
TEST_F(FrameTest, F1ShowsTheContents) {
    vlkmonFrame& f = CreateFrame();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    f.ProcessWindowEvent(key);
    ASSERT_FALSE(shownHelp().empty());
    // An empty page name is what the help display records when it shows the contents rather than a
    // topic.
    EXPECT_EQ(shownHelp().back(), "");
}

TEST_F(FrameTest, CloseAnsweredCancelKeepsTheWindow) {
    vlkmonFrame& f = CreateFrame();
    wxString temp = wxFileName::CreateTempFileName("vlkmon-capture");
    // The log is switched on by hand with a temporary file name, so closing finds an unsaved
    // capture log without any board or capture running.
    f.CaptureEventLog().enabled = true;
    f.CaptureEventLog().tempFile = temp;

    modal().AnswerMessage(wxCANCEL);
    // CloseFrame returns false when the close is vetoed; Cancel must leave the temporary file in
    // place.
    EXPECT_FALSE(CloseFrame());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].text, "Do you want to save the capture event log to a file?");
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Warning");
    EXPECT_TRUE(wxFileExists(temp));

    // No: closes without writing a log and removes the temporary file.
    modal().AnswerMessage(wxNO);
    EXPECT_TRUE(CloseFrame());
    EXPECT_FALSE(wxFileExists(temp));
}

TEST_F(FrameTest, SetBoardTimeNeedsRootRightsWithAndWithoutBoards) {
    // A null scenario gives the demo boards, and the empty board list gives none; with either,
    // only the root flag decides whether the set-time item is enabled.
    for (const char* scenario : {static_cast<const char*>(nullptr), R"({"boards": []})"}) {
        for (bool root : {true, false}) {
            SetRunsAsRoot(root);
            vlkmonFrame& f = CreateFrame("en_US", scenario);
            EXPECT_EQ(f.GetMenuBar()->IsEnabled(ids::kMenuSetBoardTime), root)
                << "root " << root << (scenario ? ", no board" : ", demo boards");
        }
    }
    // The root flag is reset so that later tests do not inherit the last value of the loop.
    SetRunsAsRoot(false);
}

TEST_F(FrameTest, WithoutBoardsOnlyTheErrorPageIsShownAndStatisticsStay) {
    vlkmonFrame& f = CreateFrame("en_US", R"({"boards": []})");
    ASSERT_EQ(f.DeviceNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(f.DeviceNotebook()->GetCurrentPageId(), ids::kPageError);
    EXPECT_EQ(f.DeviceNotebook()->GetPageText(0), "Error");
    EXPECT_EQ(f.StatisticsNotebook()->GetPageCount(), 2u);
    // With no boards, the discovery timer keeps running so that a board can still be found later.
    EXPECT_TRUE(f.Timer(ids::kDiscoveryTimer).IsRunning());
}

TEST_F(FrameTest, HelpWindowOpenWhileTheProgramEndsIsSafe) {
    vlkmonFrame& f = CreateFrame();
    help().SetDisplayObserver(nullptr);  // the real help window this time
    guitest::SendMenuCommand(&f, ids::kMenuHelp);
    guitest::RunLoopFor(50);
    ASSERT_NE(help().Controller()->GetFrame(), nullptr);
    // A language switch replaces the controller while its window is open.
    guitest::SendMenuCommand(&f, ids::kMenuLanguageGerman);
    guitest::SendMenuCommand(&f, ids::kMenuHelp);
    guitest::RunLoopFor(50);
    // The close must succeed although the help window was opened under a controller that the
    // language switch has since replaced.
    EXPECT_TRUE(CloseFrame());
    // The application deletes the controller after the main window is gone.
}

TEST_F(FrameTest, BringingUpTheServiceLogPageWithoutAFileShowsItsNote) {
    vlkmonFrame& f = CreateFrame();
    ASSERT_NE(f.AdjtmPage(), nullptr);
    ASSERT_NE(f.AdjtmPage()->GraphPanel(), nullptr);
    // An empty path means that no file has been chosen, which is the condition for the note.
    ASSERT_TRUE(f.AdjtmPage()->GraphPanel()->GetPath().empty());
    f.StatisticsNotebook()->SetSelection(1);  // sends the page-change events
    guitest::Flush();
    EXPECT_EQ(f.AdjtmPage()->GraphPanel()->GetMessageMode(), kMessageError);
    EXPECT_EQ(f.AdjtmPage()->GraphPanel()->GetMessage(),
              "Time Service logs only exist on windows.\n"
              "Nevertheless you can select a file to be plotted here.");
}

// Pages taller than the device notebook scroll: every control of every page of
// the demo GPS board can be brought into view at the opening size.
TEST_F(FrameTest, EveryRowOfEveryPageCanBeScrolledIntoView) {
    vlkmonFrame& f = CreateFrame();
    // The frame is shown so that the pages get real sizes; a hidden frame would not lay out its
    // pages.
    f.Show();
    wxNotebookExtended* notebook = f.DeviceNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        notebook->SetSelection(i);
        guitest::RunLoopFor(50);
        // Each page of the device notebook must be a scrolled panel, otherwise the rows beyond the
        // notebook's height could not be reached.
        auto* page = dynamic_cast<wxScrolled<wxPanel>*>(notebook->GetPage(i));
        ASSERT_TRUE(page) << "page " << i << " does not scroll";
        const wxSize client = page->GetClientSize();
        for (wxWindow* child : page->GetChildren()) {
            if (!child->IsShown())
                continue;
            const wxRect rect = child->GetRect();
            // The child's position is relative to the visible part of the page; this converts it
            // into the page's full, unscrolled coordinates.
            const wxPoint top = page->CalcUnscrolledPosition(rect.GetTopLeft());
            int ppuX = 0, ppuY = 0;
            page->GetScrollPixelsPerUnit(&ppuX, &ppuY);
            // Scroll the child's top to the top of the view and check that its
            // bottom edge is then on screen.
            page->Scroll(0, ppuY ? top.y / ppuY : 0);
            const wxRect shown = child->GetRect();
            EXPECT_GE(shown.GetTop(), 0) << notebook->GetPageText(i) << ": " << child->GetName();
            // A child taller than the view passes only when its top is exactly at 0, because then
            // its bottom can be no lower than its own height.
            EXPECT_LE(shown.GetBottom(), std::max(client.y, rect.height))
                << notebook->GetPageText(i) << ": " << child->GetName() << " at " << top.y
                << " cannot be scrolled into view";
        }
        // The page is scrolled back so that it does not stay scrolled while the next page is
        // checked.
        page->Scroll(0, 0);
    }
}
