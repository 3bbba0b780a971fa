// The raw IRIG data page, the IRIG log and the IRIG diagnostics page on a
// simulated IRIG receiver, and the frame view widget.
#include <vlksim_control.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "device/device_controller.h"
#include "device/device_state.h"
#include "device_fixture.h"
#include "harness/frame_fixture.h"
#include "pages/irig_diag_page.h"
#include "pages/irig_log.h"
#include "pages/page_framework.h"
#include "pages/page_flags.h"
#include "pages/raw_irig_page.h"
#include "widgets/notebook_extended.h"
#include "widgets/raw_data_show.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-06-15 10:34:00 UTC: day 166; the IRIG source sends UTC.
constexpr std::int64_t kStartUtc = 1781519640000000;
// Seconds value handed out by the PC clock hook the fixture installs; SetUp seeds it from
// kStartUtc in whole seconds, and NextSecond steps it, so the page's notion of a new PC second is
// under the test's control.
long long g_pcNow = 0;

// `extra` is spliced in before the closing brace, so it must begin with a comma, as in
// IrigBoard(R"(, "irig": {"signal": false})").
std::string IrigBoard(const std::string& extra = "") {
    return R"({"kind": "irig", "name": "VT-IRG41", "serial": "041000000312")" + extra + "}";
}

// Counts call log entries with the given op; each matching comparison adds 1, others 0.
int Calls(const char* op) {
    int n = 0;
    for (const auto& call : vlksim::CallLog())
        n += call.op == op;
    return n;
}

// Fixture for the IRIG pages: temporary logs go into a private directory, and the PC clock the raw
// page uses is replaced by g_pcNow.
class RawIrigTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The old TMPDIR is kept so TearDown can restore it; pointing it at tmp_ lets TempFiles()
        // see only the logs this case created.
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        setenv("TMPDIR", tmp_.Path().c_str(), 1);
        g_pcNow = kStartUtc / 1000000;
        RawIrigPage::SetPcClock([] { return g_pcNow; });
    }
    void TearDown() override {
        DeviceTest::TearDown();
        // The hook is removed after the base teardown has finished with the frame, so no tick can
        // reach a cleared clock while the page still exists.
        RawIrigPage::SetPcClock(nullptr);
        if (oldTmp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp_.c_str(), 1);
    }
    template <class Page>
    Page& OpenPage(const std::string& board, int id) {
        // The simulator clock is pinned before Start so the first read shows 10:34:00 on day 166,
        // which the tests compare against.
        vlksim::PinClock(kStartUtc);
        Start(Scenario({board}));
        EXPECT_TRUE(ClickTab(id));
        auto* page = dynamic_cast<Page*>(controller().Pages().Page(id));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // One PC second and one board second later, then a tick.
    void NextSecond() {
        // Both clocks move by exactly one second, which is what makes the raw page read the board
        // again.
        ++g_pcNow;
        vlksim::AdvanceClock(1000000);
        Tick();
    }
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(tmp_.Path()))
            files.push_back(e.path().string());
        return files;
    }
    // Replaces the simulator's scenario in place without restarting the frame, so the open page
    // sees the changed board at its next read.
    void LoadBoard(const std::string& board) {
        std::string error;
        ASSERT_TRUE(vlksim::LoadScenarioJson(Scenario({board}), &error)) << error;
    }

    testutil::TempDir tmp_;
    testutil::TempDir chosen_;
    std::string oldTmp_;
};

TEST_F(RawIrigTest, FrameTimeControlBitsAndSbsOncePerSecond) {
    RawIrigPage& page = OpenPage<RawIrigPage>(IrigBoard(), ids::kPageRawIrig);
    const VlkHandle h = controller().State().handle;
    RawIrigData raw{};
    ASSERT_EQ(vlk_get_raw_irig_data(h, &raw), VLK_SUCCESS);
    // The expected row is built from the board's own raw data with the same helper; the upper view
    // shows its first 50 cells and the lower view the rest.
    const std::string row = IrigFrameRow(FrameBitsOf(raw));
    EXPECT_EQ(page.UpperView()->Data(), row.substr(0, 50));
    EXPECT_EQ(page.LowerView()->Data(), row.substr(50));
    EXPECT_EQ(page.IrigTimeValue(), "Day: 166, Time: 10:34:00, Year: 26");
    std::uint32_t cf = 0;
    ASSERT_EQ(vlk_get_irig_ctrl_bits(h, &cf), VLK_SUCCESS);
    EXPECT_EQ(page.ControlBitsValue(), wxString::Format("0x%08X", cf));
    // Straight binary seconds since midnight for 10:34:00: 10 × 3600 + 34 × 60 = 38040.
    EXPECT_EQ(page.SbsValue(), "38040");
    ASSERT_EQ(page.UpperView()->Scale().size(), 4u);
    EXPECT_EQ(page.UpperView()->Scale()[3].text, "Days");
    ASSERT_EQ(page.LowerView()->Scale().size(), 3u);
    EXPECT_TRUE(page.LowerView()->Scale()[0].twoRows);
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Log deactivated");

    // Ticks within the same PC second do not read the board again.
    vlksim::ClearCallLog();
    // Half a board second passes but the PC second stays the same, so three ticks make no read.
    vlksim::AdvanceClock(500000);
    Tick(3);
    EXPECT_EQ(Calls("vlk_get_raw_irig_data"), 0);
    NextSecond();
    EXPECT_EQ(Calls("vlk_get_raw_irig_data"), 1);
    EXPECT_EQ(page.IrigTimeValue(), "Day: 166, Time: 10:34:01, Year: 26");

    // A page that is not loaded (refreshed, shown again) reads at once, within the same second.
    vlksim::ClearCallLog();
    vlksim::AdvanceClock(300000);
    // Clearing kLoaded forces a read at the next tick within the same second; that read sets the
    // flag again, so the tick after it reads nothing.
    page.ClearFlags(pageflags::kLoaded);
    Tick();
    EXPECT_EQ(Calls("vlk_get_raw_irig_data"), 1);
    EXPECT_TRUE(page.IsLoaded());
    Tick();
    EXPECT_EQ(Calls("vlk_get_raw_irig_data"), 1);

    // Pulling the signal shows at the next second.
    LoadBoard(IrigBoard(R"(, "irig": {"signal": false})"));
    NextSecond();
    EXPECT_EQ(page.IrigTimeValue(), "N/A");
    EXPECT_EQ(page.UpperView()->Data(), IrigFrameRow(IrigFrameBits{}).substr(0, 50));
}

TEST_F(RawIrigTest, WithoutIrigTimeNeitherTimeNorSbsNorLog) {
    // With feature 24 removed, the frame view and control bits still fill, but the time and SBS
    // fields keep their untranslated initial texts and no temporary log is created, even with the
    // log box checked.
    RawIrigPage& page =
        OpenPage<RawIrigPage>(IrigBoard(R"(, "removeFeatures": [24])"), ids::kPageRawIrig);
    EXPECT_EQ(page.UpperView()->Data().size(), 50u);
    EXPECT_TRUE(page.ControlBitsValue().StartsWith("0x"));
    SetCheck(page.LogBox(), true);
    NextSecond();
    NextSecond();
    EXPECT_EQ(page.IrigTimeValue(), "IrigRawTime");
    EXPECT_EQ(page.SbsValue(), "LabelRawIrigSBS");
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(RawIrigTest, LogHasItsHeaderRowsAndOneNoSignalLinePerOutage) {
    // Code 0 carries no year and no control functions.
    RawIrigPage& page =
        OpenPage<RawIrigPage>(IrigBoard(R"(, "irig": {"rxCode": 0})"), ids::kPageRawIrig);
    SetCheck(page.LogBox(), true);
    // Checking the log box switches the tick timer to the fast period, which the next line checks.
    wxTimer& tick = frame().Timer(ids::kTickTimer);
    NextSecond();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kFastTickMs);
    NextSecond();
    ASSERT_EQ(TempFiles().size(), 1u);
    const std::string temp = TempFiles()[0];
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Logging to temporary file " + temp);
    auto lines = FileLines(temp);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].substr(0, 20), "YYYY-MM-DD HH:MM:SS ");
    // Code 0 gives "n/a" for the year; 38041 is the SBS of 10:34:01, followed by twelve zero
    // columns.
    EXPECT_EQ(lines[4].substr(19), " 10:34:01 166 n/a 38041 0 0 0 0 0 0 0 0 0 0 0 0") << lines[4];
    EXPECT_EQ(lines[5].substr(19, 14), " 10:34:02 166 ");

    // Three seconds without a signal (10:34:03 to :05) add one "No signal" line, a second with
    // signal adds the 10:34:06 row, and the next outage adds another line: 6 + 3 = 9.
    LoadBoard(IrigBoard(R"(, "irig": {"rxCode": 0, "signal": false})"));
    NextSecond();
    NextSecond();
    NextSecond();
    LoadBoard(IrigBoard(R"(, "irig": {"rxCode": 0})"));
    NextSecond();
    LoadBoard(IrigBoard(R"(, "irig": {"rxCode": 0, "signal": false})"));
    NextSecond();
    lines = FileLines(temp);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "No signal");
    EXPECT_EQ(lines[7].substr(19, 14), " 10:34:06 166 ");
    EXPECT_EQ(lines[8], "No signal");

    // Saved, the header moves along and later rows follow without another.
    const std::string target = chosen_.File("irig.log");
    // The file dialog answers with `target`; saving moves the temporary log there, so the temp
    // directory is empty and the next row, 10:34:08, is appended after the nine moved lines.
    modal().AnswerFile(target);
    ClickButton(page.LogFileButton());
    EXPECT_TRUE(TempFiles().empty());
    LoadBoard(IrigBoard(R"(, "irig": {"rxCode": 0})"));
    NextSecond();
    const auto saved = FileLines(target);
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), saved.begin()));
    EXPECT_EQ(saved[9].substr(19, 14), " 10:34:08 166 ");
    EXPECT_EQ(page.LogBox()->GetToolTipText(), "Logging to " + target);

    // Unchecking the box takes the tick back to the slow period at the next tick.
    SetCheck(page.LogBox(), false);
    Tick();
    EXPECT_EQ(tick.GetInterval(), PageFramework::kSlowTickMs);
}

TEST_F(RawIrigTest, DiagnosticsLightTheIndicatorsOfTheDebugStatus) {
    IrigDiagPage& page = OpenPage<IrigDiagPage>(
        IrigBoard(R"(, "irig": {"oscWarm": false}, "refOffset": -32768)"), ids::kPageIrigDiag);
    // 0x88 sets bits 3 and 7, the only two indicators lit; every other row's colour is invalid,
    // meaning not lit.
    EXPECT_EQ(page.StatusValue(), "0x00000088");
    for (int bit = 0; bit < 8; ++bit) {
        SCOPED_TRACE(bit);
        if (bit == 3)
            EXPECT_EQ(page.IndicatorColour(bit), wxColour(0, 255, 0));
        else if (bit == 7)
            EXPECT_EQ(page.IndicatorColour(bit), wxColour(255, 0, 0));
        else
            EXPECT_FALSE(page.IndicatorColour(bit).IsOk());
    }
    EXPECT_EQ(page.RowText(3), "IRIG msg decoded");
    EXPECT_EQ(page.RowText(7), "Invalid ref offset");
    EXPECT_EQ(page.TimeValue(), "DAY: 166, TIME: 10:34:00, YEAR: 26");
    EXPECT_TRUE(page.TimeRowShown());
    EXPECT_TRUE(page.ControlBitsRowShown());

    // The signal goes: the tick shows it.
    LoadBoard(IrigBoard(R"(, "irig": {"signal": false}, "refOffset": -32768)"));
    vlksim::AdvanceClock(1000000);
    Tick(2);  // the first tick after opening runs at the fast period
    // Without the signal, bit 3 drops and bit 0 rises, 0x81, while bit 7 stays set as the offset
    // is unchanged.
    EXPECT_EQ(page.StatusValue(), "0x00000081");
    EXPECT_FALSE(page.IndicatorColour(3).IsOk());
    EXPECT_EQ(page.IndicatorColour(0), wxColour(0, 255, 0));
    EXPECT_EQ(page.TimeValue(), "N/A");

    vlksim::InjectFailure("vlk_generic_read", -2, 1);
    modal().AnswerMessage(wxOK);
    Tick();
    ASSERT_EQ(modal().Records().size(), 1u);
    // The failing code -2 is shown as its 32-bit two's-complement hex, 0xFFFFFFFE.
    EXPECT_EQ(modal().Records()[0].text, "Error getting IRIG Debug Status, code:0xFFFFFFFE");
}

class FrameViewTest : public GuiTest {};

// With 50 cells, a drawing width of 101 pixels leaves every pixel at the background colour while
// 102 draws something; scale labels that run past the last cell are refused.
TEST_F(FrameViewTest, DrawsNothingWhenCellsWouldBeNarrowerThanTwoPixels) {
    auto* top = new wxFrame(nullptr, wxID_ANY, "view");
    auto* view = new vlkRawDataShow(top, wxID_ANY, wxDefaultPosition, wxSize(100, 30));
    const std::string row(50, 'x');
    view->SetData(row.data(), 50);
    EXPECT_FALSE(view->AddScaleLabel(0, 51, "too far", false));
    EXPECT_TRUE(view->AddScaleLabel(0, 8, "Year", false));
    // Renders the view into an off-screen bitmap of `width` and counts pixels whose colour differs
    // from the view's background.
    auto differing = [&](int width) {
        wxBitmap bitmap(width, 80);
        {
            // The memory DC is scoped so it is destroyed, and the bitmap deselected, before the
            // bitmap is converted to an image.
            wxMemoryDC dc(bitmap);
            view->Draw(dc, wxSize(width, 80));
        }
        const wxImage image = bitmap.ConvertToImage();
        const wxColour bg = view->GetBackgroundColour();
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < width; ++x)
                n += image.GetRed(x, y) != bg.Red() || image.GetGreen(x, y) != bg.Green() ||
                     image.GetBlue(x, y) != bg.Blue();
        return n;
    };
    EXPECT_EQ(differing(2 * 50 + 1), 0);
    EXPECT_GT(differing(2 * 50 + 2), 0);
    EXPECT_GT(differing(600), 0);
    top->Destroy();
}

class IrigCloseTest : public FrameTest {};

// One tick with the log box checked starts a temporary IRIG log; closing must then ask about
// saving, Cancel keeps the frame, and No closes it and removes the temporary log.
TEST_F(IrigCloseTest, ClosingWithAnUnsavedIrigLogAsks) {
    testutil::TempDir tmp;
    const char* old = std::getenv("TMPDIR");
    const std::string oldTmp = old ? old : "";
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    vlkmonFrame& f = CreateFrame(
        "en_US", R"({"boards": [{"kind": "irig", "name": "VT-IRG41", "serial": "041000000312"}]})");
    f.StopTimers();
    wxNotebookExtended* nb = f.DeviceNotebook();
    nb->SetSelection(nb->FindPageById(ids::kPageRawIrig));
    Flush();
    auto* page = dynamic_cast<RawIrigPage*>(f.Devices().Pages().Page(ids::kPageRawIrig));
    ASSERT_NE(page, nullptr);
    SetCheck(page->LogBox(), true);
    // A fixed PC clock is installed only around the one OnTick call and removed right after, so no
    // later tick uses it.
    RawIrigPage::SetPcClock([] { return 42LL; });
    f.Devices().OnTick();
    RawIrigPage::SetPcClock(nullptr);
    EXPECT_FALSE(f.IrigLog().tempFile.empty());

    modal().AnswerMessage(wxCANCEL);
    EXPECT_FALSE(CloseFrame());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].text, "Do you want to save the IRIG log to a file?");
    modal().AnswerMessage(wxNO);
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
}

}  // namespace
}  // namespace guitest
