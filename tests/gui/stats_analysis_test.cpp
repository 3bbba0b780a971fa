// The analyses beside the statistics graphs: the summary window (opened with a
// real click, following the view), the outlier clip of the value axes, and the
// CSV export of the visible range through the file selector.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>

#include "harness/frame_fixture.h"
#include "harness/gui_test.h"
#include "lang/language.h"
#include "stats/analysis_bar.h"
#include "stats/graph_control_history.h"
#include "stats/graph_draw_clip.h"
#include "stats/summary_window.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::LoopLine;
using statstest::StatsFrame;

namespace {

using guitest::FileLines;

constexpr std::int64_t kStart = 1704067200;

// 300 records 64 s apart; offsets cycle through 0, 10, 20, 30, 40 µs, the
// frequency through -12.0, -12.1, ... -12.4 ppm.
std::vector<LoopLine> CyclingLines() {
    std::vector<LoopLine> lines;
    for (int i = 0; i < 300; ++i)
        lines.push_back({kStart + 64 * i, (i % 5) * 10e-6, -12.0 - 0.1 * (i % 5), 6});
    return lines;
}

// The lines whose time lies inside the graphs' time view.
std::vector<LoopLine> LinesInView(const std::vector<LoopLine>& lines, const vlksgpGraph& graph) {
    const TimeRange view = *graph.TimeScale().viewRange;
    std::vector<LoopLine> in;
    for (const LoopLine& l : lines) {
        if (l.time >= view.min && l.time <= view.max)
            in.push_back(l);
    }
    return in;
}

wxString Cell(wxListCtrl* table, long row, int column) {
    return table->GetItemText(row, column);
}

long RowOf(wxListCtrl* table, const wxString& label) {
    for (long r = 0; r < table->GetItemCount(); ++r) {
        if (table->GetItemText(r, 0) == label)
            return r;
    }
    return -1;
}

double Number(const wxString& text) {
    double v = NAN;
    text.ToCDouble(&v);
    return v;
}

class StatsAnalysisTest : public GuiTest {
  protected:
    void Open(const std::vector<LoopLine>& lines) {
        lines_ = lines;
        statstest::WriteLoopstats(dir_.File("loopstats"), lines_);
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(frame_->Panel()));
        frame_->Panel().Redraw();
        guitest::RunLoopFor(50);
    }
    void TearDown() override {
        frame_.reset();
        Lang().languageIndex = 0;
        GuiTest::TearDown();
    }
    vlksgpAnalysisBar& Bar() { return *frame_->Control().Analysis(); }
    // Runs the loop until the summary window has its numbers.
    bool WaitForSummary() {
        // The panel's notifications first (they start the computation).
        guitest::Flush();
        vlksgpSummaryWindow* window = Bar().SummaryWindow();
        for (int i = 0; i < 250 && window && window->IsBusy(); ++i)
            guitest::RunLoopFor(20);
        return window && !window->IsBusy();
    }
    // Zooms the time axis to the middle third of the upper plot with the mouse.
    void ZoomMiddleThird() {
        vlksgpTwoGraphs& panel = frame_->Panel();
        const vlksgpGraph& g = panel.UpperGraph();
        statstest::Drag(panel, g.leftMargin + g.plotWidth / 3, g.topMargin + 1,
                        g.leftMargin + 2 * g.plotWidth / 3, g.topMargin + g.plotHeight - 1);
        guitest::RunLoopFor(50);
    }
    statstest::TempDir dir_;
    std::vector<LoopLine> lines_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsAnalysisTest, SummaryOpenedByARealClickShowsTheNumbersAndFollowsAZoom) {
    Open(CyclingLines());
    wxButton* button = Bar().SummaryButton();
    ASSERT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->GetLabel(), "Summary...");
    statstest::RealClick(*button);
    vlksgpSummaryWindow* window = Bar().SummaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->IsModal());
    ASSERT_TRUE(WaitForSummary());
    EXPECT_EQ(window->GetTitle(), "Summary of the visible range");

    wxListCtrl* table = window->Table();
    // Heads in the graphs' units: the upper axis shows microseconds here.
    wxListItem head;
    head.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(table->GetColumn(1, head));
    EXPECT_EQ(head.GetText(), wxString::FromUTF8("Time Offs. [µs]"));
    ASSERT_TRUE(table->GetColumn(2, head));
    EXPECT_EQ(head.GetText(), "Freq. Offs. [ppm]");
    // 300 values cycling 0..40 µs: mean 20 µs, RMS sqrt(600) µs, deviation
    // sqrt(200) µs, median 20; frequencies mean -12.2 ppm, minimum -12.4.
    EXPECT_EQ(Cell(table, RowOf(table, "Values"), 1), "300");
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Mean"), 1)), 20.0, 1e-5);
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "RMS"), 1)), std::sqrt(600.0), 1e-5);
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Standard deviation"), 1)), std::sqrt(200.0), 1e-5);
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Percentile 50 %"), 1)), 20.0, 1e-5);
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Mean"), 2)), -12.2, 1e-6);
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Minimum"), 2)), -12.4, 1e-6);
    EXPECT_EQ(Cell(table, RowOf(table, "Time span"), 1), "19136 s (5:18:56)");
    // Copy puts the table on the clipboard as text.
    ASSERT_TRUE(window->CopyButton()->IsEnabled());
    guitest::ClickButton(window->CopyButton());
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTextDataObject data;
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        EXPECT_EQ(data.GetText(), window->Text());
        EXPECT_NE(data.GetText().find("Standard deviation"), wxString::npos);
        EXPECT_NE(data.GetText().find(dir_.File("loopstats")), wxString::npos);
    }

    // A zoom: the window follows with the samples now in view.
    ZoomMiddleThird();
    ASSERT_TRUE(WaitForSummary());
    const std::vector<LoopLine> in = LinesInView(lines_, frame_->Panel().UpperGraph());
    ASSERT_GT(in.size(), 10u);
    ASSERT_LT(in.size(), 200u);
    EXPECT_EQ(Cell(table, RowOf(table, "Values"), 1), wxString(std::to_string(in.size())));
    double sum = 0;
    for (const LoopLine& l : in)
        sum += l.frequencyPpm;
    EXPECT_NEAR(Number(Cell(table, RowOf(table, "Mean"), 2)), sum / in.size(), 1e-6);
    EXPECT_EQ(window->Shown().earliest, in.front().time);
    EXPECT_EQ(window->Shown().latest, in.back().time);

    // German, as after a language switch.
    Lang().languageIndex = 1;
    frame_->Control().Relabel();
    EXPECT_EQ(button->GetLabel(), wxString::FromUTF8("Übersicht..."));
    EXPECT_EQ(window->GetTitle(), wxString::FromUTF8("Zusammenfassung des sichtbaren Bereichs"));
    EXPECT_GE(RowOf(table, "Mittelwert"), 0);
    EXPECT_EQ(Bar().ClipBox()->GetLabel(), wxString::FromUTF8("Ausreißer kappen"));
}

TEST_F(StatsAnalysisTest, ClipToggleScalesToTheBulkMarksTheSpikesAndHonoursTheLock) {
    std::vector<LoopLine> lines = statstest::RegularLines(kStart, 400, 0.05);
    lines[100].offsetSeconds = 0.5;  // 500 ms spikes in a +-0.05 ms wave
    lines[250].offsetSeconds = 0.5;
    Open(lines);
    vlksgpTwoGraphs& panel = frame_->Panel();
    const vlksgpGraph& upper = panel.UpperGraph();
    wxCheckBox* clip = Bar().ClipBox();
    EXPECT_FALSE(clip->GetValue());  // off by default
    EXPECT_GE(upper.ValueScale().viewRange->max, 500.0);

    statstest::RealClick(*clip);
    ASSERT_TRUE(clip->GetValue());
    guitest::RunLoopFor(50);
    EXPECT_LT(upper.ValueScale().viewRange->max, 0.1);
    EXPECT_GT(upper.ValueScale().viewRange->min, -0.1);
    // The spikes are marked by a triangle at the top of the frame: a run of
    // curve-coloured pixels across its base.
    const wxImage picture = panel.Picture().ConvertToImage();
    const int row = upper.topMargin + kClipMarkHeight - 1;
    int longest = 0, run = 0;
    for (int x = upper.leftMargin; x < upper.leftMargin + upper.plotWidth; ++x) {
        const bool red = picture.GetRed(x, row) == 255 && picture.GetGreen(x, row) == 40;
        run = red ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, kClipMarkHalfWidth);

    // Off again: the whole range with the spikes.
    statstest::RealClick(*clip);
    guitest::RunLoopFor(50);
    EXPECT_GE(upper.ValueScale().viewRange->max, 500.0);

    // A locked value axis keeps what it shows.
    guitest::ClickButton(frame_->Control().Button(statsids::kLock));
    guitest::RunLoopFor(30);
    const ValueRange locked = *upper.ValueScale().viewRange;
    statstest::RealClick(*clip);
    guitest::RunLoopFor(50);
    EXPECT_EQ(upper.ValueScale().viewRange->max, locked.max);
    // Unlocked and scaled again, the clip applies.
    guitest::ClickButton(frame_->Control().Button(statsids::kLock));
    guitest::ClickButton(frame_->Control().Button(statsids::kUpperAutoScale));
    guitest::RunLoopFor(50);
    EXPECT_LT(upper.ValueScale().viewRange->max, 0.1);
}

TEST_F(StatsAnalysisTest, CsvOfAZoomedViewThroughTheFileSelector) {
    Open(CyclingLines());
    ZoomMiddleThird();
    const std::vector<LoopLine> in = LinesInView(lines_, frame_->Panel().UpperGraph());
    ASSERT_GT(in.size(), 10u);
    ASSERT_LT(in.size(), 200u);

    const std::string target = dir_.File("view");
    modal().AnswerFile(wxString::FromUTF8(target));
    guitest::ClickButton(Bar().ExportButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Export the visible range as CSV");
    EXPECT_TRUE(modal().Records()[0].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(modal().Records()[0].file.defaultExtension, "csv");
    // The typed name got its extension.
    const std::vector<std::string> csv = FileLines(target + ".csv");
    ASSERT_EQ(csv.size(), in.size() + 1);
    EXPECT_EQ(csv[0], "time_utc,offset_s,frequency_s_per_s");
    char first[96];
    const std::time_t t = static_cast<std::time_t>(in.front().time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::strftime(first, sizeof first, "%Y-%m-%dT%H:%M:%SZ", &utc);
    EXPECT_EQ(csv[1].substr(0, 21), std::string(first) + ",");
    EXPECT_EQ(csv[1].substr(0, 20), first);

    // A place that can't be written: a clear error, nothing else.
    modal().ClearRecords();
    modal().AnswerFile("/no/such/directory/view.csv");
    modal().AnswerMessage(wxOK);
    guitest::ClickButton(Bar().ExportButton());
    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[1].caption, "Statistics Error");
    EXPECT_NE(modal().Records()[1].text.find("/no/such/directory/view.csv"), wxString::npos);
    EXPECT_NE(modal().Records()[1].text.find("No such file or directory"), wxString::npos);
}

// In the main window, at the opening and the smallest size and in both
// languages, the new controls are on the page, clear of the graphs and of the
// page's own buttons.
class StatsAnalysisPageTest : public guitest::FrameTest {
  protected:
    void TearDown() override {
        StatsFileHistory::SetConfigDirectory(wxString());
        Lang().languageIndex = 0;
        FrameTest::TearDown();
    }
    statstest::TempDir config_;
};

TEST_F(StatsAnalysisPageTest, ControlsFitBesideThePageButtonsInBothLanguages) {
    StatsFileHistory::SetConfigDirectory(wxString::FromUTF8(config_.Path()));
    vlkmonFrame& f = CreateFrame("de_DE");
    vlksgpTwoGraphsControl& page = *f.LoopstatsPage();
    page.OpenPath(wxString::FromUTF8(VLKMON_TEST_DATA_DIR "/stats/loopstats.example"));
    ASSERT_TRUE(statstest::WaitForData(*page.GraphPanel()));
    vlksgpAnalysisBar& bar = *page.Analysis();
    for (int language : {1, 0}) {
        Lang().languageIndex = static_cast<std::uint8_t>(language);
        page.Relabel();
        for (const wxSize& size : {wxSize(690, 600), f.GetMinSize()}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " window " << size.x);
            f.SetSize(size);
            f.Layout();
            guitest::RunLoopFor(100);
            const wxRect area = page.GetScreenRect();
            const wxRect graphs = page.GraphPanel()->GetScreenRect();
            std::vector<wxWindow*> ours{bar.SummaryButton(), bar.ExportButton(), bar.ClipBox()};
            for (wxWindow* w : ours) {
                const wxRect r = w->GetScreenRect();
                EXPECT_TRUE(w->IsShownOnScreen());
                EXPECT_TRUE(area.Contains(r)) << w->GetLabel();
                EXPECT_FALSE(graphs.Intersects(r)) << w->GetLabel();
                EXPECT_GE(r.GetWidth(), w->GetBestSize().x) << w->GetLabel() << " cut";
                for (int id : {statsids::kSaveImage, statsids::kReload, statsids::kEarlier,
                               statsids::kLater, statsids::kZoomAll, statsids::kLock})
                    EXPECT_FALSE(page.Button(id)->GetScreenRect().Intersects(r)) << id;
            }
        }
    }
    EXPECT_EQ(bar.ClipBox()->GetLabel(), "Clip outliers");
    EXPECT_EQ(bar.ExportButton()->GetLabel(), "Export CSV...");
}
