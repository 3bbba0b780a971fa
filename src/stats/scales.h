// Axis scales of a statistics graph: data, view and requested ranges, tick steps
// and pixel factors. Pure arithmetic; text measurement is passed in by the caller
// (the layout measures with its device context).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <wx/font.h>

#include "stats/units.h"

class vlksgpGraph;

// Axis bits used by graphs, scales and the panel's view operations.
enum : unsigned { kTimeAxis = 1u, kValueAxis = 2u };

struct TimeRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t span = 0;
    static TimeRange Of(std::int32_t lo, std::int32_t hi) { return TimeRange{lo, hi, hi - lo}; }
    bool operator==(const TimeRange& o) const { return min == o.min && max == o.max; }
    bool operator!=(const TimeRange& o) const { return !(*this == o); }
};

struct ValueRange {
    double min = 0.0;
    double max = 0.0;
    double span = 0.0;
    static ValueRange Of(double lo, double hi) { return ValueRange{lo, hi, hi - lo}; }
};

class vlksgpGraphScale {
  public:
    virtual ~vlksgpGraphScale() = default;

    // Tick step and pixel factor for the current view and plot size. `timeLabelWidth`
    // is the width of "00:00:00" in the label font (used by the time scale only).
    // False when the view span or the pixel factor is not positive.
    virtual bool Compute(vlksgpGraph& graph, int timeLabelWidth) = 0;
    // Data range from the visible samples; view range from the data or the request.
    virtual void UpdateRanges(vlksgpGraph& graph) = 0;

    bool dirty = true;
    double minimumStep = 0.001;  // value scales: smallest tick step, half height of a flat curve
    wxFont font;                 // value labels; invalid means the GUI's normal font
    double pixelsPerUnit = 1.0;  // per second (time) or per raw unit (value)
    int labelInterval = 2;       // every second tick is labelled
};

class vlksgpGraphScaleX : public vlksgpGraphScale {
  public:
    bool Compute(vlksgpGraph& graph, int timeLabelWidth) override;
    void UpdateRanges(vlksgpGraph& graph) override;

    // The tick step rule alone: first table step on which two steps hold one label
    // plus 10 px.
    static int ChooseTickStep(int timeLabelWidth, int labelInterval, double pixelsPerSecond);

    std::int32_t tickStep = 60;
    std::int32_t minimumSpan = 2;
    std::optional<TimeRange> dataRange;
    std::optional<TimeRange> viewRange;
    std::optional<TimeRange> requestedRange;
};

class vlksgpGraphScaleY : public vlksgpGraphScale {
  public:
    vlksgpGraphScaleY();

    bool Compute(vlksgpGraph& graph, int timeLabelWidth) override;
    void UpdateRanges(vlksgpGraph& graph) override;

    // The 1-2-5 step rule alone for a pixel factor (before the minimum step).
    static double ChooseTickStep(double pixelsPerUnit);

    UnitSet unitSet;
    std::string title;  // UTF-8
    bool roundToTicks = true;
    double tickStep = 1.0;
    double minimumSpan = 0.0001;
    std::optional<ValueRange> dataRange;
    std::optional<ValueRange> viewRange;
    std::optional<ValueRange> requestedRange;

    // Outlier clip: the automatic view covers the kClipLow..kClipHigh
    // percentile range of the samples in view instead of all of them, so that
    // one spike doesn't flatten the rest. Requests (zoom, scroll, lock) are
    // honoured as without it.
    static constexpr double kClipLow = 1.0;
    static constexpr double kClipHigh = 99.0;
    bool clipOutliers = false;
    // The percentile range for the view it was computed from: it is computed
    // again only when the samples in view change, not at every layout.
    struct ClipCache {
        bool valid = false;
        const double* values = nullptr;
        std::size_t size = 0;
        std::size_t first = 0;
        std::size_t count = 0;
        std::int32_t tmin = 0;
        std::int32_t tmax = 0;
        std::optional<ValueRange> range;
    };
    ClipCache clipCache;
    // The clip range of the graph's samples in view (cached); nothing when no
    // finite value is in view.
    std::optional<ValueRange> ClipRange(const vlksgpGraph& graph);
};
