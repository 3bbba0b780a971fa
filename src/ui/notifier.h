// Desktop notifications: a message the desktop's notification service shows
// outside the program's window, for things a user should hear about while
// looking elsewhere. Tests record them instead of showing them.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

class wxWindow;
class wxNotificationMessageBase;

struct DesktopNotification {
    wxString title;
    wxString message;
    bool warning = false;  // the warning icon instead of the information icon
};

class DesktopNotifier {
  public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Shows the notification, on behalf of the window `parent`. The desktop's
    // notification service is asked first; without one (no session bus, no
    // notification daemon) a small popup of the toolkit's own takes its
    // place, so the message is never lost silently.
    void Show(wxWindow* parent, const DesktopNotification& notification);

    // Closes the popup still on screen (the window it belongs to is closing).
    void CloseAll();

    // Tests record what would have been shown instead.
    void SetDisplayObserver(std::function<void(const DesktopNotification&)> observer) {
        observer_ = std::move(observer);
    }

    // How long the toolkit's own popup stays when there is no notification
    // service to keep the message in its list (seconds).
    static constexpr int kFallbackSeconds = 20;

  private:
    std::function<void(const DesktopNotification&)> observer_;
    // The last notification: the toolkit's popup lives only as long as this.
    std::unique_ptr<wxNotificationMessageBase> last_;
};
