// Statistics sources: line parsers, field scanning, first-line validation, file
// kinds and sizes, configuration lookup and directory listing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lang/language.h"
#include "stats/sources.h"
#include "stats_test_util.h"

namespace {

using statstest::TempDir;
const std::vector<std::string> kNoConfig;  // no configuration files

constexpr std::int32_t k2024 = 1704067200;  // 2024-01-01 00:00:00 UTC

// A parser keeps state between lines (the time it expects next), so each test feeds its lines in
// order to one parser.
bool ParseLine(RecordParser& parser, const std::string& line, TwoValueSample& out) {
    return parser.ParseTwoValueSample(line.data(), line.data() + line.size(), out);
}

// ------------------------------------------------------------------ parsers

TEST(StatsLoopstatsParser, ConvertsDayAndSecondsOffsetAndFrequency) {
    // The offset field is in seconds and comes back multiplied by 1000 (-0.000012345 becomes
    // -0.012345). The frequency passes unchanged. The next expected time is this time plus 2^6 =
    // 64.
    LoopstatsParser parser;
    TwoValueSample s;
    ASSERT_TRUE(ParseLine(parser, "60310 3600.5 -0.000012345 -12.345 0.000002 0.001 6\n", s));
    EXPECT_EQ(s.time, k2024 + 3600);  // fraction of the second ignored
    EXPECT_DOUBLE_EQ(s.value1, -0.012345);
    EXPECT_DOUBLE_EQ(s.value2, -12.345);
    EXPECT_TRUE(s.gap);  // nothing expected yet
    EXPECT_EQ(parser.ExpectedNextTime(), k2024 + 3600 + 64);
}

TEST(StatsLoopstatsParser, GapRuleFollowsThePollInterval) {
    struct Step {
        const char* line;
        bool gap;
        std::int32_t expectedNext;
    };
    // 2^6 = 64 s polling, then one record late, then a 2^4.5 poll (22.6 -> 22 s).
    const Step steps[] = {
        {"60310 0 0 0 0 0 6\n", true, k2024 + 64},
        {"60310 64 0 0 0 0 6\n", false, k2024 + 128},
        {"60310 200 0 0 0 0 6\n", true, k2024 + 264},
        {"60310 264 0 0 0 0 4.5\n", false, k2024 + 264 + 22},
        {"60310 286 0 0 0 0 6\n", false, k2024 + 286 + 64},
    };
    LoopstatsParser parser;
    // A sample is no gap when its time matches what the previous line predicted. At 64 s the time
    // matches k2024 + 64; 200 does not match 128 and is a gap; 264 matches the 200 + 64 predicted.
    // The prediction is the time plus 2^poll truncated to whole seconds, so a poll of 4.5 gives
    // 22.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        TwoValueSample s;
        ASSERT_TRUE(ParseLine(parser, step.line, s));
        EXPECT_EQ(s.gap, step.gap);
        EXPECT_EQ(parser.ExpectedNextTime(), step.expectedNext);
    }
    // Reset clears the prediction to 0.
    parser.Reset();
    EXPECT_EQ(parser.ExpectedNextTime(), 0);
    // Time 0 is the one time that matches a reset state.
    TwoValueSample s;
    // Day 40587 at second 0 converts to time 0, so it matches the cleared prediction and is no
    // gap.
    ASSERT_TRUE(ParseLine(parser, "40587 0 0 0 0 0 6\n", s));
    EXPECT_EQ(s.time, 0);
    EXPECT_FALSE(s.gap);
}

TEST(StatsLoopstatsParser, TimeIsComputedIn32BitArithmetic) {
    LoopstatsParser parser;
    TwoValueSample s;
    // Day 70000: 29413 days after 1970 is 2541283200 s, past 2^31; it wraps.
    ASSERT_TRUE(ParseLine(parser, "70000 0 0 0 0 0 6\n", s));
    EXPECT_EQ(s.time, static_cast<std::int32_t>(2541283200LL - 4294967296LL));
    // Days before 1970 give negative times.
    ASSERT_TRUE(ParseLine(parser, "40586 86399 0 0 0 0 6\n", s));
    EXPECT_EQ(s.time, -1);
}

TEST(StatsLoopstatsParser, MissingFieldsGiveNoSampleAndBadNumbersReadAsZero) {
    const char* const rejected[] = {
        "",
        "60310",
        "60310 0",
        "60310 0 0",
        "60310 0 0 0 0",    // five fields
        "60310 0 0 0 0 0",  // six fields: the poll field is missing
        "60310 0 0 0 0 0 ",
        "\0 1 2 3 4 5 6",
    };
    LoopstatsParser parser;
    for (const char* line : rejected) {
        SCOPED_TRACE(line);
        TwoValueSample s;
        EXPECT_FALSE(ParseLine(parser, line, s));
    }
    TwoValueSample s;
    // A field that is present but not a number reads as 0 instead of rejecting the line: "x1"
    // seconds gives the start of the day and "abc" gives offset 0. 3e-1 shows that exponents are
    // read.
    ASSERT_TRUE(ParseLine(parser, "60310 x1 abc 3e-1 0 0 6", s));
    EXPECT_EQ(s.time, k2024);
    EXPECT_EQ(s.value1, 0.0);
    EXPECT_DOUBLE_EQ(s.value2, 0.3);
}

TEST(StatsLoopstatsParser, DecimalPointIsAlwaysADot) {
    // A German numeric locale (decimal comma), built for this test if the system
    // has none installed.
    TempDir dir;
    // localedef writes a German locale into the temporary directory, and LOCPATH points the C
    // library there only if that succeeded. If it fails, an installed locale may still be found.
    const std::string build =
        "localedef -i de_DE -f UTF-8 " + dir.File("de_DE.UTF-8") + " >/dev/null 2>&1";
    const char* oldLocPath = std::getenv("LOCPATH");
    const std::string savedLocPath = oldLocPath ? oldLocPath : "";
    if (std::system(build.c_str()) == 0)
        setenv("LOCPATH", dir.Path().c_str(), 1);
    // The current numeric locale is copied before switching, because the string setlocale returns
    // may be overwritten by the next call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    double localeReading = 0.0;
    TwoValueSample s;
    bool parsed = false;
    if (german) {
        // Under a decimal comma, strtod reads "0" and stops at the '.', so a result of 0.0 shows
        // that the locale is in effect.
        localeReading = std::strtod("0.25", nullptr);  // stops at the '.' here
        LoopstatsParser parser;
        parsed = ParseLine(parser, "60310 0 0.25 1.5 0 0 6\n", s);
    }
    // The locale and LOCPATH are restored before any expectation or skip, so later tests run as
    // before.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (oldLocPath)
        setenv("LOCPATH", savedLocPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
    if (!german)
        GTEST_SKIP() << "no German locale available";
    EXPECT_EQ(localeReading, 0.0);
    ASSERT_TRUE(parsed);
    // 0.25 s is read with its dot and becomes 250 ms.
    EXPECT_DOUBLE_EQ(s.value1, 250.0);
    EXPECT_DOUBLE_EQ(s.value2, 1.5);
}

TEST(StatsServiceLogParser, ConvertsFileTimeOffsetAndTick) {
    struct Case {
        const char* line;
        std::int32_t time;
        double value1;
        double value2;
    };
    // Time is (first field - 116444736000000000) / 10000000, truncated. That base therefore gives
    // 0, and 133485408000000000 gives k2024 (a difference of 17040672000000000). value1 is the
    // fourth field / 10000 (-12345 becomes -1.2345) and value2 is the eighth field. The gap flag
    // is always false.
    const Case cases[] = {
        {"116444736000000000 1 2 -12345 4 5 6 7", 0, -1.2345, 7.0},
        {"133485408000000000 0 0 10000 0 0 0 -156250", k2024, 1.0, -156250.0},
        {"133485408005000000 0 0 0 0 0 0 0", k2024, 0.0, 0.0},  // 0.5 s truncated
    };
    VlkAdjtmParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TwoValueSample s;
        ASSERT_TRUE(ParseLine(parser, c.line, s));
        EXPECT_EQ(s.time, c.time);
        EXPECT_DOUBLE_EQ(s.value1, c.value1);
        EXPECT_DOUBLE_EQ(s.value2, c.value2);
        EXPECT_FALSE(s.gap);
    }
    TwoValueSample s;
    // Eight fields are needed; seven are not enough.
    EXPECT_FALSE(ParseLine(parser, "1 2 3", s));
    EXPECT_FALSE(ParseLine(parser, "1 2 3 4 5 6 7", s));
}

// ------------------------------------------------------------------ fields

TEST(StatsAdvanceFields, BlanksOnlySeparateFields) {
    struct Case {
        const char* text;
        int n;
        const char* rest;  // nullptr: no such field
    };
    // Only spaces separate fields: a tab stays inside "a\tb", so one step from "a\tb c" lands on
    // "c". n = 0 returns the start unchanged. One step from "  a b" lands on "a", not "b". A
    // missing field, or only trailing blanks, gives nullptr. The newline stays part of the last
    // field.
    const Case cases[] = {
        {"a b", 1, "b"},   {"a   b c", 2, "c"}, {"a\tb c", 1, "c"},
        {"a", 1, nullptr}, {"a ", 1, nullptr},  {"a b", 2, nullptr},
        {"a b", 0, "a b"}, {"  a b", 1, "a b"}, {"a b\n", 1, "b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* result = AdvanceFields(c.text, c.text + std::strlen(c.text), c.n);
        if (!c.rest) {
            EXPECT_EQ(result, nullptr);
        } else {
            ASSERT_NE(result, nullptr);
            EXPECT_STREQ(result, c.rest);
        }
    }
}

// ------------------------------------------------------------------ validity

TEST(StatsValidation, FirstLineOfLoopstatsFiles) {
    // A 98-character line plus newline still fits the 100-byte line buffer.
    const std::string digits90(90, '1');
    struct Case {
        std::string firstLine;
        bool valid;
    };
    // Only a complete first line is judged. It must end in a newline, begin with the day without a
    // leading zero, have a non-negative fifth field and a poll field starting with 1 to 9, and
    // hold nothing after the poll. The last two cases put the limit at 98 characters before the
    // newline.
    const Case cases[] = {
        {"60310 0 0 0 0 0 6\n", true},
        {"60310 3600.5 -0.000012345 -12.345 0.000002 0.001 6\nnext line\n", true},
        {"60310 0 0 0 0 0 0\n", false},  // poll must start with 1..9
        {"60310 0 0 0 0 0 6", false},    // no newline
        {"060310 0 0 0 0 0 6\n", false},
        {"60310 0 0 0 -1 0 6\n", false},  // jitter is never negative
        {"60310 0 0 0 0 0 6 \n", false},
        {"60310 " + digits90.substr(0, 82) + " 0 0 0 0 6\n", true},   // 98 + newline
        {"60310 " + digits90.substr(0, 83) + " 0 0 0 0 6\n", false},  // 99 + newline
    };
    TempDir dir;
    LoopstatsSource source(kNoConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        EXPECT_EQ(IsValidStatisticsFile(source, dir.Write("loopstats", c.firstLine)), c.valid);
    }
    // An empty path, a missing file, a directory and an empty file are all invalid.
    EXPECT_FALSE(IsValidStatisticsFile(source, ""));
    EXPECT_FALSE(IsValidStatisticsFile(source, dir.File("missing")));
    EXPECT_FALSE(IsValidStatisticsFile(source, dir.Path()));  // a directory
    EXPECT_FALSE(IsValidStatisticsFile(source, dir.Write("empty", "")));
}

TEST(StatsValidation, FirstLineOfServiceLogs) {
    VlkAdjtmSource source;
    TempDir dir;
    // At least eight integer fields are needed, and signs are allowed. A ninth field and text
    // after it are fine, and the newline is not required. Seven fields, or a decimal point, are
    // refused.
    EXPECT_TRUE(IsValidStatisticsFile(source, dir.Write("a", "1 2 3 4 5 6 7 8\n")));
    EXPECT_TRUE(IsValidStatisticsFile(source, dir.Write("b", "-1 2 -3 4 5 6 7 -8 9 more")));
    EXPECT_FALSE(IsValidStatisticsFile(source, dir.Write("c", "1 2 3 4 5 6 7\n")));
    EXPECT_FALSE(IsValidStatisticsFile(source, dir.Write("d", "1.5 2 3 4 5 6 7 8\n")));
}

TEST(StatsFiles, CompressionKindFromTheExtension) {
    struct Case {
        const char* path;
        CompressionKind kind;
    };
    // Only a lowercase .gz or .bz2 at the very end of the whole path counts. ".GZ", ".gzip" and a
    // ".gz" directory give Plain, while ".tar.gz" is Gzip.
    const Case cases[] = {
        {"/var/log/ntpstats/loopstats.20240101.gz", CompressionKind::Gzip},
        {"loopstats.bz2", CompressionKind::Bzip2},
        {"loopstats.GZ", CompressionKind::Plain},
        {"loopstats.tar.gz", CompressionKind::Gzip},
        {"/dir.gz/loopstats", CompressionKind::Plain},
        {"loopstats", CompressionKind::Plain},
        {"loopstats.gzip", CompressionKind::Plain},
        {"", CompressionKind::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetCompressionKind(c.path), c.kind);
    }
}

TEST(StatsFiles, SizeAndExistence) {
    TempDir dir;
    const std::string file = dir.Write("f", "12345");
    EXPECT_EQ(GetFileSize(file), 5);
    // An empty file has size 0, distinct from the -1 returned for missing or empty paths.
    EXPECT_EQ(GetFileSize(dir.Write("e", "")), 0);
    EXPECT_EQ(GetFileSize(dir.File("missing")), -1);
    EXPECT_EQ(GetFileSize(""), -1);
    EXPECT_TRUE(FileExists(file));
    // A directory does not count as an existing file.
    EXPECT_FALSE(FileExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.File("missing")));
}

// ------------------------------------------------------------------ configuration

TEST(StatsConfig, FirstStatsdirLineOfEachFile) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> expected;
    };
    // Only the first statsdir line of each file is used. Leading spaces are allowed and '#' lines
    // are ignored. The keyword must be followed by a space; a tab or '=' is refused. Quotes are
    // removed, and the value ends at ',', '\r', tab or newline. A value as short as "/" is passed
    // over and the search goes on. Long values are cut to 49 characters.
    const std::string longValue(60, 'x');
    const Case cases[] = {
        {"plain", "server a\nstatsdir /var/log/ntpstats/\n", {"/var/log/ntpstats/"}},
        {"comment", "#statsdir /old/\n# statsdir /old2/\n", {}},
        {"comment-then-value", "#statsdir /old/\nstatsdir /new/\n", {"/new/"}},
        {"quoted", "statsdir \"/var/log/ntp stats/\"\n", {"/var/log/ntp stats/"}},
        {"only-first", "statsdir /one/\nstatsdir /two/\n", {"/one/"}},
        {"too-short", "statsdir /\nstatsdir /ok/\n", {"/ok/"}},
        {"terminators", "statsdir /a/b,c\r\n", {"/a/b"}},
        {"tab", "statsdir /t/\tfilegen\n", {"/t/"}},
        {"indented", "  statsdir /in/\n", {"/in/"}},
        {"no-blank", "statsdir\t/x/\nstatsdir=/y/\n", {}},
        {"long", "statsdir " + longValue + "\n", {longValue.substr(0, 49)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindStatsDirectories({dir.Write(c.name, c.content)}), c.expected);
    }
}

TEST(StatsConfig, TwoFilesInOrderAndMissingOnesSkipped) {
    TempDir dir;
    const std::string first = dir.Write("ntp.conf", "statsdir /var/log/ntpstats/\n");
    const std::string second = dir.Write("ntp2.conf", "driftfile x\nstatsdir \"/srv/stats/\"\n");
    // One entry per file, in the order the files are given. Missing files are skipped, and a
    // directory found twice is listed twice.
    EXPECT_EQ(FindStatsDirectories({first, dir.File("missing"), second}),
              (std::vector<std::string>{"/var/log/ntpstats/", "/srv/stats/"}));
    // The same directory in both files is listed twice.
    EXPECT_EQ(FindStatsDirectories({first, first}),
              (std::vector<std::string>{"/var/log/ntpstats/", "/var/log/ntpstats/"}));
    // LoopstatsSource searches the configuration files it was built with, while VlkAdjtmSource
    // offers no directories at all.
    EXPECT_EQ(LoopstatsSource({second}).GetStatsDirectories(),
              (std::vector<std::string>{"/srv/stats/"}));
    EXPECT_TRUE(VlkAdjtmSource().GetStatsDirectories().empty());
}

// ------------------------------------------------------------------ listing

TEST(StatsListing, BaseFileFirstThenNewestFirst) {
    TempDir dir;
    const std::string line = "60310 0 0 0 0 0 6\n";
    // The files are written out of order, alongside one invalid file, one with another prefix and
    // a directory carrying the prefix.
    dir.Write("loopstats.20240101", line);
    dir.Write("loopstats", line);
    dir.WriteCompressed("loopstats.20240103.gz", line, "gzip");
    dir.Write("loopstats.20240102", line);
    dir.Write("loopstats.20231231", "garbage\n");  // invalid: skipped
    dir.Write("peerstats.20240101", line);         // does not match the pattern
    mkdir(dir.File("loopstats.d").c_str(), 0700);  // not a file
    char cwdBefore[4096];
    ASSERT_NE(getcwd(cwdBefore, sizeof cwdBefore), nullptr);

    LoopstatsSource source(kNoConfig);
    // Expected order: the base name first, then the suffixed names from the highest suffix down,
    // with the compressed file among them. The invalid, foreign and directory entries are left
    // out.
    const std::vector<std::string> expected = {"loopstats", "loopstats.20240103.gz",
                                               "loopstats.20240102", "loopstats.20240101"};
    EXPECT_EQ(ListStatisticsFiles(source, dir.Path()), expected);
    // A trailing slash on the directory changes nothing.
    EXPECT_EQ(ListStatisticsFiles(source, dir.Path() + "/"), expected);
    EXPECT_TRUE(DirectoryHasValidFile(source, dir.Path()));

    char cwdAfter[4096];
    ASSERT_NE(getcwd(cwdAfter, sizeof cwdAfter), nullptr);
    // Listing must leave the working directory as it was.
    EXPECT_STREQ(cwdBefore, cwdAfter);

    // A missing directory gives an empty list and no valid file. VlkAdjtmSource finds nothing
    // among loopstats names.
    EXPECT_TRUE(ListStatisticsFiles(source, dir.File("missing")).empty());
    EXPECT_FALSE(DirectoryHasValidFile(source, dir.File("missing")));
    EXPECT_FALSE(DirectoryHasValidFile(VlkAdjtmSource(), dir.Path()));
}

TEST(StatsListing, OnlyTheFirstCandidateDecidesWhetherADirectoryHasAValidFile) {
    TempDir dir;
    dir.Write("loopstats", "not a record\n");
    dir.Write("loopstats.20240101", "60310 0 0 0 0 0 6\n");
    LoopstatsSource source(kNoConfig);
    // The base file is the first candidate and holds no record, so the answer is false although a
    // later file is valid. The listing still checks each file on its own.
    EXPECT_FALSE(DirectoryHasValidFile(source, dir.Path()));
    EXPECT_EQ(ListStatisticsFiles(source, dir.Path()),
              std::vector<std::string>{"loopstats.20240101"});
}

TEST(StatsSourceKinds, TitlesUnitsAndNotesFollowTheLanguage) {
    LoopstatsSource loop(kNoConfig);
    VlkAdjtmSource log;
    // Language index 0 gives the English texts.
    EXPECT_EQ(loop.AxisTitle(0), "Time Offs.");
    EXPECT_EQ(loop.AxisTitle(1), "Freq. Offs.");
    EXPECT_EQ(log.AxisTitle(1), "Tick Val.");
    EXPECT_EQ(log.KindName(), "Time Service Log");
    EXPECT_TRUE(loop.NoFileNote().empty());
    // Frequency values are shown with three decimals and "ppm" (-12.3456 becomes -12.346). The
    // log's second unit set rounds 5.4 to 5 and leaves the unit empty after the blank. The offset
    // set's current unit is ms.
    EXPECT_EQ(loop.MakeUnitSet(1).FormatValue(-12.3456, true), "-12.346 ppm");
    EXPECT_EQ(log.MakeUnitSet(1).FormatValue(5.4, true), "5 ");
    EXPECT_EQ(loop.MakeUnitSet(0).Current().name, "ms");

    // Lang() is shared by every test, so the language index is saved here and restored at the end.
    // Index 1 gives the German texts, and "Loopstats" keeps the same name in both languages.
    const std::uint8_t saved = Lang().languageIndex;
    Lang().languageIndex = 1;
    EXPECT_EQ(loop.AxisTitle(0), "Zeit Abw.");
    EXPECT_EQ(loop.AxisTitle(1), "Freq. Abw.");
    EXPECT_EQ(log.AxisTitle(1), "Tick Wert");
    EXPECT_EQ(log.KindName(), "Zeitservice Log");
    EXPECT_EQ(loop.KindName(), "Loopstats");
    EXPECT_NE(log.NoFileNote().find("Windows Systemen"), std::string::npos);
    Lang().languageIndex = saved;
}

}  // namespace
