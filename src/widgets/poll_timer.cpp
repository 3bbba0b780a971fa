#include "widgets/poll_timer.h"

#include <glib.h>
#include <wx/app.h>

PollTimer::PollTimer(std::function<void()> handler) : handler_(std::move(handler)) {}

PollTimer::~PollTimer() {
    Stop();
}

void PollTimer::Start(int milliseconds) {
    Stop();
    if (milliseconds >= 0)
        interval_ = milliseconds;
    source_ = g_timeout_add_full(G_PRIORITY_DEFAULT, guint(interval_), &PollTimer::OnTimeout, this,
                                 nullptr);
}

void PollTimer::Stop() {
    if (source_ == 0)
        return;
    g_source_remove(source_);
    source_ = 0;
}

int PollTimer::OnTimeout(void* data) {
    auto* self = static_cast<PollTimer*>(data);
    const unsigned source = self->source_;
    if (self->handler_) {
        // Nothing may unwind through the toolkit's C frames.
        try {
            self->handler_();
        } catch (...) {
            if (wxTheApp)
                wxTheApp->OnUnhandledException();
        }
    }
    // The handler may have stopped or restarted the timer: a restart runs on
    // its own new source, and this one ends.
    return self->source_ == source ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}
