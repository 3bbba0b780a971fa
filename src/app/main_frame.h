// The main window: menus, the statistics notebook above the device notebook,
// the three timers, help and the close sequence. What happens on the pages is
// delegated: the device side to DeviceController, the statistics side to the
// statistics control panels.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <wx/frame.h>
#include <wx/timer.h>

#include "device/frame_services.h"
#include "pages/capture_log.h"
#include "widgets/poll_timer.h"

class AppOptions;
class DesktopNotifier;
class DeviceController;
class HelpBooks;
class wxMenu;
class wxMenuItem;
class wxBookCtrlEvent;
class wxNotebookExtended;
class wxHelpEvent;
class wxMenuEvent;
class wxChildFocusEvent;
class vlksgpTwoGraphsControl;

class vlkmonFrame : public wxFrame, public FrameServices {
  public:
    // Builds the whole window (creation order as the program has always done it).
    // `systemLocale` is the canonical name of the system language ("de_DE", ...).
    // Desktop notifications go to `notifier` when given (it must outlive the
    // window), else to a notifier of the window's own.
    vlkmonFrame(HelpBooks& help, const wxString& systemLocale, DesktopNotifier* notifier = nullptr);
    ~vlkmonFrame() override;

    // FrameServices
    wxWindow* MainWindow() override { return this; }
    wxNotebookExtended* DeviceNotebook() override { return deviceNotebook_; }
    wxTimer& Timer(int id) override;
    PollTimer& ModulationPoll() override { return modulationPoll_; }
    void StartTimers() override;
    void StopTimers() override;
    bool IsCreating() const override { return creating_; }
    bool IsReady() const override { return ready_; }
    void EnableSetBoardTime(bool enable) override;
    PendingLog* PendingLogFor(int pageId) override;

    // The language switch: language state, help book, title, menus, pages.
    void ApplyLanguage(int code);

    // Runs the close sequence; false when the user refused the close.
    bool RunCloseSequence(bool canVeto);
    // The program was told to end (SIGTERM, SIGINT): the close sequence
    // without its questions, after the dialogs open at that moment are
    // cancelled. The logs keep every line written so far; the temporary ones
    // go, as at every exit.
    void CloseOnSignal();

    wxNotebookExtended* StatisticsNotebook() const { return statsNotebook_; }
    vlksgpTwoGraphsControl* LoopstatsPage() const { return loopstatsPage_; }
    vlksgpTwoGraphsControl* AdjtmPage() const { return adjtmPage_; }
    DeviceController& Devices() { return *device_; }
    HelpBooks& Help() { return help_; }
    DesktopNotifier& Notifier() { return *notifier_; }
    AppOptions& Options() { return *options_; }
    PendingLog& CaptureEventLog() { return logs_[0]; }
    PendingLog& IrigLog() { return logs_[1]; }
    const wxString& ProgramTitle() const { return programTitle_; }

    // Answers a help request for window id `id` (the topic walk up the tree).
    void ShowHelpFor(int id);

  private:
    void BuildMenus();
    void BuildNotebooks();
    void RelabelMenus();
    void RelabelStatisticsTabs();
    void RelabelVisibleStatisticsPage();

    void OnMenuOpen(wxMenuEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnSetBoardTime(wxCommandEvent& event);
    void OnSyncAlert(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnHelpMenu(wxCommandEvent& event);
    void OnContextHelp(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnStatsPageChanging(wxBookCtrlEvent& event);
    void OnStatsPageChanged(wxBookCtrlEvent& event);
    void OnDevicePageChanging(wxBookCtrlEvent& event);
    void OnDevicePageChanged(wxBookCtrlEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnDiscoveryTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    // The end of every close: temporary logs removed, timers stopped, board closed.
    void FinishClose();

    HelpBooks& help_;
    std::unique_ptr<AppOptions> options_;
    std::unique_ptr<DesktopNotifier> ownNotifier_;
    DesktopNotifier* notifier_ = nullptr;
    std::unique_ptr<DeviceController> device_;
    wxString programTitle_;

    wxMenu* setupMenu_ = nullptr;
    wxMenu* helpMenu_ = nullptr;
    std::array<wxMenuItem*, 3> languageItems_{};  // UK, US, German

    wxNotebookExtended* statsNotebook_ = nullptr;
    wxNotebookExtended* deviceNotebook_ = nullptr;
    vlksgpTwoGraphsControl* loopstatsPage_ = nullptr;
    vlksgpTwoGraphsControl* adjtmPage_ = nullptr;
    unsigned statsPageFlags_ = 0;

    wxTimer tickTimer_;
    PollTimer modulationPoll_;
    wxTimer discoveryTimer_;
    bool timersCreated_ = false;

    bool creating_ = false;
    bool ready_ = false;
    bool closing_ = false;
    int signalTries_ = 0;
    wxTimer signalRetry_;
    std::array<PendingLog, 2> logs_;

    wxDECLARE_EVENT_TABLE();
};
