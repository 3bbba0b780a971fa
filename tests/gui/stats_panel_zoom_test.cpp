// Mouse zoom on the two-graph panel: the rubber band, the requests it makes, and
// the two notices when the rectangle holds no data.
#include "harness/gui_test.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::Drag;
using statstest::StatsFrame;

namespace {

constexpr std::int64_t kStart = 1704067200;  // 2024-01-01 00:00:00 UTC

// Panel y of a plot height inside a graph.
int PanelY(const vlksgpGraph& g, int plotY) {
    return g.topMargin + g.plotHeight - plotY;
}
int PanelX(const vlksgpGraph& g, int plotX) {
    return g.leftMargin + plotX;
}

class StatsZoomTest : public GuiTest {
  protected:
    void Load(const std::vector<statstest::LoopLine>& lines) {
        statstest::WriteLoopstats(dir_.File("loopstats"), lines);
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(Panel()));
        Panel().Redraw();  // lays the graphs out
        guitest::RunLoopFor(30);
    }
    vlksgpTwoGraphs& Panel() { return frame_->Panel(); }
    vlksgpGraph& Upper() { return Panel().UpperGraph(); }
    vlksgpGraph& Lower() { return Panel().LowerGraph(); }

    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsZoomTest, DragInTheLowerGraphZoomsBothToTheSameTimeRange) {
    Load(statstest::RegularLines(kStart, 300));
    const TimeRange before = *Upper().TimeScale().viewRange;
    const double pps = Upper().TimeScale().pixelsPerUnit;
    const ValueRange upperValues = *Upper().ValueScale().viewRange;
    const vlksgpGraph& lower = Lower();

    Drag(Panel(), PanelX(lower, 100), PanelY(lower, lower.plotHeight - 10), PanelX(lower, 300),
         PanelY(lower, 20));
    guitest::RunLoopFor(30);

    const TimeRange expected = TimeRange::Of(static_cast<std::int32_t>(before.min + 100 / pps),
                                             static_cast<std::int32_t>(before.min + 300 / pps));
    ASSERT_TRUE(Upper().TimeScale().viewRange);
    EXPECT_EQ(*Upper().TimeScale().viewRange, expected);
    EXPECT_EQ(&Upper().TimeScale(), &Lower().TimeScale());
    EXPECT_EQ(Upper().first, Lower().first);
    EXPECT_EQ(Upper().count, Lower().count);
    EXPECT_LT(Upper().count, 300u);
    EXPECT_TRUE(Upper().zoomedAxes & kTimeAxis);
    EXPECT_TRUE(Lower().zoomedAxes & kTimeAxis);
    // Only the graph the rectangle was drawn in zooms its values.
    EXPECT_TRUE(Lower().zoomedAxes & kValueAxis);
    EXPECT_FALSE(Upper().zoomedAxes & kValueAxis);
    EXPECT_LE(Upper().ValueScale().viewRange->span, upperValues.span);
    EXPECT_EQ(Panel().GetMessageMode(), kMessageNone);
    // The rubber bands are gone once the zoom is applied.
    EXPECT_EQ(Lower().rubberX1, -1);
}

TEST_F(StatsZoomTest, DragOverAnEmptyTimeRangeShowsTheNoDataNoticeAndChangesNothing) {
    // Two stretches of data with six hours between them.
    auto lines = statstest::RegularLines(kStart, 100);
    for (const auto& l : statstest::RegularLines(kStart + 100 * 64 + 6 * 3600, 100))
        lines.push_back(l);
    Load(lines);
    const TimeRange before = *Upper().TimeScale().viewRange;
    const double pps = Upper().TimeScale().pixelsPerUnit;
    const vlksgpGraph& upper = Upper();
    // Well inside the hole.
    const int holeStart = static_cast<int>((kStart + 100 * 64 + 1800 - before.min) * pps);
    const int holeEnd = static_cast<int>((kStart + 100 * 64 + 5 * 3600 - before.min) * pps);
    Drag(Panel(), PanelX(upper, holeStart), PanelY(upper, upper.plotHeight - 5),
         PanelX(upper, holeEnd), PanelY(upper, 5));
    guitest::RunLoopFor(30);

    EXPECT_EQ(Panel().GetMessageMode(), kMessageNotice);
    EXPECT_EQ(Panel().GetMessage(), "There is no data in the selected zoom range");
    EXPECT_EQ(Upper().zoomedAxes, 0u);
    EXPECT_EQ(Lower().zoomedAxes, 0u);
    EXPECT_EQ(Upper().count, 200u);
    // A later layout (window resized) still shows everything.
    Panel().InvalidateGraphs();
    Panel().Redraw();
    EXPECT_EQ(*Upper().TimeScale().viewRange, before);
    // The notice goes away by itself after about three seconds.
    guitest::RunLoopFor(3300);
    EXPECT_EQ(Panel().GetMessageMode(), kMessageNone);
}

TEST_F(StatsZoomTest, DragAboveAllValuesZoomsOnlyTheTimeAxisWithANotice) {
    Load(statstest::RegularLines(kStart, 300));
    const vlksgpGraph& upper = Upper();
    const auto& vs = upper.ValueScale();
    const int topOfData =
        static_cast<int>((vs.dataRange->max - vs.viewRange->min) * vs.pixelsPerUnit);
    ASSERT_GE(upper.plotHeight - topOfData, 5) << "no free room above the curve";
    const TimeRange before = *upper.TimeScale().viewRange;
    const ValueRange valuesBefore = *vs.viewRange;

    Drag(Panel(), PanelX(upper, 50), PanelY(upper, upper.plotHeight - 1), PanelX(upper, 400),
         PanelY(upper, topOfData + 2));
    guitest::RunLoopFor(30);

    EXPECT_EQ(Panel().GetMessageMode(), kMessageNotice);
    EXPECT_EQ(Panel().GetMessage(),
              "The graph could only be zoomed horizontally because there is no data in the "
              "chosen range");
    EXPECT_TRUE(Upper().zoomedAxes & kTimeAxis);
    EXPECT_LT(Upper().TimeScale().viewRange->span, before.span);
    // The value axis stays automatic: it fits the samples of the new time range.
    EXPECT_FALSE(Upper().zoomedAxes & kValueAxis);
    EXPECT_LE(Upper().ValueScale().viewRange->span, valuesBefore.span);
    EXPECT_FALSE(Lower().zoomedAxes & kValueAxis);
}

TEST_F(StatsZoomTest, ClickWithoutDragDoesNotZoom) {
    Load(statstest::RegularLines(kStart, 300));
    const vlksgpGraph& upper = Upper();
    Drag(Panel(), PanelX(upper, 100), PanelY(upper, 50), PanelX(upper, 100), PanelY(upper, 50));
    guitest::RunLoopFor(30);
    EXPECT_EQ(Upper().zoomedAxes, 0u);
    EXPECT_EQ(Panel().GetMessageMode(), kMessageNone);
}

TEST_F(StatsZoomTest, ReadoutFollowsTheMouseAndLeavesWithIt) {
    Load(statstest::RegularLines(kStart, 300));
    const vlksgpGraph& upper = Upper();
    statstest::Mouse(Panel(), wxEVT_MOTION, PanelX(upper, 200), PanelY(upper, 30));
    EXPECT_EQ(Upper().mouseX, PanelX(upper, 200));
    EXPECT_EQ(Lower().mouseX, PanelX(upper, 200));
    // Outside both plots (in the left margin): no readout in either graph.
    statstest::Mouse(Panel(), wxEVT_MOTION, 2, PanelY(upper, 30));
    EXPECT_EQ(Upper().mouseX, -1);
    EXPECT_EQ(Lower().mouseY, -1);
}

// Straight out of a plot onto the button column (no motion in between): the
// readouts go with the pointer.
TEST_F(StatsZoomTest, ReadoutLeavesWithThePointerLeavingThePanel) {
    Load(statstest::RegularLines(kStart, 300));
    const vlksgpGraph& upper = Upper();
    statstest::RealMove(Panel(), wxPoint(PanelX(upper, 200), PanelY(upper, 30)));
    ASSERT_EQ(Upper().mouseX, PanelX(upper, 200));
    wxWindow& column = *frame_->Control().Button(statsids::kUpperUp);
    statstest::RealMove(column,
                        wxPoint(column.GetClientSize().x / 2, column.GetClientSize().y / 2));
    EXPECT_EQ(Upper().mouseX, -1);
    EXPECT_EQ(Lower().mouseX, -1);
}
