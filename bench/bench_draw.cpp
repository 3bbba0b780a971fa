// Redrawing the statistics panel: moving the mouse redraws both graphs, so the
// cost must follow the plot width, not the number of samples in view. Renders
// both graphs of a 5 M and of a 5 000 sample file at 1200 x 600 into a memory
// bitmap (the window's off-screen picture), with the readout shown.
//   Redraw/<samples>/<reduce>: graphs laid out, the mouse-move case. Drawing
//   every one of 5 M samples is left out: a single such render took minutes.
//   Relayout/<samples>: after a resize or a zoom (layout included).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "stats/two_graphs.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;

std::string DataFile(long samples) {
    return std::string(VLKMON_BENCH_DATA_DIR) + "/draw_loopstats." + std::to_string(samples);
}

// Loop statistics every 64 s (5 M lines are ten years, within the 32-bit time
// range), a random walk with now and then a few missing records. Written once.
void EnsureDataFile(long samples) {
    const std::string path = DataFile(samples);
    if (FILE* existing = std::fopen(path.c_str(), "r")) {
        std::fclose(existing);
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(VLKMON_BENCH_DATA_DIR, ignored);
    const std::string partial = path + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", partial.c_str());
        std::exit(1);
    }
    std::uint64_t state = 20240101;
    auto uniform = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
    };
    long long t = 1704067200;  // 2024-01-01
    double offset = 0.0, frequency = -12.3;
    for (long i = 0; i < samples; ++i) {
        offset = offset * 0.98 + (uniform() - 0.5) * 4e-6;
        frequency += (uniform() - 0.5) * 0.002;
        std::fprintf(out, "%lld %lld.000 %.9f %.3f 0.000001 0.001 6\n", t / 86400 + 40587,
                     t % 86400, offset, frequency);
        t += uniform() < 0.001 ? 64 * 10 : 64;
    }
    std::fclose(out);
    std::rename(partial.c_str(), path.c_str());
}

void RunLoop(int ms) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

// One panel per file, read once through the panel's own reading thread.
vlksgpTwoGraphs& LoadedPanel(long samples) {
    static std::map<long, vlksgpTwoGraphs*> panels;
    auto found = panels.find(samples);
    if (found != panels.end())
        return *found->second;
    EnsureDataFile(samples);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(400, 300));
    auto* panel = new vlksgpLoopstats(frame, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight),
                                      wxTAB_TRAVERSAL, "Loopstats Statistics", {});
    panel->SetReady(true);
    panel->SetFile(wxString::FromUTF8(DataFile(samples)));
    panel->Update();
    for (int i = 0; i < 6000 && (panel->IsReading() || !panel->IsDataValid()); ++i)
        RunLoop(10);
    if (!panel->IsDataValid()) {
        std::fprintf(stderr, "could not read %s\n", DataFile(samples).c_str());
        std::exit(1);
    }
    wxBitmap probe(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(probe);
        panel->Draw(dc);
    }
    if (panel->GetLoadState() != kLoadShowingData) {
        std::fprintf(stderr, "%s shows no graphs: %s\n", DataFile(samples).c_str(),
                     static_cast<const char*>(panel->GetMessage().utf8_str()));
        for (const vlksgpGraph* g : {&panel->UpperGraph(), &panel->LowerGraph()}) {
            const auto& ts = g->TimeScale();
            const auto& vs = g->ValueScale();
            std::fprintf(
                stderr, "first %zu count %zu plot %dx%d time %d..%d value %g..%g\n", g->first,
                g->count, g->plotWidth, g->plotHeight, ts.viewRange ? ts.viewRange->min : -1,
                ts.viewRange ? ts.viewRange->max : -1, vs.viewRange ? vs.viewRange->min : -1,
                vs.viewRange ? vs.viewRange->max : -1);
        }
        std::exit(1);
    }
    panels[samples] = panel;
    return *panel;
}

void PointAtMiddle(vlksgpTwoGraphs& panel) {
    vlksgpGraph& upper = panel.UpperGraph();
    const int x = upper.leftMargin + upper.plotWidth / 2;
    const int y = upper.topMargin + upper.plotHeight / 2;
    for (vlksgpGraph* g : {&panel.UpperGraph(), &panel.LowerGraph()}) {
        g->mouseX = x;
        g->mouseY = y;
    }
}

void BM_Redraw(benchmark::State& state) {
    vlksgpTwoGraphs& panel = LoadedPanel(state.range(0));
    panel.SetCurveReduction(state.range(1) != 0);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    panel.InvalidateGraphs();
    panel.Draw(dc);  // layout for this size; block summaries built
    PointAtMiddle(panel);
    for (auto _ : state) {
        panel.Draw(dc);
    }
    state.counters["samples"] = static_cast<double>(panel.FrontSamples().Size());
    panel.SetCurveReduction(true);
}

void BM_Relayout(benchmark::State& state) {
    vlksgpTwoGraphs& panel = LoadedPanel(state.range(0));
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    panel.Draw(dc);
    for (auto _ : state) {
        panel.InvalidateGraphs();
        panel.Draw(dc);
    }
}

BENCHMARK(BM_Redraw)
    ->Args({5000, 1})
    ->Args({5000000, 1})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(BM_Relayout)->Arg(5000)->Arg(5000000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "The drawing benchmark needs an X display (run it under xvfb-run).\n");
        return 1;
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
