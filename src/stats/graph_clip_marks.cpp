/*
 * Records the columns where drawn points fall outside the plot's vertical range while forwarding
 * every primitive unchanged to the wrapped sink. MarkPositions then thins the sorted columns to
 * one mark per cluster.
 */
#include "stats/graph_clip_marks.h"

#include <algorithm>

namespace graphclip {

void ClipMarkSink::Note(const graphcurve::Pt& p) {
    // Points outside 0..plotWidth_ are ignored. A y exactly at 0 or at plotHeight_ counts as
    // inside.
    if (p.x < 0 || p.x > plotWidth_)
        return;
    if (p.y > plotHeight_)
        above_.push_back(p.x);
    else if (p.y < 0)
        below_.push_back(p.x);
}

void ClipMarkSink::Polyline(const graphcurve::Pt* points, std::size_t count) {
    if (active_) {
        for (std::size_t i = 0; i < count; ++i)
            Note(points[i]);
    }
    inner_.Polyline(points, count);
}

void ClipMarkSink::Connector(graphcurve::Pt from, graphcurve::Pt to, bool reversal) {
    if (active_) {
        Note(from);
        Note(to);
    }
    inner_.Connector(from, to, reversal);
}

void ClipMarkSink::Marker(graphcurve::Pt at) {
    if (active_)
        Note(at);
    inner_.Marker(at);
}

std::vector<int> ClipMarkSink::Sorted(std::vector<int> columns) {
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

std::vector<int> MarkPositions(const std::vector<int>& columns, int spacing) {
    std::vector<int> marks;
    for (int x : columns) {
        // Spacing is measured from the last mark, not from the last column. Columns {3, 5, 12, 14}
        // with spacing 5 give marks {3, 12}.
        if (marks.empty() || x - marks.back() >= spacing)
            marks.push_back(x);
    }
    return marks;
}

}  // namespace graphclip
