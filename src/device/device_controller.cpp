/*
 * Runs the device side for one open board at a time. DiscoverDevices probes each listed device,
 * fills the table with device names and display texts, refills the status page's choice and then
 * opens the selected entry through OpenDevice, which rebuilds the pages and starts the tick. When
 * no listed board opens, EnterNoDevice clears the state and the discovery timer retries every two
 * seconds. Impl holds all shared state. After each status read, WatchSync turns sync changes into
 * desktop notifications.
 */
#include "device/device_controller.h"

#include "device/device_errors.h"

#include <wx/choice.h>
#include <wx/timer.h>

#include "device/frame_services.h"
#include "device/runs_as_root.h"
#include "device/device_open.h"
#include "device/device_state.h"
#include "device/device_table.h"
#include "device/status_page.h"
#include "device/sync_watch.h"
#include "lang/language.h"
#include "ui/notifier.h"
#include "pages/page_framework.h"
#include "pages/page_registry.h"
#include "ui/text.h"
#include "widgets/notebook_extended.h"
#include "widgets/poll_timer.h"
#include "window_ids.h"

namespace {

constexpr int kDiscoveryPeriodMs = 2000;

// Device names and display texts are the library's ISO 8859-1 bytes.
std::string ToLatin1(const wxString& text) {
    // mb_str gives a null buffer when the text has characters outside ISO 8859-1, so such text
    // becomes an empty string.
    const wxCharBuffer bytes = text.mb_str(wxConvISO8859_1);
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString FromLatin1(const std::string& text) {
    return FromDevice(text.c_str(), text.size());
}

}  // namespace

// pages is built with a reference to state, so state must stay declared before pages to be
// constructed first.
struct DeviceController::Impl {
    explicit Impl(FrameServices& f) : frame(f), pages(f, state) {}

    void DiscoverDevices(bool refill);
    void EnterNoDevice();
    void OpenDevice(const wxString& text, bool selectFirst);
    void Reconnect();
    void WatchSync();
    wxChoice* Choice() const { return status ? status->DeviceChoice() : nullptr; }

    FrameServices& frame;
    DeviceState state;
    PageFramework pages;
    DeviceTable table;
    StatusPage* status = nullptr;
    // Name of the board now open. It is empty after a failed open or with no board, and it is the
    // key the sync watch uses.
    std::string openName;
    // The board the user has chosen, by device name: kept through a time
    // without boards so that the same board is opened when it returns.
    std::string chosenName;
    // Probes can show modal boxes whose event loop may deliver timer or choice events; nested
    // calls then return at once.
    bool discoveryRunning = false;
    bool noDevice = false;
    // An open that fails runs a discovery, which opens again; this keeps a board
    // that is listed but cannot be opened from repeating that forever.
    bool retryingAfterOpenFailure = false;
    SyncWatch syncWatch;
    DesktopNotifier* notifier = nullptr;
    bool syncNotification = true;
};

void DeviceController::Impl::WatchSync() {
    const StatusSnapshot& snap = state.status;
    // False unless a board is open under a known name and the last status read got a valid time.
    const bool read = state.IsOpen() && !openName.empty() && snap.timeValid;
    const SyncReading reading =
        ReadingOf(read, state.info.refType, snap.time.status, snap.time.signal);
    // Observe runs before the checks below, so the watch follows the board even while
    // notifications are off or no notifier is set.
    const SyncNotice notice = syncWatch.Observe(openName, reading);
    if (notice == SyncNotice::None || !syncNotification || !notifier)
        return;
    const int language = Lang().languageIndex;
    const std::string boardText = table.TextForName(openName);
    wxString message = FromLatin1(boardText.empty() ? openName : boardText);
    for (const std::string& line : SyncNoticeLines(notice, reading, language))
        message += "\n" + FromUtf8(line.c_str());
    notifier->Show(frame.MainWindow(), {FromUtf8(SyncNoticeTitle(notice, language).c_str()),
                                        message, notice == SyncNotice::Lost});
}

void DeviceController::Impl::EnterNoDevice() {
    noDevice = true;
    // Closing before the reset releases the handle; the reset then clears identity, flags and the
    // status snapshot.
    CloseDevice(state);
    state = DeviceState{};
    openName.clear();
    frame.Timer(ids::kDiscoveryTimer).Start(kDiscoveryPeriodMs);
    frame.ModulationPoll().Stop();
    if (wxChoice* choice = Choice())
        choice->Clear();
    // Every page loses its loaded flag before the pages are rebuilt for the no-board case.
    pages.ClearAllFlags(pageflags::kLoaded);
    pages.RebuildPages(true);
}

void DeviceController::Impl::DiscoverDevices(bool refill) {
    if (discoveryRunning)
        return;
    discoveryRunning = true;

    DeviceNameNode* list = nullptr;
    const int found = vlk_find_devices_with_names(&list, VLK_MAX_DEVICES);
    // Capped at the table's capacity: with 7 devices listed, only the first 5 are probed.
    const int count = std::min(found, DeviceTable::kMaxBoards);

    wxChoice* choice = Choice();
    const int remembered = choice ? choice->GetSelection() : wxNOT_FOUND;
    if (refill && choice)
        choice->Clear();

    // Add cannot fail here, because BeginFill resets the count and node stays below the capacity.
    table.BeginFill();
    int node = 0;
    for (DeviceNameNode* entry = list; entry && node < count; entry = entry->next, ++node) {
        // Bounded by the field's size, so an unterminated name stays within it.
        const std::string name(entry->name, strnlen(entry->name, sizeof entry->name));
        DeviceState probe;
        // Only boards that give no handle are skipped; an InfoFailed board is still listed.
        if (ReadDeviceInfo(probe, name, VLK_OPEN_PROBE, frame.MainWindow()) == OpenResult::NoHandle)
            continue;
        std::uint32_t asicVersion = 0;
        // A failed version read falls back to 0 for the display text.
        if (IsAsicBoard(probe.info) &&
            vlk_get_asic_version(probe.handle, &asicVersion) != VLK_SUCCESS)
            asicVersion = 0;
        char text[100] = {};
        vlk_str_dev_name(text, sizeof text, name.c_str(), probe.info.firmwareRev, asicVersion);
        table.Add(name, text);
        if (refill && choice)
            choice->Append(FromLatin1(text));
        CloseDevice(probe);
    }
    vlk_free_device_name_list(list);

    // Boards that are listed but none of which opens count as no board: opening
    // one would only fail and start the next discovery.
    if (table.Count() == 0) {
        EnterNoDevice();
        discoveryRunning = false;
        return;
    }
    if (noDevice) {
        noDevice = false;
        frame.Timer(ids::kDiscoveryTimer).Stop();
    }
    if (refill && choice && choice->GetCount() > 0) {
        // Boards can come and go between discoveries, so a position in the
        // list may name another board now: the chosen board is found by name.
        const std::string chosenText = table.TextForName(chosenName);
        // If the chosen board is gone, the old position is clamped: position 3 with two entries
        // becomes 1, and no earlier selection becomes 0.
        if (chosenText.empty() || !choice->SetStringSelection(FromLatin1(chosenText))) {
            const int last = static_cast<int>(choice->GetCount()) - 1;
            choice->SetSelection(remembered == wxNOT_FOUND ? 0 : std::min(remembered, last));
        }
    }
    // Cleared before opening, so a failed open can start its own discovery.
    discoveryRunning = false;
    // Without a status page, the first board's display text is opened, and OpenDevice resolves it
    // back to the device name.
    OpenDevice(choice ? choice->GetStringSelection() : FromLatin1(table.At(0).displayText), false);
}

void DeviceController::Impl::OpenDevice(const wxString& text, bool selectFirst) {
    // The tick restarts on both paths below; the other timers restart only after a success in a
    // ready window.
    frame.StopTimers();
    // A device name that matches no display text passes through unchanged.
    const std::string name = table.ResolveName(ToLatin1(text));
    if (selectFirst) {
        if (wxNotebookExtended* notebook = frame.DeviceNotebook();
            notebook && notebook->GetPageCount() > 0)
            notebook->ChangeSelection(0);
        if (wxChoice* choice = Choice(); choice && choice->GetCount() > 0)
            choice->SetSelection(0);
    }

    const OpenResult result = ReadDeviceInfo(state, name, VLK_OPEN_NORMAL, frame.MainWindow());
    wxTimer& tick = frame.Timer(ids::kTickTimer);
    // InfoFailed counts as opened here: the handle stays and the pages are rebuilt with cleared
    // info.
    if (result == OpenResult::NoHandle) {
        openName.clear();
        if (!retryingAfterOpenFailure) {
            // A nested open that fails again is stopped here, so each failed open starts at most
            // one discovery.
            retryingAfterOpenFailure = true;
            DiscoverDevices(true);
            retryingAfterOpenFailure = false;
        }
        // Also with no board left: the tick goes on and reads the error page.
        tick.Start(tick.GetInterval());
        return;
    }

    openName = name;
    // chosenName changes only on success, so a failed open keeps the previous board for the next
    // discovery's selection.
    chosenName = name;
    if (status)
        status->ClearReconnect();
    pages.ClearAllFlags(pageflags::kAll);
    pages.RebuildPages(false);
    if (frame.IsReady()) {
        for (DevicePage* page : pages.Pages()) {
            if (pages.InNotebook(*page))
                page->AfterDeviceOpened();
        }
    }
    frame.EnableSetBoardTime(RunsAsRoot());
    tick.Start(PageFramework::kFastTickMs);
    if (frame.IsReady())
        frame.StartTimers();
}

// Probes the board named by the reconnect text into state. A board that opens is reopened
// normally; otherwise a discovery opens the selection.
void DeviceController::Impl::Reconnect() {
    frame.StopTimers();
    const std::string name = table.ResolveName(ToLatin1(status->ReconnectText()));
    if (ReadDeviceInfo(state, name, VLK_OPEN_PROBE, frame.MainWindow()) == OpenResult::NoHandle) {
        DiscoverDevices(true);
    } else {
        OpenDevice(FromLatin1(name), false);
        status->ClearReconnect();
    }
    frame.StartTimers();
}

DeviceController::DeviceController(FrameServices& frame) : impl_(std::make_unique<Impl>(frame)) {}
DeviceController::~DeviceController() = default;

void DeviceController::CreatePages(wxNotebookExtended* notebook) {
    CreatePages(notebook, DevicePageTable());
}

void DeviceController::CreatePages(wxNotebookExtended* notebook,
                                   const std::vector<PageRegistration>& table) {
    impl_->pages.CreatePages(notebook, table);
    // A page table without a StatusPage leaves status null, so no choice handlers or read observer
    // are installed.
    impl_->status = dynamic_cast<StatusPage*>(impl_->pages.Page(ids::kPageStatus));
    if (impl_->status) {
        // The lambdas hold the raw Impl pointer; impl_ is never reset before the controller is
        // destroyed.
        Impl* impl = impl_.get();
        impl_->status->SetChoiceHandlers(
            [impl] { impl->DiscoverDevices(true); },
            [impl](const wxString& text) { impl->OpenDevice(text, false); });
        impl_->status->SetReadObserver([impl] { impl->WatchSync(); });
    }
}

void DeviceController::DiscoverDevices(bool refill) {
    impl_->DiscoverDevices(refill);
}

int DeviceController::BoardCount() const {
    return impl_->table.Count();
}

void DeviceController::OpenFirstDevice() {
    if (impl_->table.Count() == 0)
        return;
    // The device name is passed instead of a display text, and ResolveName returns it unchanged.
    impl_->OpenDevice(FromLatin1(impl_->table.At(0).name), true);
}

bool DeviceController::NoDevice() const {
    return impl_->noDevice;
}

bool DeviceController::ShowsModulation() const {
    return impl_->state.IsOpen() && impl_->state.hasModulation;
}

void DeviceController::OnTick() {
    Impl& impl = *impl_;
    // The report is taken on every tick, so one arriving without a status page or while no board
    // is present is dropped.
    if (TakeBoardGoneReport() && impl.status && !impl.noDevice)
        impl.status->MarkBoardLost();
    // The tick is given three callbacks: whether a reconnect is pending, how to reconnect, and
    // whether a board is present.
    impl.pages.OnTick([&impl] { return impl.status && impl.status->ReconnectPending(); },
                      [&impl] { impl.Reconnect(); }, [&impl] { return !impl.noDevice; });
}

void DeviceController::OnModulationPoll() {
    if (impl_->status)
        impl_->status->PollModulation();
}

void DeviceController::OnDiscoveryTimer() {
    impl_->DiscoverDevices(true);
}

bool DeviceController::AllowPageChange() {
    return impl_->pages.AllowPageChange();
}

void DeviceController::OnPageChanged() {
    impl_->pages.OnPageChanged();
}

int DeviceController::AskUnsavedChanges() {
    return impl_->pages.AskUnsavedChanges();
}

void DeviceController::ApplyLanguage() {
    Impl& impl = *impl_;
    // Re-selects the open board's entry by its display text, or by its device name when the table
    // has none.
    if (wxChoice* choice = impl.Choice(); choice && !impl.openName.empty()) {
        const std::string text = impl.table.TextForName(impl.openName);
        choice->SetStringSelection(FromLatin1(text.empty() ? impl.openName : text));
    }
    if (!impl.frame.IsReady())
        return;
    impl.pages.ClearAllFlags(pageflags::kLabelled);
    impl.pages.RebuildPages(impl.noDevice);
}

void DeviceController::OnFocusChanged() {
    impl_->pages.OnFocusChanged();
}

void DeviceController::SetSyncNotifier(DesktopNotifier* notifier) {
    impl_->notifier = notifier;
}

void DeviceController::EnableSyncNotification(bool enable) {
    impl_->syncNotification = enable;
}

bool DeviceController::SyncNotificationEnabled() const {
    return impl_->syncNotification;
}

void DeviceController::Shutdown() {
    CloseDevice(impl_->state);
    impl_->table.Clear();
}

void DeviceController::OpenDevice(const wxString& text, bool selectFirst) {
    impl_->OpenDevice(text, selectFirst);
}

void DeviceController::RebuildPages() {
    impl_->pages.RebuildPages(impl_->noDevice);
}

DeviceState& DeviceController::State() {
    return impl_->state;
}

const DeviceTable& DeviceController::Table() const {
    return impl_->table;
}

PageFramework& DeviceController::Pages() {
    return impl_->pages;
}

StatusPage* DeviceController::Status() {
    return impl_->status;
}
