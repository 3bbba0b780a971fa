// Allan and modified Allan deviation of a whole 5 M sample view: what the
// stability window computes off the GUI thread after the user opens it. The
// samples come 1 s apart with white phase and white frequency noise and a few
// gaps, like a long loop statistics file at the shortest poll interval.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/stability.h"

namespace {

struct Samples {
    std::vector<double> times, offsets;
};

Samples Make(std::size_t n) {
    Samples s;
    s.times.reserve(n);
    s.offsets.reserve(n);
    std::mt19937_64 engine(42);
    std::normal_distribution<double> normal;
    double phase = 0;
    double t = 1.7e9;
    for (std::size_t i = 0; i < n; ++i) {
        t += (i % 100000 == 99999) ? 600 : 1;  // a ten-minute outage now and then
        phase += 1e-9 * normal(engine);
        s.times.push_back(t);
        s.offsets.push_back(phase + 1e-6 * normal(engine));
    }
    return s;
}

// Grid, prefix sums, and every octave: the whole wait of the user.
void BM_StabilityOctaves(benchmark::State& state) {
    const Samples s = Make(static_cast<std::size_t>(state.range(0)));
    std::size_t points = 0;
    for (auto _ : state) {
        stability::PhaseGrid grid;
        stability::PlaceOnGrid(s.times, s.offsets, grid);
        const stability::Analysis analysis(std::move(grid));
        points = analysis.Octaves().size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["octaves"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The per-tau passes alone, ADEV and MDEV together, over all octaves.
void BM_StabilityPassesOnly(benchmark::State& state) {
    const Samples s = Make(static_cast<std::size_t>(state.range(0)));
    stability::PhaseGrid grid;
    stability::PlaceOnGrid(s.times, s.offsets, grid);
    const stability::Analysis analysis(std::move(grid));
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.Octaves());
}

}  // namespace

BENCHMARK(BM_StabilityOctaves)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StabilityPassesOnly)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
