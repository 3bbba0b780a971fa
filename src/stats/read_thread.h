// The worker that reads one statistics file. A read is described by a ReadJob that
// the panel and the thread share: the thread fills the job's own sample store with
// its own parser, and reports to the panel only through a posted event, and only
// while the panel is still there. The panel tags every read with a sequence number
// and ignores notices of reads it no longer waits for.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <wx/event.h>
#include <wx/thread.h>

#include "stats/samples.h"
#include "stats/sources.h"

// Read-done notification: a command event with id 25004; GetInt() is the result
// code (0 end of file, 1 cancelled, 2 could not be opened), GetExtraLong() the
// sequence number of the read.
wxDECLARE_EVENT(VLKSGP_READ_DONE, wxCommandEvent);

struct ReadJob {
    ReadJob(std::uint64_t sequence, std::string path, CompressionKind compression,
            int lineBufferSize, std::unique_ptr<RecordParser> parser, int valueColumns,
            wxEvtHandler* target);

    // GUI thread: asks the thread to stop at its next block (does not wait).
    void RequestCancel() { cancel.store(true, std::memory_order_relaxed); }
    // GUI thread: the panel goes away; nothing will be posted to it any more.
    void DetachTarget();
    // Reading thread: posts the read-done notification if the panel is still there.
    void PostDone(int code);

    const std::uint64_t sequence;
    const std::string path;  // file-system encoding
    const CompressionKind compression;
    const int lineBufferSize;
    std::unique_ptr<RecordParser> parser;
    // Belongs to the reading thread until the read-done notification has been
    // posted; afterwards to the GUI thread.
    SampleStore store;
    std::atomic<bool> cancel{false};

  private:
    std::mutex targetMutex_;
    wxEvtHandler* target_;
};

class vlksgpReadThread : public wxThread {
  public:
    explicit vlksgpReadThread(std::shared_ptr<ReadJob> job)
        : wxThread(wxTHREAD_DETACHED), job_(std::move(job)) {}

  protected:
    ExitCode Entry() override = 0;
    std::shared_ptr<ReadJob> job_;
};

class vlksgpReadFileThread : public vlksgpReadThread {
  public:
    using vlksgpReadThread::vlksgpReadThread;

  protected:
    ExitCode Entry() override;
};
