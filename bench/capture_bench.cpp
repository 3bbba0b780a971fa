// The capture events and raw IRIG pages under load, on simulated boards, with
// the real widgets (run under an X display, e.g.
//   xvfb-run -a -s '-screen 0 1280x1024x24' bench/capture_bench).
//   Burst10000: 10 000 events waiting in the board's FIFO are read out,
//     listed and logged by one read of the page; items/s = events/s.
//   AppendOne/<listed>/<logging>: one event listed and the window repainted,
//     in a window that holds 0, 1 000 or 9 999 events (full: the oldest is
//     dropped at the same time); logging off and on.
//   ListAndLog10000: 10 000 formatted events listed and logged in one go
//     (the page's part of a burst, without the board).
//   RawIrigSecond: one second of the 100 ms tick on the raw IRIG page with
//     logging on: ten reads, of which one reads the board, redraws both frame
//     views and writes a log row. Under 10 ms is under 1 % of a core.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <vlksim_control.h>

#include "device/device_state.h"
#include "device/frame_services.h"
#include "pages/capture_page.h"
#include "pages/raw_irig_page.h"
#include "widgets/notebook_extended.h"
#include "widgets/poll_timer.h"

namespace {

constexpr std::int64_t kStartUtc = 1781519640000000;  // 2026-06-15 10:34:00 UTC

// The least a page needs around it: one open board and a shown window.
class BenchHost : public PageHost, public FrameServices {
  public:
    BenchHost(const std::string& deviceName) {
        device_.handle = vlk_open_device_by_name(deviceName.c_str(), VLK_OPEN_NORMAL);
        vlk_get_device_info(device_.handle, &device_.info);
        frame_ = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(690, 300));
        frame_->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    ~BenchHost() override {
        frame_->Destroy();
        vlk_close_device(&device_.handle);
    }
    template <class Page>
    Page* Create(int id) {
        auto* page = new Page(frame_, id, *this);
        frame_->GetSizer()->Add(page, 1, wxEXPAND);
        frame_->Show();
        frame_->Layout();
        wxTheApp->ProcessPendingEvents();
        wxYield();
        return page;
    }

    DeviceState& Device() override { return device_; }
    FrameServices& Frame() override { return *this; }
    wxWindow* MainWindow() override { return frame_; }
    bool TickRead() const override { return true; }
    bool IsCurrentPage(const DevicePage&) const override { return true; }
    void ReadCurrentPage() override {}

    wxNotebookExtended* DeviceNotebook() override { return nullptr; }
    wxTimer& Timer(int) override { return timer_; }
    PollTimer& ModulationPoll() override { return poll_; }
    void StartTimers() override {}
    void StopTimers() override {}
    bool IsCreating() const override { return false; }
    bool IsReady() const override { return true; }
    void EnableSetBoardTime(bool) override {}

  private:
    DeviceState device_;
    wxFrame* frame_ = nullptr;
    wxTimer timer_;
    PollTimer poll_;
};

void Check(wxCheckBox* box) {
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(1);
    box->ProcessWindowEvent(event);
}

std::string LogPath(const char* name) {
    return std::string("/tmp/vlkmon-bench-") + name + "-" + std::to_string(getpid()) + ".log";
}

void LoadFifoBoard() {
    vlksim::LoadScenarioJson(R"({"boards": [{"kind": "longwave", "name": "VT-LW31",
        "serial": "031000002255", "addFeatures": [14],
        "capture": {"rate": 10000, "channels": 4, "fifoSize": 65536, "maxInputRate": 1000000}}]})");
}

void BM_Burst10000(benchmark::State& state) {
    vlksim::PinClock(kStartUtc);
    LoadFifoBoard();
    BenchHost host("VT-LW31_031000002255");
    CapturePage* page = host.Create<CapturePage>(10222);
    Check(page->ReadOutBox());
    Check(page->LogBox());
    const std::string log = LogPath("burst");
    page->Log().Choose(log);
    page->Read();  // the board starts
    std::int64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vlksim::AdvanceClock(1000000);  // 10 000 edges
        state.ResumeTiming();
        page->Read();
        wxYield();  // the window repaints
        events += 10000;
    }
    state.SetItemsProcessed(events);
    state.counters["listed"] = page->Lines().LineCount() - 1;
    std::remove(log.c_str());
}

void BM_AppendOne(benchmark::State& state) {
    vlksim::PinClock(kStartUtc);
    LoadFifoBoard();
    BenchHost host("VT-LW31_031000002255");
    CapturePage* page = host.Create<CapturePage>(10222);
    const std::string log = LogPath("append");
    if (state.range(1)) {
        page->Log().SetLogging(true);
        page->Log().Choose(log);
    }
    const std::string line = "CH1: 2026-06-15 10:34:00.1234567\n";
    const bool full = state.range(0) > 0;
    if (full) {
        page->AppendLines(std::vector<std::string>(static_cast<std::size_t>(state.range(0)), line));
        wxYield();
    }
    for (auto _ : state) {
        if (!full) {
            state.PauseTiming();
            page->EventWindow()->Clear();
            const_cast<EventWindowLines&>(page->Lines()).Clear();
            wxYield();
            state.ResumeTiming();
        }
        // Listed and shown: the repaint that follows is part of the cost.
        page->AppendLines({line});
        wxYield();
    }
    state.counters["lines"] = page->Lines().LineCount();
    std::remove(log.c_str());
}

void BM_ListAndLog10000(benchmark::State& state) {
    vlksim::PinClock(kStartUtc);
    LoadFifoBoard();
    BenchHost host("VT-LW31_031000002255");
    CapturePage* page = host.Create<CapturePage>(10222);
    const std::string log = LogPath("list");
    page->Log().SetLogging(true);
    page->Log().Choose(log);
    std::vector<std::string> lines;
    CaptureEvent ev{};
    ev.seconds = static_cast<std::uint32_t>(kStartUtc / 1000000);
    for (int i = 0; i < 10000; ++i) {
        ev.fraction = static_cast<std::uint32_t>(i) * 429497u;
        ev.channel = static_cast<std::uint8_t>(i % 4);
        lines.push_back(CaptureEventLine(ev));
    }
    for (auto _ : state) {
        page->AppendLines(lines);
        wxYield();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    std::remove(log.c_str());
}

long long g_pcSecond = 0;

void BM_RawIrigSecond(benchmark::State& state) {
    vlksim::PinClock(kStartUtc);
    vlksim::LoadScenarioJson(
        R"({"boards": [{"kind": "irig", "name": "VT-IRG41", "serial": "041000000312"}]})");
    BenchHost host("VT-IRG41_041000000312");
    RawIrigPage::SetPcClock([] { return g_pcSecond; });
    RawIrigPage* page = host.Create<RawIrigPage>(10016);
    const std::string log = LogPath("irig");
    page->Log().SetLogging(true);
    page->Log().Choose(log);
    for (auto _ : state) {
        ++g_pcSecond;
        vlksim::AdvanceClock(1000000);
        for (int tick = 0; tick < 10; ++tick)
            page->Read();
    }
    RawIrigPage::SetPcClock(nullptr);
    std::remove(log.c_str());
}

BENCHMARK(BM_Burst10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AppendOne)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({9999, 0})
    ->Args({0, 1})
    ->Args({9999, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
BENCHMARK(BM_ListAndLog10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawIrigSecond)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "The capture benchmark needs an X display (run it under xvfb-run).\n");
        return 1;
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    vlksim::SetStateFile("");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
