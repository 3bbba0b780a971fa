// Opening a file in a directory of rotated compressed loop statistics: a year of
// them (364 rotated ".gz" files and today's "loopstats"). What counts is how
// long the GUI thread is busy (real time of the call), against opening the same
// file alone in its directory. Every run starts with nothing remembered about
// the compressed files, as at the first look into the directory.
//   OpenAlone            OpenPath of today's file, alone in its directory
//   OpenAmongRotated     OpenPath of today's file among the 364 rotated ones
//   ChooseRotatedSource  choosing that directory in the source choice
//   CheckEveryFile       checking every file of the directory on the spot (the
//                        cost the GUI thread had before the check moved off it)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "stats/graph_control.h"
#include "stats/graph_control_history.h"
#include "stats/sources.h"
#include "stats/two_graphs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRotated = 364;

void RunLoop(int ms) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

// One day of loop statistics (every 64 s).
void WriteDay(const std::string& path, long long dayStart) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    for (long long t = dayStart; t < dayStart + 86400; t += 64)
        std::fprintf(out, "%lld %lld.000 0.000012345 -12.345 0.000001 0.001 6\n", t / 86400 + 40587,
                     t % 86400);
    std::fclose(out);
}

struct Setup {
    std::string root;
    std::string rotatedDir, aloneDir;
    wxFrame* frame = nullptr;
    vlksgpTwoGraphsControl* control = nullptr;
    vlksgpTwoGraphs* panel = nullptr;
};

Setup& Get() {
    static Setup s = [] {
        Setup s;
        char pattern[] = "/tmp/vlkmon-listing-XXXXXX";
        s.root = ::mkdtemp(pattern);
        s.rotatedDir = s.root + "/rotated/";
        s.aloneDir = s.root + "/alone/";
        fs::create_directories(s.rotatedDir);
        fs::create_directories(s.aloneDir);
        fs::create_directories(s.root + "/config");
        const long long today = 1735603200;  // 2024-12-31
        WriteDay(s.rotatedDir + "loopstats", today);
        WriteDay(s.aloneDir + "loopstats", today);
        WriteDay(s.root + "/day", today - 86400);
        if (std::system(("gzip -f '" + s.root + "/day'").c_str()) != 0)
            std::exit(1);
        for (int i = 1; i <= kRotated; ++i) {
            const std::time_t t = static_cast<std::time_t>(today - 86400LL * i);
            std::tm tm{};
            gmtime_r(&t, &tm);
            char name[64];
            std::strftime(name, sizeof name, "loopstats.%Y%m%d.gz", &tm);
            fs::copy_file(s.root + "/day.gz", s.rotatedDir + name);
        }
        StatsFileHistory::SetConfigDirectory(wxString::FromUTF8(s.root + "/config"));
        s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(900, 640));
        s.control = new vlksgpTwoGraphsControl(s.frame, 10001);
        s.panel =
            new vlksgpLoopstats(s.control, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SUNKEN | wxTAB_TRAVERSAL, "Loopstats Statistics", {});
        s.control->SetGraphPanel(s.panel, 0);
        s.frame->Show();
        RunLoop(100);
        return s;
    }();
    return s;
}

// Lets the read and the background check of the last step finish.
void Settle(Setup& s, const std::string& dir) {
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::string> unchecked;
        ListStatisticsFilesLazily(s.panel->Source(), dir, unchecked);
        if (unchecked.empty() && !s.panel->IsReading())
            break;
        RunLoop(10);
    }
    RunLoop(20);
}

void Open(benchmark::State& state, const std::string& dir) {
    Setup& s = Get();
    const wxString path = wxString::FromUTF8(dir + "loopstats");
    for (auto _ : state) {
        state.PauseTiming();
        ForgetRememberedValidity();
        state.ResumeTiming();
        s.control->OpenPath(path);
        state.PauseTiming();
        Settle(s, dir);
        state.ResumeTiming();
    }
}

void BM_OpenAlone(benchmark::State& state) {
    Open(state, Get().aloneDir);
}

void BM_OpenAmongRotated(benchmark::State& state) {
    Open(state, Get().rotatedDir);
}

void BM_ChooseRotatedSource(benchmark::State& state) {
    Setup& s = Get();
    s.control->OpenPath(wxString::FromUTF8(s.rotatedDir + "loopstats"));
    Settle(s, s.rotatedDir);
    auto* source = dynamic_cast<wxChoice*>(s.control->FindWindow(10002));
    const int item = source->FindString(wxString::FromUTF8(s.rotatedDir), true);
    auto choose = [source](int index) {
        source->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, source->GetId());
        event.SetEventObject(source);
        event.SetInt(index);
        source->ProcessWindowEvent(event);
    };
    for (auto _ : state) {
        state.PauseTiming();
        choose(0);
        Settle(s, s.rotatedDir);
        ForgetRememberedValidity();
        state.ResumeTiming();
        choose(item);
        state.PauseTiming();
        Settle(s, s.rotatedDir);
        state.ResumeTiming();
    }
}

void BM_CheckEveryFile(benchmark::State& state) {
    Setup& s = Get();
    for (auto _ : state) {
        state.PauseTiming();
        ForgetRememberedValidity();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ListStatisticsFiles(s.panel->Source(), s.rotatedDir));
    }
}

BENCHMARK(BM_OpenAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenAmongRotated)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ChooseRotatedSource)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_CheckEveryFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "The listing benchmark needs an X display (run it under xvfb-run).\n");
        return 1;
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Setup& s = Get();
    s.frame->Destroy();
    RunLoop(50);
    std::error_code ignored;
    fs::remove_all(s.root, ignored);
    wxEntryCleanup();
    return 0;
}
