#include "stats/graph_layout.h"

#include <algorithm>
#include <cmath>

namespace graphlayout {

PlotArea ComputePlotArea(int width, int height, int labelWidth, int charHeight, bool showDates) {
    PlotArea area;
    area.leftMargin = labelWidth + kMarginGap;
    area.topMargin = kMarginGap;
    // The right margin is as wide as the left one and holds the axis title.
    area.plotWidth = width - 2 * (labelWidth + kMarginGap);
    area.plotHeight = height - kMarginGap - charHeight - kTimeLabelGap;
    if (showDates)
        area.plotHeight = height - kMarginGap - charHeight - kDateLineGap - charHeight;
    return area;
}

std::vector<TimeGridLine> TimeGridLines(std::int32_t viewMin, std::int32_t viewSpan, int step,
                                        double pixelsPerSecond, int labelInterval) {
    std::vector<TimeGridLine> lines;
    if (step <= 0)
        return lines;
    // First multiple of the step strictly after the left edge.
    std::int64_t d = step - (viewMin % step);
    if (labelInterval < 1)
        labelInterval = 1;
    for (int k = 0; d <= viewSpan; ++k, d += step) {
        TimeGridLine line;
        line.x = static_cast<int>(std::trunc(static_cast<double>(d) * pixelsPerSecond));
        line.time = static_cast<std::int64_t>(viewMin) + d;
        line.labelled = (k % labelInterval) == 0;
        lines.push_back(line);
    }
    return lines;
}

std::vector<ValueGridLine> ValueGridLines(const ValueGridSpec& grid) {
    std::vector<ValueGridLine> lines;
    const double step = grid.step;
    if (!(step > 0) || !std::isfinite(grid.viewMin) || !std::isfinite(grid.viewMax))
        return lines;
    const double span = grid.viewMax - grid.viewMin;
    double first = 0.0;
    if (!grid.startAtViewMin) {
        // First multiple of the step at or above the view minimum.
        first = step - std::fmod(grid.viewMin, step);
        if (first >= step)
            first -= step;
    }
    const int interval = grid.labelInterval < 1 ? 1 : grid.labelInterval;
    // Line numbers are whole steps; a quotient that misses an integer by a
    // rounding error would shift every label by one line.
    constexpr double kWhole = 1e-6;
    const long zeroIndex =
        (grid.viewMax < 0 || grid.viewMin > 0)
            ? 0
            : static_cast<long>(std::trunc((-grid.viewMin - first) / step + kWhole));
    const long lineCount = static_cast<long>(std::trunc((span - first) / step + kWhole));
    // Positions are computed from the line number rather than summed up, and a
    // rounding error of a billionth of a step still counts as reaching the top,
    // so the line on the upper bound of a rounded view is not lost.
    const double tolerance = step * 1e-9;
    for (long k = 0;; ++k) {
        const double f = first + static_cast<double>(k) * step;
        if (f > span + tolerance)
            break;
        ValueGridLine line;
        line.value = grid.viewMin + f;
        if (std::fabs(line.value) < 0.000001) {
            line.value = 0.0;
            line.zero = true;
        }
        line.y = static_cast<int>(std::trunc(f * grid.pixelsPerUnit));
        line.labelled = ((zeroIndex - k) % interval) == 0 || lineCount < 3;
        lines.push_back(line);
    }
    return lines;
}

int LowestValueLabelShift(int index, int y, int halfCharHeight) {
    return (index == 0 && y <= halfCharHeight) ? halfCharHeight - y : 0;
}

ReadoutBox PlaceReadoutBox(int x, int y, int textWidth, int textHeights, int charHeight,
                           int plotWidth, int leftMargin) {
    ReadoutBox box;
    box.width = textWidth + 4;
    box.height = textHeights + 4;
    box.boxX = x;
    if (x + box.width > plotWidth + leftMargin)
        box.boxX = plotWidth + leftMargin - box.width;
    box.anchorY = y;
    if (y - box.height < -3 - charHeight)
        box.anchorY = box.height - 3 - charHeight;
    return box;
}

AxisTitleChoice ChooseAxisTitle(int band, int margin, int normalPointSize, bool hasUnit,
                                const std::function<TitleExtent(int, int)>& measure) {
    // A second line is a smaller loss than a smaller font: at each size the
    // title is tried on one line, then with the unit below it.
    const int maxLines = hasUnit ? 2 : 1;
    for (int size = normalPointSize; size >= kSmallestTitlePoints; --size) {
        for (int lines = 1; lines <= maxLines; ++lines) {
            const TitleExtent e = measure(lines, size);
            if (e.longest <= band && lines * e.height + 2 <= margin)
                return AxisTitleChoice{lines, size, true};
        }
    }
    return AxisTitleChoice{maxLines, std::min(normalPointSize, kSmallestTitlePoints), false};
}

}  // namespace graphlayout
