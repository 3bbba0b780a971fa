// The soak run: the real main window for a long time on a simulated IRIG board
// that also captures events, with everything that grows switched on:
//   - capture events at 100 per second, read out and logged,
//   - the raw IRIG page logging its frame every second,
//   - a loop statistics file growing by a line a second, re-read every 10 s.
// Resident memory is written every minute; the figures at 1, 30 and 60
// minutes are what the run is for. Run under an X display with a directory of
// its own (scripts in bench/soak):
//   soak_bench WORKDIR [SECONDS]      (default 3600)
// Built with VLKMON_SANITIZE=ON, a short run reports leaks at exit.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "app/help_books.h"
#include "app/main_frame.h"
#include "device/device_controller.h"
#include "pages/capture_page.h"
#include "pages/page_framework.h"
#include "pages/raw_irig_page.h"
#include "stats/graph_control.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace {

// One IRIG receiver with a capture FIFO: both logging pages on one board.
const char* const kScenario = R"({"boards": [{"kind": "irig", "name": "VT-IRG41",
    "serial": "041000000312", "addFeatures": [14],
    "capture": {"rate": 100, "channels": 2, "fifoSize": 256, "maxInputRate": 10000}}]})";

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

void Check(wxCheckBox* box) {
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(1);
    box->ProcessWindowEvent(event);
}

class SoakApp : public wxApp {
  public:
    bool OnInit() override {
        if (argc < 2) {
            std::fprintf(stderr, "usage: soak_bench WORKDIR [SECONDS]\n");
            return false;
        }
        dir_ = argv[1].utf8_string();
        seconds_ = argc > 2 ? std::atol(argv[2].utf8_string().c_str()) : 3600;
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxXPMHandler);
        wxFileSystem::AddHandler(new wxArchiveFSHandler);

        {
            std::ofstream scenario(dir_ + "/scenario.json");
            scenario << kScenario;
        }
        loopstats_ = dir_ + "/loopstats.soak";
        std::ofstream(loopstats_).close();
        for (int i = 0; i < 60; ++i)
            AppendLoopstatsLine();

        help_ = std::make_unique<HelpBooks>(VLKMON_SOAK_HELP_DIR);
        frame_ = new vlkmonFrame(*help_, "en_US");
        frame_->Show();

        wxNotebookExtended* nb = frame_->DeviceNotebook();
        nb->SetSelection(nb->FindPageById(ids::kPageCaptureEvents));
        auto* capture =
            dynamic_cast<CapturePage*>(frame_->Devices().Pages().Page(ids::kPageCaptureEvents));
        auto* raw = dynamic_cast<RawIrigPage*>(frame_->Devices().Pages().Page(ids::kPageRawIrig));
        if (!capture || !raw) {
            std::fprintf(stderr, "soak: the board shows no capture or raw IRIG page\n");
            return false;
        }
        Check(capture->ReadOutBox());
        Check(capture->LogBox());
        Check(raw->LogBox());
        frame_->LoopstatsPage()->OpenPath(wxString::FromUTF8(loopstats_));

        report_ = std::fopen((dir_ + "/rss.csv").c_str(), "w");
        std::fprintf(report_, "minute,rss_kb\n");
        Record();
        start_ = std::time(nullptr);
        second_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSecond(); });
        second_.Start(1000);
        return true;
    }

    int OnExit() override {
        if (report_)
            std::fclose(report_);
        help_.reset();
        return wxApp::OnExit();
    }

  private:
    void AppendLoopstatsLine() {
        const long long t = 1781519640LL + lines_++;
        std::FILE* f = std::fopen(loopstats_.c_str(), "a");
        std::fprintf(f, "%lld %lld.000 %.9f %.3f 0.000001 0.001 6\n", t / 86400 + 40587, t % 86400,
                     1e-6 * (lines_ % 97), -12.3 + 0.001 * (lines_ % 13));
        std::fclose(f);
    }

    void Record() {
        const long minute = (std::time(nullptr) - start_) / 60;
        std::fprintf(report_, "%ld,%ld\n", start_ ? minute : 0, ResidentKb());
        std::fflush(report_);
    }

    void OnSecond() {
        AppendLoopstatsLine();
        const long elapsed = std::time(nullptr) - start_;
        if (elapsed % 10 == 0) {
            // The user's "Reload": the grown file is read again.
            wxCommandEvent reload(wxEVT_BUTTON, statsids::kReload);
            reload.SetEventObject(frame_->LoopstatsPage());
            frame_->LoopstatsPage()->ProcessWindowEvent(reload);
        }
        if (elapsed / 60 > lastMinute_) {
            lastMinute_ = elapsed / 60;
            Record();
        }
        if (elapsed >= seconds_) {
            second_.Stop();
            // Out without the questions about the temporary logs: they are
            // the run's own and go with the window.
            frame_->StopTimers();
            frame_->Destroy();
            frame_ = nullptr;
        }
    }

    std::string dir_;
    std::string loopstats_;
    long seconds_ = 3600;
    long lines_ = 0;
    long lastMinute_ = 0;
    std::time_t start_ = 0;
    std::FILE* report_ = nullptr;
    std::unique_ptr<HelpBooks> help_;
    vlkmonFrame* frame_ = nullptr;
    wxTimer second_;
};

}  // namespace

wxIMPLEMENT_APP(SoakApp);
