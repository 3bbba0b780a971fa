// Reading statistics files, plain or through a decompression command, and the
// block-wise read loop that fills a sample store. No window involved: the reading
// thread runs this, and so do the tests and benchmarks.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <sys/types.h>

#include "stats/samples.h"
#include "stats/sources.h"

// A statistics file opened for reading. Compressed files are read from the
// standard output of "zcat" or "bzcat", started without a shell with the path as
// one argument, so no file name can run anything. A missing command reads as an
// empty file.
class StatsInput {
  public:
    StatsInput() = default;
    ~StatsInput();
    StatsInput(const StatsInput&) = delete;
    StatsInput& operator=(const StatsInput&) = delete;

    // False if the file (or the pipe) cannot be opened.
    bool Open(const std::string& path, CompressionKind kind);
    // Bytes read, 0 at end of data, -1 on a read error.
    long Read(char* buffer, std::size_t size);
    // Closes the file, or the pipe and waits for the command.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    pid_t child_ = -1;
};

// The first line as the validity test reads it: at most bufferSize - 1 bytes,
// newline kept if it fits. False if nothing could be read.
bool ReadFirstLine(const std::string& path, CompressionKind kind, int bufferSize,
                   std::string& line);

enum class ReadResult { EndOfFile = 0, Cancelled = 1, OpenFailed = 2 };

// The reading thread's step for one line (or one piece of an over-long line):
// parse it and append the sample, if any, to the store being filled.
inline bool ProcessLine(RecordParser& parser, SampleStore& store, const char* begin,
                        const char* end) {
    TwoValueSample sample;
    if (!parser.ParseTwoValueSample(begin, end, sample))
        return false;
    store.Append(sample);
    return true;
}

struct ReadOptions {
    int lineBufferSize = 100;                      // lines longer than this - 1 arrive in pieces
    std::size_t blockSize = std::size_t{1} << 20;  // bytes read at a time
    const std::atomic<bool>* cancel = nullptr;     // checked between blocks
    // Extra cancellation test (e.g. the thread's own); may be null.
    bool (*cancelCheck)(void* context) = nullptr;
    void* cancelContext = nullptr;
};

// Reads the whole file, parsing every line with `parser` and appending every
// sample it produces to `store`. Numbers are read with '.' as decimal point,
// whatever the process locale.
ReadResult ReadStatisticsFile(const std::string& path, CompressionKind kind, RecordParser& parser,
                              SampleStore& store, const ReadOptions& options);

// The same on data already opened; used by ReadStatisticsFile.
ReadResult ReadStatisticsInput(StatsInput& input, RecordParser& parser, SampleStore& store,
                               const ReadOptions& options);
