// Reading whole statistics files into a sample store: plain and compressed files,
// hostile file names, long lines, cancellation and missing files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "stats/stats_input.h"
#include "stats_test_util.h"

namespace {

using statstest::TempDir;
const std::vector<std::string> kNoConfig;  // no configuration files

// The time that day 60310 at second 0 converts to, as ExpectThreeRecords checks.
constexpr std::int32_t k2024 = 1704067200;

// Three records 64 s apart; offsets 1, 2, 3 ms; frequencies -1, -2, -3 ppm.
const char kThreeRecords[] =
    "60310 0 0.001 -1 0 0 6\n"
    "60310 64 0.002 -2 0 0 6\n"
    "60310 128 0.003 -3 0 0 6\n";

// The line buffer defaults to 100 bytes here. A line longer than lineBuffer - 1 bytes reaches the
// parser in pieces of that size.
ReadResult Read(const std::string& path, SampleStore& store, int lineBuffer = 100) {
    LoopstatsParser parser;
    ReadOptions options;
    options.lineBufferSize = lineBuffer;
    return ReadStatisticsFile(path, GetCompressionKind(path), parser, store, options);
}

// Value 0 is the offset in milliseconds (0.001 s reads as 1.0) and value 1 is the frequency as
// written. Only the first sample is a gap, because each later record arrives at the 64 s that a
// poll of 6 predicts.
void ExpectThreeRecords(const SampleStore& store) {
    ASSERT_EQ(store.Size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store.Time(i), k2024 + 64 * static_cast<std::int32_t>(i));
        EXPECT_DOUBLE_EQ(store.Value(0, i), 1.0 + static_cast<double>(i));
        EXPECT_DOUBLE_EQ(store.Value(1, i), -1.0 - static_cast<double>(i));
        EXPECT_EQ(store.Gap(i), i == 0);
    }
}

TEST(StatsReading, PlainFileFillsAllColumns) {
    TempDir dir;
    SampleStore store;
    EXPECT_EQ(Read(dir.Write("loopstats", kThreeRecords), store), ReadResult::EndOfFile);
    ExpectThreeRecords(store);
}

TEST(StatsReading, LastLineWithoutNewlineAndUnparsableLinesSkipped) {
    TempDir dir;
    SampleStore store;
    // "junk", the empty line and the four-field line give no sample. The last line counts although
    // it has no newline, and since it is 64 s after the first record it is no gap.
    const std::string content =
        "junk\n60310 0 0.001 -1 0 0 6\n\n60310 64 0.002 -2\n60310 64 0 0 0 0 6";
    EXPECT_EQ(Read(dir.Write("f", content), store), ReadResult::EndOfFile);
    ASSERT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.Time(1), k2024 + 64);
    EXPECT_FALSE(store.Gap(1));
}

TEST(StatsReading, EmptyAndMissingFiles) {
    TempDir dir;
    SampleStore store;
    // An empty file is a normal end of file with no samples, not an error.
    EXPECT_EQ(Read(dir.Write("empty", ""), store), ReadResult::EndOfFile);
    EXPECT_TRUE(store.Empty());
    // A missing path fails to open whether or not its name asks for decompression.
    EXPECT_EQ(Read(dir.File("missing"), store), ReadResult::OpenFailed);
    EXPECT_EQ(Read(dir.File("missing.gz"), store), ReadResult::OpenFailed);
}

TEST(StatsReading, LongLinesArriveInPiecesOfTheLineBuffer) {
    // With a 20-byte line buffer a line is read 19 bytes at a time; the pieces are
    // parsed as lines of their own. The first piece here is a complete record.
    const std::string record = "60310 0 1 2 0 0 6 ";  // 18 bytes
    const std::string piece2 = "60310 64 1 2 0 0 6";  // 18 bytes
    TempDir dir;
    SampleStore store;
    // 18 + 1 filler = 19 bytes, then the second piece, then the newline.
    EXPECT_EQ(Read(dir.Write("f", record + "x" + piece2 + "\n"), store, 20), ReadResult::EndOfFile);
    // The first 19-byte piece, "60310 0 1 2 0 0 6 x", is a record with an extra field. The second
    // piece runs up to the newline. Each piece gives one sample.
    ASSERT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.Time(0), k2024);
    EXPECT_EQ(store.Time(1), k2024 + 64);
    // The same line with the default 100-byte buffer is one record of garbage.
    SampleStore whole;
    // With 100 bytes the whole 37-character line is a single piece. Only its first seven fields
    // count, and the second record is swallowed from the eighth field on.
    Read(dir.File("f"), whole, 100);
    EXPECT_EQ(whole.Size(), 1u);
}

TEST(StatsReading, BlockBoundariesAnywhereInALineChangeNothing) {
    const std::string path = VLKMON_TEST_DATA_DIR "/stats/loopstats.example";
    SampleStore whole;
    ASSERT_EQ(Read(path, whole), ReadResult::EndOfFile);
    // Block sizes of 1, a few small primes, and 99, 100 and 101 around the line buffer put block
    // ends at every place in a line. Each read must match the default read sample for sample and
    // bit for bit.
    for (std::size_t block : {1, 2, 3, 7, 19, 64, 99, 100, 101, 4096}) {
        SCOPED_TRACE(block);
        LoopstatsParser parser;
        ReadOptions options;
        options.blockSize = block;
        SampleStore store;
        ASSERT_EQ(ReadStatisticsFile(path, CompressionKind::Plain, parser, store, options),
                  ReadResult::EndOfFile);
        ASSERT_EQ(store.Size(), whole.Size());
        for (std::size_t i = 0; i < store.Size(); ++i) {
            ASSERT_EQ(store.Time(i), whole.Time(i));
            ASSERT_EQ(store.Value(0, i), whole.Value(0, i));
            ASSERT_EQ(store.Value(1, i), whole.Value(1, i));
            ASSERT_EQ(store.Gap(i), whole.Gap(i));
        }
    }
}

TEST(StatsReading, CancelledBeforeTheFirstBlock) {
    TempDir dir;
    SampleStore store;
    LoopstatsParser parser;
    // The flag is already set, so the read must check it before taking in the first block: the
    // result is Cancelled and nothing is stored.
    std::atomic<bool> cancel{true};
    ReadOptions options;
    options.cancel = &cancel;
    EXPECT_EQ(ReadStatisticsFile(dir.Write("f", kThreeRecords), CompressionKind::Plain, parser,
                                 store, options),
              ReadResult::Cancelled);
    EXPECT_TRUE(store.Empty());
}

// File names that a shell would take apart. Each must be read as that file, and
// nothing in it may run.
TEST(StatsReading, CompressedFilesWithHostileNames) {
    TempDir dir;
    // The names carry command substitution, backquotes, ;, & and |, quotes, a newline, and leading
    // dashes that a command would take for options.
    const std::string names[] = {
        "a b;touch x.gz", "$(touch y).gz", "`touch z`.bz2",        "-rf.gz",
        "q'uo\"te.bz2",   "--help.bz2",    "semi;colon & amp|.gz", "new\nline.gz",
    };
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // A shell would create the marker files in the working directory.
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Every name ends in .gz or .bz2; only ".gz" picks gzip, and anything else gets bzip2.
        const bool gzip = name.substr(name.size() - 3) == ".gz";
        const std::string path = dir.WriteCompressed(name, kThreeRecords, gzip ? "gzip" : "bzip2");
        ASSERT_FALSE(path.empty());
        SampleStore store;
        EXPECT_EQ(Read(path, store), ReadResult::EndOfFile);
        ExpectThreeRecords(store);
        EXPECT_TRUE(IsValidStatisticsFile(LoopstatsSource(kNoConfig), path));
    }
    // The working directory is restored before the marker checks.
    EXPECT_EQ(chdir(cwd), 0);
    // "x.gz" is checked as well as "x", because "touch x.gz" would create that name.
    for (const char* marker : {"x", "y", "z", "x.gz"}) {
        EXPECT_FALSE(statstest::Exists(dir.File(marker))) << marker;
        EXPECT_FALSE(statstest::Exists(std::string(cwd) + "/" + marker)) << marker;
    }
}

TEST(StatsReading, CompressedFileWithoutItsCommandReadsAsEmpty) {
    TempDir dir;
    const std::string path = dir.WriteCompressed("loopstats.1.gz", kThreeRecords, "gzip");
    ASSERT_FALSE(path.empty());
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // PATH now names a directory that holds only the compressed file, so no decompressing command
    // can be found.
    setenv("PATH", dir.Path().c_str(), 1);  // no zcat there
    SampleStore store;
    // Both calls run before PATH is restored and are checked afterwards, so a failing expectation
    // cannot leave PATH changed.
    const ReadResult result = Read(path, store);
    const bool valid = IsValidStatisticsFile(LoopstatsSource(kNoConfig), path);
    setenv("PATH", saved.c_str(), 1);
    // The missing command yields no data but not an open failure: the read ends normally and
    // empty, and the file counts as invalid.
    EXPECT_EQ(result, ReadResult::EndOfFile);
    EXPECT_TRUE(store.Empty());
    EXPECT_FALSE(valid);
}

TEST(StatsReading, CompressedDataThatIsNotCompressedReadsAsEmpty) {
    TempDir dir;
    SampleStore store;
    // Plain text behind a .gz name fails to decompress, and the result is an empty but normal
    // read.
    EXPECT_EQ(Read(dir.Write("fake.gz", kThreeRecords), store), ReadResult::EndOfFile);
    EXPECT_TRUE(store.Empty());
}

TEST(StatsReading, ExampleFilesOfTheRepository) {
    SampleStore store;
    EXPECT_EQ(Read(VLKMON_TEST_DATA_DIR "/stats/loopstats.example", store), ReadResult::EndOfFile);
    EXPECT_GT(store.Size(), 100u);
    EXPECT_TRUE(IsValidStatisticsFile(LoopstatsSource(kNoConfig),
                                      VLKMON_TEST_DATA_DIR "/stats/loopstats.example"));
    SampleStore log;
    VlkAdjtmParser parser;
    // ReadOptions{250} sets only the first member of the aggregate to 250. The service log must
    // give exactly 4 samples.
    EXPECT_EQ(ReadStatisticsFile(VLKMON_TEST_DATA_DIR "/stats/vlkadjtm.log", CompressionKind::Plain,
                                 parser, log, ReadOptions{250}),
              ReadResult::EndOfFile);
    EXPECT_EQ(log.Size(), 4u);
    EXPECT_TRUE(
        IsValidStatisticsFile(VlkAdjtmSource(), VLKMON_TEST_DATA_DIR "/stats/vlkadjtm.log"));
}

}  // namespace
