// The capture events page on simulated boards: FIFO and GPS queue read-out,
// the event window's cap, Clear, the background reading and the tick period.
#include <vlksim_control.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <fstream>
#include <sstream>

#include "common/temp_dir.h"
#include "device/device_controller.h"
#include "device_fixture.h"
#include "pages/capture_page.h"
#include "pages/page_framework.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-06-15 10:34:00 UTC, on a whole second.
constexpr std::int64_t kStartUtc = 1781519640000000;

// Splices a capture object, given as JSON text, into a longwave board entry for Scenario.
std::string FifoBoard(const std::string& capture) {
    return R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255",
               "addFeatures": [14], "capture": )" +
           capture + "}";
}

// The same for a GPS receiver; this board's events come from a queue, not from a memory with a
// count.
std::string GpsBoard(const std::string& capture) {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711", "capture": )" +
           capture + "}";
}

// Splits on newlines; a final newline gives no empty last element, so "a\nb\n" yields two lines
// and empty text none.
std::vector<std::string> Lines(const wxString& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.utf8_string());
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

class CaptureTest : public DeviceTest {
  protected:
    // The clock is pinned before the board starts, so event times count from kStartUtc; the page
    // is opened through ClickTab, as a user's click would open it.
    CapturePage& Open(const std::string& board) {
        vlksim::PinClock(kStartUtc);
        Start(Scenario({board}));
        EXPECT_TRUE(ClickTab(ids::kPageCaptureEvents));
        auto* page = dynamic_cast<CapturePage*>(controller().Pages().Page(ids::kPageCaptureEvents));
        EXPECT_NE(page, nullptr);
        return *page;
    }
};

TEST_F(CaptureTest, FifoShowsOneSlotLessThanTheBoardHasAndDrainsOnlyWhenAsked) {
    CapturePage& page = Open(FifoBoard(R"({"rate": 2, "channels": 2, "fifoSize": 256})"));
    // A memory of 256 is shown as 255 entries.
    EXPECT_EQ(page.EntriesValue(), "0/255");
    // Clear works before any read-out, but the log box stays disabled until read-out is on.
    EXPECT_TRUE(page.ClearButton()->IsEnabled());
    EXPECT_FALSE(page.ClearWindowButton()->IsEnabled());
    EXPECT_FALSE(page.LogBox()->IsEnabled());
    // Two edges a second, early in each half-second slot: five by 2.65 s.
    vlksim::AdvanceClock(2650000);
    Tick();
    EXPECT_EQ(page.EntriesValue(), "5/255");
    EXPECT_TRUE(page.EventWindow()->IsEmpty());
    // An empty window already counts as one line, so the count runs one above the events shown.
    EXPECT_EQ(page.LinesValue(), "1/10000");

    SetCheck(page.ReadOutBox(), true);
    EXPECT_TRUE(page.LogBox()->IsEnabled());
    EXPECT_TRUE(page.LogFileButton()->IsEnabled());
    Tick();
    // With read-out on, one tick drains the whole memory into the window.
    EXPECT_EQ(page.EntriesValue(), "0/255");
    const auto lines = Lines(page.EventWindow()->GetValue());
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("CH", 0), 0u) << line;
    // The timestamp starts at column 5, after the channel prefix; the first event lies at 0.5 s,
    // so the five edges fall at 0.5, 1.0, 1.5, 2.0 and 2.5 s, all before 2.65 s.
    EXPECT_EQ(lines[0].substr(5, 21), "2026-06-15 10:34:00.5") << lines[0];
    // Five events plus the empty line after the last newline make 6.
    EXPECT_EQ(page.LinesValue(), "6/10000");
    EXPECT_TRUE(page.ClearWindowButton()->IsEnabled());
    // The labels are the language's.
    EXPECT_EQ(page.ReadOutBox()->GetLabel(), "Read out automatically");
    EXPECT_EQ(page.ClearButton()->GetLabel(), "Clear");
    EXPECT_EQ(page.ClearWindowButton()->GetToolTipText(), "Clear Window");
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Log deactivated");
    EXPECT_EQ(page.LogFileButton()->GetToolTipText(), "Choose a log file");

    ClickButton(page.ClearWindowButton());
    EXPECT_TRUE(page.EventWindow()->IsEmpty());
    EXPECT_FALSE(page.ClearWindowButton()->IsEnabled());
}

// In 10 ms the input sees 300 edges but the memory keeps only 7 (8 less one), so each tick shows 7
// events; the first line of the second batch carries both overrun marks, the input's before the
// memory's, and later lines no memory mark.
TEST_F(CaptureTest, OverrunsOfInputAndMemoryAreMarkedInOrder) {
    // One input at three times what it can capture, and a tiny memory.
    CapturePage& page =
        Open(FifoBoard(R"({"rate": 30000, "channels": 1, "fifoSize": 8, "maxInputRate": 10000})"));
    SetCheck(page.ReadOutBox(), true);
    vlksim::AdvanceClock(10000);
    Tick();
    auto lines = Lines(page.EventWindow()->GetValue());
    ASSERT_EQ(lines.size(), 7u);
    vlksim::AdvanceClock(10000);
    Tick();
    lines = Lines(page.EventWindow()->GetValue());
    ASSERT_EQ(lines.size(), 14u);
    const std::string both = " << CAP OVR << BUF OVR";
    EXPECT_EQ(lines[7].substr(lines[7].size() - both.size()), both) << lines[7];
    for (std::size_t i = 8; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("BUF OVR"), std::string::npos) << lines[i];
}

// The log file gets every event, while the window keeps only the newest; the file dialog's answer
// is queued before the button is clicked.
TEST_F(CaptureTest, WindowKeepsTheLatestEventsAtItsCap) {
    testutil::TempDir dir;
    const std::string logFile = dir.File("all.log");
    CapturePage& page = Open(
        FifoBoard(R"({"rate": 20000, "channels": 2, "fifoSize": 65536, "maxInputRate": 1000000})"));
    SetCheck(page.ReadOutBox(), true);
    SetCheck(page.LogBox(), true);
    modal().AnswerFile(logFile);
    ClickButton(page.LogFileButton());
    for (int round = 0; round < 2; ++round) {
        vlksim::AdvanceClock(round == 0 ? 600000 : 5000);
        Tick();
        const auto logged = FileLines(logFile);
        const auto shown = Lines(page.EventWindow()->GetValue());
        ASSERT_GT(logged.size(), 10000u);
        // 9999 text lines plus the empty line after the last newline fill the 10000-line cap.
        ASSERT_EQ(shown.size(), 9999u);
        EXPECT_EQ(page.EventWindow()->GetNumberOfLines(), 10000);
        EXPECT_EQ(page.LinesValue(), "10000/10000");
        // What the window shows must be exactly the last 9999 logged lines, in both rounds: first
        // after a large batch, then after a small one with the window already full.
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), logged.end() - 9999))
            << "round " << round;
    }
}

TEST_F(CaptureTest, ClearEmptiesTheBoardsMemoryAndReportsAFailure) {
    CapturePage& page = Open(FifoBoard(R"({"rate": 2, "fifoSize": 256})"));
    vlksim::AdvanceClock(2650000);
    Tick();
    EXPECT_EQ(page.EntriesValue(), "5/255");
    vlksim::ClearCallLog();
    // Clear empties the board's memory with a single clear call and leaves the window as it is;
    // read-out is off here.
    ClickButton(page.ClearButton());
    Tick();
    EXPECT_EQ(page.EntriesValue(), "0/255");
    int clears = 0;
    for (const auto& call : vlksim::CallLog())
        clears += call.op == "vlk_clr_ucap_buff";
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(page.EventWindow()->IsEmpty()) << "the window is not touched";

    // The failure is injected once, and the message box's answer is queued so the click does not
    // block.
    vlksim::InjectFailure("vlk_clr_ucap_buff", -5, 1);
    modal().AnswerMessage(wxOK);
    ClickButton(page.ClearButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Error");
    // The injected -5 appears as its 32-bit two's complement in hex.
    EXPECT_EQ(modal().Records()[0].text, "Error clearing capture buffer, code:0xFFFFFFFB");

    // A failing entries read keeps the last value.
    vlksim::AdvanceClock(1000000);
    vlksim::InjectFailure("vlk_get_ucap_entries", -5, 1);
    Tick();
    EXPECT_EQ(page.EntriesValue(), "0/255");
    EXPECT_TRUE(page.ClearButton()->IsEnabled());
}

TEST_F(CaptureTest, GpsQueueGivesOneEventPerRead) {
    CapturePage& page = Open(GpsBoard(R"({"rate": 4, "channels": 2})"));
    // A GPS receiver has no memory to clear or count, so Clear is disabled and the entries show a
    // dash.
    EXPECT_FALSE(page.ClearButton()->IsEnabled());
    EXPECT_EQ(page.EntriesValue(), "-");
    SetCheck(page.ReadOutBox(), true);
    Tick();                         // the receiver's queue starts with the first read
    vlksim::AdvanceClock(1100000);  // four events wait
    Tick();
    EXPECT_EQ(Lines(page.EventWindow()->GetValue()).size(), 1u);
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Lines(page.EventWindow()->GetValue()).size(), 4u);
    Tick();  // the queue is empty: "second 0xFF" adds nothing
    EXPECT_EQ(Lines(page.EventWindow()->GetValue()).size(), 4u);
    // Four events plus the empty last line.
    EXPECT_EQ(page.LinesValue(), "5/10000");
}

TEST_F(CaptureTest, ReadOutRunsInTheBackgroundAtTheFastTick) {
    CapturePage& page = Open(FifoBoard(R"({"rate": 2, "fifoSize": 256})"));
    wxTimer& tick = frame().Timer(ids::kTickTimer);
    // Without read-out the tick keeps the slow period.
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kSlowTickMs);
    SetCheck(page.ReadOutBox(), true);
    ASSERT_TRUE(ClickTab(ids::kPageStatus));
    // The period changes at the next tick, not when the box is checked, and it stays fast while
    // another tab is shown.
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kFastTickMs);
    vlksim::AdvanceClock(1650000);
    Tick();
    // At two events a second, 1.65 s gives the events at 0.5, 1.0 and 1.5 s.
    EXPECT_EQ(Lines(page.EventWindow()->GetValue()).size(), 3u) << "read while not shown";

    // A scenario change reaches the page at the next tick.
    vlksim::SetCaptureRate("VT-LW31_031000002255", 20);
    Tick();
    vlksim::AdvanceClock(1100000);
    Tick();
    // At least 20 new events in 1.1 s at the new rate, so the earlier three plus 20 is a lower
    // bound.
    EXPECT_GE(Lines(page.EventWindow()->GetValue()).size(), 3u + 20u);

    ASSERT_TRUE(ClickTab(ids::kPageCaptureEvents));
    SetCheck(page.ReadOutBox(), false);
    EXPECT_FALSE(page.LogBox()->IsEnabled());
    EXPECT_FALSE(page.LogFileButton()->IsEnabled()) << "no temporary log exists";
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kSlowTickMs);
}

}  // namespace
}  // namespace guitest
