#include "stats/stats_input.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Starts `command -- path` with its standard output on a pipe; returns the read
// end. No shell is involved, so the path is one argument whatever it contains.
// A command that cannot be started yields an empty pipe.
int SpawnDecompressor(const char* command, const std::string& path, pid_t& child) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The command must die of a closed pipe when a read is cancelled, even if this
    // process ignores SIGPIPE.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char> cmd(command, command + std::strlen(command) + 1);
    std::vector<char> dashes{'-', '-', '\0'};
    std::vector<char> file(path.begin(), path.end());
    file.push_back('\0');
    char* argv[] = {cmd.data(), dashes.data(), file.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, command, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);  // the child holds its own copy; EOF comes when it exits
    child = rc == 0 ? pid : -1;
    return fds[0];
}

}  // namespace

StatsInput::~StatsInput() {
    Close();
}

bool StatsInput::Open(const std::string& path, CompressionKind kind) {
    Close();
    if (path.empty())
        return false;
    switch (kind) {
        case CompressionKind::Gzip:
        case CompressionKind::Bzip2: {
            // The file must exist for the pipe to count as opened; the command
            // itself reports nothing we could show.
            if (!IsRegularFile(path))
                return false;
            fd_ = SpawnDecompressor(kind == CompressionKind::Gzip ? "zcat" : "bzcat", path, child_);
            return fd_ >= 0;
        }
        case CompressionKind::Plain:
        default:
            // Without O_NONBLOCK, opening a FIFO named like a statistics file
            // would wait for a writer forever; only regular files are read.
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd_ < 0)
                return false;
            struct stat st;
            if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
                Close();
                return false;
            }
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
            ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
            return true;
    }
}

long StatsInput::Read(char* buffer, std::size_t size) {
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno != EINTR)
            return -1;
    }
}

void StatsInput::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
    }
}

bool ReadFirstLine(const std::string& path, CompressionKind kind, int bufferSize,
                   std::string& line) {
    line.clear();
    if (bufferSize < 2)
        return false;
    StatsInput input;
    if (!input.Open(path, kind))
        return false;
    const std::size_t limit = static_cast<std::size_t>(bufferSize - 1);
    char chunk[512];
    while (line.size() < limit) {
        const long n = input.Read(chunk, std::min(sizeof chunk, limit - line.size()));
        if (n <= 0)
            break;
        const char* newline = static_cast<const char*>(std::memchr(chunk, '\n', n));
        if (newline) {
            line.append(chunk, static_cast<std::size_t>(newline + 1 - chunk));
            break;
        }
        line.append(chunk, static_cast<std::size_t>(n));
    }
    // The regex test sees a C string, as a line buffer would give it.
    const std::size_t nul = line.find('\0');
    if (nul != std::string::npos)
        line.resize(nul);
    return !line.empty();
}

namespace {

inline bool Cancelled(const ReadOptions& options) {
    if (options.cancel && options.cancel->load(std::memory_order_relaxed))
        return true;
    return options.cancelCheck && options.cancelCheck(options.cancelContext);
}

// Lines longer than the line buffer arrive in pieces of maxPiece bytes, each
// handled as a line, as with a fixed-size line buffer.
inline void ParseLine(const char* begin, const char* end, std::size_t maxPiece,
                      RecordParser& parser, SampleStore& store) {
    while (static_cast<std::size_t>(end - begin) > maxPiece) {
        ProcessLine(parser, store, begin, begin + maxPiece);
        begin += maxPiece;
    }
    if (begin < end)
        ProcessLine(parser, store, begin, end);
}

}  // namespace

ReadResult ReadStatisticsInput(StatsInput& input, RecordParser& parser, SampleStore& store,
                               const ReadOptions& options) {
    const std::size_t maxPiece =
        static_cast<std::size_t>(options.lineBufferSize > 1 ? options.lineBufferSize - 1 : 1);
    std::vector<char> buffer(std::max<std::size_t>(options.blockSize, 1) + maxPiece);
    std::size_t carried = 0;  // bytes of an unfinished line at the buffer start
    for (;;) {
        if (Cancelled(options))
            return ReadResult::Cancelled;
        const long n = input.Read(buffer.data() + carried, buffer.size() - carried);
        if (n <= 0) {
            // End of data (a read error ends the file as well, as with fgets).
            if (carried > 0)
                ParseLine(buffer.data(), buffer.data() + carried, maxPiece, parser, store);
            return ReadResult::EndOfFile;
        }
        const char* p = buffer.data();
        const char* end = p + carried + n;
        for (;;) {
            const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!newline)
                break;
            ParseLine(p, newline + 1, maxPiece, parser, store);
            p = newline + 1;
        }
        // An unfinished line longer than a piece: its leading pieces are known
        // already, so the carried rest stays shorter than one piece.
        while (static_cast<std::size_t>(end - p) > maxPiece) {
            ProcessLine(parser, store, p, p + maxPiece);
            p += maxPiece;
        }
        carried = static_cast<std::size_t>(end - p);
        if (carried > 0 && p != buffer.data())
            std::memmove(buffer.data(), p, carried);
    }
}

ReadResult ReadStatisticsFile(const std::string& path, CompressionKind kind, RecordParser& parser,
                              SampleStore& store, const ReadOptions& options) {
    StatsInput input;
    if (!input.Open(path, kind))
        return ReadResult::OpenFailed;
    if (kind == CompressionKind::Plain) {
        // Loop statistics lines are 50 to 80 bytes; reserving for the shortest keeps
        // the columns from being copied while they grow. Capacity that is never
        // written costs no memory.
        // The estimate is capped: a huge or sparse file must not reserve
        // gigabytes for lines it may not hold; the columns grow past it.
        constexpr std::int64_t kMaxReservedLines = std::int64_t{1} << 24;
        const std::int64_t size = GetFileSize(path);
        if (size > 0)
            store.Reserve(static_cast<std::size_t>(std::min(size / 40 + 16, kMaxReservedLines)));
    }
    return ReadStatisticsInput(input, parser, store, options);
}
