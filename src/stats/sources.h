// Statistics sources: where the files of a source kind are found, which files
// count as valid, how compressed files are recognised, and how one line becomes
// one sample per graph. Plain C++ on files and strings; no window involved.
#pragma once

#include <cstdint>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "stats/samples.h"
#include "stats/units.h"

enum class CompressionKind { Plain = 0, Gzip = 1, Bzip2 = 2 };

// Turns one line into a sample. Parsers may carry state from line to line (the
// loop statistics gap rule), so every read works on its own clone: the reading
// thread never shares parser state with the panel.
class RecordParser {
  public:
    virtual ~RecordParser() = default;
    // [begin, end) is one line as read (newline kept if it fitted); a NUL byte
    // also ends the text. Returns true when a sample was produced.
    virtual bool ParseTwoValueSample(const char* begin, const char* end, TwoValueSample& out) = 0;
    // Forget the state carried between lines (before each read).
    virtual void Reset() {}
    virtual std::unique_ptr<RecordParser> Clone() const = 0;
};

// Loop statistics: MJD, seconds of day, offset [s], frequency [ppm], jitter,
// wander, poll exponent.
class LoopstatsParser : public RecordParser {
  public:
    bool ParseTwoValueSample(const char* begin, const char* end, TwoValueSample& out) override;
    void Reset() override { expectedNextTime_ = 0; }
    std::unique_ptr<RecordParser> Clone() const override;

    std::int32_t ExpectedNextTime() const { return expectedNextTime_; }
    void SetExpectedNextTime(std::int32_t t) { expectedNextTime_ = t; }

  private:
    std::int32_t expectedNextTime_ = 0;
};

// Time adjustment service log: eight integers, fields 0 (file time), 3 (offset in
// 100 ns) and 7 (tick value) are used.
class VlkAdjtmParser : public RecordParser {
  public:
    bool ParseTwoValueSample(const char* begin, const char* end, TwoValueSample& out) override;
    std::unique_ptr<RecordParser> Clone() const override;
};

// The kind-specific constants and hooks of one source kind.
class StatsSource {
  public:
    virtual ~StatsSource();

    virtual std::vector<std::string> GetStatsDirectories() const = 0;
    virtual const char* GetFilePattern() const = 0;
    virtual const char* GetBaseFileName() const = 0;
    virtual int GetLineBufferSize() const = 0;
    virtual const char* GetValidationRegex() const = 0;
    // Texts in the current language (UTF-8).
    virtual std::string KindName() const = 0;
    virtual std::string AxisTitle(int graph) const = 0;  // 0 upper, 1 lower
    // Shown when the page is opened without a file; empty when there is none.
    virtual std::string NoFileNote() const { return {}; }
    virtual UnitSet MakeUnitSet(int graph) const = 0;
    virtual int ValueColumns() const { return 2; }
    // A fresh parser (state reset) for one read.
    virtual std::unique_ptr<RecordParser> MakeParser() const = 0;

    // Does the first line of a file match the validation regex (POSIX extended)?
    bool MatchesValidationRegex(const std::string& firstLine) const;

  private:
    struct CompiledRegex;
    mutable std::shared_ptr<CompiledRegex> regex_;  // compiled on first use
};

class LoopstatsSource : public StatsSource {
  public:
    // The time service's configuration files, searched in this order.
    static std::vector<std::string> DefaultConfigFiles();

    explicit LoopstatsSource(std::vector<std::string> configFiles = DefaultConfigFiles());

    std::vector<std::string> GetStatsDirectories() const override;
    const char* GetFilePattern() const override { return "loopstats*"; }
    const char* GetBaseFileName() const override { return "loopstats"; }
    int GetLineBufferSize() const override { return 100; }
    const char* GetValidationRegex() const override;
    std::string KindName() const override;
    std::string AxisTitle(int graph) const override;
    UnitSet MakeUnitSet(int graph) const override;
    std::unique_ptr<RecordParser> MakeParser() const override;

  private:
    std::vector<std::string> configFiles_;
};

class VlkAdjtmSource : public StatsSource {
  public:
    std::vector<std::string> GetStatsDirectories() const override { return {}; }
    const char* GetFilePattern() const override { return "vlkadjtm*"; }
    const char* GetBaseFileName() const override { return "vlkadjtm.log"; }
    int GetLineBufferSize() const override { return 250; }
    const char* GetValidationRegex() const override;
    std::string KindName() const override;
    std::string AxisTitle(int graph) const override;
    std::string NoFileNote() const override;
    UnitSet MakeUnitSet(int graph) const override;
    std::unique_ptr<RecordParser> MakeParser() const override;
};

// The first "statsdir " value of each readable configuration file, in order.
std::vector<std::string> FindStatsDirectories(const std::vector<std::string>& configFiles);

// Is the first file of dir that matches the pattern a valid statistics file?
// "First" is the order of ListStatisticsFiles' candidates (base file, then names
// in descending order), so the answer does not depend on the directory order.
bool DirectoryHasValidFile(const StatsSource& source, const std::string& dir);

// Valid files of dir matching the pattern, names without directory: the base file
// first, then the others in descending byte order (newest rotated file first).
// Lists by path; the working directory is not touched.
std::vector<std::string> ListStatisticsFiles(const StatsSource& source, const std::string& dir);

// Does path name an existing file whose first line matches the validation regex?
// The answer for a compressed file is remembered (see below).
bool IsValidStatisticsFile(const StatsSource& source, const std::string& path);

// Checking a compressed file starts a decompressor, a few milliseconds each; a
// directory of rotated logs holds hundreds of them. Rotated files do not change,
// so the answers are remembered by path, size and modification time (for every
// thread), and listing can leave the unknown ones to be checked elsewhere.

// What checking a file needs, copied from a source: another thread can check
// files with it while the source itself may go away.
struct ValidityRule {
    std::string regex;
    int lineBufferSize = 100;
};
ValidityRule RuleOf(const StatsSource& source);

// Like ListStatisticsFiles, except that compressed files after the first valid
// entry whose answer is not remembered yet are listed without a check, and
// their paths are added to `unchecked`. The first entry is always checked.
std::vector<std::string> ListStatisticsFilesLazily(const StatsSource& source,
                                                   const std::string& dir,
                                                   std::vector<std::string>& unchecked);

// Checks the files (remembering the answers) until done or `cancel` is set.
void CheckStatisticsFiles(const ValidityRule& rule, const std::vector<std::string>& paths,
                          const std::atomic<bool>& cancel);

// Forgets every remembered answer (tests and benchmarks start cold with it).
void ForgetRememberedValidity();

// "gz" -> Gzip, "bz2" -> Bzip2 (case-sensitive), everything else Plain.
CompressionKind GetCompressionKind(const std::string& path);

// Byte count (compressed size for compressed files), -1 if it is not a readable
// regular file.
std::int64_t GetFileSize(const std::string& path);

// True if path names an existing regular file (not a directory, FIFO or device).
bool FileExists(const std::string& path);

// Start of the n-th following blank-separated field (' ' only), or nullptr when
// the text (ending at `end` or at a NUL byte) ends first.
const char* AdvanceFields(const char* text, const char* end, int n);
