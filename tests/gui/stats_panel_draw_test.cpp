// How the two-graph panel draws when only one of its graphs fits.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "harness/gui_test.h"
#include "stats/graph_draw.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;

int PixelsOf(const wxImage& picture, const wxColour& colour) {
    int n = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            n += picture.GetRed(x, y) == colour.Red() && picture.GetGreen(x, y) == colour.Green() &&
                 picture.GetBlue(x, y) == colour.Blue();
    return n;
}

class StatsPanelDrawTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Offsets of +-0.05 ms and frequencies near -12.3 ppm: the lower
        // graph's value labels ("-12.320") are wider than the upper's.
        statstest::WriteLoopstats(dir_.File("loopstats"), statstest::RegularLines(kStart, 300));
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(Panel()));
    }
    void TearDown() override {
        frame_.reset();
        GuiTest::TearDown();
    }
    vlksgpTwoGraphs& Panel() { return frame_->Panel(); }

    // Whether each graph alone can be laid out in a width x 200 area.
    std::pair<bool, bool> Fits(int width) {
        wxBitmap scratch(width, 400, 24);
        wxMemoryDC dc(scratch);
        Panel().InvalidateGraphs();
        const bool upper = LayoutGraph(Panel().UpperGraph(), dc, width, 200) == kLayoutOk;
        const bool lower = LayoutGraph(Panel().LowerGraph(), dc, width, 200) == kLayoutOk;
        Panel().InvalidateGraphs();
        return {upper, lower};
    }

    // Draws the panel as the window does, into a width x 400 picture.
    wxImage DrawAt(int width) {
        wxBitmap picture(width, 400, 24);
        {
            wxMemoryDC dc(picture);
            Panel().Draw(dc);
        }
        return picture.ConvertToImage();
    }

    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

// A graph whose labels leave no room for a plot is left out and the other is
// drawn; "Invalid Data!" only when neither graph can be laid out.
TEST_F(StatsPanelDrawTest, InvalidDataOnlyWhenNeitherGraphFits) {
    int upperOnly = 0, neither = 0;
    for (int w = 300; w > 40 && !neither; --w) {
        const auto [upper, lower] = Fits(w);
        ASSERT_FALSE(lower && !upper) << "the test expects the lower labels to be wider";
        if (upper && !lower && !upperOnly)
            upperOnly = w;
        if (!upper && !lower)
            neither = w;
    }
    ASSERT_GT(upperOnly, 0);
    ASSERT_GT(neither, 0);

    const wxColour upperCurve(255, 40, 40), lowerCurve(40, 255, 40);
    Panel().InvalidateGraphs();
    wxImage picture = DrawAt(upperOnly);
    EXPECT_EQ(Panel().GetLoadState(), kLoadShowingData);
    EXPECT_EQ(Panel().GetMessageMode(), kMessageNone);
    EXPECT_TRUE(Panel().IsUpperPlaced());
    EXPECT_FALSE(Panel().IsLowerPlaced());
    EXPECT_GT(PixelsOf(picture, upperCurve), 0);
    EXPECT_EQ(PixelsOf(picture, lowerCurve), 0);
    // The next redraw (the mouse moving) shows the same, not a message.
    picture = DrawAt(upperOnly);
    EXPECT_EQ(Panel().GetLoadState(), kLoadShowingData);
    EXPECT_GT(PixelsOf(picture, upperCurve), 0);

    // Wide enough again: both are drawn.
    Panel().InvalidateGraphs();
    picture = DrawAt(600);
    EXPECT_TRUE(Panel().IsUpperPlaced() && Panel().IsLowerPlaced());
    EXPECT_GT(PixelsOf(picture, lowerCurve), 0);

    Panel().InvalidateGraphs();
    DrawAt(neither);
    EXPECT_EQ(Panel().GetLoadState(), kLoadMessage);
    EXPECT_EQ(Panel().GetMessage(), "Invalid Data!");
}
