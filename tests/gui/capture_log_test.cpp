// The capture event log in the real main window: the temporary file, "Save log
// as", the write-access check and the questions when the program closes.
#include <vlksim_control.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "device/device_controller.h"
#include "harness/frame_fixture.h"
#include "pages/capture_page.h"
#include "pages/page_framework.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Simulated clock values are in microseconds since the epoch, so the steps below of 1650000 and
// 1000000 are 1.65 s and 1 s.
constexpr std::int64_t kStartUtc = 1781519640000000;  // 2026-06-15 10:34:00 UTC

// With this capture setting, 1.65 s gives three events and each further second adds two, which is
// why the tests count 3 and then 5 lines.
const char* const kFifoBoard = R"({"boards": [{"kind": "longwave", "name": "VT-LW31",
    "serial": "031000002255", "addFeatures": [14], "capture": {"rate": 2, "channels": 2}}]})";

// TMPDIR points at a private directory for each test, so that the temporary log can be found and
// its removal checked.
class CaptureLogTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        // An unset TMPDIR is saved as an empty string, and TearDown unsets it again rather than
        // setting it to an empty value.
        oldTmp_ = old ? old : "";
        setenv("TMPDIR", tmp_.Path().c_str(), 1);
    }
    void TearDown() override {
        // The base fixture is torn down first, so a frame that is still open is closed while
        // TMPDIR still points at tmp_.
        FrameTest::TearDown();
        if (oldTmp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp_.c_str(), 1);
    }

    // The main window on the capture page, reading out and logging to a
    // temporary file, with three events listed.
    CapturePage& StartLogging() {
        vlksim::PinClock(kStartUtc);
        vlkmonFrame& f = CreateFrame("en_US", kFifoBoard);
        // With the timers stopped, only the explicit OnTick calls make events, which keeps the
        // line counts exact.
        f.StopTimers();  // the test ticks
        wxNotebookExtended* nb = f.DeviceNotebook();
        nb->SetSelection(nb->FindPageById(ids::kPageCaptureEvents));
        Flush();
        auto* page = dynamic_cast<CapturePage*>(f.Devices().Pages().Page(ids::kPageCaptureEvents));
        EXPECT_NE(page, nullptr);
        SetCheck(page->ReadOutBox(), true);
        SetCheck(page->LogBox(), true);
        f.Devices().OnTick();  // no event yet: no temporary file yet
        EXPECT_TRUE(TempFiles().empty());
        // This tick, 1.65 s after the start, yields the three events and creates the temporary
        // file.
        vlksim::AdvanceClock(1650000);
        f.Devices().OnTick();
        return *page;
    }
    std::vector<std::string> TempFiles() const {
        // Only the files directly in tmp_ are listed, not those in subdirectories.
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(tmp_.Path()))
            files.push_back(e.path().string());
        return files;
    }

    testutil::TempDir tmp_;
    // chosen_ holds the files that the tests answer to the file dialogs, kept apart from the
    // temporary directory.
    testutil::TempDir chosen_;
    std::string oldTmp_;
};

TEST_F(CaptureLogTest, SaveLogAsMovesTheTemporaryLogAndAppendsAfterIt) {
    CapturePage& page = StartLogging();
    const auto shown = page.EventWindow()->GetValue();
    const auto temps = TempFiles();
    ASSERT_EQ(temps.size(), 1u);
    const auto tempLines = FileLines(temps[0]);
    ASSERT_EQ(tempLines.size(), 3u);
    // Each line shown in the event window is also a line of the file, and every line ends in a
    // newline.
    EXPECT_EQ(shown, tempLines[0] + "\n" + tempLines[1] + "\n" + tempLines[2] + "\n");
    EXPECT_EQ(frame().CaptureEventLog().tempFile, temps[0]);
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Logging to temporary file " + temps[0]);
    EXPECT_EQ(page.LogFileButton()->GetToolTipText(), "Save log as");

    const std::string target = chosen_.File("events.log");
    // The queued answer is given to the next file dialog, which ClickButton opens.
    modal().AnswerFile(target);
    ClickButton(page.LogFileButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Select a file:");
    // The temporary contents are moved to the chosen file: they appear there and the temporary
    // file is gone.
    EXPECT_EQ(FileLines(target), tempLines);
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Logging to " + target);
    EXPECT_EQ(page.LogFileButton()->GetToolTipText(), "Choose a new log file");

    vlksim::AdvanceClock(1000000);
    frame().Devices().OnTick();
    const auto all = FileLines(target);
    // 3 moved lines and 2 new ones: new events are appended after the moved log, not written over
    // it.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_TRUE(std::equal(tempLines.begin(), tempLines.end(), all.begin()));

    // A chosen file needs no question; nothing is left in the temporary directory.
    modal().ClearRecords();
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(modal().Records().empty());
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(CaptureLogTest, UnwritableChoiceShowsTheErrorAndLoggingGoesOn) {
    CapturePage& page = StartLogging();
    const auto temps = TempFiles();
    ASSERT_EQ(temps.size(), 1u);
    // The missing subdirectory makes the chosen path unwritable, so the file dialog is followed by
    // the error message.
    modal().AnswerFile(chosen_.File("no-such-directory/events.log"));
    modal().AnswerMessage(wxOK);
    ClickButton(page.LogFileButton());
    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[1].caption, "Valtrenk VlkMon Error");
    EXPECT_EQ(modal().Records()[1].text, "No write access for the selected file");
    // With no log file set, logging goes on into the temporary file.
    EXPECT_TRUE(frame().CaptureEventLog().logFile.empty());

    vlksim::AdvanceClock(1000000);
    frame().Devices().OnTick();
    EXPECT_EQ(FileLines(temps[0]).size(), 5u);
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Logging to temporary file " + temps[0]);

    // Closing asks; No drops the temporary log.
    modal().ClearRecords();
    modal().AnswerMessage(wxNO);
    EXPECT_TRUE(CloseFrame());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].text, "Do you want to save the capture event log to a file?");
    EXPECT_TRUE(modal().Records()[0].style & wxICON_QUESTION);
    EXPECT_TRUE(modal().Records()[0].style & wxCANCEL);
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(CaptureLogTest, ClosingWithAnUnsavedLogAsksAndCancelKeepsTheProgram) {
    StartLogging();
    const auto temps = TempFiles();
    ASSERT_EQ(temps.size(), 1u);

    modal().AnswerMessage(wxCANCEL);
    EXPECT_FALSE(CloseFrame());
    EXPECT_EQ(FileLines(temps[0]).size(), 3u);
    // The program goes on logging.
    vlksim::AdvanceClock(1000000);
    frame().Devices().OnTick();
    EXPECT_EQ(FileLines(temps[0]).size(), 5u);

    // Yes, then no file chosen after all: the log is not thrown away.
    modal().AnswerMessage(wxYES);
    // An empty file answer acts like a cancelled file dialog, which vetoes the close.
    modal().AnswerFile("");
    EXPECT_FALSE(CloseFrame());
    EXPECT_EQ(FileLines(temps[0]).size(), 5u);

    // Yes and a file: the log is saved there and the program ends.
    const std::string target = chosen_.File("kept.log");
    modal().AnswerMessage(wxYES);
    modal().AnswerFile(target);
    EXPECT_TRUE(CloseFrame());
    EXPECT_EQ(FileLines(target).size(), 5u);
    EXPECT_TRUE(TempFiles().empty());
    // Every queued message and file answer must have been used, so no dialog was skipped.
    EXPECT_TRUE(modal().AllAnswersUsed());
}

}  // namespace
}  // namespace guitest
