// Idle cost of the main window: CPU time the whole program uses while it only
// shows a board's status page. With a long-wave receiver the modulation poll
// runs every 30 ms, so this is what the program costs on a desk all day.
//
// Run under Xvfb:  xvfb-run -a -s '-screen 0 1280x1024x24' build-test/bench/idle_cost_bench
// VLKMON_IDLE_SECONDS sets the measured time (default 60 s). Besides the CPU
// share it reports how often the toolkit ran an idle pass, a layout, a size
// allocation and a draw per second. Under
//   valgrind --tool=callgrind --collect-atstart=no
// only the measured time is counted, which compares two builds by their
// instruction counts without the noise of a shared machine.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <gtk/gtk.h>
#include <vlksim_control.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "app/help_books.h"
#include "app/main_frame.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace {

class BenchApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

// Counts emissions of a GTK widget signal over the whole program: how often the
// toolkit re-allocates sizes and draws tells where idle time goes.
struct SignalCounter {
    explicit SignalCounter(const char* signal, GType type = GTK_TYPE_WIDGET)
        : id(g_signal_lookup(signal, type)),
          hook(g_signal_add_emission_hook(id, 0, &SignalCounter::Count, this, nullptr)) {}
    ~SignalCounter() { g_signal_remove_emission_hook(id, hook); }
    static gboolean Count(GSignalInvocationHint*, guint, const GValue*, gpointer self) {
        ++static_cast<SignalCounter*>(self)->count;
        return TRUE;
    }
    guint id;
    gulong hook;
    long count = 0;
};

// CPU seconds the process spent in the kernel (system) or in itself (user):
// on a virtual machine a timer wake-up costs mostly kernel time.
double SystemSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RunLoopFor(int ms) {
    wxGUIEventLoop loop;
    wxTimer stopper;
    stopper.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stopper.StartOnce(ms);
    loop.Run();
}

int MeasuredSeconds() {
    const char* value = std::getenv("VLKMON_IDLE_SECONDS");
    const int seconds = value ? std::atoi(value) : 60;
    return seconds > 0 ? seconds : 60;
}

// What runs on the modulation poll's 30 ms expiries: the program's own poll,
// a handler that does nothing (the cost of the expiry itself: one pass of the
// toolkit's main loop), or no poll at all (the 1 s tick alone).
enum class Poll { AsBuilt, EmptyHandler, Stopped };

void IdleCost(benchmark::State& state, const char* boardJson, Poll poll = Poll::AsBuilt) {
    const std::string scenario = std::string("{\"boards\": [") + boardJson + "]}";
    std::string error;
    if (!vlksim::LoadScenarioJson(scenario, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    HelpBooks help("/nonexistent");
    auto* frame = new vlkmonFrame(help, "en_US");
    frame->Show();
    RunLoopFor(3000);  // start-up, first reads, the tick settling at 1 s
    if (frame->DeviceNotebook()->GetCurrentPageId() != ids::kPageStatus)
        state.SkipWithError("the status page is not on display");
    if (poll == Poll::EmptyHandler)
        frame->ModulationPoll().SetHandler([] {});
    else if (poll == Poll::Stopped)
        frame->ModulationPoll().Stop();

    const int seconds = MeasuredSeconds();
    double cpu = 0;
    long idlePasses = 0;
    // The application object sees every idle pass, whatever the idle mode.
    wxTheApp->Bind(wxEVT_IDLE, [&idlePasses](wxIdleEvent& event) {
        ++idlePasses;
        event.Skip();
    });
    SignalCounter allocations("size-allocate");
    SignalCounter draws("draw");
    SignalCounter checks("check-resize", GTK_TYPE_CONTAINER);
    double system = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        const double systemBefore = SystemSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        RunLoopFor(seconds * 1000);
        CALLGRIND_TOGGLE_COLLECT;
        cpu = CpuSeconds() - before;
        system = SystemSeconds() - systemBefore;
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_seconds"] = cpu;
    state.counters["core_percent"] = 100.0 * cpu / seconds;
    state.counters["system_percent"] = 100.0 * system / seconds;
    state.counters["idle_per_s"] = double(idlePasses) / seconds;
    state.counters["allocs_per_s"] = double(allocations.count) / seconds;
    state.counters["draws_per_s"] = double(draws.count) / seconds;
    state.counters["layouts_per_s"] = double(checks.count) / seconds;
    frame->StopTimers();
    frame->Destroy();
    RunLoopFor(50);
}

void BM_IdleLongWaveStatusPage(benchmark::State& state) {
    IdleCost(state, R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})");
}
void BM_IdleLongWaveEmptyPollHandler(benchmark::State& state) {
    IdleCost(state, R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})",
             Poll::EmptyHandler);
}
void BM_IdleLongWaveNoPoll(benchmark::State& state) {
    IdleCost(state, R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})",
             Poll::Stopped);
}
void BM_IdleGpsStatusPage(benchmark::State& state) {
    IdleCost(state, R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"})");
}
// The floor of this machine: a bare GLib loop that wakes every 30 ms and does
// nothing. On a virtual machine a wake-up alone can cost a measurable share
// of a core; the program's own cost is what lies above this.
void BM_IdleFloorBareTimer30ms(benchmark::State& state) {
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    GSource* poll = g_timeout_source_new(30);
    g_source_set_callback(
        poll, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(poll, context);
    GSource* stop = g_timeout_source_new(guint(MeasuredSeconds()) * 1000);
    g_source_set_callback(
        stop,
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        loop, nullptr);
    g_source_attach(stop, context);
    const int seconds = MeasuredSeconds();
    double cpu = 0;
    double system = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        const double systemBefore = SystemSeconds();
        g_main_loop_run(loop);
        cpu = CpuSeconds() - before;
        system = SystemSeconds() - systemBefore;
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_seconds"] = cpu;
    state.counters["core_percent"] = 100.0 * cpu / seconds;
    state.counters["system_percent"] = 100.0 * system / seconds;
    g_source_destroy(poll);
    g_source_unref(poll);
    g_source_unref(stop);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
}

BENCHMARK(BM_IdleLongWaveStatusPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleLongWaveEmptyPollHandler)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleLongWaveNoPoll)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleGpsStatusPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleFloorBareTimer30ms)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "This benchmark needs an X display; run it under xvfb-run.\n");
        return 1;
    }
    // The simulated boards keep their state away from the user's state file.
    char stateDir[] = "/tmp/vlkmon-idle-bench-XXXXXX";
    if (mkdtemp(stateDir)) {
        setenv("VLKDEVIO_SIM_STATE", (std::string(stateDir) + "/state.json").c_str(), 1);
        setenv("VLKMON_CONFIG_DIR", stateDir, 1);
    }
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    const std::string cleanup = std::string("rm -rf '") + stateDir + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
