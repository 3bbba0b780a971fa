/*
 * Finds, validates and parses statistics files for two source kinds. Number scanning turns field
 * text into doubles, and AdvanceFields steps across blank-separated fields so that both parsers
 * can pull a time and two values out of each line. Each source supplies a file pattern, a base
 * name, a validation regex and units. MatchingNames lists a directory's candidates with the base
 * file first. IsValidStatisticsFile tests a file's first line against the regex; for compressed
 * files it keeps the answer in one mutex-guarded, process-wide table keyed by regex and path and
 * stamped with size, mtime and inode. ListStatisticsFilesLazily leaves unknown compressed files to
 * CheckStatisticsFiles, which works from a copied ValidityRule.
 */
#include "stats/sources.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <regex.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <locale.h>

#include "lang/language.h"
#include "stats/number_scan.h"
#include "stats/stats_messages.h"
#include "stats/stats_input.h"

namespace numscan {

// Uses strtod_l with a "C" locale, so '.' is the decimal point whatever the process locale is.
double ToDoubleSlow(const char* p, const char* end) {
    // Built once; a "C" locale object is immutable and safe to share between threads.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    // strtod needs a terminated copy; the whole field, however long: cutting
    // it would read a 400-digit number as a 127-digit one.
    char buffer[128];
    const std::size_t n = static_cast<std::size_t>(end - p);
    // The field is copied to the stack only while a terminator still fits: a 127-byte field stays
    // on the stack, and a 128-byte one goes to a std::string.
    if (n < sizeof buffer) {
        std::memcpy(buffer, p, n);
        buffer[n] = '\0';
        return strtod_l(buffer, nullptr, cLocale);
    }
    const std::string copy(p, n);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

// Skips leading C spaces and takes one '+' itself, because from_chars rejects '+'. It tries
// from_chars first and falls back to strtod for hexadecimal and out-of-range input.
double ToDoubleGeneral(const char* field, const char* end, const char** stop) {
    if (stop)
        *stop = field;
    const char* p = field;
    while (p < end && IsCSpace(*p))
        ++p;
    const char* start = p;
    bool plus = false;
    if (p < end && *p == '+') {
        plus = true;
        ++p;
        if (p < end && *p == '-')
            return 0.0;  // strtod takes one sign only
    }
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc()) {
        // from_chars does not know hexadecimal numbers; strtod reads "0x.." as one.
        if (value == 0.0 && result.ptr < end && (*result.ptr == 'x' || *result.ptr == 'X'))
            return ToDoubleSlow(start, end);
        // stop only moves past the number when no blanks were skipped; after skipped blanks, or on
        // any strtod fallback, it stays at field.
        if (stop && start == field)
            *stop = result.ptr;
        return value;
    }
    // A '+' with no number after it, as in "+x", gives 0 without calling strtod.
    if (plus && result.ec == std::errc::invalid_argument)
        return 0.0;
    return ToDoubleSlow(start, end);  // out of range: strtod's HUGE_VAL / denormal rules
}

}  // namespace numscan

namespace {

// The Modified Julian Day number of the Unix epoch, used to turn a loopstats day into Unix
// seconds.
constexpr std::int64_t kMjdOfUnixEpoch = 40587;
// The Unix epoch counted in 100 ns file-time ticks; the adjustment log parser subtracts it before
// dividing by 10^7.
constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ULL;

// Chooses between the two texts by the current language index, English first and German second.
const char* PickLang(const char* english, const char* german) {
    return PickText(Lang().languageIndex, {english, german});
}

// Two-complement truncation to 32 bits, without relying on implementation-defined
// narrowing of out-of-range values.
std::int32_t Wrap32(std::uint64_t v) {
    const std::uint32_t low = static_cast<std::uint32_t>(v);
    // Keeps only the low 32 bits: for example 0x80000000 gives -2147483648, and 0x1_00000005 gives
    // 5.
    return low <= 0x7FFFFFFFu
               ? static_cast<std::int32_t>(low)
               : static_cast<std::int32_t>(static_cast<std::int64_t>(low) - 0x100000000LL);
}

// 2^x for the poll field; the usual small integer exponents avoid pow().
double PowerOfTwo(double x) {
    // Whole exponents from 0 to 62 fit a 64-bit shift, so x = 6 gives 1 << 6 = 64. Negative or
    // fractional exponents go to pow.
    if (x >= 0.0 && x <= 62.0 && x == static_cast<double>(static_cast<int>(x)))
        return static_cast<double>(1ULL << static_cast<int>(x));
    return std::pow(2.0, x);
}

std::int32_t TruncateToInt32(double v) {
    // Saturate instead of the undefined conversion of values outside int32.
    if (!(v == v))
        return 0;
    // NaN was already mapped to 0 above. Other values are clamped at the int32 ends, and anything
    // in range truncates toward zero, so -3.7 gives -3.
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty dir returns name on its own, and a trailing '/' is not doubled.
    if (dir.empty() || dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a directory also counts as a directory.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names of dir that match the pattern, base file first, the others descending.
std::vector<std::string> MatchingNames(const StatsSource& source, const std::string& dir) {
    std::vector<std::string> names;
    // A missing or non-directory path gives an empty list, not an error.
    if (dir.empty() || !IsDirectory(dir))
        return names;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return names;
    bool baseFound = false;
    const std::string base = source.GetBaseFileName();
    while (const dirent* entry = ::readdir(d)) {
        const char* name = entry->d_name;
        if (::fnmatch(source.GetFilePattern(), name, 0) != 0)
            continue;
        // The base name is kept out of the sort so that it can be put in front afterwards.
        if (base == name)
            baseFound = true;
        else
            names.emplace_back(name);
    }
    ::closedir(d);
    // Descending byte order puts "loopstats.2" before "loopstats.1", but also "loopstats.9" before
    // "loopstats.10".
    std::sort(names.begin(), names.end(), std::greater<std::string>());
    if (baseFound)
        names.insert(names.begin(), base);
    return names;
}

}  // namespace

// ---------------------------------------------------------------- field scanning

const char* AdvanceFields(const char* text, const char* end, int n) {
    if (!text)
        return nullptr;
    const char* p = text;
    // Each round walks to the end of the current field and then across its run of spaces. With n =
    // 0 the text comes back unchanged, and "12 34  56" with n = 2 gives "56". A pointer at the end
    // of a number also works and steps to the next field, which the parsers rely on.
    for (int i = 0; i < n; ++i) {
        for (;;) {
            // Bytes above ' ' are never a blank nor the end; only the rest is looked at.
            while (p<end&& static_cast<unsigned char>(*p)> ' ')
                ++p;
            if (p >= end || *p == '\0')
                return nullptr;
            if (*p == ' ')
                break;
            ++p;  // tab, newline or another control byte: part of the field
        }
        while (p < end && *p == ' ')
            ++p;
        // A field followed only by spaces and then the end counts as missing, so trailing blanks
        // never produce an empty last field.
        if (p >= end || *p == '\0')
            return nullptr;
    }
    return p;
}

// ---------------------------------------------------------------- parsers

bool LoopstatsParser::ParseTwoValueSample(const char* begin, const char* end, TwoValueSample& out) {
    if (!begin || begin >= end || *begin == '\0')
        return false;
    // Each field is scanned once: the search for the next blank starts where the
    // number ended.
    const char* stop = begin;
    const long day = numscan::ToLong(begin, end, &stop);
    // stop lies where ToLong finished, so the search for the next blank starts behind the day
    // digits.
    const char* p = AdvanceFields(stop, end, 1);
    if (!p)
        return false;
    // Example: day 40588 and seconds 3600 give 3600 + (40588 - 40587) * 86400 = 90000.
    const long seconds = numscan::ToLong(p, end, &stop);
    // 32-bit signed arithmetic as in the file format's original consumers; the
    // unsigned detour keeps the wrap-around defined.
    const std::uint32_t time32 =
        static_cast<std::uint32_t>(seconds) +
        (static_cast<std::uint32_t>(day) - static_cast<std::uint32_t>(kMjdOfUnixEpoch)) * 86400u;
    const std::int32_t time = Wrap32(time32);
    p = AdvanceFields(stop, end, 1);
    if (!p)
        return false;
    // The file gives the offset in seconds; it is stored in milliseconds.
    const double offsetMs = numscan::ToDouble(p, end, &stop) * 1000.0;
    p = AdvanceFields(stop, end, 1);
    if (!p)
        return false;
    const double frequency = numscan::ToDouble(p, end, &stop);
    // Three fields beyond the frequency, skipping jitter and wander, is the poll exponent.
    p = AdvanceFields(stop, end, 3);
    if (!p)
        return false;
    // out and the parser state are only written once every field has been found, so a short line
    // leaves both untouched.
    out.time = time;
    out.value1 = offsetMs;
    out.value2 = frequency;
    // After Reset the expected time is 0, so the first line is marked as a gap unless its time is
    // exactly 0.
    out.gap = expectedNextTime_ != time;
    // The next line is expected one poll interval later: time 1000 with poll 6 predicts 1064.
    expectedNextTime_ =
        TruncateToInt32(static_cast<double>(time) + PowerOfTwo(numscan::ToDouble(p, end)));
    return true;
}

std::unique_ptr<RecordParser> LoopstatsParser::Clone() const {
    return std::make_unique<LoopstatsParser>(*this);
}

bool VlkAdjtmParser::ParseTwoValueSample(const char* begin, const char* end, TwoValueSample& out) {
    if (!begin || begin >= end || *begin == '\0')
        return false;
    // A file time before the Unix epoch wraps around in the unsigned subtraction, and Wrap32 then
    // cuts the result to 32 bits.
    const std::uint64_t fileTime = static_cast<std::uint64_t>(numscan::ToLongLong(begin, end));
    // Ten million ticks make one second, so a file time of kFileTimeOfUnixEpoch + 600000000 gives
    // 60.
    const std::int32_t time = Wrap32((fileTime - kFileTimeOfUnixEpoch) / 10000000ULL);
    // Three fields past field 0 is field 3, the offset in 100 ns units; dividing by 10000 gives
    // milliseconds.
    const char* p = AdvanceFields(begin, end, 3);
    if (!p)
        return false;
    const double offsetMs = numscan::ToDouble(p, end) / 10000.0;
    // Four more fields lead from field 3 to field 7, the tick value.
    p = AdvanceFields(p, end, 4);
    if (!p)
        return false;
    out.time = time;
    out.value1 = offsetMs;
    out.value2 = numscan::ToDouble(p, end);
    // This parser carries nothing between lines, so it never reports gaps and keeps the default
    // Reset.
    out.gap = false;
    return true;
}

std::unique_ptr<RecordParser> VlkAdjtmParser::Clone() const {
    return std::make_unique<VlkAdjtmParser>(*this);
}

// ---------------------------------------------------------------- sources

struct StatsSource::CompiledRegex {
    regex_t regex;
    // ok records whether regcomp succeeded, so only a compiled regex is freed; copying is deleted
    // because regex_t owns its compiled state.
    bool ok = false;
    explicit CompiledRegex(const char* pattern) {
        ok = ::regcomp(&regex, pattern, REG_EXTENDED | REG_NOSUB) == 0;
    }
    ~CompiledRegex() {
        if (ok)
            ::regfree(&regex);
    }
    CompiledRegex(const CompiledRegex&) = delete;
    CompiledRegex& operator=(const CompiledRegex&) = delete;
};

StatsSource::~StatsSource() = default;

// The regex is compiled on first use and then reused. If it fails to compile, no line ever
// matches.
bool StatsSource::MatchesValidationRegex(const std::string& firstLine) const {
    if (!regex_)
        regex_ = std::make_shared<CompiledRegex>(GetValidationRegex());
    if (!regex_->ok)
        return false;
    return ::regexec(&regex_->regex, firstLine.c_str(), 0, nullptr, 0) == 0;
}

std::vector<std::string> LoopstatsSource::DefaultConfigFiles() {
    return {"/etc/ntp.conf", "/etc/ntp/ntp.conf"};
}

LoopstatsSource::LoopstatsSource(std::vector<std::string> configFiles)
    : configFiles_(std::move(configFiles)) {}

std::vector<std::string> LoopstatsSource::GetStatsDirectories() const {
    return FindStatsDirectories(configFiles_);
}

const char* LoopstatsSource::GetValidationRegex() const {
    // The pattern demands exactly seven fields with a newline straight after the last one, so a
    // first line without its newline fails.
    return "^[1-9][0-9]* [0-9]+(\\.[0-9]+)? (\\-?[0-9]+(\\.[0-9]+)? ){2}([0-9]+(\\.[0-9]+)? ){2}"
           "[1-9][0-9]*\n$";
}

std::string LoopstatsSource::KindName() const {
    return "Loopstats";
}

std::string LoopstatsSource::AxisTitle(int graph) const {
    return graph == 0 ? PickLang("Time Offs.", "Zeit Abw.") : PickLang("Freq. Offs.", "Freq. Abw.");
}

UnitSet LoopstatsSource::MakeUnitSet(int graph) const {
    if (graph == 0)
        return MakeTimeOffsetUnitSet();
    return UnitSet(UnitEntry{1.0, "ppm", 3});
}

std::unique_ptr<RecordParser> LoopstatsSource::MakeParser() const {
    return std::make_unique<LoopstatsParser>();
}

const char* VlkAdjtmSource::GetValidationRegex() const {
    // Eight optionally signed integers at the start of the line; with no end anchor, more text may
    // follow.
    return "^(\\-?[0-9]+ ){7}\\-?[0-9]+";
}

std::string VlkAdjtmSource::KindName() const {
    return PickLang("Time Service Log", "Zeitservice Log");
}

std::string VlkAdjtmSource::AxisTitle(int graph) const {
    return graph == 0 ? PickLang("Time Offs.", "Zeit Abw.") : PickLang("Tick Val.", "Tick Wert");
}

// Defined with the source it belongs to, so the file engine stands without the
// window code.
const StatsMessageText kVlkAdjtmNoFileNote = {
    "Time Service logs only exist on windows.\nNevertheless you can select a file to be "
    "plotted here.",
    "Die log Dateien des Zeitservices existieren nur auf Windows Systemen.\nTrotzdem können "
    "Sie eine Datei aussuchen, die hier angezeigt werden soll."};

std::string VlkAdjtmSource::NoFileNote() const {
    return PickLang(kVlkAdjtmNoFileNote.english, kVlkAdjtmNoFileNote.german);
}

UnitSet VlkAdjtmSource::MakeUnitSet(int graph) const {
    if (graph == 0)
        return MakeTimeOffsetUnitSet();
    return UnitSet(UnitEntry{1.0, "", 0});
}

std::unique_ptr<RecordParser> VlkAdjtmSource::MakeParser() const {
    return std::make_unique<VlkAdjtmParser>();
}

// ---------------------------------------------------------------- files

std::vector<std::string> FindStatsDirectories(const std::vector<std::string>& configFiles) {
    // sizeof counts the terminating NUL, which is why the value starts at sizeof kKeyword - 1.
    static const char kKeyword[] = "statsdir ";
    std::vector<std::string> result;
    for (const std::string& file : configFiles) {
        if (!FileExists(file))
            continue;
        std::FILE* f = std::fopen(file.c_str(), "r");
        if (!f)
            continue;
        // Lines longer than 199 characters arrive in pieces, and every piece is checked on its
        // own.
        char line[200];
        while (std::fgets(line, sizeof line, f)) {
            // Only lines that start with '#' are skipped; the keyword after leading blanks or
            // other text is still found.
            if (line[0] == '#')
                continue;
            const char* found = std::strstr(line, kKeyword);
            if (!found)
                continue;
            const char* value = found + sizeof kKeyword - 1;
            if (*value == '"')
                ++value;
            // The value ends at a quote, comma, CR, LF or tab, but not at a space. It is capped at
            // 49 characters, and values shorter than 2 are ignored.
            std::size_t length = std::strcspn(value, "\",\r\n\t");
            length = std::min<std::size_t>(length, 49);
            if (length < 2)
                continue;
            result.emplace_back(value, length);
            break;  // only the first counting line of each file
        }
        std::fclose(f);
    }
    return result;
}

bool DirectoryHasValidFile(const StatsSource& source, const std::string& dir) {
    for (const std::string& name : MatchingNames(source, dir)) {
        const std::string path = JoinPath(dir, name);
        // Only the first existing candidate decides: when it is invalid, the later names are not
        // tried.
        if (FileExists(path))
            return IsValidStatisticsFile(source, path);
    }
    return false;
}

std::vector<std::string> ListStatisticsFiles(const StatsSource& source, const std::string& dir) {
    std::vector<std::string> result;
    for (const std::string& name : MatchingNames(source, dir)) {
        if (IsValidStatisticsFile(source, JoinPath(dir, name)))
            result.push_back(name);
    }
    return result;
}

namespace {

// Remembered answers for compressed files, by rule and path.
class RememberedValidity {
  public:
    enum class Answer { Valid, Invalid, Unknown };

    Answer Find(const std::string& regex, const std::string& path) const {
        Stamp stamp;
        // A path that cannot be stat'ed is never answered from the table.
        if (!StampOf(path, stamp))
            return Answer::Unknown;
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = answers_.find({regex, path});
        // A changed size, mtime or inode means the file was rewritten or replaced. The old entry
        // stays until Remember overwrites it.
        if (found == answers_.end() || !(found->second.stamp == stamp))
            return Answer::Unknown;
        return found->second.valid ? Answer::Valid : Answer::Invalid;
    }
    void Remember(const std::string& regex, const std::string& path, bool valid) {
        Stamp stamp;
        if (!StampOf(path, stamp))
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        // Past 100000 entries the whole table is dropped, which bounds its memory.
        if (answers_.size() > 100000)
            answers_.clear();
        answers_[{regex, path}] = Entry{stamp, valid};
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
    }

  private:
    struct Stamp {
        off_t size = 0;
        long long mtimeNs = 0;
        ino_t inode = 0;
        bool operator==(const Stamp& o) const {
            return size == o.size && mtimeNs == o.mtimeNs && inode == o.inode;
        }
    };
    struct Entry {
        Stamp stamp;
        bool valid = false;
    };
    static bool StampOf(const std::string& path, Stamp& stamp) {
        struct stat st;
        // Directories get no stamp, so they are neither found nor remembered.
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            return false;
        stamp.size = st.st_size;
        stamp.mtimeNs =
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        stamp.inode = st.st_ino;
        return true;
    }
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Entry> answers_;
};

// A function-local static, built once on first use even when several threads call this at the same
// time.
RememberedValidity& Remembered() {
    static RememberedValidity remembered;
    return remembered;
}

bool FirstLineMatches(const std::string& path, int lineBufferSize,
                      const std::function<bool(const std::string&)>& matches) {
    // Missing, empty or non-regular paths count as invalid without being opened.
    if (path.empty() || !FileExists(path))
        return false;
    std::string line;
    if (!ReadFirstLine(path, GetCompressionKind(path), lineBufferSize, line))
        return false;
    return matches(line);
}

}  // namespace

bool IsValidStatisticsFile(const StatsSource& source, const std::string& path) {
    const auto matches = [&source](const std::string& line) {
        return source.MatchesValidationRegex(line);
    };
    // Plain files are read again on every call; only compressed files use the remembered answers.
    if (GetCompressionKind(path) == CompressionKind::Plain)
        return FirstLineMatches(path, source.GetLineBufferSize(), matches);
    // Answers are keyed by the regex text, so sources sharing a regex also share answers.
    const std::string regex = source.GetValidationRegex();
    switch (Remembered().Find(regex, path)) {
        case RememberedValidity::Answer::Valid:
            return true;
        case RememberedValidity::Answer::Invalid:
            return false;
        case RememberedValidity::Answer::Unknown:
            break;
    }
    const bool valid = FirstLineMatches(path, source.GetLineBufferSize(), matches);
    Remembered().Remember(regex, path, valid);
    return valid;
}

ValidityRule RuleOf(const StatsSource& source) {
    return ValidityRule{source.GetValidationRegex(), source.GetLineBufferSize()};
}

std::vector<std::string> ListStatisticsFilesLazily(const StatsSource& source,
                                                   const std::string& dir,
                                                   std::vector<std::string>& unchecked) {
    std::vector<std::string> result;
    const std::string regex = source.GetValidationRegex();
    for (const std::string& name : MatchingNames(source, dir)) {
        const std::string path = JoinPath(dir, name);
        // Until one entry is valid, each file is checked at once, so the first listed entry is
        // always a checked one.
        if (result.empty() || GetCompressionKind(path) == CompressionKind::Plain) {
            if (IsValidStatisticsFile(source, path))
                result.push_back(name);
            continue;
        }
        switch (Remembered().Find(regex, path)) {
            case RememberedValidity::Answer::Valid:
                result.push_back(name);
                break;
            case RememberedValidity::Answer::Invalid:
                break;
            case RememberedValidity::Answer::Unknown:
                // An unknown compressed file is listed on trust and queued for
                // CheckStatisticsFiles.
                result.push_back(name);
                unchecked.push_back(path);
                break;
        }
    }
    return result;
}

void CheckStatisticsFiles(const ValidityRule& rule, const std::vector<std::string>& paths,
                          const std::atomic<bool>& cancel) {
    regex_t compiled;
    // The regex is compiled here from the copied rule, so no source object is needed while the
    // check runs.
    const bool ok = ::regcomp(&compiled, rule.regex.c_str(), REG_EXTENDED | REG_NOSUB) == 0;
    const auto matches = [&](const std::string& line) {
        return ok && ::regexec(&compiled, line.c_str(), 0, nullptr, 0) == 0;
    };
    for (const std::string& path : paths) {
        if (cancel.load())
            break;
        // Files answered in the meantime, for example by another check, are skipped.
        if (Remembered().Find(rule.regex, path) != RememberedValidity::Answer::Unknown)
            continue;
        Remembered().Remember(rule.regex, path,
                              FirstLineMatches(path, rule.lineBufferSize, matches));
    }
    if (ok)
        ::regfree(&compiled);
}

void ForgetRememberedValidity() {
    Remembered().Clear();
}

CompressionKind GetCompressionKind(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden name, not an extension.
    if (dot == std::string::npos || dot == 0)
        return CompressionKind::Plain;
    // Only the last extension counts: "a.gz" is Gzip, "a.gz.bak" is Plain, and ".gz" is a hidden
    // name, so Plain.
    const std::string extension = name.substr(dot + 1);
    if (extension == "gz")
        return CompressionKind::Gzip;
    if (extension == "bz2")
        return CompressionKind::Bzip2;
    return CompressionKind::Plain;
}

std::int64_t GetFileSize(const std::string& path) {
    if (path.empty())
        return -1;
    // stat, not open: opening a FIFO would wait for a writer.
    struct stat st;
    // access tests readability with the real user and group IDs, on top of requiring a regular
    // file.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool FileExists(const std::string& path) {
    struct stat st;
    // Directories, FIFOs and devices named like statistics files are not
    // statistics files: reading them would fail, hang or never end.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
