// The stability window of a statistics page: opened with a real click for the
// samples in view of a zoomed page, showing what the computation gives for
// exactly those samples, and exporting it as CSV and PNG.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "harness/gui_test.h"
#include "lang/language.h"
#include "stats/stability.h"
#include "stats/stability_window.h"
#include "stats/view_samples.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

// Each generated record comes 64 s after the previous one, counted from this time in seconds.
constexpr std::int64_t kStart = 1704067200;  // 2024-01-01 00:00:00 UTC

// 64 s polling for about 10 h, with a clock wandering by tens of microseconds
// and one record missing (the time service skipped an update).
std::vector<statstest::LoopLine> WanderingLines() {
    // Builds 600 records for i from 0 to 599 and skips i == 250, so the file holds 599 lines
    // spanning 599 × 64 = 38336 s; with no zoom, the last test expects exactly these 599 samples.
    std::vector<statstest::LoopLine> lines;
    std::uint32_t seed = 12345;
    double phase = 0;
    for (int i = 0; i < 600; ++i) {
        // A linear congruential step from a fixed seed, so every run writes the same data.
        seed = seed * 1664525u + 1013904223u;
        // seed >> 8 keeps the top 24 bits, and dividing by 2^24 gives a value in [0, 1), so the
        // noise lies in [-2e-6, 2e-6); when seed >> 8 equals 2^23 it is exactly 0.
        const double noise = (static_cast<double>(seed >> 8) / (1 << 24) - 0.5) * 4e-6;
        // The phase is a random walk of these steps, and each written value adds half of the
        // current step on top, so neighbouring values stay correlated.
        phase += noise;
        if (i == 250)
            continue;
        // Only the time and the second field vary; the last two fields are the same for every
        // record.
        lines.push_back({kStart + 64 * i, phase + 0.5 * noise, -12.0, 6});
    }
    return lines;
}

vlksgpStabilityWindow* OpenWindow() {
    // A destroyed window can stay listed until its deferred deletion runs, so IsBeingDeleted is
    // checked; once every stability window is gone the result is nullptr.
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* s = dynamic_cast<vlksgpStabilityWindow*>(w); s && !s->IsBeingDeleted())
            return s;
    }
    return nullptr;
}

bool WaitForResult(vlksgpStabilityWindow& window) {
    // Polls at most 250 × 20 ms, about 5 s, while the computation runs, then waits 30 ms more for
    // events queued when it ends; the result tells whether it finished in time.
    for (int i = 0; i < 250 && window.IsComputing(); ++i)
        guitest::RunLoopFor(20);
    guitest::RunLoopFor(30);
    return !window.IsComputing();
}

std::string ReadAll(const std::string& path) {
    // A file that cannot be opened gives an empty string, which the callers' size assertions then
    // report.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    // Empty fields in the middle are kept, so "a,,b" gives three parts; a trailing separator adds
    // no empty last part, so a CSV that ends in a newline yields exactly the header plus the rows.
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

class StatsStabilityTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The file name reappears in the window title and in the default export name that the
        // first test checks.
        statstest::WriteLoopstats(dir_.File("loopstats.20240101"), WanderingLines());
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats.20240101")));
        // The stability button and SamplesInView need loaded data, so the fixture stops here if
        // loading does not finish.
        ASSERT_TRUE(statstest::WaitForData(frame_->Panel()));
        frame_->Panel().Redraw();
        // Redraw and a short loop let the graph lay out its margins and plot size, which ZoomIn
        // reads.
        guitest::RunLoopFor(30);
    }
    void TearDown() override {
        // A stability window still open is destroyed first, and the loop runs so its deferred
        // deletion completes before the frame goes.
        if (vlksgpStabilityWindow* w = OpenWindow())
            w->Destroy();
        guitest::RunLoopFor(10);
        frame_.reset();
        GuiTest::TearDown();
    }
    wxButton* StabilityButton() {
        return dynamic_cast<wxButton*>(frame_->Control().FindWindow(statsids::kStabilityButton));
    }
    // Zooms both graphs into the middle third of the time axis with the mouse.
    void ZoomIn() {
        vlksgpTwoGraphs& panel = frame_->Panel();
        const vlksgpGraph& g = panel.UpperGraph();
        // The drag runs from 5 px below the plot's top to 5 px above its bottom, across the middle
        // third of the plot width, so both ends stay inside the plot.
        const int y1 = g.topMargin + 5, y2 = g.topMargin + g.plotHeight - 5;
        statstest::Drag(panel, g.leftMargin + g.plotWidth / 3, y1,
                        g.leftMargin + 2 * g.plotWidth / 3, y2);
        guitest::RunLoopFor(30);
        panel.Redraw();
        guitest::RunLoopFor(30);
    }

    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsStabilityTest,
       ARealClickOpensTheWindowForTheSamplesInViewAndItsNumbersAreThoseOfTheComputation) {
    ZoomIn();
    const ViewSamples view = SamplesInView(frame_->Panel().UpperGraph());
    const std::size_t inView = view.CountInView();
    // About a third of the 599 samples should be in view, hence the bounds 150 and 300.
    ASSERT_GT(inView, 150u);
    ASSERT_LT(inView, 300u);  // the zoom took effect

    // The same samples through the computation, offsets from ms to seconds.
    std::vector<double> times, offsets;
    // The same samples go straight through the stability computation here, so the window's numbers
    // can be compared exactly with its result.
    view.ForEach([&](std::size_t i) {
        times.push_back(view.store->Time(i));
        offsets.push_back(view.store->Value(0, i) * 1e-3);
    });
    stability::PhaseGrid grid;
    // 64 s is the record spacing; the missing record must not change the grid step.
    ASSERT_EQ(stability::PlaceOnGrid(times, offsets, grid), stability::GridStatus::kOk);
    ASSERT_EQ(grid.tau0, 64.0);
    const stability::Analysis analysis(grid);
    const std::vector<stability::Point> expected = analysis.Octaves();
    const stability::Point first = expected.front();

    wxButton* button = StabilityButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->GetLabel(), "Stability...");
    statstest::RealClick(*button);
    // The click must leave a stability window among the top-level windows; WaitForResult then
    // gives its computation up to about 5 s.
    vlksgpStabilityWindow* window = OpenWindow();
    ASSERT_TRUE(window) << "no window after the click";
    ASSERT_TRUE(WaitForResult(*window));
    // Update paints pending regions now, so the plot layout read below reflects the finished
    // result.
    window->Update();
    guitest::RunLoopFor(50);

    EXPECT_EQ(window->SamplesInView(), inView);
    EXPECT_EQ(window->Tau0(), 64.0);
    EXPECT_EQ(window->GridPoints(), grid.x.size());
    wxString info = window->Info()->GetLabel();
    info.Replace("\n", " ");  // wrapped to the window's width
    EXPECT_TRUE(info.StartsWith(wxString::Format("%zu samples in view, ", inView))) << info;
    EXPECT_NE(info.Find("τ0 = 64 s"), wxNOT_FOUND) << info;
    EXPECT_EQ(window->GetTitle(),
              wxString::FromUTF8("Stability of the time offsets – loopstats.20240101"));

    // The first row of the table: tau0, the deviations and the term counts.
    wxListCtrl* table = window->Table();
    ASSERT_EQ(static_cast<std::size_t>(table->GetItemCount()), expected.size());
    EXPECT_EQ(table->GetItemText(0, kColTau), "64");
    // The table writes deviations as %.4e, an exponent form with four decimals, so the text is
    // compared with the expected value formatted the same way.
    EXPECT_EQ(table->GetItemText(0, kColAdev), wxString::Format("%.4e", first.adev));
    EXPECT_EQ(table->GetItemText(0, kColMdev), wxString::Format("%.4e", first.mdev));
    EXPECT_EQ(table->GetItemText(0, kColTdev), wxString::Format("%.4e", first.tdev));
    EXPECT_EQ(table->GetItemText(0, kColAdevTerms), wxString::Format("%zu", first.adevTerms));
    EXPECT_EQ(table->GetItemText(0, kColMdevTerms), wxString::Format("%zu", first.mdevTerms));
    // The missing record lies in view: the terms are fewer than without it.
    const std::size_t n = grid.x.size();
    // A full grid of n points gives n - 2 second differences for adev at tau0; a gap removes the
    // terms that touch it, so fewer terms show that the gap lies in view.
    EXPECT_LT(first.adevTerms, n - 2);
    // The plot drew one marker per point of each curve.
    EXPECT_EQ(window->PlotLayout().adevPoints.size(), expected.size());
    EXPECT_TRUE(window->ExportCsvButton()->IsEnabled());
    EXPECT_TRUE(window->ExportPngButton()->IsEnabled());

    // CSV through the file selector.
    const std::string csvPath = dir_.File("stability");
    // The answered path has no extension, yet the file is read back at csvPath + ".csv", so the
    // export adds the extension itself.
    modal().AnswerFile(wxString::FromUTF8(csvPath));
    guitest::ClickButton(window->ExportCsvButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    const guitest::ModalRecord& selector = modal().Records()[0];
    EXPECT_EQ(selector.caption, "Choose a file name");
    EXPECT_EQ(selector.file.defaultFile, "loopstats.20240101-stability.csv");
    EXPECT_TRUE(selector.style & wxFD_OVERWRITE_PROMPT);
    const std::vector<std::string> lines = Split(ReadAll(csvPath + ".csv"), '\n');
    // One header line plus one line per octave point.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(lines[0], "tau_s,adev,mdev,tdev,adev_terms,mdev_terms");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string> f = Split(lines[i + 1], ',');
        ASSERT_EQ(f.size(), 6u) << lines[i + 1];
        const stability::Point& p = expected[i];
        EXPECT_DOUBLE_EQ(std::stod(f[0]), p.tau);
        // Compared as ratios within 1e-9, because the text form need not keep every bit of the
        // double.
        EXPECT_NEAR(std::stod(f[1]) / p.adev, 1.0, 1e-9) << i;
        // When there are no mdev terms, mdev and tdev are written as empty fields; Split keeps
        // those empty middle parts.
        if (p.mdevTerms > 0) {
            EXPECT_NEAR(std::stod(f[2]) / p.mdev, 1.0, 1e-9) << i;
            EXPECT_NEAR(std::stod(f[3]) / p.tdev, 1.0, 1e-9) << i;
        } else {
            EXPECT_TRUE(f[2].empty() && f[3].empty()) << lines[i + 1];
        }
        EXPECT_EQ(f[4], std::to_string(p.adevTerms));
        EXPECT_EQ(f[5], std::to_string(p.mdevTerms));
    }

    // PNG: the plot as shown, with the curves in it.
    const std::string pngPath = dir_.File("plot.png");
    modal().AnswerFile(wxString::FromUTF8(pngPath));
    guitest::ClickButton(window->ExportPngButton());
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG));
    // The PNG has the plot's client size, so it holds the plot as shown, not a rescaled copy.
    EXPECT_EQ(picture.GetSize(), window->Plot()->GetClientSize());
    // Both curves are in it, in their colours.
    int adevPixels = 0, mdevPixels = 0;
    const unsigned char* rgb = picture.GetData();
    // GetData gives RGB bytes, three per pixel with no alpha, hence the step of 3; only pixels
    // that match a curve's colour exactly are counted.
    for (int i = 0, n = picture.GetWidth() * picture.GetHeight(); i < n; ++i, rgb += 3) {
        adevPixels += rgb[0] == 200 && rgb[1] == 30 && rgb[2] == 30;
        mdevPixels += rgb[0] == 30 && rgb[1] == 60 && rgb[2] == 200;
    }
    EXPECT_GT(adevPixels, 200);
    EXPECT_GT(mdevPixels, 200);
    // Both queued file answers must have been used, one for each export.
    EXPECT_TRUE(modal().AllAnswersUsed());
}

TEST_F(StatsStabilityTest, TooFewSamplesInViewSayWhyAndOfferNoExport) {
    // Zoomed into a few minutes: two samples.
    vlksgpTwoGraphs& panel = frame_->Panel();
    // Each ZoomIn keeps the middle third of the current view, so six calls narrow the axis to
    // 1/729 of its width.
    for (int i = 0; i < 6; ++i)
        ZoomIn();
    const std::size_t inView = SamplesInView(panel.UpperGraph()).CountInView();
    ASSERT_LT(inView, 3u);
    // ClickButton is enough here, because the checks concern the window's state when fewer than
    // three samples are in view.
    guitest::ClickButton(StabilityButton());
    vlksgpStabilityWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForResult(*window));
    EXPECT_EQ(window->Status(), stability::GridStatus::kTooFewSamples);
    EXPECT_EQ(window->Info()->GetLabel(), "Too few samples in view: at least three are needed.");
    // With no result, the table stays empty and both exports are disabled.
    EXPECT_EQ(window->Table()->GetItemCount(), 0);
    EXPECT_FALSE(window->ExportCsvButton()->IsEnabled());
    EXPECT_FALSE(window->ExportPngButton()->IsEnabled());
}

TEST_F(StatsStabilityTest, TheButtonFollowsTheLanguageAndTheWindowClosesWithItsPage) {
    const int english = Lang().languageCode;
    // Switches the language and relabels the page, so the button, the window's buttons and the
    // info line are checked in that language.
    SetLanguageState(49);
    frame_->Control().Relabel();
    EXPECT_EQ(StabilityButton()->GetLabel(), wxString::FromUTF8("Stabilität..."));
    guitest::ClickButton(StabilityButton());
    vlksgpStabilityWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ExportCsvButton()->GetLabel(), "CSV exportieren...");
    ASSERT_TRUE(WaitForResult(*window));
    // 599 is every record in the file: nothing was zoomed, and one of the 600 generated records is
    // missing.
    EXPECT_TRUE(
        window->Info()->GetLabel().StartsWith("599 Werte in der Ansicht, 01.01.2024 00:00:00"))
        << window->Info()->GetLabel();
    SetLanguageState(english);
    frame_->Control().Relabel();
    EXPECT_EQ(StabilityButton()->GetLabel(), "Stability...");

    // A second window while the first is computing, then the page goes away
    // with both: nothing may be left running or delivered afterwards.
    guitest::ClickButton(StabilityButton());
    // The click starts a second window's computation; destroying the frame must then close every
    // stability window, so none is found after the loop runs.
    frame_.reset();
    guitest::RunLoopFor(50);
    EXPECT_EQ(OpenWindow(), nullptr);
}
