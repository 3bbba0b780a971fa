// Pure layout arithmetic of one graph: margins and plot area, grid line
// positions and label choice, readout box placement. No toolkit types, so the
// numbers can be checked without a display. Coordinates are plot coordinates:
// origin at the bottom-left corner of the plot area, y growing upwards.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace graphlayout {

constexpr int kMarginGap = 10;     // between labels and plot, and above the plot
constexpr int kTimeLabelGap = 3;   // below the time labels
constexpr int kDateLineGap = 6;    // between time and date line
constexpr int kTimeLabelPad = 10;  // free space a time label needs beside it

struct PlotArea {
    int leftMargin = 0;
    int topMargin = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    bool Usable() const { return plotWidth >= 1 && plotHeight >= 1; }
};

// width/height: space of the graph; labelWidth: the wider of the two bound
// value labels; charHeight: character height of the DC's font.
PlotArea ComputePlotArea(int width, int height, int labelWidth, int charHeight, bool showDates);

struct TimeGridLine {
    int x = 0;
    std::int64_t time = 0;  // UTC seconds at the line
    bool labelled = false;
};

// Vertical grid lines at the multiples of `step` after the left edge.
std::vector<TimeGridLine> TimeGridLines(std::int32_t viewMin, std::int32_t viewSpan, int step,
                                        double pixelsPerSecond, int labelInterval);

struct ValueGridSpec {
    double viewMin = 0;
    double viewMax = 0;
    double step = 1;
    double pixelsPerUnit = 1;
    bool startAtViewMin = true;  // the view was widened to whole steps
    int labelInterval = 2;
};

struct ValueGridLine {
    int y = 0;
    double value = 0;  // exactly 0 for the zero line
    bool zero = false;
    bool labelled = false;
};

// Horizontal grid lines from the bottom upwards; labels on every
// labelInterval-th line counted from the zero line, or on all when few.
std::vector<ValueGridLine> ValueGridLines(const ValueGridSpec& grid);

// Vertical shift that keeps the label of the lowest value line above the time
// axis: halfCharHeight - y for the lowest line when y <= halfCharHeight.
int LowestValueLabelShift(int index, int y, int halfCharHeight);

// How the value axis title and its unit are set beside the plot, reading
// downwards: on one line, or the unit on a second line, in the largest font
// size (down to kSmallestTitlePoints) at which the lines fit the height of the
// graph (band) and the right margin.
constexpr int kSmallestTitlePoints = 6;
struct AxisTitleChoice {
    int lines = 1;
    int pointSize = 0;
    bool fits = false;  // false: the smallest size is used and the title is cut
};
struct TitleExtent {
    int longest = 0;  // length of the longest line
    int height = 0;   // height of one line
};
// measure(lines, pointSize) gives the extent of the title set on that many lines.
AxisTitleChoice ChooseAxisTitle(int band, int margin, int normalPointSize, bool hasUnit,
                                const std::function<TitleExtent(int, int)>& measure);

struct ReadoutBox {
    int boxX = 0;     // left edge of the frame
    int anchorY = 0;  // the frame spans anchorY - height - 3 .. anchorY - 3
    int width = 0;    // frame width
    int height = 0;   // frame height
};

// Box below the sample point (x, y); shifted left at the right edge and up at
// the bottom. textWidth: widest text line; textHeights: sum of the three lines.
ReadoutBox PlaceReadoutBox(int x, int y, int textWidth, int textHeights, int charHeight,
                           int plotWidth, int leftMargin);

}  // namespace graphlayout
