// Drawing each pixel column from its deciding points gives the same picture as
// drawing every sample, also with breaks, a time reversal and markers in view.
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "harness/gui_test.h"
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

wxImage Render(vlksgpTwoGraphs& panel, bool reduce) {
    const wxSize size = panel.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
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

    // Same picture; only the smoothing of a few edge pixels may differ slightly.
    int differing = 0, largest = 0;
    const unsigned char* a = full.GetData();
    const unsigned char* b = reduced.GetData();
    const int n = full.GetWidth() * full.GetHeight() * 3;
    for (int i = 0; i < n; i += 3) {
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(a[i + k] - b[i + k]));
        differing += d > 0;
        largest = std::max(largest, d);
    }
    EXPECT_LE(largest, 64);
    EXPECT_LE(differing, full.GetWidth() * full.GetHeight() / 1000);
}
