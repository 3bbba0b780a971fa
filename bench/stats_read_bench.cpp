// Reading loop statistics files into the sample store, against the straightforward
// fgets/strtod/heap-record reader in the same process. Each engine benchmark
// reports `x_vs_baseline`: the baseline's time for the same bytes divided by the
// engine's time (CPU time for plain files, wall time for compressed ones; the
// MB_per_s rate uses the same clock as the benchmark's own time). The memory benchmarks report the
// resident memory per input line while a re-read runs and the old data is still held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "stats/samples.h"
#include "stats/sources.h"
#include "stats/stats_input.h"
#include "stats_baseline.h"

namespace {

std::string DataFile(const char* name) {
    return std::string(VLKMON_BENCH_DATA_DIR) + "/" + name;
}

const char* Decompressor(CompressionKind kind) {
    switch (kind) {
        case CompressionKind::Gzip:
            return "zcat";
        case CompressionKind::Bzip2:
            return "bzcat";
        default:
            return nullptr;
    }
}

std::size_t EngineRead(const std::string& path) {
    SampleStore store;
    LoopstatsParser parser;
    ReadOptions options;
    options.lineBufferSize = 100;
    ReadStatisticsFile(path, GetCompressionKind(path), parser, store, options);
    return store.Size();
}

std::size_t BaselineRead(const std::string& path) {
    baseline::HeapArrays arrays;
    baseline::ReadLoopstats(path, Decompressor(GetCompressionKind(path)), arrays);
    return arrays.upper.size();
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Plain files are compared by the process's CPU time (this machine is shared, so
// wall time mostly measures the neighbours); compressed files by wall time, since
// the decompressing command does the bulk of the work in a process of its own.
bool UsesCpuTime(const std::string& path) {
    return GetCompressionKind(path) == CompressionKind::Plain;
}

void Report(benchmark::State& state, const std::string& path, std::size_t lines) {
    const double bytes = static_cast<double>(GetFileSize(path));
    const double n = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * n));
    state.counters["MB_per_s"] = benchmark::Counter(bytes * n / 1e6, benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_Baseline(benchmark::State& state, const char* name) {
    const std::string path = DataFile(name);
    std::size_t lines = 0;
    for (auto _ : state)
        lines = BaselineRead(path);
    Report(state, path, lines);
}

// Every engine read is paired with a baseline read right after it (outside the
// benchmark's timing), so both see the same load on this shared machine; the
// ratio is taken over the pairs.
void BM_Engine(benchmark::State& state, const char* name) {
    const std::string path = DataFile(name);
    const clockid_t clock = UsesCpuTime(path) ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC;
    double engineSeconds = 0.0;
    double baselineSeconds = 0.0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const double e0 = Seconds(clock);
        lines = EngineRead(path);
        engineSeconds += Seconds(clock) - e0;
        state.PauseTiming();
        const double b0 = Seconds(clock);
        benchmark::DoNotOptimize(BaselineRead(path));
        baselineSeconds += Seconds(clock) - b0;
        state.ResumeTiming();
    }
    Report(state, path, lines);
    state.counters["x_vs_baseline"] = baselineSeconds / engineSeconds;
}

// ------------------------------------------------------------------ memory

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_ReReadMemory_Engine(benchmark::State& state) {
    const std::string path = DataFile("loopstats.1m");
    double perLine = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = ResidentBytes();
        SampleStore front;
        SampleStore back;
        LoopstatsParser parser;
        ReadOptions options;
        ReadStatisticsFile(path, CompressionKind::Plain, parser, front, options);
        parser.Reset();
        // The re-read fills the back store while the front is still shown.
        ReadStatisticsFile(path, CompressionKind::Plain, parser, back, options);
        perLine = static_cast<double>(ResidentBytes() - before) / static_cast<double>(front.Size());
    }
    state.counters["bytes_per_line"] = perLine;
}

void BM_ReReadMemory_Baseline(benchmark::State& state) {
    const std::string path = DataFile("loopstats.1m");
    double perLine = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = ResidentBytes();
        baseline::HeapArrays front;
        baseline::HeapArrays back;
        baseline::ReadLoopstats(path, nullptr, front);
        baseline::ReadLoopstats(path, nullptr, back);
        perLine =
            static_cast<double>(ResidentBytes() - before) / static_cast<double>(front.upper.size());
    }
    state.counters["bytes_per_line"] = perLine;
}

}  // namespace

BENCHMARK(BM_ReReadMemory_Engine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReReadMemory_Baseline)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Baseline, plain_1m, "loopstats.1m")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, plain_1m, "loopstats.1m")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, plain_5m, "loopstats.5m")->Unit(benchmark::kMillisecond);
// clang-format off
BENCHMARK_CAPTURE(BM_Engine, gzip_1m, "loopstats.1m.gz")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, bzip2_1m, "loopstats.1m.bz2")->UseRealTime()->Unit(benchmark::kMillisecond);
// clang-format on

BENCHMARK_MAIN();
