// The capture events page's text and log files, without a display: event
// lines, the event window's cap, the temporary log and "Save log as".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "common/temp_dir.h"
#include "lang/language.h"
#include "pages/capture_lines.h"
#include "pages/capture_log.h"

namespace {

// Binary mode keeps the bytes as written, so whole-file comparisons are exact.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CaptureLines, FifoEventsInUtcWithSevenDigitFractionAndMarkers) {
    // The fraction counts 2^32 units per second and prints as seven truncated digits. So
    // 0x80000000 gives .5000000 and 0xFFFFFFFF gives .9999999 without carrying into the seconds.
    // 429 units ≈ 0.999e-7 s gives 0, and 430 ≈ 1.001e-7 s gives 1. Status 0x2000 adds CAP OVR and
    // 0x4000 adds BUF OVR, in that order, and other bits add nothing.
    const struct {
        std::uint32_t seconds, fraction;
        std::uint16_t status;
        std::uint8_t channel;
        const char* line;
    } cases[] = {
        {1781526896u, 0x80000000u, 0, 1, "CH1: 2026-06-15 12:34:56.5000000\n"},
        {1781526896u, 0xFFFFFFFFu, 0, 0, "CH0: 2026-06-15 12:34:56.9999999\n"},
        {1781526896u, 0, 0x6000, 2, "CH2: 2026-06-15 12:34:56.0000000 << CAP OVR << BUF OVR\n"},
        {1781526896u, 429u, 0x2000, 3, "CH3: 2026-06-15 12:34:56.0000000 << CAP OVR\n"},
        {1781526896u, 430u, 0, 3, "CH3: 2026-06-15 12:34:56.0000001\n"},
        {0u, 1u, 0x4000, 255, "CH255: 1970-01-01 00:00:00.0000000 << BUF OVR\n"},
        {4294967295u, 0, 0x1234 & ~0x6000, 7, "CH7: 2106-02-07 06:28:15.0000000\n"},
    };
    for (const auto& c : cases) {
        CaptureEvent ev{};
        ev.seconds = c.seconds;
        ev.fraction = c.fraction;
        ev.status = c.status;
        ev.channel = c.channel;
        EXPECT_EQ(CaptureEventLine(ev), c.line);
    }
}

TEST(CaptureLines, GpsQueueEventsAsTheyComeWithSignedFields) {
    // This form already has date fields, with the fraction in 1e-7 second units zero-padded to
    // seven digits. Its channel is signed, so -1 prints as CH-1.
    ChannelTime t{};
    t.channel = 1;
    t.dateTime.year = 2026;
    t.dateTime.month = 12;
    t.dateTime.mday = 3;
    t.dateTime.hour = 4;
    t.dateTime.minute = 5;
    t.dateTime.second = 6;
    t.dateTime.fraction = 1234567;
    t.dateTime.status = 0x6000;
    EXPECT_EQ(CaptureEventLine(t), "CH1: 2026-12-03 04:05:06.1234567 << CAP OVR << BUF OVR\n");
    t.channel = -1;
    t.dateTime.status = 0;
    t.dateTime.fraction = 42;
    EXPECT_EQ(CaptureEventLine(t), "CH-1: 2026-12-03 04:05:06.0000042\n");
}

TEST(EventWindowLines, KeepsTheLatestEventsAtTheCap) {
    EventWindowLines lines;
    // The count is one more than the number of newline-ended events, so an empty window counts 1.
    EXPECT_EQ(lines.LineCount(), 1);
    std::string text;  // what the window would hold
    // Plays an edit the way the window would: clear if asked, append, then drop removeChars
    // characters from the front of the result.
    auto apply = [&](const EventWindowLines::Edit& e) {
        if (e.clearFirst)
            text.clear();
        text += e.append;
        text.erase(0, static_cast<std::size_t>(e.removeChars));
    };
    auto line = [](int i) { return "event " + std::to_string(i) + "\n"; };
    for (int i = 1; i <= 9999; ++i)
        apply(lines.Append({line(i)}));
    // 9999 events plus one is the cap of 10000.
    EXPECT_EQ(lines.LineCount(), 10000);
    EXPECT_EQ(text.rfind(line(1), 0), 0u);
    // The 10000th event drops the first; from then on one in, one out.
    apply(lines.Append({line(10000)}));
    EXPECT_EQ(lines.LineCount(), 10000);
    EXPECT_EQ(text.rfind(line(2), 0), 0u);
    // Two more events push out events 2 and 3, so the text starts at event 4 and ends with the
    // last one appended.
    apply(lines.Append({line(10001), line(10002)}));
    EXPECT_EQ(lines.LineCount(), 10000);
    EXPECT_EQ(text.rfind(line(4), 0), 0u);
    EXPECT_EQ(text.size() - text.rfind(line(10002)), line(10002).size());
    // A burst larger than the window replaces everything.
    std::vector<std::string> burst;
    for (int i = 20000; i < 32000; ++i)
        burst.push_back(line(i));
    // The 12000 lines run from 20000 to 31999, more than the window holds. The edit clears and
    // keeps only the last 9999, so the first kept line is 32000 - 9999 = 22001.
    const auto edit = lines.Append(burst);
    EXPECT_TRUE(edit.clearFirst);
    apply(edit);
    EXPECT_EQ(lines.LineCount(), 10000);
    EXPECT_EQ(text.rfind(line(32000 - 9999), 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9999);
    // Clear returns to the state of a new object.
    lines.Clear();
    EXPECT_EQ(lines.LineCount(), 1);
    EXPECT_TRUE(lines.Empty());
}

class EventLogTest : public ::testing::Test {
  protected:
    // Pointing TMPDIR at tmp_ puts every temporary log there for FilesInTmp to count, and code 44
    // gives English tooltip texts.
    void SetUp() override {
        // An unset TMPDIR is remembered as empty, and TearDown then unsets it again.
        oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", tmp_.Path().c_str(), 1);
        SetLanguageState(44);
    }
    void TearDown() override {
        if (oldTmp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp_.c_str(), 1);
    }
    // Counts every entry in the temporary directory, whatever its kind.
    int FilesInTmp() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(tmp_.Path())) {
            (void)e;
            ++n;
        }
        return n;
    }
    testutil::TempDir tmp_;
    // Stands for the folder where the user picks log files.
    testutil::TempDir chosen_;
    std::string oldTmp_;
};

TEST_F(EventLogTest, TemporaryFileIsOurOwnAndSavingMovesItsLines) {
    EventLog log("vlkmon-capture");
    log.SetLogging(true);
    // Before the first write the text ends in a space with no path, because the temporary file is
    // only made when lines are first written.
    EXPECT_EQ(LogTooltipTexts(log).checkBox, "Logging to temporary file ");
    ASSERT_TRUE(log.Write("CH0: a\n"));
    ASSERT_TRUE(log.Write("CH0: b\nCH1: c\n"));
    const std::string temp = log.TempPath().utf8_string();
    // The file lies directly in TMPDIR, and its name starts with the prefix and a dash.
    EXPECT_EQ(temp.rfind(tmp_.Path() + "/vlkmon-capture-", 0), 0u) << temp;
    struct stat st {};
    ASSERT_EQ(stat(temp.c_str(), &st), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(temp), "CH0: a\nCH0: b\nCH1: c\n");
    // While lines exist only in the temporary file, closing should ask whether to save them.
    EXPECT_TRUE(log.NeedsSaveQuestion());
    EXPECT_EQ(LogTooltipTexts(log).checkBox, "Logging to temporary file " + temp);
    EXPECT_EQ(LogTooltipTexts(log).button, "Save log as");

    // A second log gets a file of its own.
    EventLog other("vlkmon-capture");
    ASSERT_TRUE(other.Write("x\n"));
    // Two logs with the same prefix still get different files.
    EXPECT_NE(other.TempPath(), log.TempPath());

    const std::string target = chosen_.Write("events.log", "old content that goes\n");
    // Choosing a target moves the lines logged so far into it, replacing its old content, and
    // removes the temporary file. Later writes append to the target.
    ASSERT_EQ(log.Choose(target), EventLog::Choice::Chosen);
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(log.TempPath().empty());
    EXPECT_FALSE(log.NeedsSaveQuestion());
    ASSERT_TRUE(log.Write("CH1: d\n"));
    EXPECT_EQ(ReadFile(target), "CH0: a\nCH0: b\nCH1: c\nCH1: d\n");
    EXPECT_EQ(LogTooltipTexts(log).checkBox, "Logging to " + target);
    EXPECT_EQ(LogTooltipTexts(log).button, "Choose a new log file");

    // Choosing another file without a temporary log starts it afresh.
    const std::string second = chosen_.Write("second.log", "stale\n");
    // With no temporary log to move, the new file is emptied, so "stale" disappears.
    ASSERT_EQ(log.Choose(second), EventLog::Choice::Chosen);
    ASSERT_TRUE(log.Write("CH0: e\n"));
    ASSERT_TRUE(log.Write("CH0: f\n"));
    EXPECT_EQ(ReadFile(second), "CH0: e\nCH0: f\n");
    log.SetLogging(false);
    // Switching logging off changes both tooltip texts.
    EXPECT_EQ(LogTooltipTexts(log).checkBox, "Log deactivated");
    EXPECT_EQ(LogTooltipTexts(log).button, "Choose a log file");
}

TEST_F(EventLogTest, UnwritableChoiceKeepsThePreviousTarget) {
    EventLog log("vlkmon-capture");
    log.SetLogging(true);
    ASSERT_TRUE(log.Write("one\n"));
    const std::string temp = log.TempPath().utf8_string();
    // A path inside a missing directory and a directory itself must both be refused.
    std::vector<std::string> unwritable = {chosen_.File("missing/new.log"), chosen_.Path()};
    // Permission bits stop everybody but root.
    if (geteuid() != 0) {
        const std::string readOnly = chosen_.Write("readonly.log", "");
        chmod(readOnly.c_str(), 0444);
        unwritable.push_back(readOnly);
    }
    for (const std::string& path : unwritable) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(EventLog::CanWrite(path));
        // A refused choice keeps the temporary log as the target, and no chosen path is set.
        EXPECT_EQ(log.Choose(path), EventLog::Choice::NoWriteAccess);
        EXPECT_EQ(log.TempPath().utf8_string(), temp);
        EXPECT_TRUE(log.ChosenPath().empty());
    }
    ASSERT_TRUE(log.Write("two\n"));
    // Writing still goes to the same temporary file afterwards.
    EXPECT_EQ(ReadFile(temp), "one\ntwo\n");
    // The check leaves no file behind where the choice would be possible.
    EXPECT_TRUE(EventLog::CanWrite(chosen_.File("fresh.log")));
    EXPECT_FALSE(std::filesystem::exists(chosen_.File("fresh.log")));
}

TEST_F(EventLogTest, AttachedRecordCarriesThePathsAndTheOwnFileGoesWithTheLog) {
    // This record outlives the log in the inner block.
    PendingLog record;
    std::string temp;
    {
        EventLog log("vlkmon-irig");
        log.SetLogging(true);
        ASSERT_TRUE(log.Write("x\n"));
        // Attaching copies the logging flag and temporary path into the record. The attached log
        // then leaves its file in place when destroyed.
        log.Attach(&record);
        EXPECT_TRUE(record.enabled);
        EXPECT_EQ(record.tempFile, log.TempPath());
        temp = record.tempFile.utf8_string();
    }
    // The window's record outlives the page: its close sequence removes the file.
    EXPECT_TRUE(std::filesystem::exists(temp));
    {
        EventLog own("vlkmon-irig");
        ASSERT_TRUE(own.Write("y\n"));
        // One file belongs to the attached log and one to this log.
        EXPECT_EQ(FilesInTmp(), 2);
    }
    // A log that was never attached removes its own temporary file when destroyed.
    EXPECT_EQ(FilesInTmp(), 1);
}

TEST_F(EventLogTest, VanishedOrReplacedTemporaryFileIsNeverWrittenUnderItsOldName) {
    const std::string victim = chosen_.Write("victim", "not the log's\n");
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"removed by a cleaner", [](const std::string& p) { std::filesystem::remove(p); }},
        {"replaced by a link",
         [&](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_symlink(victim, p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventLog log("vlkmon-capture");
        log.SetLogging(true);
        // The second argument is a header that starts each fresh file, so this file begins with
        // HEADER.
        ASSERT_TRUE(log.Write("one\n", "HEADER\n"));
        const std::string first = log.TempPath().utf8_string();
        c.change(first);
        // The write must not follow the old name, whether it is gone or now a link. A new file is
        // made, header first.
        ASSERT_TRUE(log.Write("two\n", "HEADER\n"));
        // The line went to a new file of our own, which starts as any log does.
        const std::string second = log.TempPath().utf8_string();
        EXPECT_NE(second, first);
        struct stat st {};
        // lstat reports the path itself, so a link would not pass as a regular file.
        ASSERT_EQ(lstat(second.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadFile(second), "HEADER\ntwo\n");
        EXPECT_EQ(ReadFile(victim), "not the log's\n");
        // Removes whatever is left at the first path, including the link.
        std::filesystem::remove(first);
    }
}

TEST_F(EventLogTest, WriteFailuresAreToldOnceUntilWritingWorksAgain) {
    EventLog log("vlkmon-capture");
    log.SetLogging(true);
    std::vector<wxString> told;
    log.SetFailureHandler([&](const wxString& message) { told.push_back(message); });
    // A device that is always full takes the chosen log.
    ASSERT_EQ(log.Choose("/dev/full"), EventLog::Choice::Chosen);
    EXPECT_FALSE(log.Write("two\n"));
    EXPECT_FALSE(log.Write("three\n"));
    // Two failing writes in a row produce a single message.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "Log lines could not be written to /dev/full: No space left on device. They are "
              "missing from the log until the file can be written again.");
    EXPECT_TRUE(log.Failing());

    const std::string good = chosen_.File("good.log");
    // A successful write to a working file clears the failing state, so the next failure is
    // reported again.
    ASSERT_EQ(log.Choose(good), EventLog::Choice::Chosen);
    EXPECT_TRUE(log.Write("four\n"));
    EXPECT_FALSE(log.Failing());
    ASSERT_EQ(log.Choose("/dev/full"), EventLog::Choice::Chosen);
    EXPECT_FALSE(log.Write("five\n"));
    EXPECT_EQ(told.size(), 2u);
    // The good file holds only "four": lines lost to /dev/full are not carried over, and "five"
    // stays out of it.
    EXPECT_EQ(ReadFile(good), "four\n");
}

TEST_F(EventLogTest, ChoosingTheTemporaryFileItselfKeepsTheLog) {
    EventLog log("vlkmon-capture");
    log.SetLogging(true);
    ASSERT_TRUE(log.Write("one\ntwo\n"));
    const wxString temp = log.TempPath();
    // Choosing the temporary path makes it the chosen file: the lines stay, nothing is moved, and
    // no temporary path remains.
    ASSERT_EQ(log.Choose(temp), EventLog::Choice::Chosen);
    EXPECT_EQ(log.ChosenPath(), temp);
    EXPECT_TRUE(log.TempPath().empty());
    ASSERT_TRUE(log.Write("three\n"));
    EXPECT_EQ(ReadFile(temp.utf8_string()), "one\ntwo\nthree\n");
    // It is the user's file now: not removed with the log.
    log.RemoveTempFile();
    EXPECT_TRUE(std::filesystem::exists(temp.utf8_string()));
}

}  // namespace
