// The statistics page in the main window at the sizes a user meets first: the
// opening size and the smallest one. Every control of the page can be seen and
// used, and the value axis titles are readable with their units.
#include <wx/dcclient.h>
#include <wx/uiaction.h>

#include "harness/frame_fixture.h"
#include "lang/language.h"
#include "stats/graph_control.h"
#include "stats/graph_control_history.h"
#include "stats/graph_draw.h"
#include "stats/two_graphs.h"
#include "stats_panel_support.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;
namespace sids = statsids;

namespace {

// Every button of the page; together with the two choices, each is checked for size and placement.
const int kButtons[] = {sids::kOpenButton,     sids::kUpperUp,      sids::kUpperAutoScale,
                        sids::kUpperZoomOut,   sids::kUpperDown,    sids::kLowerUp,
                        sids::kLowerAutoScale, sids::kLowerZoomOut, sids::kLowerDown,
                        sids::kSaveImage,      sids::kReload,       sids::kEarlier,
                        sids::kTimeAutoScale,  sids::kTimeZoomOut,  sids::kLater,
                        sids::kZoomAll,        sids::kLock};

class StatsPageTest : public FrameTest {
  protected:
    // The configuration directory is set before the frame is created, so the history goes into the
    // temporary directory; then the example file is opened on the loopstats page.
    vlksgpTwoGraphsControl& OpenExample() {
        StatsFileHistory::SetConfigDirectory(wxString::FromUTF8(config_.Path()));
        vlkmonFrame& f = CreateFrame("en_US");
        vlksgpTwoGraphsControl& page = *f.LoopstatsPage();
        page.OpenPath(wxString::FromUTF8(VLKMON_TEST_DATA_DIR "/stats/loopstats.example"));
        EXPECT_TRUE(statstest::WaitForData(*page.GraphPanel()));
        return page;
    }
    void TearDown() override {
        // Reset to empty, so later tests don't use the removed temporary directory.
        StatsFileHistory::SetConfigDirectory(wxString());
        FrameTest::TearDown();
    }
    statstest::TempDir config_;
};

// A click as the user makes it: the toolkit delivers it to whatever lies there.
void RealClick(wxWindow& window) {
    // Raising the window and giving it focus lets the click land on this control and not on a
    // window above it; the loop runs give the toolkit time to act.
    wxGetTopLevelParent(&window)->Raise();
    window.SetFocus();
    guitest::RunLoopFor(100);
    const wxRect r = window.GetScreenRect();
    wxUIActionSimulator sim;
    // The pointer moves to the control's centre before the click.
    sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
    guitest::RunLoopFor(50);
    sim.MouseClick();
    guitest::RunLoopFor(200);
}

}  // namespace

TEST_F(StatsPageTest, EveryControlIsVisibleAtTheOpeningAndTheSmallestSize) {
    vlksgpTwoGraphsControl& page = OpenExample();
    vlkmonFrame& f = frame();
    // The opening size 690 x 600 and the frame's minimum size.
    const wxSize sizes[] = {wxSize(690, 600), f.GetMinSize()};
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << "window " << size.x << "x" << size.y);
        f.SetSize(size);
        f.Layout();
        guitest::RunLoopFor(100);
        ASSERT_EQ(f.GetSize(), size);
        const wxRect area = page.GetScreenRect();
        const wxRect graphs = page.GraphPanel()->GetScreenRect();
        std::vector<wxWindow*> controls{page.FindWindow(sids::kSourceChoice),
                                        page.FindWindow(sids::kFileChoice)};
        for (int id : kButtons)
            controls.push_back(page.Button(id));
        // Each control is compared only with the ones before it, so every pair is checked once.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            wxWindow* w = controls[i];
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE(testing::Message() << "control " << w->GetId());
            const wxRect r = w->GetScreenRect();
            EXPECT_TRUE(w->IsShownOnScreen());
            EXPECT_GE(r.GetWidth(), 16);
            EXPECT_GE(r.GetHeight(), 16);
            EXPECT_TRUE(area.Contains(r)) << "outside the page";
            EXPECT_FALSE(graphs.Intersects(r)) << "over the graphs";
            for (std::size_t k = 0; k < i; ++k)
                EXPECT_FALSE(controls[k]->GetScreenRect().Intersects(r))
                    << "over control " << controls[k]->GetId();
        }
    }

    // The lower graph's Scroll down, clicked for real at the smallest size,
    // moves the lower graph's values.
    vlksgpGraph& lower = page.GraphPanel()->LowerGraph();
    ASSERT_TRUE(lower.ValueScale().viewRange);
    const double before = lower.ValueScale().viewRange->min;
    RealClick(*page.Button(sids::kLowerDown));
    ASSERT_TRUE(lower.ValueScale().viewRange);
    // Scroll down lowers the visible minimum and marks the value axis as zoomed.
    EXPECT_LT(lower.ValueScale().viewRange->min, before);
    EXPECT_TRUE(lower.zoomedAxes & kValueAxis);
}

TEST_F(StatsPageTest, AxisTitlesAreReadableWithTheirUnitsAtTheOpeningSize) {
    vlksgpTwoGraphsControl& page = OpenExample();
    // The expected titles hold for the opening size of 690 x 600.
    ASSERT_EQ(frame().GetSize(), wxSize(690, 600));
    struct Expected {
        int languageMenu;
        const char* upper;
        const char* lower;
    } const cases[] = {{ids::kMenuLanguageUs, "Time Offs. [µs]", "Freq. Offs. [ppm]"},
                       {ids::kMenuLanguageGerman, "Zeit Abw. [µs]", "Freq. Abw. [ppm]"}};
    for (const Expected& c : cases) {
        // After the language switch, the graphs are invalidated and redrawn so the titles are
        // built again.
        guitest::SendMenuCommand(&frame(), c.languageMenu);
        vlksgpTwoGraphs& panel = *page.GraphPanel();
        panel.InvalidateGraphs();
        panel.Redraw();
        guitest::RunLoopFor(50);
        const vlksgpGraph* graphs[] = {&panel.UpperGraph(), &panel.LowerGraph()};
        const char* expected[] = {c.upper, c.lower};
        for (int g = 0; g < 2; ++g) {
            // The DC gets the axis font, or the normal font if none is set, so the title is
            // measured with the font used for drawing.
            wxClientDC dc(&panel);
            const wxFont& font = graphs[g]->ValueScale().font;
            dc.SetFont(font.IsOk() ? font : *wxNORMAL_FONT);
            const AxisTitleLayout title = LayoutAxisTitle(*graphs[g], dc);
            wxString joined;
            for (const wxString& line : title.lines)
                joined += (joined.empty() ? "" : " ") + line;
            SCOPED_TRACE(joined);
            EXPECT_EQ(joined, wxString::FromUTF8(expected[g]));
            EXPECT_TRUE(title.fits) << "cut off";
            EXPECT_GE(title.font.GetPointSize(), 8) << "too small to read";
        }
    }
}
