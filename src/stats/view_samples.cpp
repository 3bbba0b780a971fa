#include "stats/view_samples.h"

#include <climits>

#include "stats/graph_model.h"

std::size_t ViewSamples::CountInView() const {
    std::size_t n = 0;
    ForEach([&n](std::size_t) { ++n; });
    return n;
}

ViewSamples SamplesInView(const vlksgpGraph& graph) {
    ViewSamples view;
    const SampleSeries& series = graph.Samples();
    if (series.empty() || !series.Store())
        return view;
    view.store = series.Store();
    view.first = graph.First();
    view.count = graph.Count();
    // Without a request the graph shows its whole data, whatever order the
    // times come in; with one it shows the view derived from it (widened to
    // the minimum span).
    const vlksgpGraphScaleX& x = graph.TimeScale();
    view.tmin = INT32_MIN;
    view.tmax = INT32_MAX;
    if (x.requestedRange) {
        const TimeRange shown = x.viewRange ? *x.viewRange : *x.requestedRange;
        view.tmin = shown.min;
        view.tmax = shown.max;
    }
    return view;
}
