// What a graph keeps between redraws (stamped grid lines, label sizes, the
// recorded curve walk) must not change its picture: drawing with the cache,
// again from the filled cache, and plainly line by line give the same pixels.
#include <cmath>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "harness/gui_test.h"
#include "stats/graph_draw.h"
#include "stats/graph_model.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;  // 2024-01-01

struct Case {
    const char* name;
    int count;
    int spacing;       // seconds between samples
    double offsetMid;  // centre of the offset wave, ms
};

std::vector<statstest::LoopLine> Lines(const Case& c) {
    std::vector<statstest::LoopLine> lines;
    std::uint32_t seed = 777;
    for (int i = 0; i < c.count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / (1u << 24) - 0.5;
        const double ms = c.offsetMid + 0.05 * std::sin(i * 0.01) + 0.02 * noise;
        lines.push_back({kStart + static_cast<std::int64_t>(i) * c.spacing, ms / 1000.0,
                         -12.3 + 0.5 * std::cos(i * 0.004) + 0.05 * noise, 6});
    }
    return lines;
}

wxImage Render(vlksgpGraph& graph, const wxSize& size, const GraphDrawOptions& options) {
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        EXPECT_TRUE(DrawGraph(
            graph, dc, wxPoint(graph.leftMargin, graph.topMargin + graph.plotHeight), options));
    }
    return bitmap.ConvertToImage();
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize())
        return -1;
    int n = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; i += 3)
        n += a.GetData()[i] != b.GetData()[i] || a.GetData()[i + 1] != b.GetData()[i + 1] ||
             a.GetData()[i + 2] != b.GetData()[i + 2];
    return n;
}

int PixelsOf(const wxImage& image, const wxColour& c) {
    int n = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        n += p[0] == c.Red() && p[1] == c.Green() && p[2] == c.Blue();
    return n;
}

}  // namespace

TEST_F(GuiTest, KeptDrawingStateLeavesTheGraphPictureUnchanged) {
    const Case cases[] = {
        // Years in view: a grid line every few pixels, hundreds of labels.
        {"six years, daily", 2200, 86400, 0.0},
        // Hours in view, values above zero (no zero line).
        {"four hours", 240, 60, 0.3},
        // Values around zero: the solid zero line among the dotted ones.
        {"two days around zero", 2700, 64, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statstest::TempDir dir;
        statstest::WriteLoopstats(dir.File("loopstats"), Lines(c));
        StatsFrame frame;
        frame.Control().OpenPath(wxString::FromUTF8(dir.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(frame.Panel()));
        vlksgpTwoGraphs& panel = frame.Panel();
        panel.Redraw();  // lays both graphs out
        const wxSize size = panel.GetClientSize();

        for (vlksgpGraph* graph : {&panel.UpperGraph(), &panel.LowerGraph()}) {
            ASSERT_FALSE(graph->dirty);
            graph->mouseX = graph->leftMargin + graph->plotWidth / 3;
            graph->mouseY = graph->topMargin + graph->plotHeight / 2;

            GraphDrawOptions plain;
            plain.stampGridLines = false;
            const wxImage expected = Render(*graph, size, plain);

            GraphDrawCache cache;
            GraphDrawOptions kept;
            kept.cache = &cache;
            const wxImage first = Render(*graph, size, kept);
            EXPECT_FALSE(cache.stamps.empty());
            const wxImage again = Render(*graph, size, kept);

            // The pictures hold what is compared: grid dots, data pixels.
            EXPECT_GT(PixelsOf(expected, graph->gridPen.colour), 100);
            EXPECT_GT(PixelsOf(expected, graph->dataPen.colour), 100);
            EXPECT_EQ(DifferingPixels(expected, first), 0);
            EXPECT_EQ(DifferingPixels(expected, again), 0);
            if (const char* keep = std::getenv("VLKMON_KEEP_STATS_PICTURE"))
                first.SaveFile(wxString::FromUTF8(keep), wxBITMAP_TYPE_PNG);
            graph->mouseX = graph->mouseY = -1;
        }
    }
}
