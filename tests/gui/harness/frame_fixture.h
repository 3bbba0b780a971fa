// A fixture that builds the real main window, with its help books taken from
// the build tree and the help display recorded instead of shown.
#pragma once

#include <memory>
#include <vector>

#include "app/help_books.h"
#include "app/main_frame.h"
#include "harness/gui_test.h"
#include "ui/notifier.h"

namespace guitest {

class FrameTest : public GuiTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window for the given system locale ("en_US", "de_DE", ...)
    // with the simulated boards of the scenario (JSON; nullptr = the demo boards).
    vlkmonFrame& CreateFrame(const wxString& locale = "en_US", const char* scenarioJson = nullptr);

    vlkmonFrame& frame() { return *frame_; }
    HelpBooks& help() { return *help_; }
    // Pages the help was asked to show ("" = the contents page).
    const std::vector<wxString>& shownHelp() const { return shownHelp_; }
    // Desktop notifications of every window built here, recorded instead of shown.
    std::vector<DesktopNotification>& notifications() { return notifications_; }

    // Closes the window the way the window manager does; true when it closed.
    bool CloseFrame(bool canVeto = true);
    // Destroys the window without the close sequence.
    void DestroyFrame();

  private:
    std::unique_ptr<HelpBooks> help_;
    vlkmonFrame* frame_ = nullptr;
    std::vector<wxString> shownHelp_;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::vector<DesktopNotification> notifications_;
};

}  // namespace guitest
