// A small main window for the device side: a device notebook, the three
// timers and the device controller, nothing else. Tests drive the tick and
// the polls directly and load simulated boards from scenario texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "device/frame_services.h"
#include "device/device_controller.h"
#include "harness/gui_test.h"
#include "widgets/poll_timer.h"

class wxNotebookExtended;
struct PageRegistration;

namespace guitest {

class DeviceTestFrame : public wxFrame, public FrameServices {
  public:
    DeviceTestFrame();
    ~DeviceTestFrame() override;

    // Builds the pages (from `table`, or the program's own table when empty).
    void Build(const std::vector<PageRegistration>* table = nullptr);

    wxWindow* MainWindow() override { return this; }
    wxNotebookExtended* DeviceNotebook() override { return notebook_; }
    wxTimer& Timer(int id) override;
    PollTimer& ModulationPoll() override { return modulation_; }
    void StartTimers() override;
    void StopTimers() override;
    bool IsCreating() const override { return creating_; }
    bool IsReady() const override { return ready_; }
    void EnableSetBoardTime(bool enable) override { setBoardTimeEnabled_ = enable; }

    DeviceController& Controller() { return *controller_; }
    bool SetBoardTimeEnabled() const { return setBoardTimeEnabled_; }

  private:
    std::unique_ptr<DeviceController> controller_;
    wxNotebookExtended* notebook_ = nullptr;
    wxTimer tick_;
    PollTimer modulation_;
    wxTimer discovery_;
    bool creating_ = true;
    bool ready_ = false;
    bool setBoardTimeEnabled_ = false;
};

class DeviceTest : public GuiTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the boards and builds the window the way the program starts:
    // discovery, then the first board opened.
    DeviceTestFrame& Start(const std::string& scenarioJson,
                           const std::vector<PageRegistration>* table = nullptr);

    DeviceTestFrame& frame() { return *frame_; }
    DeviceController& controller() { return frame_->Controller(); }
    wxNotebookExtended& notebook() { return *frame_->DeviceNotebook(); }
    // Ids of the pages in the notebook, in order.
    std::vector<int> PageIds();
    std::vector<wxString> TabTitles();
    void Tick(int times = 1);
    // Selects a notebook page as a click on its tab does; false when the change was refused.
    bool ClickTab(int pageId);

  private:
    DeviceTestFrame* frame_ = nullptr;
};

// A scenario text with the given boards (each a JSON object text).
std::string Scenario(const std::vector<std::string>& boards);

}  // namespace guitest

// Readable wxString values in test failure messages.
inline void PrintTo(const wxString& text, std::ostream* os) {
    *os << '"' << text.utf8_string() << '"';
}
