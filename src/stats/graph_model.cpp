#include "stats/graph_model.h"

#include <algorithm>

vlksgpGraph::vlksgpGraph()
    : timeScale_(std::make_shared<vlksgpGraphScaleX>()),
      valueScale_(std::make_unique<vlksgpGraphScaleY>()) {}

vlksgpGraph::~vlksgpGraph() = default;

void vlksgpGraph::Invalidate() {
    dirty = true;
    timeScale_->dirty = true;
    valueScale_->dirty = true;
}

void vlksgpGraph::SetSamples(const SampleSeries& samples) {
    samples_ = samples;
    // The old data range and visible positions describe the previous array; a
    // zoomed time axis must search the new one as a whole.
    first = 0;
    count = samples_.size();
    timeScale_->dataRange.reset();
    // New arrays may reuse the old addresses: never trust the old clip range.
    valueScale_->clipCache = vlksgpGraphScaleY::ClipCache();
    Invalidate();
    if (zoomedAxes & kTimeAxis) {
        UpdateVisibleRange();
        return;
    }
    if (detectReversals)
        reversals = FindTimeReversals();
}

std::vector<int> vlksgpGraph::FindTimeReversals() const {
    std::vector<int> result;
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t t = samples_.Time(first + i);
        if (t < previous)
            result.push_back(static_cast<int>(i));
        previous = t;
    }
    return result;
}

void vlksgpGraph::UpdateVisibleRange() {
    const auto& request = timeScale_->requestedRange;
    if (request) {
        const IndexRange range = VisibleIndexRange(request->min, request->max);
        first = range.first;
        count = range.count;
    } else {
        first = 0;
        count = samples_.size();
    }
    if (detectReversals)
        reversals = FindTimeReversals();
    Invalidate();
}

// Binary search in the manner the visible-range and readout code expect: the early
// returns answer with the position the search stands at once it has narrowed to
// the start or the end of the range; otherwise the result is the last sample at
// or before t, or with `nearest` the nearer of the two samples around t.
std::size_t vlksgpGraph::FindIndex(std::int32_t t, bool wholeArray, bool nearest) const {
    std::size_t start = 0, end = 0;
    if (wholeArray) {
        if (samples_.empty())
            return 0;
        end = samples_.size() - 1;
    } else {
        if (count == 0 || first + count > samples_.size())
            return 0;
        start = first;
        end = first + count - 1;
    }
    std::size_t mid = (start + end) / 2;
    if (mid == start || mid == end)
        return mid - start;
    std::size_t lo = start, hi = end;
    for (;;) {
        const std::int32_t tm = samples_.Time(mid);
        if (tm == t)
            return mid - start;
        if (t < tm)
            hi = mid - 1;  // mid > start here, no wrap-around
        else
            lo = mid + 1;
        if (hi < lo)
            break;
        mid = (lo + hi) / 2;
        if (mid == start || mid == end)
            return mid - start;
    }
    // lo > start and lo <= end: both neighbours exist.
    if (nearest && static_cast<std::int64_t>(samples_.Time(lo)) - t <
                       static_cast<std::int64_t>(t) - samples_.Time(lo - 1))
        return lo - start;
    return lo - 1 - start;
}

vlksgpGraph::IndexRange vlksgpGraph::VisibleIndexRange(std::int32_t rmin, std::int32_t rmax) const {
    const std::size_t n = samples_.size();
    if (n == 0)
        return {};
    const auto& data = timeScale_->dataRange;
    const bool whole = !data || rmin < data->min || rmax > data->max || first + count > n;
    if (!whole && count == 0)
        return {};
    const std::size_t offset = whole ? 0 : first;

    std::size_t i0 = FindIndex(rmin, whole, false) + offset;
    while (i0 > 0 && samples_.Time(i0) >= rmin)
        --i0;

    const std::size_t i1 = FindIndex(rmax, whole, false) + offset;
    std::size_t end = std::min(i1 + 2, n);
    if (samples_.Time(end - 1) <= rmax) {
        while (end < n && samples_.Time(end) <= rmax)
            ++end;
        if (end < n)
            ++end;  // the first sample after rmax is drawn as well
    }
    if (end <= i0)
        return {};
    return {i0, end - i0};
}
