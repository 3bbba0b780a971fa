#include "ui/notifier.h"

// The generic header needs the base class from the first one.
#include <wx/notifmsg.h>
#include <wx/generic/notifmsg.h>
#include <wx/log.h>

DesktopNotifier::DesktopNotifier() = default;

DesktopNotifier::~DesktopNotifier() {
    CloseAll();
}

void DesktopNotifier::Show(wxWindow* parent, const DesktopNotification& notification) {
    if (observer_) {
        observer_(notification);
        return;
    }
    const int icon = notification.warning ? wxICON_WARNING : wxICON_INFORMATION;
    // A newer notification replaces the popup of the previous one: "synchronized
    // again" must not leave "synchronization lost" standing beside it.
    CloseAll();
    {
        // Without a notification service the toolkit logs an error, which
        // would turn into an error box; the popup below is the answer to that.
        wxLogNull noErrorBox;
        auto native = std::make_unique<wxNotificationMessage>(notification.title,
                                                              notification.message, parent, icon);
        if (native->Show(wxNotificationMessage::Timeout_Auto)) {
            last_ = std::move(native);
            return;
        }
    }
    auto popup = std::make_unique<wxGenericNotificationMessage>(notification.title,
                                                                notification.message, parent, icon);
    popup->Show(kFallbackSeconds);
    last_ = std::move(popup);
}

void DesktopNotifier::CloseAll() {
    if (!last_)
        return;
    // A native notification stays in the service's list; only the popup goes.
    if (!dynamic_cast<wxNotificationMessage*>(last_.get()))
        last_->Close();
    last_.reset();
}
