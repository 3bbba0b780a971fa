/*
 * Runs CheckStatisticsFiles on a worker thread and then posts `done` to the GUI thread. Every
 * Start creates a new cancel flag and a new token. Stop sets the flag, joins the thread and drops
 * the token, so a callback already posted finds its token expired and does nothing.
 */
#include "stats/background_file_check.h"

#include <wx/app.h>

BackgroundFileCheck::~BackgroundFileCheck() {
    Stop();
}

void BackgroundFileCheck::Stop() {
    if (cancel_)
        cancel_->store(true);
    // Joining waits for the file being checked, since the flag is only looked at after the check
    // returns.
    if (thread_.joinable())
        thread_.join();
    cancel_.reset();
    token_.reset();
}

void BackgroundFileCheck::Start(ValidityRule rule, std::vector<std::string> paths,
                                std::function<void()> done) {
    Stop();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    token_ = std::make_shared<int>(0);
    std::weak_ptr<int> token = token_;
    thread_ = std::thread([rule = std::move(rule), paths = std::move(paths), cancel = cancel_,
                           token, done = std::move(done), this]() mutable {
        CheckStatisticsFiles(rule, paths, *cancel);
        // No callback is posted when the check was cancelled or the application object no longer
        // exists.
        if (cancel->load() || !wxTheApp)
            return;
        // Runs on the GUI thread; the token tells whether this check is still
        // the current one of a living object.
        wxTheApp->CallAfter([token, done = std::move(done), this] {
            if (token.expired())
                return;
            // The token is dropped before `done` runs, so Running() is already false inside the
            // callback.
            token_.reset();
            done();
        });
    });
}
