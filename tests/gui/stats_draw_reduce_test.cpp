// Drawing each pixel column from its deciding points gives the same picture as
// drawing every sample, also with breaks, a time reversal and markers in view,
// pixel for pixel on the toolkit's own renderer (lines not smoothed).
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <random>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <wx/graphics.h>

#include "harness/gui_test.h"
#include "stats/graph_draw.h"
#include "stats/graph_layout.h"
#include "stats/graph_model.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;

// 20000 noisy lines (about 30 per pixel column), a three-day hole (a break with
// markers at its ends), an isolated sample inside it, and one jump back in time.
std::vector<statstest::LoopLine> Fixture() {
    std::vector<statstest::LoopLine> lines;
    std::uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1u << 24) - 0.5;
    };
    std::int64_t t = kStart;
    for (int i = 0; i < 20000; ++i) {
        if (i == 7000)
            t += 3 * 86400;
        if (i == 14000)
            t -= 86400;  // the clock was set back by a day
        const double offset = 40e-6 * std::sin(i * 0.002) + 15e-6 * noise();
        lines.push_back({t, offset, -12.3 + 0.05 * std::cos(i * 0.003) + 0.02 * noise(), 6});
        t += 64;
    }
    lines.insert(lines.begin() + 7000, {kStart + 7000 * 64 + 86400, 0.0, -12.3, 6});
    return lines;
}

// Pixels of a pen colour, smoothed lines included (within a small distance).
int Near(const wxImage& image, int r0, int g0, int b0) {
    int n = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
        const int dr = p[0] - r0, dg = p[1] - g0, db = p[2] - b0;
        n += dr * dr + dg * dg + db * db <= 30 * 30;
    }
    return n;
}

int Count(const wxImage& image, bool (*match)(int r, int g, int b)) {
    int n = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        n += match(p[0], p[1], p[2]);
    return n;
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize())
        return -1;
    int n = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; i += 3)
        n += p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2];
    return n;
}

// A picture of `size` logical pixels at the screen's physical resolution, as
// the panel keeps its own (run at GDK_SCALE=2, the curve is then walked and
// compared on physical pixel columns).
wxBitmap ScreenBitmap(const wxSize& size, double scale) {
    if (scale == 1.0)
        return wxBitmap(size.x, size.y, 24);
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(size, scale, 24);
    return bitmap;
}

double ScreenScale() {
    wxFrame probe(nullptr, wxID_ANY, "scale");
    return probe.GetContentScaleFactor();
}

wxImage Render(vlksgpTwoGraphs& panel, bool reduce) {
    const wxSize size = panel.GetClientSize();
    wxBitmap bitmap = ScreenBitmap(size, panel.GetContentScaleFactor());
    {
        wxMemoryDC dc(bitmap);
        panel.SetCurveReduction(reduce);
        panel.Draw(dc);
    }
    return bitmap.ConvertToImage();
}

}  // namespace

TEST_F(GuiTest, ReducedCurveDrawingMatchesDrawingEverySample) {
    statstest::TempDir dir;
    statstest::WriteLoopstats(dir.File("loopstats"), Fixture());
    StatsFrame frame;
    frame.Control().OpenPath(wxString::FromUTF8(dir.File("loopstats")));
    ASSERT_TRUE(statstest::WaitForData(frame.Panel()));
    vlksgpTwoGraphs& panel = frame.Panel();
    panel.Redraw();  // lays out once; both renders below reuse that layout
    ASSERT_EQ(panel.UpperGraph().reversals.size(), 1u);

    const wxImage full = Render(panel, false);
    const wxImage reduced = Render(panel, true);
    if (const char* keep = std::getenv("VLKMON_KEEP_STATS_PICTURE"))
        reduced.SaveFile(wxString::FromUTF8(keep), wxBITMAP_TYPE_PNG);
    ASSERT_EQ(full.GetSize(), reduced.GetSize());

    // The fixture shows what it is meant to: the reversal segment, the light
    // segments across the hole, the grey markers at its ends.
    EXPECT_GT(Near(full, 89, 149, 223), 10);
    EXPECT_GT(Near(full, 255, 180, 180), 20);
    EXPECT_GT(Near(full, 180, 255, 180), 20);
    EXPECT_GT(
        Count(full, [](int r, int g, int b) { return std::abs(r - 100) < 30 && r == g && g == b; }),
        2);

    // Same picture, pixel for pixel.
    EXPECT_EQ(DifferingPixels(full, reduced), 0);
}

namespace {

// A dense random curve for one seed: thousands of samples over a few hundred
// pixel columns, values jumping up and down within and across columns (the
// shapes whose one-pixel pockets a connected stroke would fill), and at random
// holes (breaks with markers), gap flags, jumps back in time and a time zoom
// that puts samples far beyond both sides of the plot.
struct RandomCurve {
    SampleStore store{1};
    wxSize size;
    int breakMode = 2;
    std::optional<TimeRange> zoom;
};

void MakeRandomCurve(unsigned seed, RandomCurve& c) {
    std::mt19937 rng(seed);
    auto uniform = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    c.size = wxSize(uniform(140, 420), uniform(90, 260));
    c.breakMode = chance(0.2) ? 1 : 2;
    const int n = uniform(300, 6000);
    const int reversals = chance(0.7) ? 0 : uniform(1, 3);
    const double jitter = std::pow(10.0, uniform(-2, 1));
    std::int64_t t = kStart;
    double value = 0.0;
    c.store.Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (chance(0.002))
            t += uniform(2000, 40000);  // a hole
        if (reversals > 0 && chance(reversals / static_cast<double>(n)))
            t -= uniform(100, 20000);  // the clock went back
        value += std::normal_distribution<double>(0.0, jitter)(rng);
        const double shown = chance(0.01) ? value + uniform(-50, 50) * jitter : value;
        c.store.Append(static_cast<std::int32_t>(t), chance(0.01), shown);
        t += uniform(0, 40);
    }
    if (chance(0.35)) {
        const std::int32_t first = c.store.Time(0), last = c.store.Time(c.store.Size() - 1);
        const std::int32_t span = std::max(last - first, 100);
        const std::int32_t lo = first + uniform(0, span / 2);
        c.zoom = TimeRange::Of(lo, lo + std::max(span / uniform(3, 40), 60));
    }
}

enum class Way { ReducedWithBlocks, Reduced, EverySample };

wxImage RenderCurve(vlksgpGraph& graph, const wxSize& size, Way way) {
    static const double scale = ScreenScale();
    wxBitmap bitmap = ScreenBitmap(size, scale);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        EXPECT_NE(gc, nullptr);  // the renderer under test
        if (gc)
            gc->SetAntialiasMode(wxANTIALIAS_NONE);  // as DrawGraph draws
        const wxPoint origin(graph.leftMargin, graph.topMargin + graph.plotHeight);
        GraphDrawCache cache;
        GraphDrawOptions options;
        options.reduceCurve = way != Way::EverySample;
        options.cache = way == Way::ReducedWithBlocks ? &cache : nullptr;
        DrawCurve(graph, dc, origin, options);
    }
    return bitmap.ConvertToImage();
}

}  // namespace

TEST_F(GuiTest, ReducedCurveIsPixelExactOnRandomDenseCurves) {
    constexpr unsigned kCurves = 400;
    unsigned failing = 0, withReversals = 0, zoomed = 0, pixelsDrawn = 0, notDrawn = 0;
    for (unsigned seed = 1; seed <= kCurves; ++seed) {
        RandomCurve c;
        MakeRandomCurve(seed, c);
        vlksgpGraph graph;
        graph.breakMode = c.breakMode;
        graph.SetSamples(SampleSeries(&c.store, 0));
        if (c.zoom) {
            graph.TimeScale().requestedRange = c.zoom;
            graph.zoomedAxes |= kTimeAxis;
            graph.UpdateVisibleRange();
            ++zoomed;
        }
        withReversals += graph.reversals.size() >= 2;
        {
            wxBitmap probe(c.size.x, c.size.y, 24);
            wxMemoryDC dc(probe);
            // A zoom into a hole leaves too little to lay out; such sets are
            // not drawn at all.
            if (LayoutGraph(graph, dc, c.size.x, c.size.y) != kLayoutOk) {
                ++notDrawn;
                continue;
            }
        }
        const wxImage every = RenderCurve(graph, c.size, Way::EverySample);
        const wxImage reduced = RenderCurve(graph, c.size, Way::Reduced);
        const wxImage blocks = RenderCurve(graph, c.size, Way::ReducedWithBlocks);
        pixelsDrawn += Count(every, [](int r, int g, int b) {
                           return r != 255 || g != 255 || b != 255;
                       }) > 100;
        const int d1 = DifferingPixels(every, reduced);
        const int d2 = DifferingPixels(every, blocks);
        if (d1 != 0 || d2 != 0) {
            ++failing;
            ADD_FAILURE() << "seed " << seed << " (" << c.store.Size() << " samples, " << c.size.x
                          << "x" << c.size.y << "): reduced differs in " << d1
                          << " pixels, with block summaries in " << d2;
            if (const char* keep = std::getenv("VLKMON_KEEP_STATS_PICTURE")) {
                every.SaveFile(wxString::Format("%s.%u.every.png", keep, seed), wxBITMAP_TYPE_PNG);
                reduced.SaveFile(wxString::Format("%s.%u.reduced.png", keep, seed),
                                 wxBITMAP_TYPE_PNG);
            }
            if (failing > 10)
                break;
        }
    }
    // The sets cover what they are meant to.
    EXPECT_GT(withReversals, 20u);
    EXPECT_GT(zoomed, 80u);
    EXPECT_LT(notDrawn, kCurves / 20);
    EXPECT_GT(pixelsDrawn, kCurves * 9 / 10);
}
