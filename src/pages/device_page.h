// Base of every page of the device notebook. A page provides its reader, for
// settings pages its writer, and its controls; the framework decides when they
// run. Everything a page needs from outside comes through PageHost.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "pages/page_flags.h"

struct DeviceState;
class DevicePage;
class FrameServices;
class wxButton;
class wxSizer;

// What the framework offers the pages.
class PageHost {
  public:
    virtual ~PageHost() = default;
    virtual DeviceState& Device() = 0;
    virtual FrameServices& Frame() = 0;
    // The parent of message boxes.
    virtual wxWindow* MainWindow() = 0;
    // True while the tick is reading the page on display.
    virtual bool TickRead() const = 0;
    virtual bool IsCurrentPage(const DevicePage& page) const = 0;
    // Reads the page on display, laying it out and repainting it unless the tick reads.
    virtual void ReadCurrentPage() = 0;
};

// A page scrolls when its content is taller or wider than the notebook, so
// every row stays reachable at any window size.
class DevicePage : public wxScrolled<wxPanel> {
  public:
    DevicePage(wxWindow* parent, int id, PageHost& host);

    // Lays the page out over its whole content and adjusts the scroll range to it.
    bool Layout() override;

    // Fills the page from the board: labels when not labelled, values when not
    // loaded, then FinishRead. A failed board read is reported and returns
    // without touching the flags, so the next read tries again.
    virtual void Read() = 0;
    // Settings pages send their values to the board and call PageSaved when the
    // page counts as saved.
    virtual bool HasWriter() const { return false; }
    virtual void Write() {}

    // Pages that read the board while another page is shown (capture events,
    // raw IRIG): true while that background reading is switched on. The tick
    // then runs at 100 ms and calls ReadInBackground on every tick.
    virtual bool ReadsInBackground() const { return false; }
    virtual void ReadInBackground() { Read(); }
    // Pages the tick reads on every tick even at 100 ms, instead of on every ninth.
    virtual bool ReadOnEveryTick() const { return false; }

    // A board was opened while the main window is ready, and this page is in the notebook.
    virtual void AfterDeviceOpened() {}
    // The focus moved inside the main window and this page is in the notebook.
    virtual void OnMainWindowFocus() {}

    unsigned Flags() const { return flags_; }
    void SetFlags(unsigned flags) { flags_ = flags; }
    void ClearFlags(unsigned bits) { flags_ &= ~bits; }
    bool IsLoaded() const { return (flags_ & pageflags::kLoaded) != 0; }
    bool IsLabelled() const { return (flags_ & pageflags::kLabelled) != 0; }
    bool IsChanged() const { return (flags_ & pageflags::kChanged) != 0; }
    bool IsLive() const { return (flags_ & pageflags::kLive) != 0; }

    // The framework operations on this page's Refresh and Save buttons.
    void MarkPageChanged();
    void PageSaved();
    void RelabelRefresh();

    // The Refresh / Discard button: asks before unsaved changes are dropped,
    // then reads the page again.
    void RefreshOrDiscard();

    wxButton* RefreshButton() const { return refresh_; }
    wxButton* SaveButton() const { return save_; }

  protected:
    // Ends a successful read.
    void FinishRead(bool live) {
        flags_ |= pageflags::kLoaded | pageflags::kLabelled | (live ? pageflags::kLive : 0u);
    }

    // Creates the Refresh and Save buttons with the page's fixed ids, wired to
    // RefreshOrDiscard and Write, in a horizontal sizer for the page's layout.
    wxSizer* CreateRefreshSave(int refreshId, int saveId);
    // Sets the Save text and the Refresh text; for readers whose labels are not loaded.
    void LabelRefreshSave();

    PageHost& Host() const { return host_; }
    DeviceState& Device() const;
    wxWindow* MainWindow() const { return host_.MainWindow(); }
    bool TickRead() const { return host_.TickRead(); }

  private:
    PageHost& host_;
    unsigned flags_ = 0;
    wxButton* refresh_ = nullptr;
    wxButton* save_ = nullptr;
    bool inLayout_ = false;
};
