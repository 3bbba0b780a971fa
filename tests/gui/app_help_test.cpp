// The help window itself: what a user reads when help opens, in both books.
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include "harness/frame_fixture.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

struct HelpCase {
    const char* locale;
    const char* page;  // empty: the Help menu item (the start page)
    const char* title;
    const char* bodyWord;  // a word of the page's body, umlauts included
};

// The start page ends in ".htm", the topic pages in ".html"; the system's MIME
// database lists ".htm" as XHTML too, which must not turn a page into source text.
const HelpCase kHelpCases[] = {
    {"en_US", "", "Valtrenk Radio Clock Monitor", "statistics"},
    {"de_DE", "", "Valtrenk Funkuhren Monitor", "Statistiken"},
    {"en_US", "html/vlkm0mno.html", "Radio Clock: status page", "Radio Clock"},
    {"de_DE", "html/vlkm0mno.html", "Funkuhr: Statusseite", "Funkuhr"},
};

}  // namespace

TEST_F(FrameTest, HelpPagesRenderAsHtmlInBothBooks) {
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.page);
        vlkmonFrame& f = CreateFrame(c.locale);
        help().SetDisplayObserver(nullptr);  // the real help window
        if (*c.page)
            help().DisplayPage(c.page);
        else
            guitest::SendMenuCommand(&f, ids::kMenuHelp);
        guitest::RunLoopFor(100);
        wxHtmlHelpWindow* window = help().Controller()->GetHelpWindow();
        ASSERT_NE(window, nullptr);
        wxHtmlWindow* html = window->GetHtmlWindow();
        ASSERT_NE(html, nullptr);
        const wxString text = html->ToText();
        EXPECT_TRUE(text.Contains(c.title)) << text.Left(300);
        EXPECT_TRUE(text.Contains(c.bodyWord)) << text.Left(300);
        for (const char* markup : {"<", ">", "DOCTYPE", "&nbsp;", "&ndash;", "Ã"})
            EXPECT_FALSE(text.Contains(wxString::FromUTF8(markup))) << markup << " in: " << text;
        EXPECT_EQ(html->GetOpenedPageTitle(), wxString(c.title));

        // A window in which a page can be read beside the contents.
        wxFrame* helpFrame = help().Controller()->GetFrame();
        ASSERT_NE(helpFrame, nullptr);
        const wxSize size = helpFrame->GetSize();
        EXPECT_GE(size.x, 900);
        EXPECT_GE(size.y, 650);
        const wxRect screen = wxDisplay(0u).GetClientArea();
        EXPECT_LE(size.x, screen.width);
        EXPECT_LE(size.y, screen.height);
        EXPECT_GE(html->GetClientSize().x, 550) << "the page part is too narrow to read";
        helpFrame->Close(true);  // as the user closes it: the controller lets go of it
        DestroyFrame();
    }
}

TEST_F(FrameTest, GermanPagesKeepTheirUmlauts) {
    CreateFrame("de_DE");
    help().SetDisplayObserver(nullptr);
    help().DisplayPage("html/vlkm23av.htm");
    guitest::RunLoopFor(100);
    const wxString text = help().Controller()->GetHelpWindow()->GetHtmlWindow()->ToText();
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("ä")) || text.Contains(wxString::FromUTF8("ü")))
        << text.Left(300);
    EXPECT_FALSE(text.Contains(wxString::FromUTF8("Ã"))) << text.Left(300);
    help().Controller()->GetFrame()->Close(true);
}

// Switching the language while help is open replaces the book's controller; the
// open window is destroyed afterwards and must not reach back into the
// controller that was replaced (under the sanitizers that is a use after free;
// without them the next controller could lose its window).
TEST_F(FrameTest, HelpOpenAcrossALanguageSwitchStillOpens) {
    vlkmonFrame& f = CreateFrame("en_US");
    help().SetDisplayObserver(nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        guitest::SendMenuCommand(&f, ids::kMenuHelp);
        guitest::RunLoopFor(50);
        wxHtmlHelpFrame* open = help().Controller()->GetFrame();
        ASSERT_NE(open, nullptr);
        guitest::SendMenuCommand(&f,
                                 round % 2 == 0 ? ids::kMenuLanguageGerman : ids::kMenuLanguageUs);
        EXPECT_EQ(open->GetController(), nullptr) << "the replaced window still points back";
        guitest::RunLoopFor(50);  // the replaced window is destroyed here
        help().DisplayPage("html/vlkm0mno.html");
        guitest::RunLoopFor(50);
        ASSERT_NE(help().Controller()->GetHelpWindow(), nullptr);
        EXPECT_EQ(help().Controller()->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(),
                  round % 2 == 0 ? wxString::FromUTF8("Funkuhr: Statusseite")
                                 : wxString("Radio Clock: status page"));
    }
    help().Controller()->GetFrame()->Close(true);
}
