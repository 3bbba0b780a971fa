// The statistics panel's reading side on a real window: background reads, the
// swap of finished reads, re-reads that keep the old data, replaced and cancelled
// reads, a panel destroyed during a read, and missing files.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>
#include <wx/frame.h>

#include "harness/gui_test.h"
#include "lang/language.h"
#include "stats/sgp_base.h"

namespace {

// Time of the first record Records writes, day 60310 at second 0; sample times are checked against
// it.
constexpr std::int32_t k2024 = 1704067200;

// Records 64 s apart from 2024-01-01; offset i ms, frequency -i ppm.
std::string Records(int from, int n) {
    std::string text;
    char line[96];
    // Record i lies i * 64 s after k2024, split into day and second: i = 1000 gives day 60310 at
    // second 64000, and i = 1350 is the first record of day 60311; its offset is i ms and its
    // frequency -i ppm.
    for (int i = from; i < from + n; ++i) {
        std::snprintf(line, sizeof line, "%d %d %.3f %d 0.000001 0.001 6\n", 60310 + i * 64 / 86400,
                      i * 64 % 86400, i / 1000.0, -i);
        text += line;
    }
    return text;
}

class TempFiles {
  public:
    TempFiles() {
        char pattern[] = "/tmp/vlkmon-reader-XXXXXX";
        // mkdtemp fills in the X's in place and returns null on failure, in which case files go
        // straight into /tmp.
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~TempFiles() {
        // Only paths handed out by Path are removed; rmdir then succeeds only if nothing else was
        // left in the directory.
        for (const std::string& f : files_)
            std::remove(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string Path(const std::string& name) {
        // Registers the name for removal at teardown; the file itself is created by Write.
        files_.push_back(dir_ + "/" + name);
        return files_.back();
    }
    static void Write(const std::string& path, const std::string& text, bool append = false) {
        // The stream is a temporary, so the file is closed and complete when the statement ends;
        // append adds to the end, otherwise the file is replaced.
        std::ofstream(path, append ? std::ios::app : std::ios::trunc) << text;
    }

  private:
    std::string dir_;
    std::vector<std::string> files_;
};

// The panel under test, with the file-check timer's event fired on request
// instead of waiting for it.
class TestPanel : public vlksgpBase {
  public:
    explicit TestPanel(wxWindow* parent)
        : vlksgpBase(parent, wxID_ANY,
                     std::make_unique<LoopstatsSource>(std::vector<std::string>{})) {}
    void FireFileCheck() {
        // The event carries the panel's own timer, and ProcessWindowEvent runs the file check at
        // once on the test's thread instead of after the interval.
        wxTimerEvent event(fileCheckTimer_);
        ProcessWindowEvent(event);
    }
};

class StatsReaderTest : public guitest::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Tests compare English texts, so language index 0 is set here and the saved index is
        // restored in TearDown, also after tests that switch to German.
        savedLanguage_ = Lang().languageIndex;
        Lang().languageIndex = 0;
        frame_ = new wxFrame(nullptr, wxID_ANY, "reader");
        panel_ = new TestPanel(frame_);
        frame_->Show();
    }
    void TearDown() override {
        // The panel is the frame's child and goes with it; the 50 ms loop lets the deletion and
        // late read notices pass before the language is restored.
        if (frame_)
            frame_->Destroy();
        guitest::RunLoopFor(50);
        Lang().languageIndex = savedLanguage_;
        GuiTest::TearDown();
    }

    // Runs the event loop until the panel has no read running (at most 20 s).
    bool WaitForRead() {
        // At most 1000 rounds of 20 ms; false means a read was still running after about 20 s.
        for (int i = 0; i < 1000 && panel_->IsReading(); ++i)
            guitest::RunLoopFor(20);
        return !panel_->IsReading();
    }
    void Load(const std::string& path) {
        panel_->SetFile(wxString::FromUTF8(path));
        panel_->Update();
    }

    TempFiles files_;
    wxFrame* frame_ = nullptr;
    TestPanel* panel_ = nullptr;
    std::uint8_t savedLanguage_ = 0;
};

TEST_F(StatsReaderTest, FileIsReadInTheBackgroundAndSwappedIn) {
    const std::string path = files_.Path("loopstats");
    TempFiles::Write(path, Records(0, 3));
    Load(path);
    // Started, not finished: the result only arrives through the event loop.
    EXPECT_TRUE(panel_->IsReading());
    EXPECT_EQ(panel_->GetLoadState(), kLoadLoading);
    EXPECT_TRUE(panel_->FrontSamples().Empty());
    // The file check is not running during the first read and runs once the read is done.
    EXPECT_FALSE(panel_->IsFileCheckRunning());

    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
    EXPECT_TRUE(panel_->IsDataValid());
    const vlksgpGraph& graph = panel_->UpperGraph();
    ASSERT_EQ(graph.Samples().size(), 3u);
    EXPECT_EQ(graph.count, 3u);
    EXPECT_EQ(graph.Samples().Time(2), k2024 + 128);
    EXPECT_DOUBLE_EQ(graph.Samples().Value(2), 2.0);  // 0.002 s in ms
    EXPECT_TRUE(graph.dirty);
    EXPECT_TRUE(panel_->IsFileCheckRunning());
    // Checks every 10000 ms once data is shown, against 5000 ms while the file is missing.
    EXPECT_EQ(panel_->FileCheckInterval(), 10000);
    // The last size is the file's byte count, which the following checks compare to decide on a
    // re-read.
    EXPECT_EQ(panel_->GetLastSize(), static_cast<std::int64_t>(Records(0, 3).size()));
}

TEST_F(StatsReaderTest, ReReadKeepsTheOldSamplesUntilTheNewOnesAreComplete) {
    const std::string path = files_.Path("loopstats");
    TempFiles::Write(path, Records(0, 3));
    Load(path);
    ASSERT_TRUE(WaitForRead());

    // Unchanged size: nothing to do.
    panel_->FireFileCheck();
    EXPECT_FALSE(panel_->IsReading());

    // Appending two records grows the file, so the next check starts a re-read during which the
    // three old samples stay in the graph and the front buffer.
    TempFiles::Write(path, Records(3, 2), true);
    panel_->FireFileCheck();
    EXPECT_TRUE(panel_->IsReading());
    EXPECT_EQ(panel_->GetLoadState(), kLoadReReading);
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 3u);
    EXPECT_EQ(panel_->FrontSamples().Size(), 3u);

    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 5u);
    EXPECT_EQ(panel_->UpperGraph().count, 5u);
}

TEST_F(StatsReaderTest, AnotherFileDuringALongReadStartsCleanlyAndLateNoticesChangeNothing) {
    const std::string big = files_.Path("loopstats.big");
    // 400000 records keep this read running when the small file is loaded.
    TempFiles::Write(big, Records(0, 400000));  // about 17 MB
    const std::string small = files_.Path("loopstats.small");
    TempFiles::Write(small, Records(1000, 3));

    Load(big);
    // Each read gets its own sequence number; the new one must differ so notices of the two reads
    // can be told apart.
    const std::uint64_t oldRead = panel_->CurrentReadSequence();
    ASSERT_NE(oldRead, 0u);
    Load(small);
    const std::uint64_t newRead = panel_->CurrentReadSequence();
    ASSERT_NE(newRead, 0u);
    EXPECT_NE(newRead, oldRead);
    EXPECT_EQ(panel_->GetLoadState(), kLoadLoading);

    // Notices of the replaced read, whatever they say, leave the new read alone.
    for (int code : {1, 0, 2}) {
        wxCommandEvent late(VLKSGP_READ_DONE, kStatsReadDoneId);
        late.SetInt(code);
        // The notice is built as a read thread would post it, with a result code and the sequence
        // of the replaced read.
        late.SetExtraLong(static_cast<long>(oldRead));
        panel_->ProcessWindowEvent(late);
        EXPECT_EQ(panel_->CurrentReadSequence(), newRead) << code;
        EXPECT_EQ(panel_->GetLoadState(), kLoadLoading) << code;
    }

    ASSERT_TRUE(WaitForRead());
    guitest::RunLoopFor(500);  // the old thread's own cancel notice arrives as well
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
    ASSERT_EQ(panel_->UpperGraph().Samples().size(), 3u);
    // The small file starts at record 1000, 1000 * 64 = 64000 s after k2024, still within the
    // first day.
    EXPECT_EQ(panel_->UpperGraph().Samples().Time(0), k2024 + 64000);
    EXPECT_TRUE(panel_->IsDataValid());
}

TEST_F(StatsReaderTest, DestroyingThePanelDuringAReadIsSafe) {
    const std::string big = files_.Path("loopstats.big");
    TempFiles::Write(big, Records(0, 400000));
    // The rounds wait 0, 20 and 40 ms after the destruction, so the abandoned reads end at
    // different points while the loop runs.
    for (int round = 0; round < 3; ++round) {
        Load(big);
        ASSERT_TRUE(panel_->IsReading());
        panel_->Destroy();
        guitest::RunLoopFor(round * 20);
        // The replacement is again a child of frame_, so TearDown destroys it with the frame.
        panel_ = new TestPanel(frame_);
    }
    // The new panel is not disturbed by the old reads' ends.
    const std::string small = files_.Path("loopstats.small");
    TempFiles::Write(small, Records(0, 4));
    Load(small);
    ASSERT_TRUE(WaitForRead());
    // A further second lets notices from the destroyed panels' reads reach the loop before the new
    // panel is checked.
    guitest::RunLoopFor(1000);
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 4u);
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
}

TEST_F(StatsReaderTest, MissingFileIsReportedAndPickedUpWhenItAppears) {
    const std::string path = files_.Path("loopstats");
    // The path is only registered, so no file exists yet.
    Load(path);
    EXPECT_FALSE(panel_->IsReading());
    EXPECT_EQ(panel_->GetLoadState(), kLoadMessage);
    // The load state shows the message; the message mode stays as the new
    // file left it.
    EXPECT_EQ(panel_->GetMessageMode(), kMessageNone);
    EXPECT_EQ(panel_->GetMessage(), "The file does not exist!");
    EXPECT_FALSE(panel_->IsDataValid());
    EXPECT_TRUE(panel_->IsFileCheckRunning());
    EXPECT_EQ(panel_->FileCheckInterval(), 5000);

    // From here on messages are made in German, which the deletion below shows.
    Lang().languageIndex = 1;
    panel_->FireFileCheck();  // size still -1: no change, the message stays
    EXPECT_EQ(panel_->GetMessage(), "The file does not exist!");

    TempFiles::Write(path, Records(0, 3));
    panel_->FireFileCheck();
    EXPECT_TRUE(panel_->IsReading());
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
    // Data arriving leaves no message mode set.
    EXPECT_EQ(panel_->GetMessageMode(), kMessageNone);
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 3u);

    // Deleted while shown: the next check reports it, now in German.
    std::remove(path.c_str());
    panel_->FireFileCheck();
    // The message is made at this check, so it comes out in the language now set.
    EXPECT_EQ(panel_->GetMessage(), wxString::FromUTF8("Die Datei existiert nicht!"));
    EXPECT_EQ(panel_->GetLoadState(), kLoadMessage);
    EXPECT_EQ(panel_->FileCheckInterval(), 5000);
}

TEST_F(StatsReaderTest, NoPathAndEmptyFile) {
    // An empty path reports that no file was found and starts no read.
    Load("");
    EXPECT_EQ(panel_->GetMessage(), "No files found, select manually!");
    EXPECT_EQ(panel_->GetLoadState(), kLoadMessage);

    const std::string path = files_.Path("empty");
    // An empty file still reads successfully: data is valid and shown with zero samples.
    TempFiles::Write(path, "");
    Load(path);
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->GetLoadState(), kLoadShowingData);
    EXPECT_TRUE(panel_->IsDataValid());
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 0u);
}

TEST_F(StatsReaderTest, LoadingTextAndSmallFilesDrawNothingWhileLoading) {
    const std::string path = files_.Path("loopstats");
    // 5000000 bytes of 'x' hold no records; the loading text gives the size in MB with two
    // decimals: 5000000 / 1048576 = 4.768, shown as 4.77.
    TempFiles::Write(path, std::string(5000000, 'x'));
    Load(path);
    EXPECT_EQ(panel_->LoadingText(), wxString::FromUTF8("Loading  " + path + "  (4.77MB)"));
    // A file this large is drawn while loading; the 500000-byte one below is not.
    EXPECT_FALSE(panel_->SuppressDrawing());
    ASSERT_TRUE(WaitForRead());

    TempFiles::Write(path, std::string(500000, 'x'));
    Load(path);
    EXPECT_EQ(panel_->GetLoadState(), kLoadLoading);
    EXPECT_TRUE(panel_->SuppressDrawing());
    // The loading text follows the language at once, coming out in German on the next call.
    Lang().languageIndex = 1;
    EXPECT_TRUE(panel_->LoadingText().StartsWith("Lade  "));
    ASSERT_TRUE(WaitForRead());
}

TEST_F(StatsReaderTest, CompressedFilesAreReadOnce) {
    const std::string plain = files_.Path("plain.tmp");
    const std::string path = files_.Path("loopstats.1.gz");
    TempFiles::Write(plain, Records(0, 3));
    // gzip through the shell writes the compressed copy; a non-zero status stops the test.
    ASSERT_EQ(std::system(("gzip -c " + plain + " > " + path).c_str()), 0);
    Load(path);
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 3u);
    EXPECT_EQ(panel_->GetCompression(), CompressionKind::Gzip);

    TempFiles::Write(plain, Records(0, 50));
    ASSERT_EQ(std::system(("gzip -c " + plain + " > " + path).c_str()), 0);
    // Changed contents of the compressed file start no read at the file check; only loading the
    // path again reads all 50 records.
    panel_->FireFileCheck();
    EXPECT_FALSE(panel_->IsReading());
    Load(path);  // selected again
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(panel_->UpperGraph().Samples().size(), 50u);
}

}  // namespace
