// The device side of the main window: discovery, the open board, the device
// notebook's pages and their framework, the tick. The frame owns one instance
// and forwards its timer, menu and notebook events here.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class DesktopNotifier;
class FrameServices;
class wxNotebookExtended;
struct DeviceState;
class DeviceTable;
class PageFramework;
class StatusPage;
struct PageRegistration;

class DeviceController {
  public:
    explicit DeviceController(FrameServices& frame);
    ~DeviceController();
    DeviceController(const DeviceController&) = delete;
    DeviceController& operator=(const DeviceController&) = delete;

    // Creates every device page panel with its fixed id (status page first, the
    // error page last) in the device notebook.
    void CreatePages(wxNotebookExtended* notebook);
    // The same with another page table (tests use pages of their own).
    void CreatePages(wxNotebookExtended* notebook, const std::vector<PageRegistration>& table);

    void DiscoverDevices(bool refill);
    int BoardCount() const;
    // Opens the first board found, selecting the first page and choice entry.
    void OpenFirstDevice();

    bool NoDevice() const;
    // True when the open board shows a modulation indicator (timer 20007 runs).
    bool ShowsModulation() const;

    void OnTick();
    void OnModulationPoll();
    void OnDiscoveryTimer();

    // Device notebook page change: returns false to refuse the change.
    bool AllowPageChange();
    void OnPageChanged();

    // Close sequence: asks the unsaved-changes question when the page on display
    // has changes. Returns wxYES, wxNO or wxCANCEL, or 0 when nothing was asked.
    int AskUnsavedChanges();

    // Language switch: selects the open board in the device choice, marks the
    // device pages' texts not loaded and rebuilds the pages.
    void ApplyLanguage();

    // Focus change inside the main window (the IRIG receiver configuration warning).
    void OnFocusChanged();

    // Where the notifications of a lost or regained synchronisation of the
    // open board go (nullptr: nowhere), and whether they are wanted. The
    // board is watched either way, so switching them on never reports a
    // change that happened while they were off.
    void SetSyncNotifier(DesktopNotifier* notifier);
    void EnableSyncNotification(bool enable);
    bool SyncNotificationEnabled() const;

    // Closes the open board and releases the device name table.
    void Shutdown();

    // Opens the board shown by a device choice text (or a device name) and
    // rebuilds the pages for it; selectFirst also selects the first page and
    // the first choice entry.
    void OpenDevice(const wxString& text, bool selectFirst);
    // Shows the pages of the open board (or the error page) and reads the page on display.
    void RebuildPages();

    DeviceState& State();
    const DeviceTable& Table() const;
    PageFramework& Pages();
    StatusPage* Status();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
