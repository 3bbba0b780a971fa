// Drives the pages of the device notebook: creates them from the page table,
// shows the ones the open board has, reads the page on display when it comes
// into view and on the tick, guards page changes with the unsaved-changes
// prompt, and runs the background readers.
#pragma once

#include <functional>
#include <vector>

#include "pages/device_page.h"
#include "pages/page_registry.h"

class wxNotebookExtended;

class PageFramework : public PageHost {
  public:
    static constexpr int kFastTickMs = 100;
    static constexpr int kSlowTickMs = 1000;
    // At the fast period the page on display is read on every ninth tick only.
    static constexpr int kFastTicksPerRead = 9;

    PageFramework(FrameServices& frame, DeviceState& device);

    // Creates every page of the table in the notebook, in table order.
    void CreatePages(wxNotebookExtended* notebook, const std::vector<PageRegistration>& table);

    DevicePage* Page(int id) const;
    DevicePage* CurrentPage() const;
    int CurrentPageId() const;
    bool InNotebook(const DevicePage& page) const;
    const std::vector<DevicePage*>& Pages() const { return pages_; }

    // Clears the given flag bits on every page.
    void ClearAllFlags(unsigned bits);

    // Shows the pages of the open board (or the error page alone) and relabels
    // the tabs as far as the flags of the page on display ask for it, then
    // reads the page on display.
    void RebuildPages(bool noDevice);
    bool IsRebuilding() const { return rebuilding_; }

    // Device notebook page change.
    bool AllowPageChange();
    void OnPageChanged();

    // The unsaved-changes prompt for the page on display; wxYES, wxNO or
    // wxCANCEL, or 0 when the page has no unsaved changes.
    int AskUnsavedChanges();

    // The tick; `reconnect` runs first when the board was lost.
    void OnTick(const std::function<bool()>& reconnectPending,
                const std::function<void()>& reconnect, const std::function<bool()>& boardPresent);
    // The tick period the background readers ask for.
    int WantedTickPeriod() const;

    // Lets every page in the notebook react to a focus change in the main window.
    void OnFocusChanged();

    // PageHost
    DeviceState& Device() override { return device_; }
    FrameServices& Frame() override { return frame_; }
    wxWindow* MainWindow() override;
    bool TickRead() const override { return tickRead_; }
    bool IsCurrentPage(const DevicePage& page) const override { return CurrentPage() == &page; }
    void ReadCurrentPage() override;

  private:
    void SetTabTitles();
    void SetTabTitle(const DevicePage& page);
    bool ShownNow(std::size_t index, bool noDevice) const;

    FrameServices& frame_;
    DeviceState& device_;
    wxNotebookExtended* notebook_ = nullptr;
    std::vector<PageRegistration> entries_;
    std::vector<DevicePage*> pages_;  // owned by the notebook (hidden ones too, as its children)
    bool rebuilding_ = false;
    bool tickRead_ = false;
    bool tickRunning_ = false;
    bool reading_ = false;
    int fastTickCount_ = 0;
};
