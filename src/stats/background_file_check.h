// Checks statistics files in a thread of its own and tells the GUI thread when
// it is done: a directory of rotated compressed logs would otherwise keep the
// window frozen while one decompressor after the other is started.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "stats/sources.h"

class BackgroundFileCheck {
  public:
    BackgroundFileCheck() = default;
    ~BackgroundFileCheck();
    BackgroundFileCheck(const BackgroundFileCheck&) = delete;
    BackgroundFileCheck& operator=(const BackgroundFileCheck&) = delete;

    // Checks the paths (the answers are remembered, see sources.h), then runs
    // `done` on the GUI thread, unless this object is gone or another check was
    // started by then. A check still running is stopped first.
    void Start(ValidityRule rule, std::vector<std::string> paths, std::function<void()> done);
    // Stops the running check (waits for the file being checked); `done` never runs.
    void Stop();
    bool Running() const { return static_cast<bool>(token_); }

  private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    // Identifies the current check to its completion on the GUI thread.
    std::shared_ptr<int> token_;
};
