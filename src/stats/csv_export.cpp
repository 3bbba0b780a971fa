#include "stats/csv_export.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace csvexport {

namespace {

// Days since 1970-01-01 to a proleptic Gregorian date (the civil-from-days
// algorithm): no time zone, no library call per line.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
}

void Two(char* p, unsigned v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

std::string Reason(int err) {
    return std::strerror(err);
}

// The temporary file: created next to the target so that the rename stays on
// one file system, removed again unless it was renamed.
class TempFile {
  public:
    explicit TempFile(const std::string& target) : name_(target + ".XXXXXX") {
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0)
            return;
        // mkstemp creates the file for its owner only; an export is an
        // ordinary file, readable as the user's umask allows.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    ~TempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_ && fd_ != -2)
            ::unlink(name_.c_str());
    }
    bool Ok() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }
    // Closes the file; false (errno set) when the data may not have reached it.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Renamed() { renamed_ = true; }
    void NotCreated() { fd_ = -2; }

  private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

class Writer {
  public:
    explicit Writer(int fd) : fd_(fd) {}
    char* Room(std::size_t n) {
        if (used_ + n > sizeof buffer_)
            Flush();
        return buffer_ + used_;
    }
    void Advance(std::size_t n) { used_ += n; }
    void Put(const std::string& s) {
        char* p = Room(s.size());
        std::memcpy(p, s.data(), s.size());
        Advance(s.size());
    }
    bool Flush() {
        std::size_t done = 0;
        while (error_ == 0 && done < used_) {
            const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        used_ = 0;
        return error_ == 0;
    }
    int Error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

}  // namespace

std::vector<Column> ColumnsForKind(int kind) {
    // Loop statistics: offset in ms, frequency in ppm (1e-6 s/s). The time
    // service log: offset in ms and the tick value, a plain number.
    if (kind == 1)
        return {{"offset_s", 1e-3}, {"tick", 1.0}};
    return {{"offset_s", 1e-3}, {"frequency_s_per_s", 1e-6}};
}

int FormatIsoUtc(std::int64_t t, char* out) {
    std::int64_t days = t / 86400;
    std::int64_t secs = t % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    if (y < 0 || y > 9999)
        return std::snprintf(out, 21, "%s", "invalid");
    const auto year = static_cast<unsigned>(y);
    out[0] = static_cast<char>('0' + year / 1000);
    out[1] = static_cast<char>('0' + year / 100 % 10);
    out[2] = static_cast<char>('0' + year / 10 % 10);
    out[3] = static_cast<char>('0' + year % 10);
    out[4] = '-';
    Two(out + 5, m);
    out[7] = '-';
    Two(out + 8, d);
    out[10] = 'T';
    Two(out + 11, static_cast<unsigned>(secs / 3600));
    out[13] = ':';
    Two(out + 14, static_cast<unsigned>(secs / 60 % 60));
    out[16] = ':';
    Two(out + 17, static_cast<unsigned>(secs % 60));
    out[19] = 'Z';
    out[20] = '\0';
    return 20;
}

std::string IsoUtc(std::int64_t utcSeconds) {
    char buffer[32];
    const int n = FormatIsoUtc(utcSeconds, buffer);
    return std::string(buffer, static_cast<std::size_t>(n));
}

int FormatNumber(double value, char* out, int size) {
    if (std::isnan(value))
        return std::snprintf(out, static_cast<std::size_t>(size), "nan");
    if (std::isinf(value))
        return std::snprintf(out, static_cast<std::size_t>(size), value < 0 ? "-inf" : "inf");
    // The shortest text that reads back as the value rounded to 15 digits.
    char* end = out + size;
    const auto r = std::to_chars(out, end, value, std::chars_format::general, 15);
    if (r.ec != std::errc())
        return 0;
    return static_cast<int>(r.ptr - out);
}

Result WriteCsv(const ViewSamples& view, const std::vector<Column>& columns,
                const std::string& path) {
    Result result;
    TempFile temp(path);
    if (!temp.Ok()) {
        result.error = Reason(errno);
        temp.NotCreated();
        return result;
    }
    const int valueColumns =
        view.store ? std::min<int>(view.store->ValueColumns(), static_cast<int>(columns.size()))
                   : static_cast<int>(columns.size());
    Writer out(temp.Fd());
    std::string header = "time_utc";
    for (int c = 0; c < valueColumns; ++c)
        header += "," + columns[c].header;
    out.Put(header + "\n");
    const double* values[SampleStore::kMaxColumns] = {};
    for (int c = 0; view.store && c < valueColumns; ++c)
        values[c] = view.store->Values(c);
    view.ForEach([&](std::size_t i) {
        if (out.Error())
            return;
        char* p = out.Room(256);
        std::size_t n = static_cast<std::size_t>(FormatIsoUtc(view.store->Time(i), p));
        for (int c = 0; c < valueColumns; ++c) {
            p[n++] = ',';
            n +=
                static_cast<std::size_t>(FormatNumber(values[c][i] * columns[c].factor, p + n, 40));
        }
        p[n++] = '\n';
        out.Advance(n);
        ++result.lines;
    });
    // The data must be on the disk before the old file is replaced by it.
    if (!out.Flush() || ::fsync(temp.Fd()) != 0 || !temp.Close()) {
        result.error = Reason(out.Error() ? out.Error() : errno);
        result.lines = 0;
        return result;
    }
    if (std::rename(temp.Name().c_str(), path.c_str()) != 0) {
        result.error = Reason(errno);
        result.lines = 0;
        return result;
    }
    temp.Renamed();
    result.ok = true;
    return result;
}

}  // namespace csvexport
