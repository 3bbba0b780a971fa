/*
 * PageFramework keeps the table entries and the created pages in two parallel vectors, so
 * entries_[i] describes pages_[i], and ShownNow and RebuildPages rely on that pairing. Four flags
 * guard re-entry: rebuilding_ quiets page-change handling and reads while tabs are shown or
 * hidden, reading_ stops a nested Read, tickRunning_ stops a nested tick, and tickRead_ tells
 * ReadCurrentPage and the pages (through TickRead) that the read came from the timer. Each tick
 * reads the page on display, runs the background readers of the other shown pages and retunes the
 * timer period. CreatePages must run first; until then no notebook is set, CurrentPageId is -1 and
 * Page finds nothing.
 */
#include "pages/page_framework.h"

#include <wx/defs.h>
#include <wx/timer.h>

#include "device/frame_services.h"
#include "device/device_errors.h"
#include "lang/language.h"
#include "ui/text.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

// Only references are kept, so the frame services and the device state must outlive the framework.
PageFramework::PageFramework(FrameServices& frame, DeviceState& device)
    : frame_(frame), device_(device) {}

wxWindow* PageFramework::MainWindow() {
    return frame_.MainWindow();
}

void PageFramework::CreatePages(wxNotebookExtended* notebook,
                                const std::vector<PageRegistration>& table) {
    notebook_ = notebook;
    // The table is copied so that each entry stays paired with the page pushed at the same
    // position in the loop below.
    entries_ = table;
    for (const PageRegistration& entry : entries_) {
        // The new page gets this framework as its PageHost, which is how it reaches the device,
        // the frame and ReadCurrentPage.
        DevicePage* page = entry.create(notebook, entry.id, *this);
        pages_.push_back(page);
        notebook->AddPage(page, FromUtf8(TabTitle(entry.id, Lang().languageIndex)), false);
    }
}

// Linear search by window id over every created page, hidden ones included; nullptr when no page
// has the id.
DevicePage* PageFramework::Page(int id) const {
    for (DevicePage* page : pages_) {
        if (page->GetId() == id)
            return page;
    }
    return nullptr;
}

int PageFramework::CurrentPageId() const {
    // -1 before CreatePages has set a notebook, otherwise whatever the notebook reports.
    return notebook_ ? notebook_->GetCurrentPageId() : -1;
}

DevicePage* PageFramework::CurrentPage() const {
    const int id = CurrentPageId();
    // A -1 id short-cuts to nullptr without searching the pages.
    return id == -1 ? nullptr : Page(id);
}

bool PageFramework::InNotebook(const DevicePage& page) const {
    return notebook_ && notebook_->HasPageId(page.GetId());
}

void PageFramework::ClearAllFlags(unsigned bits) {
    for (DevicePage* page : pages_)
        page->ClearFlags(bits);
}

void PageFramework::ReadCurrentPage() {
    // No reads while the frame is being created or while RebuildPages shows and hides tabs;
    // RebuildPages reads once itself after clearing rebuilding_.
    if (frame_.IsCreating() || rebuilding_)
        return;
    DevicePage* page = CurrentPage();
    // A reader that lets pending events run (the status page on a lost board)
    // must not be entered again by a tick among them.
    if (!page || reading_)
        return;
    reading_ = true;
    page->Read();
    reading_ = false;
    // Tick reads skip Layout and Refresh, which would otherwise run on every tick; reads from a
    // page change or a rebuild relayout the page.
    if (!tickRead_) {
        page->Layout();
        page->Refresh();
    }
}

void PageFramework::SetTabTitles() {
    for (DevicePage* page : pages_) {
        // Expects notebook_ to be set; the only caller, RebuildPages, checks that before calling.
        notebook_->SetPageTextById(page->GetId(),
                                   FromUtf8(TabTitle(page->GetId(), Lang().languageIndex)));
    }
}

bool PageFramework::ShownNow(std::size_t index, bool noDevice) const {
    // index is a position in entries_, which is also the page's position in pages_.
    const PageRegistration& entry = entries_[index];
    // The one page without a rule is the error page: alone while no board is present.
    if (noDevice)
        return entry.shownFor == nullptr;
    // With a board present, an entry without a rule (the error page) is hidden and every other
    // entry follows its rule on the device state.
    return entry.shownFor && entry.shownFor(device_);
}

void PageFramework::RebuildPages(bool noDevice) {
    if (!notebook_)
        return;
    // Set before any tab is shown or hidden, so page-change events raised by ShowPage neither
    // prompt for unsaved changes nor read.
    rebuilding_ = true;
    const DevicePage* current = CurrentPage();
    // The flags of the page on display decide what is redone: kLoaded keeps the set of tabs as it
    // is and kLabelled keeps the titles. With no current page the flags are 0, so both are redone.
    const unsigned flags = current ? current->Flags() : 0u;
    const bool loaded = (flags & pageflags::kLoaded) != 0;
    const bool labelled = (flags & pageflags::kLabelled) != 0;

    if (!loaded) {
        // Pages are hidden first so that the ones shown again find their
        // neighbours in place.
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (!ShownNow(i, noDevice))
                notebook_->ShowPage(pages_[i], false);
        }
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (ShownNow(i, noDevice))
                notebook_->ShowPage(pages_[i], true);
        }
        // If hiding left no tab selected, the first tab is selected; an empty notebook is left as
        // it is.
        if (notebook_->GetCurrentPageIndex() == -1 && notebook_->GetPageCount() > 0)
            notebook_->ChangeSelection(0);
    }
    if (!labelled)
        SetTabTitles();

    rebuilding_ = false;
    // rebuilding_ must be cleared first, or this read would return at once.
    ReadCurrentPage();
}

// Returns 0 without asking when there is no page or nothing unsaved. On Yes the page writes only
// if it has a writer; the answer is returned in every case, so the caller can abort on Cancel.
int PageFramework::AskUnsavedChanges() {
    DevicePage* page = CurrentPage();
    if (!page || !page->IsChanged())
        return 0;
    const int answer = ShowWarningBox(
        MainWindow(),
        Tr("The active page contains unsaved changes. Save now?",
           "Die Einstellungen der aktuellen Seite wurden geändert. Jetzt speichern?"),
        wxYES_NO | wxCANCEL | wxNO_DEFAULT);
    if (answer == wxYES && page->HasWriter())
        page->Write();
    return answer;
}

bool PageFramework::AllowPageChange() {
    if (frame_.IsCreating())
        return true;
    DevicePage* page = CurrentPage();
    if (!page)
        return true;
    // A change made by a rebuild is not the user's, so it never prompts; the flags are still
    // cleared, so the page being left is read completely when it comes back.
    if (!rebuilding_ && AskUnsavedChanges() == wxCANCEL)
        return false;
    page->ClearFlags(pageflags::kAll);
    return true;
}

void PageFramework::OnPageChanged() {
    if (frame_.IsCreating() || rebuilding_)
        return;
    // The page may carry flags from background reading; coming into view it is read completely.
    if (DevicePage* page = CurrentPage())
        page->ClearFlags(pageflags::kAll);
    ReadCurrentPage();
}

// Fast as soon as any page in the notebook reads in the background, the one on display included;
// slow otherwise.
int PageFramework::WantedTickPeriod() const {
    for (DevicePage* page : pages_) {
        if (InNotebook(*page) && page->ReadsInBackground())
            return kFastTickMs;
    }
    return kSlowTickMs;
}

void PageFramework::OnTick(const std::function<bool()>& reconnectPending,
                           const std::function<void()>& reconnect,
                           const std::function<bool()>& boardPresent) {
    // tickRunning_ drops a tick that arrives while an earlier one is still inside reconnect or a
    // page read that lets pending events run.
    if (frame_.IsCreating() || tickRunning_)
        return;
    tickRunning_ = true;

    if (reconnectPending())
        reconnect();

    wxTimer& timer = frame_.Timer(ids::kTickTimer);
    DevicePage* current = CurrentPage();
    // Only the fast period skips ticks; at start the timer runs at its first
    // period, which must read on every tick as the slow one does.
    bool readNow = timer.GetInterval() != kFastTickMs || (current && current->ReadOnEveryTick());
    if (!readNow && ++fastTickCount_ >= kFastTicksPerRead)
        readNow = true;
    // Any read resets the count, so the nine-tick spacing restarts after reads forced by
    // ReadOnEveryTick or by the slow period.
    if (readNow)
        fastTickCount_ = 0;
    // The tick rereads only a live page; a page that is not live keeps its last values until it is
    // read again by a page change or a rebuild.
    if (readNow && current && current->IsLive()) {
        // tickRead_ makes ReadCurrentPage skip the relayout and lets the page ask TickRead() where
        // the read came from.
        tickRead_ = true;
        ReadCurrentPage();
        tickRead_ = false;
    }

    for (DevicePage* page : pages_) {
        // The page on display is left out here; the tick read above handled it.
        if (page != CurrentPage() && InNotebook(*page) && page->ReadsInBackground())
            page->ReadInBackground();
    }

    const int period = WantedTickPeriod();
    // The timer is restarted only with a board present and a changed period, since Start restarts
    // the countdown.
    if (boardPresent() && period != timer.GetInterval())
        timer.Start(period);

    tickRunning_ = false;
}

void PageFramework::OnFocusChanged() {
    // Only pages currently in the notebook get the call.
    for (DevicePage* page : pages_) {
        if (InNotebook(*page))
            page->OnMainWindowFocus();
    }
}
