#include "stats/read_thread.h"

#include "stats/stats_input.h"

wxDEFINE_EVENT(VLKSGP_READ_DONE, wxCommandEvent);

ReadJob::ReadJob(std::uint64_t sequence, std::string path, CompressionKind compression,
                 int lineBufferSize, std::unique_ptr<RecordParser> parser, int valueColumns,
                 wxEvtHandler* target)
    : sequence(sequence),
      path(std::move(path)),
      compression(compression),
      lineBufferSize(lineBufferSize),
      parser(std::move(parser)),
      store(valueColumns),
      target_(target) {}

void ReadJob::DetachTarget() {
    std::lock_guard<std::mutex> lock(targetMutex_);
    target_ = nullptr;
}

void ReadJob::PostDone(int code) {
    // Holding the lock while queueing keeps the panel from being destroyed between
    // the check and the post; a queued event of a destroyed handler is discarded
    // by the event system.
    std::lock_guard<std::mutex> lock(targetMutex_);
    if (!target_)
        return;
    auto* event = new wxCommandEvent(VLKSGP_READ_DONE, 25004);
    event->SetInt(code);
    event->SetExtraLong(static_cast<long>(sequence));
    wxQueueEvent(target_, event);
}

namespace {

bool ThreadAskedToStop(void* thread) {
    return static_cast<wxThread*>(thread)->TestDestroy();
}

}  // namespace

wxThread::ExitCode vlksgpReadFileThread::Entry() {
    ReadOptions options;
    options.lineBufferSize = job_->lineBufferSize;
    options.cancel = &job_->cancel;
    options.cancelCheck = &ThreadAskedToStop;
    options.cancelContext = this;
    const ReadResult result =
        ReadStatisticsFile(job_->path, job_->compression, *job_->parser, job_->store, options);
    // Nothing of the job's store is touched after this post.
    job_->PostDone(static_cast<int>(result));
    return static_cast<ExitCode>(nullptr);
}
