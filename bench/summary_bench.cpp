// The analyses of the visible range on 5 M samples of a loop statistics page:
// summary (copy on the GUI thread, computation on the worker, both together),
// the outlier clip's 1-99 percentile range of one graph, and the CSV export
// with the memory it adds on top of the loaded samples.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "stats/csv_export.h"
#include "stats/graph_model.h"
#include "stats/summary.h"
#include "stats/view_samples.h"

namespace {

constexpr std::size_t kSamples = 5'000'000;

// Offsets a random walk with white noise (ms), frequencies a slow walk (ppm),
// one sample a second as a busy time service writes them.
const SampleStore& Store() {
    static const SampleStore store = [] {
        SampleStore s(2);
        s.Reserve(kSamples);
        std::mt19937_64 random(15);
        std::normal_distribution<double> noise(0.0, 1.0);
        double walk = 0.0, frequency = -12.3;
        for (std::size_t i = 0; i < kSamples; ++i) {
            walk += 1e-4 * noise(random);
            frequency += 1e-5 * noise(random);
            s.Append(static_cast<std::int32_t>(1704067200 + i), false, walk + 0.01 * noise(random),
                     frequency);
        }
        return s;
    }();
    return store;
}

struct Graph {
    vlksgpGraph graph;
    explicit Graph(int column) { graph.SetSamples(SampleSeries(&Store(), column)); }
};

long MaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SummaryCopyOnGuiThread(benchmark::State& state) {
    Graph g(0);
    const ViewSamples view = SamplesInView(g.graph);
    for (auto _ : state)
        benchmark::DoNotOptimize(summary::CollectInput(view));
    state.counters["samples"] = static_cast<double>(view.CountInView());
}

void BM_SummaryComputeOnWorker(benchmark::State& state) {
    Graph g(0);
    const summary::SummaryInput input = summary::CollectInput(SamplesInView(g.graph));
    for (auto _ : state) {
        state.PauseTiming();
        summary::SummaryInput copy = input;
        state.ResumeTiming();
        benchmark::DoNotOptimize(summary::Summarize(std::move(copy)));
    }
}

void BM_SummaryWhole(benchmark::State& state) {
    Graph g(0);
    const ViewSamples view = SamplesInView(g.graph);
    for (auto _ : state)
        benchmark::DoNotOptimize(summary::SummarizeView(view));
}

void BM_ClipRangeOneGraph(benchmark::State& state) {
    Graph g(0);
    const ViewSamples view = SamplesInView(g.graph);
    for (auto _ : state)
        benchmark::DoNotOptimize(summary::PercentileRange(view, 0, 1.0, 99.0));
}

void BM_CsvExport(benchmark::State& state) {
    Graph g(0);
    const ViewSamples view = SamplesInView(g.graph);
    const long before = MaxRssKb();
    const std::string path = "/tmp/vlkmon_summary_bench_" + std::to_string(getpid()) + ".csv";
    std::uint64_t lines = 0;
    for (auto _ : state) {
        const csvexport::Result r = csvexport::WriteCsv(view, csvexport::ColumnsForKind(0), path);
        if (!r.ok)
            state.SkipWithError(r.error.c_str());
        lines = r.lines;
    }
    std::remove(path.c_str());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_rss_added_kB"] = static_cast<double>(MaxRssKb() - before);
    state.counters["peak_rss_kB"] = static_cast<double>(MaxRssKb());
}

}  // namespace

// The export first: its memory peak is then not hidden by the summary's copies.
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SummaryCopyOnGuiThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryComputeOnWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipRangeOneGraph)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
