// The control panel's file side: statistics directories, the history of ten
// files across restarts, opening a file by hand, the time service note.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>

#include "harness/gui_test.h"
#include "stats/sources.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::FrameOptions;
using statstest::StatsFrame;
namespace ids = statsids;

namespace {

// Fixed start time passed to RegularLines for every file this fixture writes.
constexpr std::int64_t kStart = 1704067200;

// Gives null if the id is missing or the window is not a wxChoice.
wxChoice* Choice(StatsFrame& f, int id) {
    return dynamic_cast<wxChoice*>(f.Control().FindWindow(id));
}

std::vector<wxString> Items(wxChoice* c) {
    std::vector<wxString> items;
    for (unsigned i = 0; i < c->GetCount(); ++i)
        items.push_back(c->GetString(i));
    return items;
}

// Fixture with two temporary directories: one holds the statistics files, the other serves as the
// configuration directory that the history is stored in.
class StatsFilesTest : public GuiTest {
  protected:
    // Writes the given number of regular lines under the name and returns the full path.
    std::string Write(const std::string& name, int lines = 50) {
        statstest::WriteLoopstats(files_.File(name), statstest::RegularLines(kStart, lines));
        return files_.File(name);
    }
    statstest::TempDir files_;
    statstest::TempDir config_;
};

}  // namespace

TEST_F(StatsFilesTest, HistoryKeepsTenFilesMovesReselectedToTheTopAndSurvivesARestart) {
    std::vector<wxString> paths;
    // Eleven files, loopstats.20240100 up to loopstats.202401010, which differ only in the
    // appended index.
    for (int i = 0; i < 11; ++i)
        paths.push_back(wxString::FromUTF8(Write("loopstats.2024010" + std::to_string(i))));
    FrameOptions options;
    options.configDir = config_.Path();
    {
        StatsFrame frame(options);
        // They are opened in order, so paths[10] ends up at the top of the history.
        for (const wxString& p : paths)
            frame.Control().OpenPath(p);
        const auto& history = frame.Control().History().Entries();
        ASSERT_EQ(history.size(), 10u);
        EXPECT_EQ(history.front(), paths[10]);
        EXPECT_EQ(history.back(), paths[1]);  // the first one dropped out

        // Re-selecting an entry from the history moves it to the top.
        guitest::SelectChoice(Choice(frame, ids::kSourceChoice), 0);
        // The history runs paths[10], paths[9] and so on, so entry 5 is paths[5].
        guitest::SelectChoice(Choice(frame, ids::kFileChoice), 5);
        ASSERT_EQ(history.size(), 10u);
        EXPECT_EQ(history.front(), paths[5]);
        // The entry is moved, not added a second time.
        EXPECT_EQ(std::count(history.begin(), history.end(), paths[5]), 1);
        // The choice list must follow the reordered history and select its new top entry.
        EXPECT_EQ(Items(Choice(frame, ids::kFileChoice)), history);
        EXPECT_EQ(Choice(frame, ids::kFileChoice)->GetSelection(), 0);
        EXPECT_EQ(frame.Panel().GetPath(), paths[5]);
    }
    // Next start: the history is back and its first entry is loaded.
    StatsFrame again(options);
    const auto& history = again.Control().History().Entries();
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), paths[5]);
    EXPECT_EQ(Choice(again, ids::kSourceChoice)->GetSelection(), 0);
    EXPECT_EQ(again.Panel().GetPath(), paths[5]);
    EXPECT_TRUE(statstest::WaitForData(again.Panel()));
    // One file per kind: the other page has its own, empty history.
    FrameOptions other = options;
    other.kind = kStatsKindVlkAdjtm;
    StatsFrame service(other);
    EXPECT_TRUE(service.Control().History().Entries().empty());
}

TEST_F(StatsFilesTest, FirstStartListsTheStatisticsDirectoryNewestFirstAndLoadsItsFirstFile) {
    // The files are written out of date order, so the expected list shows sorting and not the
    // order of writing.
    Write("loopstats");
    Write("loopstats.20240101");
    Write("loopstats.20240103");
    Write("loopstats.20240102");
    statstest::TempDir etc;
    const std::string conf = etc.File("ntp.conf");
    // No trailing separator: paths must still be formed correctly.
    std::ofstream(conf) << "# time service\nstatsdir " << files_.Path() << "\n";
    FrameOptions options;
    options.configDir = config_.Path();
    options.configFiles = {conf};
    StatsFrame frame(options);

    wxChoice* source = Choice(frame, ids::kSourceChoice);
    // The sources are History followed by the statsdir directory exactly as it is written in the
    // configuration file.
    EXPECT_EQ(Items(source), (std::vector<wxString>{"History", wxString::FromUTF8(files_.Path())}));
    EXPECT_EQ(source->GetSelection(), 1);
    // The undated "loopstats" comes first, then the dated names newest first.
    EXPECT_EQ(Items(Choice(frame, ids::kFileChoice)),
              (std::vector<wxString>{"loopstats", "loopstats.20240103", "loopstats.20240102",
                                     "loopstats.20240101"}));
    const wxString first = wxString::FromUTF8(files_.File("loopstats"));
    EXPECT_EQ(frame.Panel().GetPath(), first);
    // Loading the first file makes it the only history entry.
    EXPECT_EQ(frame.Control().History().Entries(), std::vector<wxString>{first});
    EXPECT_TRUE(statstest::WaitForData(frame.Panel()));
}

// There are no configuration files and the configuration directory holds no history.
TEST_F(StatsFilesTest, NoDirectoryAndNoHistoryAsksForAManualChoice) {
    FrameOptions options;
    options.configDir = config_.Path();
    StatsFrame frame(options);
    EXPECT_EQ(Items(Choice(frame, ids::kSourceChoice)), std::vector<wxString>{"History"});
    EXPECT_EQ(Choice(frame, ids::kFileChoice)->GetCount(), 0u);
    // Update and a loop run let the panel show its message.
    frame.Panel().Update();
    guitest::RunLoopFor(30);
    EXPECT_EQ(frame.Panel().GetLoadState(), kLoadMessage);
    EXPECT_EQ(frame.Panel().GetMessage(), "No files found, select manually!");
}

TEST_F(StatsFilesTest, OpeningAnInvalidFileByHandAsksFirst) {
    const std::string bad = files_.File("notes.txt");
    std::ofstream(bad) << "this is no statistics file\n";
    FrameOptions options;
    options.configDir = config_.Path();
    StatsFrame frame(options);

    // The file answer and No for the question that follows are queued.
    modal().AnswerFile(wxString::FromUTF8(bad));
    modal().AnswerMessage(wxNO);
    guitest::ClickButton(frame.Control().Button(ids::kOpenButton));
    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[0].caption, "Select a Loopstats file to be openend");
    EXPECT_EQ(modal().Records()[1].caption, "Invalid File");
    EXPECT_EQ(modal().Records()[1].text,
              "This file seems to be an invalid Loopstats file. Do you really want to try to "
              "open it?");
    EXPECT_TRUE(modal().Records()[1].style & wxYES_NO);
    // After No nothing is loaded and the history stays empty.
    EXPECT_TRUE(frame.Panel().GetPath().empty());
    EXPECT_TRUE(frame.Control().History().Entries().empty());

    // Yes opens it anyway: its directory joins the sources and the file is chosen
    // although its name does not match the pattern.
    modal().AnswerFile(wxString::FromUTF8(bad));
    modal().AnswerMessage(wxYES);
    guitest::ClickButton(frame.Control().Button(ids::kOpenButton));
    wxChoice* source = Choice(frame, ids::kSourceChoice);
    // The source added here has a trailing "/", unlike the statsdir source in the earlier test.
    EXPECT_EQ(source->GetStringSelection(), wxString::FromUTF8(files_.Path() + "/"));
    EXPECT_EQ(Choice(frame, ids::kFileChoice)->GetStringSelection(), "notes.txt");
    EXPECT_EQ(frame.Panel().GetPath(), wxString::FromUTF8(bad));
    EXPECT_EQ(frame.Control().History().Entries(), std::vector<wxString>{wxString::FromUTF8(bad)});
}

// Opening a file by hand chooses its directory as the source, with everything
// that choosing a source does: the directory is listed and its newest file is
// loaded and enters the history; then the picked file is loaded and goes on top.
TEST_F(StatsFilesTest, AValidFileOpensWithoutAQuestionAfterItsDirectoryIsChosenAsSource) {
    const std::string newest = Write("loopstats");
    const std::string chosen = Write("loopstats.20230101");
    FrameOptions options;
    options.configDir = config_.Path();
    StatsFrame frame(options);
    // Only a file answer is queued, because a valid file raises no question.
    modal().AnswerFile(wxString::FromUTF8(chosen));
    guitest::ClickButton(frame.Control().Button(ids::kOpenButton));
    EXPECT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(Choice(frame, ids::kSourceChoice)->GetStringSelection(),
              wxString::FromUTF8(files_.Path() + "/"));
    EXPECT_EQ(Items(Choice(frame, ids::kFileChoice)),
              (std::vector<wxString>{"loopstats", "loopstats.20230101"}));
    EXPECT_EQ(Choice(frame, ids::kFileChoice)->GetStringSelection(), "loopstats.20230101");
    EXPECT_EQ(frame.Panel().GetPath(), wxString::FromUTF8(chosen));
    // The picked file is on top and the directory's newest file is below it, added when the
    // directory was chosen as source.
    EXPECT_EQ(frame.Control().History().Entries(),
              (std::vector<wxString>{wxString::FromUTF8(chosen), wxString::FromUTF8(newest)}));
    EXPECT_TRUE(statstest::WaitForData(frame.Panel()));
    // The path is checked again after the data arrived, so the newest file's load did not end up
    // replacing the picked one.
    EXPECT_EQ(frame.Panel().GetPath(), wxString::FromUTF8(chosen));
}

TEST_F(StatsFilesTest, TimeServicePageShowsItsNoteUntilAFileIsChosen) {
    FrameOptions options;
    options.configDir = config_.Path();
    options.kind = kStatsKindVlkAdjtm;
    StatsFrame frame(options);
    // With no file set, the note is shown in error mode.
    frame.Control().ShowNoFileNote();
    EXPECT_EQ(frame.Panel().GetMessageMode(), kMessageError);
    EXPECT_EQ(frame.Panel().GetMessage(),
              "Time Service logs only exist on windows.\nNevertheless you can select a file to "
              "be plotted here.");
    frame.Control().OpenPath(wxString::FromUTF8(VLKMON_TEST_DATA_DIR "/stats/vlkadjtm.log"));
    guitest::RunLoopFor(30);
    EXPECT_NE(frame.Panel().GetMessageMode(), kMessageError);
    frame.Control().ShowNoFileNote();  // a file is set: no note
    EXPECT_NE(frame.Panel().GetMessageMode(), kMessageError);
}

TEST_F(StatsFilesTest, ExampleFileShowsBothGraphs) {
    FrameOptions options;
    options.configDir = config_.Path();
    StatsFrame frame(options);
    frame.Control().OpenPath(wxString::FromUTF8(VLKMON_TEST_DATA_DIR "/stats/loopstats.example"));
    ASSERT_TRUE(statstest::WaitForData(frame.Panel()));
    frame.Panel().Redraw();
    guitest::RunLoopFor(50);
    EXPECT_EQ(frame.Panel().GetLoadState(), kLoadShowingData);
    // Each graph holds 300 points from the example file.
    EXPECT_EQ(frame.Panel().UpperGraph().count, 300u);
    EXPECT_EQ(frame.Panel().LowerGraph().count, 300u);
    // The lower graph's top margin lies below the upper plot's bottom, so the two plots do not
    // overlap.
    EXPECT_GT(frame.Panel().LowerGraph().topMargin,
              frame.Panel().UpperGraph().topMargin + frame.Panel().UpperGraph().plotHeight);
    EXPECT_TRUE(frame.Control().Button(ids::kSaveImage)->IsEnabled());
    // The environment variable keeps the loop running longer so the page can be looked at.
    if (std::getenv("VLKMON_SHOW_STATS_PAGE"))
        guitest::RunLoopFor(4000);
}

namespace {

// Counts lines; a file that can't be opened counts as 0.
int LinesOf(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

// Puts a "zcat" first on the search path that notes each start in a log.
class CountedZcat {
  public:
    // Writes a shell script named zcat that appends its arguments as one line to the log and then
    // runs gzip -dc on them, and puts its directory first on PATH. log_ is initialised from dir_,
    // so dir_ must stay declared before it.
    CountedZcat() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = dir_.File("zcat");
        std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> '" << log_
                              << "'\nexec gzip -dc \"$@\"\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (dir_.Path() + ":" + oldPath_).c_str(), 1);
    }
    // Restores PATH; a PATH that was unset comes back as an empty string.
    ~CountedZcat() { ::setenv("PATH", oldPath_.c_str(), 1); }
    // One log line per start, so the line count is the number of starts.
    int Starts() const { return LinesOf(log_); }

  private:
    statstest::TempDir dir_;
    std::string log_ = dir_.File("starts.log");
    std::string oldPath_;
};

}  // namespace

// Listing a directory of rotated compressed logs starts no decompressor on the
// GUI thread: they are listed at once, the newest file is loaded, and they are
// checked in the background, each once; an invalid one leaves the list then.
TEST_F(StatsFilesTest, RotatedCompressedLogsAreCheckedOffTheGuiThreadAndOnlyOnce) {
    // Validity answers remembered from earlier tests are forgotten, so every compressed file has
    // to be checked here.
    ForgetRememberedValidity();
    CountedZcat zcat;
    const std::string today = Write("loopstats");
    const std::string plain = Write("rotated.tmp");
    // gzip -f replaces rotated.tmp with rotated.tmp.gz, which is then copied 40 times under dated
    // names.
    ASSERT_EQ(std::system(("gzip -f '" + plain + "'").c_str()), 0);
    constexpr int kRotated = 40;
    for (int day = 1; day <= kRotated; ++day) {
        char name[40];
        // %02d gives loopstats.20240101.gz up to loopstats.20240140.gz for days 1 to 40.
        std::snprintf(name, sizeof name, "loopstats.202401%02d.gz", day);
        std::filesystem::copy_file(plain + ".gz", files_.File(name));
    }
    std::ofstream(files_.File("garbage.txt")) << "no statistics here\n";
    // A compressed file that is not valid statistics, with an older date, so it is listed last.
    ASSERT_EQ(std::system(("gzip -c '" + files_.File("garbage.txt") + "' > '" +
                           files_.File("loopstats.20231231.gz") + "'")
                              .c_str()),
              0);

    FrameOptions options;
    options.configDir = config_.Path();
    StatsFrame frame(options);
    frame.Control().OpenPath(wxString::FromUTF8(today));
    wxChoice* files = Choice(frame, ids::kFileChoice);
    // Nothing was checked yet: the invalid file is still listed.
    EXPECT_EQ(files->GetCount(), 1u + kRotated + 1u);
    EXPECT_EQ(files->GetString(files->GetCount() - 1), "loopstats.20231231.gz");
    EXPECT_EQ(files->GetStringSelection(), "loopstats");
    EXPECT_EQ(frame.Panel().GetPath(), wxString::FromUTF8(today));

    // Waits up to 500 rounds for the invalid file to leave the list.
    for (int i = 0; i < 500 && files->GetCount() != 1u + kRotated; ++i)
        guitest::RunLoopFor(20);
    EXPECT_EQ(files->GetCount(), 1u + kRotated);
    EXPECT_EQ(files->FindString("loopstats.20231231.gz"), wxNOT_FOUND);
    EXPECT_EQ(files->GetStringSelection(), "loopstats");
    // 41 starts: one for each compressed file, the 40 valid ones and the invalid one; the plain
    // loopstats needs none.
    EXPECT_EQ(zcat.Starts(), kRotated + 1);

    // Choosing the directory again lists the known answers, with no decompressor.
    wxChoice* source = Choice(frame, ids::kSourceChoice);
    // Switching to History and back lists the directory again.
    guitest::SelectChoice(source, 0);
    guitest::SelectChoice(source, 1);
    EXPECT_EQ(files->GetCount(), 1u + kRotated);
    guitest::RunLoopFor(50);
    // The repeated listing used the remembered answers and started no decompressor.
    EXPECT_EQ(zcat.Starts(), kRotated + 1);
    EXPECT_TRUE(statstest::WaitForData(frame.Panel()));
}
