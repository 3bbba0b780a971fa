// Layout arithmetic of one graph: plot area, grid lines and labels, readout box.
#include <cmath>

#include <gtest/gtest.h>

#include "stats/graph_layout.h"

using namespace graphlayout;

TEST(DrawLayout, PlotAreaFromSizeLabelsAndFont) {
    struct Case {
        int width, height, labelWidth, charHeight;
        bool dates;
        PlotArea expected;
    } cases[] = {
        // 400 px high, 14 px characters: 400 - 10 - 14 - 3 without dates,
        // 400 - 10 - 14 - 6 - 14 with them.
        {600, 400, 40, 14, false, {50, 10, 500, 373}},
        {600, 400, 40, 14, true, {50, 10, 500, 356}},
        // The right margin is as wide as the left one.
        {1200, 600, 36, 13, true, {46, 10, 1108, 558}},
    };
    for (const Case& c : cases) {
        const PlotArea a = ComputePlotArea(c.width, c.height, c.labelWidth, c.charHeight, c.dates);
        EXPECT_EQ(a.leftMargin, c.expected.leftMargin);
        EXPECT_EQ(a.topMargin, c.expected.topMargin);
        EXPECT_EQ(a.plotWidth, c.expected.plotWidth);
        EXPECT_EQ(a.plotHeight, c.expected.plotHeight);
        EXPECT_TRUE(a.Usable());
    }
    EXPECT_FALSE(ComputePlotArea(100, 400, 40, 14, false).Usable());
    EXPECT_FALSE(ComputePlotArea(600, 26, 40, 14, false).Usable());
}

TEST(DrawLayout, TimeGridStartsAtTheFirstStepAfterTheLeftEdge) {
    // Left edge 12:00:00, step 300 s, one hour on 600 px.
    const auto lines = TimeGridLines(12 * 3600, 3600, 300, 600.0 / 3600, 2);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].time, 12 * 3600 + 300);  // 12:05:00
    EXPECT_EQ(lines[0].x, 50);
    EXPECT_TRUE(lines[0].labelled);
    EXPECT_FALSE(lines[1].labelled);
    EXPECT_EQ(lines[2].time, 12 * 3600 + 900);  // 12:15:00, the next label
    EXPECT_TRUE(lines[2].labelled);
    EXPECT_EQ(lines.back().time, 13 * 3600);
    EXPECT_EQ(lines.back().x, 600);

    // Not on a multiple: the first line is at the next one.
    const auto offset = TimeGridLines(12 * 3600 + 17, 1000, 300, 0.5, 2);
    ASSERT_FALSE(offset.empty());
    EXPECT_EQ(offset[0].time, 12 * 3600 + 300);
    EXPECT_EQ(offset[0].x, 141);  // trunc(283 * 0.5)

    // A span shorter than the distance to the first line has no grid.
    EXPECT_TRUE(TimeGridLines(12 * 3600, 200, 300, 1.0, 2).empty());
}

TEST(DrawLayout, ValueGridOfARoundedViewStartsAtItsBottom) {
    // Values 0..100 on 200 px: step 5, view widened to -5..105.
    ValueGridSpec grid{-5, 105, 5, 200.0 / 110, true, 2};
    const auto lines = ValueGridLines(grid);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines.front().value, -5);
    EXPECT_EQ(lines.front().y, 0);
    EXPECT_EQ(lines.back().value, 105);  // the top line is not lost to rounding
    EXPECT_NEAR(lines.back().y, 200, 1);
    // Labels on every second line counted from zero: 0, 10, 20 ... and -10 would be
    // next below; -5 and 5 stay unlabelled.
    for (const auto& l : lines) {
        const bool even = static_cast<long>(l.value) % 10 == 0;
        EXPECT_EQ(l.labelled, even) << l.value;
        EXPECT_EQ(l.zero, l.value == 0) << l.value;
    }
}

TEST(DrawLayout, ValueGridOfAZoomedViewStartsAtAMultipleOfTheStep) {
    // A zoomed view -0.047 .. 0.071 with step 0.01: lines at -0.04 ... 0.07; the
    // one at zero is exactly 0, drawn solid.
    ValueGridSpec grid{-0.047, 0.071, 0.01, 1000.0, false, 2};
    const auto lines = ValueGridLines(grid);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_NEAR(lines.front().value, -0.04, 1e-12);
    EXPECT_NEAR(lines.front().y, 7, 1);
    int zeros = 0;
    for (const auto& l : lines) {
        if (!l.zero)
            continue;
        ++zeros;
        EXPECT_EQ(l.value, 0.0);
        EXPECT_FALSE(std::signbit(l.value));
        EXPECT_TRUE(l.labelled);
    }
    EXPECT_EQ(zeros, 1);
    // A view wholly above zero counts lines from the bottom one.
    const auto above = ValueGridLines({10.0, 20.0, 2.0, 10.0, true, 2});
    ASSERT_EQ(above.size(), 6u);
    EXPECT_TRUE(above[0].labelled);
    EXPECT_FALSE(above[1].labelled);
    EXPECT_TRUE(above[2].labelled);
}

TEST(DrawLayout, FewValueLinesAreAllLabelled) {
    const auto lines = ValueGridLines({0.0, 2.0, 1.0, 50.0, true, 2});
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines)
        EXPECT_TRUE(l.labelled);
}

TEST(DrawLayout, LowestLabelStaysAboveTheTimeAxis) {
    EXPECT_EQ(LowestValueLabelShift(0, 0, 7), 7);
    EXPECT_EQ(LowestValueLabelShift(0, 5, 7), 2);
    EXPECT_EQ(LowestValueLabelShift(0, 8, 7), 0);
    EXPECT_EQ(LowestValueLabelShift(1, 0, 7), 0);
}

TEST(DrawLayout, ReadoutBoxHangsBelowThePointAndStaysInside) {
    struct Case {
        int x, y;
        int boxX, anchorY;
    } cases[] = {
        {100, 200, 100, 200},  // room everywhere: at the point
        {580, 200, 556, 200},  // right edge: shifted left to end at plot width + left margin
        {100, 10, 100, 29},    // bottom: lifted so it does not cover the time labels
    };
    for (const Case& c : cases) {
        // Texts 60 px wide, three lines of 14 px; plot 550 px wide, left margin 70.
        const ReadoutBox box = PlaceReadoutBox(c.x, c.y, 60, 42, 14, 550, 70);
        EXPECT_EQ(box.width, 64);
        EXPECT_EQ(box.height, 46);
        EXPECT_EQ(box.boxX, c.boxX) << c.x;
        EXPECT_EQ(box.anchorY, c.anchorY) << c.y;
    }
}
