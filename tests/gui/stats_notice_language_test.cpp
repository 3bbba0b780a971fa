// The statistics panels' messages and notes are texts on screen like any other:
// a language switch shows them in the new language at once, on the page in view,
// without leaving and re-entering it.
#include "harness/frame_fixture.h"
#include "stats/graph_control.h"
#include "stats/graph_control_history.h"
#include "stats/two_graphs.h"
#include "stats_panel_support.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

const char kNoFilesEn[] = "No files found, select manually!";
const char kNoFilesDe[] = "Keine Dateien gefunden, wählen Sie eine Datei manuell aus!";
const char kNoteEn[] =
    "Time Service logs only exist on windows.\nNevertheless you can select a file to be plotted "
    "here.";
const char kNoteDe[] =
    "Die log Dateien des Zeitservices existieren nur auf Windows Systemen.\nTrotzdem können Sie "
    "eine Datei aussuchen, die hier angezeigt werden soll.";

wxString U(const char* s) {
    return wxString::FromUTF8(s);
}

}  // namespace

TEST_F(FrameTest, StatisticsMessagesFollowALanguageSwitchAtOnce) {
    statstest::TempDir config;  // no history: nothing to load
    StatsFileHistory::SetConfigDirectory(wxString::FromUTF8(config.Path()));
    vlkmonFrame& f = CreateFrame("en_US");
    vlksgpTwoGraphs* loop = f.LoopstatsPage()->GraphPanel();
    vlksgpTwoGraphs* adjtm = f.AdjtmPage()->GraphPanel();
    ASSERT_TRUE(loop && adjtm);
    guitest::RunLoopFor(50);
    ASSERT_EQ(loop->GetMessageMode(), kMessageError);
    ASSERT_EQ(loop->GetMessage(), U(kNoFilesEn));

    // The loop statistics page is in view: its message changes with the menu.
    guitest::SendMenuCommand(&f, ids::kMenuLanguageGerman);
    guitest::RunLoopFor(50);
    EXPECT_EQ(loop->GetMessage(), U(kNoFilesDe));
    EXPECT_EQ(loop->GetMessageMode(), kMessageError);
    guitest::SendMenuCommand(&f, ids::kMenuLanguageUs);
    guitest::RunLoopFor(50);
    EXPECT_EQ(loop->GetMessage(), U(kNoFilesEn));

    // The service log page's note, switched while the page is in view.
    f.StatisticsNotebook()->SetSelection(1);
    guitest::Flush();
    ASSERT_EQ(adjtm->GetMessage(), U(kNoteEn));
    guitest::SendMenuCommand(&f, ids::kMenuLanguageGerman);
    guitest::RunLoopFor(50);
    EXPECT_EQ(adjtm->GetMessage(), U(kNoteDe));
    EXPECT_EQ(adjtm->GetMessageMode(), kMessageError);

    // Back on the first page (labelled anew on the way), and a file that is gone.
    f.StatisticsNotebook()->SetSelection(0);
    guitest::Flush();
    EXPECT_EQ(loop->GetMessage(), U(kNoFilesDe));
    f.LoopstatsPage()->OpenPath(wxString::FromUTF8(config.File("loopstats")));
    guitest::RunLoopFor(50);
    ASSERT_EQ(loop->GetMessage(), U("Die Datei existiert nicht!"));
    guitest::SendMenuCommand(&f, ids::kMenuLanguageUk);
    guitest::RunLoopFor(50);
    EXPECT_EQ(loop->GetMessage(), U("The file does not exist!"));
    EXPECT_TRUE(CloseFrame());
    StatsFileHistory::SetConfigDirectory(wxString());
}
