#include "app/main_frame.h"

#include <wx/choice.h>
#include <wx/cshelp.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/about_dialog.h"
#include "app/app_options.h"
#include "app/help_books.h"
#include "app/quit_signals.h"
#include "app/set_time_dialog.h"
#include "device/device_controller.h"
#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/status_page.h"
#include "device/runs_as_root.h"
#include "images.h"
#include "lang/language.h"
#include "stats/graph_control.h"
#include "ui/modal.h"
#include "ui/notifier.h"
#include "ui/text.h"
#include "widgets/accessible_name.h"
#include "widgets/notebook_extended.h"
#include "widgets/window_at_point.h"
#include "window_ids.h"

wxBEGIN_EVENT_TABLE(vlkmonFrame, wxFrame)
    EVT_MENU_OPEN(vlkmonFrame::OnMenuOpen)
    EVT_MENU_RANGE(ids::kMenuLanguageUk, ids::kMenuLanguageGerman, vlkmonFrame::OnLanguage)
    EVT_MENU(ids::kMenuSetBoardTime, vlkmonFrame::OnSetBoardTime)
    EVT_MENU(ids::kMenuSyncAlert, vlkmonFrame::OnSyncAlert)
    EVT_MENU(ids::kMenuQuit, vlkmonFrame::OnQuit)
    EVT_MENU(ids::kMenuHelp, vlkmonFrame::OnHelpMenu)
    EVT_MENU(ids::kMenuContextHelp, vlkmonFrame::OnContextHelp)
    EVT_MENU(ids::kMenuInfo, vlkmonFrame::OnInfo)
    EVT_HELP(wxID_ANY, vlkmonFrame::OnHelp)
    EVT_CHAR_HOOK(vlkmonFrame::OnCharHook)
    EVT_CHILD_FOCUS(vlkmonFrame::OnChildFocus)
    EVT_NOTEBOOK_PAGE_CHANGING(ids::kStatsNotebook, vlkmonFrame::OnStatsPageChanging)
    EVT_NOTEBOOK_PAGE_CHANGED(ids::kStatsNotebook, vlkmonFrame::OnStatsPageChanged)
    EVT_NOTEBOOK_PAGE_CHANGING(ids::kDeviceNotebook, vlkmonFrame::OnDevicePageChanging)
    EVT_NOTEBOOK_PAGE_CHANGED(ids::kDeviceNotebook, vlkmonFrame::OnDevicePageChanged)
    EVT_TIMER(ids::kTickTimer, vlkmonFrame::OnTick)
    EVT_TIMER(ids::kDiscoveryTimer, vlkmonFrame::OnDiscoveryTimer)
    EVT_CLOSE(vlkmonFrame::OnClose)
wxEND_EVENT_TABLE()

namespace {
constexpr int kStatsLoaded = 0x1;
constexpr int kStatsLabelled = 0x2;

// The three language items in the order the language codes are listed.
struct LanguageItem {
    int id;
    int code;
};
constexpr LanguageItem kLanguageItems[] = {
    {ids::kMenuLanguageUk, 44}, {ids::kMenuLanguageUs, 1}, {ids::kMenuLanguageGerman, 49}};

wxString MenuText(int id) {
    return FromUtf8(MenuLabel(id, Lang().languageIndex));
}

}  // namespace

vlkmonFrame::vlkmonFrame(HelpBooks& help, const wxString& systemLocale, DesktopNotifier* notifier)
    : help_(help),
      options_(std::make_unique<AppOptions>()),
      ownNotifier_(notifier ? nullptr : std::make_unique<DesktopNotifier>()),
      notifier_(notifier ? notifier : ownNotifier_.get()),
      device_(std::make_unique<DeviceController>(*this)) {
    device_->SetSyncNotifier(notifier_);
    device_->EnableSyncNotification(options_->SyncLossNotification());
    creating_ = true;
    // No window of the program handles idle or UI-update events. In the
    // default modes every idle pass (after each timer, each size allocation)
    // sends both events to every window of every page, shown or not, and
    // that walk cost more than the work that caused the pass. Windows that
    // need them ask with wxWS_EX_PROCESS_IDLE / wxWS_EX_PROCESS_UI_UPDATES.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    programTitle_ = FromUtf8(::ProgramTitle(1));
    Create(
        nullptr, ids::kMainWindow, wxGetTranslation(programTitle_), wxDefaultPosition,
        wxSize(600, 600),
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX,
        "frame");
    // Nothing here draws its own erase background. With the default style the
    // toolkit port makes a device context for an erase event on every repaint
    // of the window, and that context asks the theme for the window's font
    // each time: most of what a small repaint (the modulation indicator's
    // flash, the clock's second) costs.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    BuildMenus();
    BuildNotebooks();

    SetNamedIcon(*this, "../../vlklib/graphics/valtrenk_icon.xpm");
    Centre(wxBOTH);
    // The minimum size raises the height again, so the window opens at 690 x 600.
    SetMinSize(wxSize(650, 600));
    SetSize(wxSize(650, 600));
    SetSize(wxSize(690, 300));

    tickTimer_.SetOwner(this, ids::kTickTimer);
    modulationPoll_.SetHandler([this] { device_->OnModulationPoll(); });
    discoveryTimer_.SetOwner(this, ids::kDiscoveryTimer);
    tickTimer_.Start(1130);
    modulationPoll_.Start(30);
    timersCreated_ = true;
    creating_ = false;

    SetLanguageState(StartLanguageCode(systemLocale.ToStdString()));
    device_->DiscoverDevices(true);
    ApplyLanguage(Lang().languageCode);
    if (device_->BoardCount() > 0)
        device_->OpenFirstDevice();

    loopstatsPage_->LinkGraph(kStatsKindLoopstats);
    adjtmPage_->LinkGraph(kStatsKindVlkAdjtm);

    statsNotebook_->Show();
    RelabelStatisticsTabs();
    RelabelVisibleStatisticsPage();

    ready_ = true;
    StartTimers();
}

vlkmonFrame::~vlkmonFrame() {
    // Timers must not fire into a half-destroyed window.
    tickTimer_.Stop();
    modulationPoll_.Stop();
    discoveryTimer_.Stop();
}

void vlkmonFrame::BuildMenus() {
    auto* bar = new wxMenuBar;
    setupMenu_ = new wxMenu;
    auto* languageMenu = new wxMenu;
    languageItems_[0] =
        languageMenu->AppendRadioItem(ids::kMenuLanguageUk, "English (Date Fmt: DD/MM/YYYY)");
    languageItems_[1] =
        languageMenu->AppendRadioItem(ids::kMenuLanguageUs, "English (Date Fmt: MM-DD-YYYY)");
    languageItems_[2] =
        languageMenu->AppendRadioItem(ids::kMenuLanguageGerman, "German (Date Fmt: DD.MM.YYYY)");
    setupMenu_->AppendSubMenu(languageMenu, "&Language")->SetId(ids::kMenuLanguage);
    setupMenu_->AppendSeparator();
    setupMenu_->Append(ids::kMenuSetBoardTime, "Set board time ...");
    // Opening a board sets it again; until then (and with no board at all) it
    // must not offer what only root may do.
    setupMenu_->Enable(ids::kMenuSetBoardTime, RunsAsRoot());
    setupMenu_->AppendCheckItem(ids::kMenuSyncAlert, "&Notify on loss of synchronization")
        ->Check(options_->SyncLossNotification());
    setupMenu_->AppendSeparator();
    setupMenu_->Append(ids::kMenuQuit, "&Quit");
    bar->Append(setupMenu_, "&Setup");

    helpMenu_ = new wxMenu;
    helpMenu_->Append(ids::kMenuHelp, "&Help");
    helpMenu_->AppendSeparator();
    helpMenu_->Append(ids::kMenuContextHelp, "&Context Sensitive Help");
    helpMenu_->AppendSeparator();
    helpMenu_->Append(ids::kMenuInfo, "&Info");
    bar->Append(helpMenu_, "&Help");
    SetMenuBar(bar);
}

void vlkmonFrame::BuildNotebooks() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    statsNotebook_ = new wxNotebookExtended(this, ids::kStatsNotebook, wxDefaultPosition,
                                            wxDefaultSize, 0, "notebook");
    loopstatsPage_ = new vlksgpTwoGraphsControl(statsNotebook_, ids::kStatsPageLoopstats);
    adjtmPage_ = new vlksgpTwoGraphsControl(statsNotebook_, ids::kStatsPageAdjtm);
    statsNotebook_->AddPage(loopstatsPage_, "Loopstats", false);
    statsNotebook_->AddPage(adjtmPage_, "VlkAdjTm", false);
    sizer->Add(statsNotebook_, 1, wxGROW, 0);

    deviceNotebook_ = new wxNotebookExtended(this, ids::kDeviceNotebook, wxDefaultPosition,
                                             wxSize(-1, 250), 0, "notebook");
    deviceNotebook_->SetMinSize(wxSize(-1, 250));
    device_->CreatePages(deviceNotebook_);
    sizer->Add(deviceNotebook_, 0, wxGROW, 0);
    SetSizer(sizer);
}

wxTimer& vlkmonFrame::Timer(int id) {
    switch (id) {
        case ids::kDiscoveryTimer:
            return discoveryTimer_;
        default:
            return tickTimer_;
    }
}

void vlkmonFrame::StartTimers() {
    if (!timersCreated_)
        return;
    if (!device_->NoDevice())
        tickTimer_.Start(tickTimer_.GetInterval());
    if (device_->ShowsModulation()) {
        modulationPoll_.Start(30);
    } else {
        modulationPoll_.Stop();
    }
}

void vlkmonFrame::StopTimers() {
    if (!timersCreated_)
        return;
    tickTimer_.Stop();
    modulationPoll_.Stop();
}

void vlkmonFrame::EnableSetBoardTime(bool enable) {
    if (setupMenu_)
        setupMenu_->Enable(ids::kMenuSetBoardTime, enable);
}

PendingLog* vlkmonFrame::PendingLogFor(int pageId) {
    if (pageId == ids::kPageCaptureEvents)
        return &logs_[0];
    if (pageId == ids::kPageRawIrig)
        return &logs_[1];
    return nullptr;
}

void vlkmonFrame::ApplyLanguage(int code) {
    SetLanguageState(code);
    const bool german = Lang().languageIndex == 1;
    help_.Load(this, german);

    programTitle_ = FromUtf8(::ProgramTitle(Lang().languageIndex));
    SetTitle(programTitle_ + " v" + kProgramVersion);

    if (code == 1)
        languageItems_[1]->Check();
    if (code == 44)
        languageItems_[0]->Check();
    if (german)
        languageItems_[2]->Check();
    RelabelMenus();

    device_->ApplyLanguage();
    if (ready_) {
        statsPageFlags_ &= ~(kStatsLoaded | kStatsLabelled);
        RelabelStatisticsTabs();
        RelabelVisibleStatisticsPage();
    }
}

void vlkmonFrame::RelabelMenus() {
    wxMenuBar* bar = GetMenuBar();
    bar->SetMenuLabel(0, MenuText(kSetupMenuTitleId));
    bar->SetMenuLabel(1, MenuText(kHelpMenuTitleId));
    for (int id : {ids::kMenuLanguage, ids::kMenuLanguageUk, ids::kMenuLanguageUs,
                   ids::kMenuLanguageGerman, ids::kMenuSetBoardTime, ids::kMenuSyncAlert,
                   ids::kMenuQuit, ids::kMenuHelp, ids::kMenuContextHelp, ids::kMenuInfo}) {
        bar->SetLabel(id, MenuText(id));
    }
}

void vlkmonFrame::RelabelStatisticsTabs() {
    for (int id : {ids::kStatsPageLoopstats, ids::kStatsPageAdjtm}) {
        statsNotebook_->SetPageTextById(id, FromUtf8(StatisticsTabTitle(id, Lang().languageIndex)));
    }
}

void vlkmonFrame::RelabelVisibleStatisticsPage() {
    auto* page = dynamic_cast<vlksgpTwoGraphsControl*>(statsNotebook_->GetCurrentPage());
    if (!page)
        return;
    if (!(statsPageFlags_ & kStatsLabelled)) {
        page->Relabel();
        NameImageButtonsByTooltip(page);
    }
    statsPageFlags_ |= kStatsLoaded | kStatsLabelled;
    page->Layout();
    page->Refresh();
}

void vlkmonFrame::OnMenuOpen(wxMenuEvent& event) {
    if (event.GetMenu() == setupMenu_)
        device_->DiscoverDevices(false);
    event.Skip();
}

void vlkmonFrame::OnLanguage(wxCommandEvent& event) {
    for (const LanguageItem& item : kLanguageItems) {
        if (item.id == event.GetId())
            ApplyLanguage(item.code);
    }
}

void vlkmonFrame::OnSetBoardTime(wxCommandEvent&) {
    if (!device_->State().IsOpen())
        return;
    const StatusPage* status = device_->Status();
    const wxString name = status ? status->DeviceChoice()->GetStringSelection() : wxString();
    vlkmonSetTimeDialog dialog(this, device_->State(), name);
    ui::ShowDialog(dialog);
}

void vlkmonFrame::OnSyncAlert(wxCommandEvent&) {
    // The item's own state, as the user sees it once the click toggled it.
    const bool on = GetMenuBar()->IsChecked(ids::kMenuSyncAlert);
    options_->SetSyncLossNotification(on);
    device_->EnableSyncNotification(on);
}

void vlkmonFrame::OnQuit(wxCommandEvent&) {
    Close(false);
}

void vlkmonFrame::OnHelpMenu(wxCommandEvent&) {
    help_.DisplayPage(kHelpStartPage);
}

void vlkmonFrame::OnContextHelp(wxCommandEvent&) {
    wxContextHelp contextHelp(this, true);
}

void vlkmonFrame::OnInfo(wxCommandEvent&) {
    ShowAboutDialog(this);
}

void vlkmonFrame::ShowHelpFor(int id) {
    help_.DisplayPage(HelpPageForId(id, [this](int windowId, int& parentId) {
        wxWindow* window = windowId == GetId() ? this : FindWindow(windowId);
        if (!window || !window->GetParent())
            return false;
        parentId = window->GetParent()->GetId();
        return true;
    }));
}

void vlkmonFrame::OnHelp(wxHelpEvent& event) {
    // Every control asks, whatever its id (static texts, the standard save
    // button): the answer comes from the window and its parents.
    wxWindow* asking = nullptr;
    if (event.GetOrigin() == wxHelpEvent::Origin_HelpButton &&
        event.GetPosition() != wxDefaultPosition) {
        // A click in context-help mode: the toolkit-independent lookup that
        // chose the receiver of this request misplaces notebook pages under
        // GTK, so the control under the pointer is looked up again.
        asking = FindShownWindowAt(this, event.GetPosition());
    }
    if (!asking)
        asking = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!asking) {
        ShowHelpFor(event.GetId());
        return;
    }
    help_.DisplayPage(HelpPageForWindow(asking));
}

void vlkmonFrame::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F1) {
        help_.DisplayContents();
        return;
    }
    event.Skip();
}

void vlkmonFrame::OnChildFocus(wxChildFocusEvent& event) {
    if (!creating_)
        device_->OnFocusChanged();
    event.Skip();
}

void vlkmonFrame::OnStatsPageChanging(wxBookCtrlEvent& event) {
    // The page being left stops watching its file; the page coming up reads its
    // texts again.
    if (auto* left = dynamic_cast<vlksgpTwoGraphsControl*>(statsNotebook_->GetCurrentPage())) {
        left->StopFileCheck();
    }
    statsPageFlags_ = 0;
    event.Skip();
}

void vlkmonFrame::OnStatsPageChanged(wxBookCtrlEvent& event) {
    if (!creating_) {
        RelabelVisibleStatisticsPage();
        if (statsNotebook_->GetCurrentPage() == adjtmPage_)
            adjtmPage_->ShowNoFileNote();
    }
    event.Skip();
}

void vlkmonFrame::OnDevicePageChanging(wxBookCtrlEvent& event) {
    if (creating_)
        return;
    if (!device_->AllowPageChange())
        event.Veto();
}

void vlkmonFrame::OnDevicePageChanged(wxBookCtrlEvent& event) {
    if (!creating_)
        device_->OnPageChanged();
    event.Skip();
}

void vlkmonFrame::OnTick(wxTimerEvent&) {
    if (!creating_)
        device_->OnTick();
}

void vlkmonFrame::OnDiscoveryTimer(wxTimerEvent&) {
    device_->OnDiscoveryTimer();
}

bool vlkmonFrame::RunCloseSequence(bool canVeto) {
    if (device_->AskUnsavedChanges() == wxCANCEL && canVeto)
        return false;

    static const char* const kLogQuestions[2][2] = {
        {"Do you want to save the capture event log to a file?",
         "Wollen Sie den Capture Event Log in eine Datei speichern?"},
        {"Do you want to save the IRIG log to a file?",
         "Wollen Sie den IRIG Log in eine Datei speichern?"},
    };
    for (size_t i = 0; i < logs_.size(); ++i) {
        PendingLog& log = logs_[i];
        if (!log.enabled || log.tempFile.empty() || !log.logFile.empty() ||
            !wxFileExists(log.tempFile)) {
            continue;
        }
        const int answer = ui::ShowMessage(this, Tr(kLogQuestions[i][0], kLogQuestions[i][1]),
                                           WarningCaption(), wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxYES && log.save)
            log.save();
        // Yes without a file chosen in the end (selector cancelled, file not
        // writable) must not lose the collected log with the temporary file.
        if ((answer == wxCANCEL || (answer == wxYES && log.logFile.empty())) && canVeto)
            return false;
    }

    FinishClose();
    return true;
}

void vlkmonFrame::FinishClose() {
    // The timers first: no read may start a new temporary log after this.
    StopTimers();
    discoveryTimer_.Stop();
    for (PendingLog& log : logs_) {
        if (!log.tempFile.empty() && wxFileExists(log.tempFile))
            wxRemoveFile(log.tempFile);
    }
    notifier_->CloseAll();
    device_->Shutdown();
}

void vlkmonFrame::CloseOnSignal() {
    if (closing_)
        return;
    StopTimers();
    discoveryTimer_.Stop();
    // A dialog open now is cancelled; the close waits until its loop has
    // returned to the code that opened it (at most about two seconds).
    if (CancelModalDialogs() && ++signalTries_ < 20) {
        // A timer is its own owner until it is given one.
        if (signalRetry_.GetOwner() != this) {
            signalRetry_.SetOwner(this);
            Bind(
                wxEVT_TIMER, [this](wxTimerEvent&) { CloseOnSignal(); }, signalRetry_.GetId());
        }
        signalRetry_.StartOnce(100);
        return;
    }
    FinishClose();
    closing_ = true;
    Destroy();
}

void vlkmonFrame::OnClose(wxCloseEvent& event) {
    if (closing_)
        return;
    if (!RunCloseSequence(event.CanVeto())) {
        event.Veto();
        return;
    }
    closing_ = true;
    Destroy();
}
