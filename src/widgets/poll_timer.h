// A periodic timer for fast polls on the GUI thread (the modulation poll runs
// every 30 ms).
//
// A wxTimer wakes the toolkit's idle processing after every expiry, and idle
// processing walks every window of the main window (idle events, UI updates):
// at 33 expiries a second that walk costs several times what the poll itself
// does. This timer calls its handler straight from a GLib timeout source of
// the GUI thread's main loop and leaves idle processing alone; whatever the
// handler queues or posts still wakes it as usual.
#pragma once

#include <functional>

class PollTimer {
  public:
    explicit PollTimer(std::function<void()> handler = {});
    ~PollTimer();
    PollTimer(const PollTimer&) = delete;
    PollTimer& operator=(const PollTimer&) = delete;

    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // Starts the timer, or restarts it when it runs, with the period in
    // milliseconds; -1 keeps the last period.
    void Start(int milliseconds = -1);
    void Stop();
    bool IsRunning() const { return source_ != 0; }
    int GetInterval() const { return interval_; }

  private:
    static int OnTimeout(void* self);

    std::function<void()> handler_;
    unsigned source_ = 0;
    int interval_ = 0;
};
