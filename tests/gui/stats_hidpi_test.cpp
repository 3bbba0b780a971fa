// The statistics graphs on a screen with a scale factor above 1 (GDK_SCALE=2):
// the window's picture has the screen's physical resolution, the curve is one
// physical pixel wide and the labels are set for the physical pixels instead
// of being doubled. The same checks hold at a scale of 1, so they run in both
// configurations (see tests/CMakeLists.txt for the run at 2).
#include <cstdlib>
#include <set>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "harness/gui_test.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;

// Flat curves: both graphs are one horizontal line across the plot.
std::vector<statstest::LoopLine> FlatLines() {
    std::vector<statstest::LoopLine> lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back({kStart + 64 * i, 20e-6, -12.3, 6});
    return lines;
}

bool Is(const wxImage& image, int x, int y, const wxColour& c) {
    return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() &&
           image.GetBlue(x, y) == c.Blue();
}

class StatsHiDpiTest : public GuiTest {
  protected:
    void Open(const std::vector<statstest::LoopLine>& lines) {
        statstest::WriteLoopstats(dir_.File("loopstats"), lines);
        frame_ = std::make_unique<StatsFrame>();
        frame_->Frame().Show();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(Panel()));
        Panel().Redraw();
        guitest::RunLoopFor(50);
    }
    void TearDown() override {
        frame_.reset();
        GuiTest::TearDown();
    }
    vlksgpTwoGraphs& Panel() { return frame_->Panel(); }

    // The factor the run is meant for (the environment the toolkit reads),
    // and that the panel really works with it: a run at 2 that the toolkit
    // took for 1 would test nothing.
    double Scale() {
        const char* env = std::getenv("GDK_SCALE");
        const double expected = env ? std::atof(env) : 1.0;
        EXPECT_EQ(Panel().GetContentScaleFactor(), expected);
        return Panel().GetContentScaleFactor();
    }

    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsHiDpiTest, PictureHasTheScreensPhysicalSizeAlsoAfterAResize) {
    ASSERT_NO_FATAL_FAILURE(Open(statstest::RegularLines(kStart, 300)));
    const double scale = Scale();
    for (const wxSize frameSize : {wxSize(900, 640), wxSize(700, 500)}) {
        frame_->Frame().SetSize(frameSize);
        guitest::RunLoopFor(100);
        const wxSize client = Panel().GetClientSize();
        const wxBitmap& picture = Panel().Picture();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetScaleFactor(), scale);
        EXPECT_EQ(picture.GetSize(), client * scale) << frameSize.x;
        EXPECT_EQ(picture.GetLogicalSize(), client);
    }
}

// Each graph's curve is a horizontal line: in the picture it covers one row
// of physical pixels over the whole plot width (at scale 2, twice the plot's
// logical width) and no other pixel of its colour.
TEST_F(StatsHiDpiTest, CurveIsOnePhysicalPixelWide) {
    ASSERT_NO_FATAL_FAILURE(Open(FlatLines()));
    const double scale = Scale();
    const wxImage picture = Panel().Picture().ConvertToImage();
    for (const vlksgpGraph* graph : {&Panel().UpperGraph(), &Panel().LowerGraph()}) {
        SCOPED_TRACE(graph == &Panel().UpperGraph() ? "upper" : "lower");
        const wxColour pen = graph->dataPen.colour;
        std::set<int> rows, columns;
        int pixels = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                if (Is(picture, x, y, pen)) {
                    rows.insert(y);
                    columns.insert(x);
                    ++pixels;
                }
            }
        }
        ASSERT_EQ(rows.size(), 1u);
        const int row = *rows.begin();
        EXPECT_GT(row, graph->topMargin * scale);
        EXPECT_LT(row, (graph->topMargin + graph->plotHeight) * scale);
        // The line runs over the plot (the last sample may end a pixel short)
        // and stays in it.
        const int plotWidth = static_cast<int>(graph->plotWidth * scale);
        EXPECT_GE(pixels, plotWidth - static_cast<int>(scale));
        EXPECT_LE(pixels, plotWidth);
        EXPECT_GE(*columns.begin(), graph->leftMargin * scale);
        EXPECT_LT(*columns.rbegin(), (graph->leftMargin + graph->plotWidth) * scale);
        EXPECT_EQ(static_cast<int>(columns.size()), pixels);  // one pixel per column
    }
}

// A picture drawn at the logical size and doubled is made of uniform 2 x 2
// blocks. The value labels left of the upper plot hold only text; set for the
// physical pixels, most blocks their glyphs touch have pixels of different
// shades.
TEST_F(StatsHiDpiTest, LabelsAreSetForThePhysicalPixels) {
    ASSERT_NO_FATAL_FAILURE(Open(statstest::RegularLines(kStart, 300)));
    const int scale = static_cast<int>(Scale());
    if (scale < 2)
        GTEST_SKIP() << "needs a scale factor of 2 (GDK_SCALE=2)";
    const wxImage picture = Panel().Picture().ConvertToImage();
    const vlksgpGraph& upper = Panel().UpperGraph();
    const int right = (upper.leftMargin - 3) * scale;
    const int top = upper.topMargin * scale, bottom = (upper.topMargin + upper.plotHeight) * scale;
    int inked = 0, mixed = 0;
    for (int by = top - top % scale; by + scale <= bottom; by += scale) {
        for (int bx = 0; bx + scale <= right; bx += scale) {
            bool ink = false, uniform = true;
            for (int y = by; y < by + scale; ++y) {
                for (int x = bx; x < bx + scale; ++x) {
                    ink = ink || picture.GetRed(x, y) < 200;
                    uniform = uniform && picture.GetRed(x, y) == picture.GetRed(bx, by) &&
                              picture.GetGreen(x, y) == picture.GetGreen(bx, by) &&
                              picture.GetBlue(x, y) == picture.GetBlue(bx, by);
                }
            }
            inked += ink;
            mixed += ink && !uniform;
        }
    }
    ASSERT_GT(inked, 50) << "no labels found";
    EXPECT_GT(mixed * 2, inked) << mixed << " of " << inked << " blocks";
}
