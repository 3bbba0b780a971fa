/*
 * Gives the device notebook's pages their shared behaviour: a scrolled panel whose virtual size
 * follows its sizer, and the Refresh/Save button pair of settings pages. MarkPageChanged,
 * PageSaved and RefreshOrDiscard keep the Save button's state, the kChanged and kLoaded flags and
 * the Refresh label (Refresh or Discard) in step. Board access and the parent of message boxes
 * come from the PageHost given at construction.
 */
#include "pages/device_page.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "device/runs_as_root.h"
#include "device/device_errors.h"
#include "ui/text.h"
#include "widgets/resize_barrier.h"

DevicePage::DevicePage(wxWindow* parent, int id, PageHost& host)
    : wxScrolled<wxPanel>(parent, id), host_(host) {
    SetScrollRate(10, 10);
    KeepResizesInside(*this);
}

bool DevicePage::Layout() {
    // Changing the virtual size lays the window out again; the guard keeps
    // that from recursing.
    if (inLayout_)
        return wxScrolled<wxPanel>::Layout();
    inLayout_ = true;
    if (GetSizer())
        FitInside();
    const bool done = wxScrolled<wxPanel>::Layout();
    inLayout_ = false;
    return done;
}

DeviceState& DevicePage::Device() const {
    return host_.Device();
}

void DevicePage::MarkPageChanged() {
    // Filling the controls in the reader fires their change events; the loaded
    // bit is still clear then, which keeps the page from counting as edited.
    if (!IsLoaded())
        return;
    // Only a root process may save: otherwise Save stays disabled and kChanged stays clear, though
    // the label is still refreshed.
    if (save_)
        save_->Enable(RunsAsRoot());
    if (RunsAsRoot())
        flags_ |= pageflags::kChanged;
    RelabelRefresh();
}

void DevicePage::PageSaved() {
    if (save_)
        save_->Disable();
    flags_ &= ~pageflags::kChanged;
    RelabelRefresh();
}

void DevicePage::RelabelRefresh() {
    if (!refresh_)
        return;
    // The label follows Save's enabled state rather than kChanged, so MarkPageChanged and
    // PageSaved both steer it.
    const bool unsaved = save_ && save_->IsEnabled();
    refresh_->SetLabel(unsaved ? Tr("Discard", "Verwerfen") : Tr("Refresh", "Aktualisieren"));
}

void DevicePage::RefreshOrDiscard() {
    if (save_ && save_->IsEnabled()) {
        const int answer =
            ShowWarningBox(MainWindow(),
                           Tr("Do you really want to discard the changes on this page?",
                              "Wollen Sie alle Änderungen der aktuellen Seite verwerfen?"),
                           wxYES_NO | wxNO_DEFAULT);
        if (answer != wxYES)
            return;
    }
    // Clearing kLoaded makes the next read fill the values again. Only the page on display is read
    // now; others are read when their turn comes.
    flags_ &= ~pageflags::kLoaded;
    if (host_.IsCurrentPage(*this))
        host_.ReadCurrentPage();
    PageSaved();
}

wxSizer* DevicePage::CreateRefreshSave(int refreshId, int saveId) {
    refresh_ = new wxButton(this, refreshId, "Refresh");
    save_ = new wxButton(this, saveId, "Save");
    // Save starts disabled until MarkPageChanged enables it.
    save_->Disable();
    refresh_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RefreshOrDiscard(); });
    save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Write(); });
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(refresh_, 0, wxALL, 5);
    sizer->Add(save_, 0, wxALL, 5);
    return sizer;
}

void DevicePage::LabelRefreshSave() {
    if (save_)
        save_->SetLabel(Tr("Save", "Speichern"));
    RelabelRefresh();
}
