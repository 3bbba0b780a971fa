// A picture of both graphs rendered at a known size: margins, plot sizes, grid
// line positions and labels are where the layout rules put them.
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "harness/gui_test.h"
#include "stats/graph_layout.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;
const wxColour kFrame(164, 194, 222);

bool Is(const wxImage& image, int x, int y, const wxColour& c) {
    return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() &&
           image.GetBlue(x, y) == c.Blue();
}

// Text is drawn in black: any clearly dark pixel in the rectangle counts.
bool HasInk(const wxImage& image, int x1, int y1, int x2, int y2) {
    for (int y = std::max(0, y1); y <= std::min(y2, image.GetHeight() - 1); ++y)
        for (int x = std::max(0, x1); x <= std::min(x2, image.GetWidth() - 1); ++x)
            if (image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110 && image.GetBlue(x, y) < 110)
                return true;
    return false;
}

int CountColour(const wxImage& image, int x1, int y1, int x2, int y2, const wxColour& c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += Is(image, x, y, c);
    return n;
}

// Grid pixels: the grid colour, or a lighter shade of it where the dots are
// smoothed.
int CountGrid(const wxImage& image, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            n += r >= 160 && r < 250 && b - r >= 20 && g > r && b > g;
        }
    }
    return n;
}

class StatsDrawLayoutTest : public GuiTest {
  protected:
    // Renders the panel at width x height as the export does and reads the PNG back.
    wxImage Render(vlksgpTwoGraphs& panel, int width, int height) {
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            panel.InvalidateGraphs();
            panel.Draw(dc);
        }
        const wxString file = wxString::FromUTF8(dir_.File("picture.png"));
        EXPECT_TRUE(bitmap.SaveFile(file, wxBITMAP_TYPE_PNG));
        if (const char* keep = std::getenv("VLKMON_KEEP_STATS_PICTURE"))
            bitmap.SaveFile(wxString::FromUTF8(keep), wxBITMAP_TYPE_PNG);
        wxImage image;
        EXPECT_TRUE(image.LoadFile(file, wxBITMAP_TYPE_PNG));
        return image;
    }
    statstest::TempDir dir_;
};

}  // namespace

TEST_F(StatsDrawLayoutTest, PictureHasTheMarginsGridAndLabelsOfItsSize) {
    statstest::WriteLoopstats(dir_.File("loopstats"), statstest::RegularLines(kStart, 300));
    StatsFrame frame;
    frame.Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
    ASSERT_TRUE(statstest::WaitForData(frame.Panel()));
    vlksgpTwoGraphs& panel = frame.Panel();
    const int W = 1200, H = 600;
    Render(panel, W, H);  // the first layout picks the display units
    const wxImage image = Render(panel, W, H);
    ASSERT_EQ(image.GetWidth(), W);
    ASSERT_EQ(image.GetHeight(), H);

    const vlksgpGraph& upper = panel.UpperGraph();
    const vlksgpGraph& lower = panel.LowerGraph();
    wxBitmap scratch(10, 10);
    wxMemoryDC measure(scratch);
    measure.SetFont(*wxNORMAL_FONT);
    const int c = measure.GetCharHeight();
    auto labelWidth = [&measure](const vlksgpGraph& g) {
        const auto& vs = g.ValueScale();
        int w = 0;
        for (double v : {vs.viewRange->min, vs.viewRange->max}) {
            wxCoord tw = 0, th = 0;
            measure.GetTextExtent(wxString::FromUTF8(vs.unitSet.FormatValue(v, false)), &tw, &th);
            w = std::max(w, static_cast<int>(tw));
        }
        return w;
    };

    // Margins: the wider label column decides for both graphs; the right margin
    // is as wide as the left one.
    const int left = std::max(labelWidth(upper), labelWidth(lower)) + 10;
    EXPECT_EQ(upper.leftMargin, left);
    EXPECT_EQ(lower.leftMargin, left);
    EXPECT_EQ(upper.plotWidth, W - 2 * left);
    EXPECT_EQ(lower.plotWidth, W - 2 * left);
    // Heights: the upper half without a date line, the lower one with it; both
    // take the smaller plot height.
    const int b = H / 2 - (c + 3) / 2;
    const int expectedHeight = std::min(b - 10 - c - 3, b + c + 3 - 10 - c - 6 - c);
    EXPECT_EQ(upper.topMargin, 10);
    EXPECT_EQ(upper.plotHeight, expectedHeight);
    EXPECT_EQ(lower.plotHeight, expectedHeight);
    EXPECT_EQ(lower.topMargin, upper.plotHeight + 2 * 10 + c + 3);

    for (const vlksgpGraph* g : {&upper, &lower}) {
        const int axisY = g->topMargin + g->plotHeight;  // device row of the time axis
        // Axes in the frame colour.
        EXPECT_GE(CountColour(image, left, axisY, left + g->plotWidth, axisY, kFrame),
                  g->plotWidth);
        EXPECT_GT(CountColour(image, left, g->topMargin, left, axisY, kFrame), g->plotHeight / 2);

        // Time grid: lines where the rules put them, labels under every second one.
        const auto& ts = g->TimeScale();
        const auto timeLines = graphlayout::TimeGridLines(ts.viewRange->min, ts.viewRange->span,
                                                          ts.tickStep, ts.pixelsPerUnit, 2);
        ASSERT_GE(timeLines.size(), 4u);
        for (const auto& line : timeLines) {
            const int x = left + line.x;
            if (line.x >= g->plotWidth)
                continue;
            EXPECT_GT(CountGrid(image, x, g->topMargin, x, axisY - 1), g->plotHeight / 4) << x;
            EXPECT_EQ(HasInk(image, x - 2, axisY + 2, x + 2, axisY + c - 2), line.labelled)
                << "time label at " << x;
        }
        // Value grid.
        const auto& vs = g->ValueScale();
        graphlayout::ValueGridSpec grid{vs.viewRange->min,
                                        vs.viewRange->max,
                                        vs.tickStep,
                                        vs.pixelsPerUnit,
                                        !(g->zoomedAxes & kValueAxis),
                                        2};
        const auto valueLines = graphlayout::ValueGridLines(grid);
        ASSERT_GE(valueLines.size(), 4u);
        for (const auto& line : valueLines) {
            const int y = axisY - line.y;
            if (line.y == 0)
                continue;  // the time axis itself
            const int onLine = line.zero
                                   ? CountColour(image, left + 1, y, left + g->plotWidth, y, kFrame)
                                   : CountGrid(image, left + 1, y, left + g->plotWidth, y);
            // Dotted grid lines show about every other pixel; the zero line is solid.
            EXPECT_GT(onLine, line.zero ? g->plotWidth * 3 / 4 : g->plotWidth / 4) << y;
            if (line.labelled) {
                EXPECT_TRUE(HasInk(image, 0, y - 2, left - 3, y + 2)) << "value label at " << y;
            }
        }
        // Rotated axis title to the right of the plot, around its middle.
        EXPECT_TRUE(HasInk(image, left + g->plotWidth + 2, g->topMargin + g->plotHeight / 2 - 20,
                           left + g->plotWidth + 2 + c, g->topMargin + g->plotHeight / 2 + 20));
        EXPECT_FALSE(HasInk(image, left + g->plotWidth + c + 6, g->topMargin, W - 1, axisY - 1));
    }
    // Only the lower graph prints dates, one line below its time labels.
    const int upperAxis = upper.topMargin + upper.plotHeight;
    const int lowerAxis = lower.topMargin + lower.plotHeight;
    EXPECT_TRUE(HasInk(image, left, lowerAxis + c + 2, left + 200, lowerAxis + 2 * c + 2));
    EXPECT_FALSE(HasInk(image, left, upperAxis + c + 3, W - left, lower.topMargin - 3));
    // The curves, red above and green below, cross every column of their plots.
    auto columnsWith = [&image](const vlksgpGraph& g, int channel) {
        int columns = 0;
        for (int x = g.leftMargin + 1; x < g.leftMargin + g.plotWidth; ++x) {
            for (int y = g.topMargin; y < g.topMargin + g.plotHeight; ++y) {
                const int rgb[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
                if (rgb[channel] > 200 && rgb[channel] - rgb[(channel + 1) % 3] > 100 &&
                    rgb[channel] - rgb[(channel + 2) % 3] > 100) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    };
    EXPECT_GE(columnsWith(upper, 0), upper.plotWidth - 2);
    EXPECT_GE(columnsWith(lower, 1), lower.plotWidth - 2);
}
