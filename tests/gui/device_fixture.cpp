/*
 * Hosts a device controller and its notebook in a plain frame, so tests drive the board pages much
 * as the main window does. Build runs the start-up in a fixed order: the pages are created, the
 * boards are discovered, the first one is opened, and only then do the timers run. The tick and
 * discovery timers and the notebook's page events all go to the controller. DeviceTest resets the
 * simulator and the global language and root state around each test. Its helpers send ticks and
 * tab clicks directly, so a test does not wait on timers.
 */
#include "device_fixture.h"

#include <vlksim_control.h>
#include <wx/sizer.h>

#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/page_registry.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {

// While creating_ is set, page-change events neither ask the controller nor notify it, so the tabs
// added by CreatePages cause no page-change handling; Build clears the flag once the pages exist.
DeviceTestFrame::DeviceTestFrame() : wxFrame(nullptr, ids::kMainWindow, "device test") {
    controller_ = std::make_unique<DeviceController>(*this);
    notebook_ =
        new wxNotebookExtended(this, ids::kDeviceNotebook, wxDefaultPosition, wxSize(650, 250));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook_, 1, wxEXPAND);
    SetSizer(sizer);
    SetSize(690, 300);

    // Giving each timer the frame as owner with its own id makes its wxEVT_TIMER reach the
    // matching Bind below.
    tick_.SetOwner(this, ids::kTickTimer);
    modulation_.SetHandler([this] { controller_->OnModulationPoll(); });
    discovery_.SetOwner(this, ids::kDiscoveryTimer);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { controller_->OnTick(); }, ids::kTickTimer);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { controller_->OnDiscoveryTimer(); },
        ids::kDiscoveryTimer);
    // A veto from AllowPageChange keeps the current tab; ClickTab depends on this handler to
    // refuse a switch.
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        if (!creating_ && !controller_->AllowPageChange())
            event.Veto();
    });
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (!creating_)
            controller_->OnPageChanged();
        // Skip lets the notebook go on with its own handling of the change.
        event.Skip();
    });
}

// The timers stop before Shutdown so that no tick or poll runs against a controller that is
// closing its board.
DeviceTestFrame::~DeviceTestFrame() {
    tick_.Stop();
    modulation_.Stop();
    discovery_.Stop();
    controller_->Shutdown();
}

// A null table builds the pages from the controller's default registration; a test may pass its
// own table instead.
void DeviceTestFrame::Build(const std::vector<PageRegistration>* table) {
    if (table)
        controller_->CreatePages(notebook_, *table);
    else
        controller_->CreatePages(notebook_);
    // Starting the tick here gives it an interval that StartTimers can reuse; the first tick after
    // a board opens sets the working period.
    tick_.Start(1130);
    creating_ = false;
    controller_->DiscoverDevices(true);
    if (controller_->BoardCount() > 0)
        controller_->OpenFirstDevice();
    ready_ = true;
    StartTimers();
    Show();
}

// Every id other than the discovery timer's returns the tick timer, including ids no timer uses.
wxTimer& DeviceTestFrame::Timer(int id) {
    switch (id) {
        case ids::kDiscoveryTimer:
            return discovery_;
        default:
            return tick_;
    }
}

// The tick restarts with its current period only when a board is open; the modulation poll runs
// every 30 ms only while the controller shows modulation, and otherwise stops.
void DeviceTestFrame::StartTimers() {
    if (!controller_->NoDevice())
        tick_.Start(tick_.GetInterval());
    if (controller_->ShowsModulation())
        modulation_.Start(30);
    else
        modulation_.Stop();
}

// The discovery timer is left running here; callers that tear the window down stop it separately.
void DeviceTestFrame::StopTimers() {
    tick_.Stop();
    modulation_.Stop();
}

// Each test starts in US English with root rights, no injected failures and an empty simulator
// call log.
void DeviceTest::SetUp() {
    GuiTest::SetUp();
    SetLanguageState(kLanguageCodeUs);
    SetRunsAsRoot(true);
    vlksim::ClearFailures();
    vlksim::ClearCallLog();
}

// After this the simulator is back to an empty scenario with a free-running clock, whatever the
// test pinned or injected.
void DeviceTest::TearDown() {
    if (frame_) {
        // The window is deleted only when the loop gets idle. Its timers stop
        // now: a tick in between would read pages of a board set that is gone,
        // and a yield inside that read could delete the window under it.
        frame_->StopTimers();
        frame_->Timer(ids::kDiscoveryTimer).Stop();
        frame_->Destroy();
    }
    frame_ = nullptr;
    Flush();
    vlksim::LoadEmptyScenario();
    vlksim::ClearFailures();
    vlksim::UnpinClock();
    SetRunsAsRoot(false);
    SetLanguageState(kLanguageCodeUs);
    GuiTest::TearDown();
}

// The scenario is loaded before the frame exists so that Build's discovery already finds its
// boards; a scenario that fails to parse is reported and the frame is still built.
DeviceTestFrame& DeviceTest::Start(const std::string& scenarioJson,
                                   const std::vector<PageRegistration>* table) {
    std::string error;
    EXPECT_TRUE(vlksim::LoadScenarioJson(scenarioJson, &error)) << error;
    frame_ = new DeviceTestFrame;
    frame_->Build(table);
    // Flush runs the events queued while the frame was built, so the test sees the pages as they
    // stand.
    Flush();
    return *frame_;
}

// The ids come back in tab order, which is how the tests compare the page sets.
std::vector<int> DeviceTest::PageIds() {
    std::vector<int> result;
    for (size_t i = 0; i < notebook().GetPageCount(); ++i)
        result.push_back(notebook().GetPage(i)->GetId());
    return result;
}

std::vector<wxString> DeviceTest::TabTitles() {
    std::vector<wxString> result;
    for (size_t i = 0; i < notebook().GetPageCount(); ++i)
        result.push_back(notebook().GetPageText(i));
    return result;
}

// Each call goes straight to OnTick, whatever the timer's period, so a test controls how many
// ticks happen.
void DeviceTest::Tick(int times) {
    for (int i = 0; i < times; ++i)
        controller().OnTick();
}

bool DeviceTest::ClickTab(int pageId) {
    // What the notebook does for a click on a tab: ask, and switch only when allowed.
    // (A programmatic SetSelection cannot be refused on every port.)
    const int index = notebook().FindPageById(pageId);
    const int old = notebook().GetSelection();
    // A page id that is not in the notebook gives false before any event is sent.
    if (index < 0)
        return false;
    wxBookCtrlEvent changing(wxEVT_NOTEBOOK_PAGE_CHANGING, notebook().GetId(), index, old);
    changing.SetEventObject(&notebook());
    notebook().GetEventHandler()->ProcessEvent(changing);
    if (!changing.IsAllowed())
        return false;
    // ChangeSelection sends no events of its own, so the changed event is built and sent by hand
    // just below.
    notebook().ChangeSelection(index);
    wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, notebook().GetId(), index, old);
    changed.SetEventObject(&notebook());
    notebook().GetEventHandler()->ProcessEvent(changed);
    Flush();
    // True only when the page asked for is current after the events and the flush.
    return notebook().GetCurrentPageId() == pageId;
}

// Joins the board objects with commas into the scenario the simulator loads; an empty list gives a
// scenario with no boards.
std::string Scenario(const std::vector<std::string>& boards) {
    std::string json = "{\"boards\": [";
    for (size_t i = 0; i < boards.size(); ++i)
        json += (i ? "," : "") + boards[i];
    return json + "]}";
}

}  // namespace guitest
