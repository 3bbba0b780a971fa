// Searching the samples: the visible index range of a zoomed view (100 samples
// wide) and the readout's nearest-sample search must stay logarithmic in the
// number of samples. Google Benchmark fits the complexity over 1 k .. 4 M samples.
#include <benchmark/benchmark.h>

#include "stats/graph_model.h"
#include "stats/samples.h"

namespace {

SampleStore Samples(std::size_t n) {
    SampleStore store(1);
    store.Reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        store.Append(static_cast<std::int32_t>(i * 64), false, static_cast<double>(i % 100));
    return store;
}

void BM_VisibleIndexRange(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const SampleStore store = Samples(n);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    std::int32_t t = 0;
    const std::int32_t last = static_cast<std::int32_t>((n - 200) * 64);
    for (auto _ : state) {
        t = (t + 7919 * 64) % last;  // a different window each time
        benchmark::DoNotOptimize(graph.VisibleIndexRange(t, t + 100 * 64));
    }
    state.SetComplexityN(state.range(0));
}

void BM_FindNearest(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const SampleStore store = Samples(n);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    std::int32_t t = 0;
    const std::int32_t last = static_cast<std::int32_t>(n * 64);
    for (auto _ : state) {
        t = (t + 7919 * 64 + 13) % last;
        benchmark::DoNotOptimize(graph.FindIndex(t, false, true));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_VisibleIndexRange)->RangeMultiplier(4)->Range(1 << 10, 1 << 22)->Complexity();
BENCHMARK(BM_FindNearest)->RangeMultiplier(4)->Range(1 << 10, 1 << 22)->Complexity();
