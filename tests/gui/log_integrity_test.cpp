// The capture event and IRIG logs lose nothing: "Save log as" while events keep
// arriving (during the file selector and the overwrite question, and right
// after the switch), and a disk that fills up under the log.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vlksim_control.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "common/temp_dir.h"
#include "device/device_controller.h"
#include "harness/frame_fixture.h"
#include "pages/capture_page.h"
#include "pages/irig_log.h"
#include "pages/page_framework.h"
#include "pages/raw_irig_page.h"
#include "ui/modal.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

constexpr std::int64_t kStartUtc = 1781519640000000;  // 2026-06-15 10:34:00 UTC
long long g_pcNow = 0;

// A long-wave board with a capture FIFO at 300 events a second: bursts of
// dozens of events per tick.
const char* const kCaptureBoard = R"({"boards": [{"kind": "longwave", "name": "VT-LW31",
    "serial": "031000002255", "addFeatures": [14],
    "capture": {"rate": 300, "channels": 3, "fifoSize": 4096}}]})";
const char* const kIrigBoard = R"({"boards": [{"kind": "irig", "name": "VT-IRG41",
    "serial": "041000000312"}]})";

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const wxString& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.utf8_string());
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// The scripted answers, with events arriving while each dialog is open (the
// main timer goes on ticking under a modal dialog).
class BurstModal : public ui::ModalService {
  public:
    BurstModal(ui::ModalService& inner, std::function<void()> burst)
        : inner_(inner), burst_(std::move(burst)) {}
    int ShowMessage(const ui::MessageRequest& request) override {
        burst_();
        return inner_.ShowMessage(request);
    }
    wxString ChooseFile(const ui::FileRequest& request) override {
        burst_();
        return inner_.ChooseFile(request);
    }
    int ShowDialog(wxDialog& dialog) override { return inner_.ShowDialog(dialog); }

  private:
    ui::ModalService& inner_;
    std::function<void()> burst_;
};

class LogIntegrityTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        setenv("TMPDIR", tmp_.Path().c_str(), 1);
        g_pcNow = kStartUtc / 1000000;
        RawIrigPage::SetPcClock([] { return g_pcNow; });
    }
    void TearDown() override {
        FrameTest::TearDown();
        RawIrigPage::SetPcClock(nullptr);
        if (oldTmp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp_.c_str(), 1);
    }

    // The main window on page `pageId` of the scenario's board; the test ticks.
    template <class Page>
    Page& Open(const char* scenario, int pageId) {
        vlksim::PinClock(kStartUtc);
        vlkmonFrame& f = CreateFrame("en_US", scenario);
        f.StopTimers();
        wxNotebookExtended* nb = f.DeviceNotebook();
        nb->SetSelection(nb->FindPageById(pageId));
        Flush();
        auto* page = dynamic_cast<Page*>(f.Devices().Pages().Page(pageId));
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // One tick after `ms` of board time: the pages read what came in.
    void Tick(int ms) {
        vlksim::AdvanceClock(ms * 1000LL);
        g_pcNow = vlksim::ClockNowMicros() / 1000000;
        frame().Devices().OnTick();
    }
    void Burst(int ticks, int ms) {
        for (int i = 0; i < ticks; ++i)
            Tick(ms);
    }

    // Runs `action` with `burst` run while each dialog is open.
    void WithBurst(std::function<void()> burst, const std::function<void()>& action) {
        std::unique_ptr<ui::ModalService> scripted = ui::SetModalService(nullptr);
        ui::SetModalService(std::make_unique<BurstModal>(*scripted, std::move(burst)));
        action();
        ui::SetModalService(std::move(scripted));
    }

    // Answers the file selector with `path`, `ticks` ticks of events
    // arriving while it is open.
    void ChooseDuringBurst(wxWindow* button, const std::string& path, int ticks, int ms) {
        modal().AnswerFile(path);
        WithBurst([=] { Burst(ticks, ms); }, [&] { ClickButton(button); });
    }

    std::vector<std::string> TempFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(tmp_.Path()))
            files.push_back(e.path().string());
        return files;
    }

    testutil::TempDir tmp_;
    testutil::TempDir chosen_;
    std::string oldTmp_;
};

// Every line, in order, exactly once: `files` concatenated is `shown`.
void ExpectEveryLineOnce(const std::vector<std::string>& shown,
                         const std::vector<std::vector<std::string>>& files) {
    std::vector<std::string> all;
    for (const auto& f : files)
        all.insert(all.end(), f.begin(), f.end());
    ASSERT_EQ(all.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(all[i], shown[i]) << "line " << i;
}

TEST_F(LogIntegrityTest, CaptureLogSaveLogAsDuringABurstKeepsEveryLineOnceInOrder) {
    CapturePage& page = Open<CapturePage>(kCaptureBoard, ids::kPageCaptureEvents);
    SetCheck(page.ReadOutBox(), true);
    SetCheck(page.LogBox(), true);
    Burst(5, 100);
    ASSERT_EQ(TempFiles().size(), 1u);

    // Into an existing file, with events arriving while the selector is open.
    const std::string first = chosen_.Write("first.log", "an old log\n");
    ChooseDuringBurst(page.LogFileButton(), first, 4, 100);
    EXPECT_TRUE(TempFiles().empty());
    Burst(6, 100);

    // "Choose a new log file": the lines so far stay in the first file, the
    // next go to the second.
    const std::string second = chosen_.File("second.log");
    ChooseDuringBurst(page.LogFileButton(), second, 3, 100);
    Burst(5, 100);

    const std::vector<std::string> shown = SplitLines(page.EventWindow()->GetValue());
    ASSERT_GT(shown.size(), 500u);
    ASSERT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size())
        << "the events must be told apart";
    ExpectEveryLineOnce(shown, {FileLines(first), FileLines(second)});
    EXPECT_EQ(FileText(first).back(), '\n');
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(LogIntegrityTest, IrigLogSaveLogAsDuringABurstKeepsEveryRowOnceInOrder) {
    RawIrigPage& page = Open<RawIrigPage>(kIrigBoard, ids::kPageRawIrig);
    SetCheck(page.LogBox(), true);
    int rows = 0;
    const auto second = [&] {
        Tick(1000);
        ++rows;
    };
    for (int i = 0; i < 5; ++i)
        second();
    ASSERT_EQ(TempFiles().size(), 1u);

    const std::string path = chosen_.Write("irig.log", "an old log\n");
    modal().AnswerFile(path);
    WithBurst(
        [&] {
            for (int i = 0; i < 3; ++i)
                second();
        },
        [&] { ClickButton(page.LogFileButton()); });
    for (int i = 0; i < 4; ++i)
        second();

    const std::vector<std::string> lines = FileLines(path);
    const std::string header = IrigLogHeader();
    const std::size_t headerLines = std::count(header.begin(), header.end(), '\n');
    ASSERT_EQ(lines.size(), headerLines + rows);
    EXPECT_EQ(FileText(path).substr(0, header.size()), header);
    // One row per second, each second once and in order.
    std::vector<std::string> data(lines.begin() + headerLines, lines.end());
    EXPECT_EQ(std::set<std::string>(data.begin(), data.end()).size(), data.size());
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
    EXPECT_TRUE(TempFiles().empty());
}

// A small file system of our own that can be filled up.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& dir) : dir_(dir) {
        mounted_ = geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(dir_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Fills the disk but for about `leave` bytes.
    void Fill(std::size_t leave) {
        const std::string filler = dir_ + "/filler";
        std::ofstream out(filler, std::ios::binary | std::ios::app);
        const std::string block(512, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
        out.close();
        struct stat st {};
        if (stat(filler.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) > leave)
            truncate(filler.c_str(), st.st_size - static_cast<off_t>(leave));
    }
    void Free() { std::filesystem::remove(dir_ + "/filler"); }

  private:
    std::string dir_;
    bool mounted_ = false;
};

TEST_F(LogIntegrityTest, FullDiskSaysSoOnceKeepsWholeLinesAndLoggingResumes) {
    SmallDisk disk(tmp_.Path());
    if (!disk.Mounted())
        GTEST_SKIP() << "needs root to mount a small tmpfs as the temporary directory";
    CapturePage& page = Open<CapturePage>(kCaptureBoard, ids::kPageCaptureEvents);
    SetCheck(page.ReadOutBox(), true);
    SetCheck(page.LogBox(), true);
    Tick(100);
    const auto temps = TempFiles();
    ASSERT_EQ(temps.size(), 1u);
    const std::string temp = temps[0];

    disk.Fill(100);  // room for about two lines
    modal().AnswerMessage(wxOK);
    Burst(5, 100);
    Flush();  // the message comes after the read that found the full disk
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Error");
    EXPECT_EQ(modal().Records()[0].text,
              "Log lines could not be written to " + temp +
                  ": No space left on device. They are missing from the log until the file can "
                  "be written again.");

    // The program goes on: no further message while the disk stays full, the
    // events are still listed, and the log holds only whole lines that were
    // listed, in order.
    Burst(5, 100);
    Flush();
    EXPECT_EQ(modal().Records().size(), 1u);
    const std::vector<std::string> shown = SplitLines(page.EventWindow()->GetValue());
    const std::string text = FileText(temp);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> logged = FileLines(temp);
    auto it = shown.begin();
    for (const std::string& line : logged) {
        it = std::find(it, shown.end(), line);
        ASSERT_NE(it, shown.end()) << "not a listed line, or out of order: " << line;
    }
    EXPECT_LT(logged.size(), shown.size());

    // Space again: logging resumes in the same file without a message.
    disk.Free();
    const std::size_t before = logged.size();
    Burst(3, 100);
    Flush();
    EXPECT_EQ(modal().Records().size(), 1u);
    logged = FileLines(temp);
    EXPECT_GT(logged.size(), before);
    const std::vector<std::string> shownNow = SplitLines(page.EventWindow()->GetValue());
    EXPECT_EQ(logged.back(), shownNow.back());

    // Full again: told again.
    disk.Fill(0);
    modal().AnswerMessage(wxOK);
    Burst(2, 100);
    Flush();
    EXPECT_EQ(modal().Records().size(), 2u);
    DestroyFrame();
}

}  // namespace
}  // namespace guitest
