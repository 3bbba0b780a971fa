// The samples a user sees in a graph: those of its visible index range whose
// time lies inside the time axis's current view. The visible index range holds
// one extra sample on each side (so curves run to the frame) and, in a file
// whose clock stepped back, samples from outside the view; analyses of "what is
// in view" (summaries, exports, stability) must not count those.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/samples.h"

class vlksgpGraph;

struct ViewSamples {
    const SampleStore* store = nullptr;  // null: nothing loaded
    std::size_t first = 0;               // candidate index range in the store
    std::size_t count = 0;
    std::int32_t tmin = 0;  // inclusive time limits of the view
    std::int32_t tmax = 0;

    bool Contains(std::size_t i) const {
        const std::int32_t t = store->Time(i);
        return t >= tmin && t <= tmax;
    }
    // Calls f(index) for every sample in view, in file order.
    template <class F>
    void ForEach(F&& f) const {
        if (!store)
            return;
        for (std::size_t i = first, end = first + count; i < end; ++i) {
            if (Contains(i))
                f(i);
        }
    }
    std::size_t CountInView() const;
};

// The view of a graph as drawn; the whole data range when nothing is zoomed.
ViewSamples SamplesInView(const vlksgpGraph& graph);
