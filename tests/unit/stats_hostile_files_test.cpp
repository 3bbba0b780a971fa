// Files a statistics page may be pointed at that are not ordinary statistics
// files: huge, endless lines, broken archives, files that change while read,
// directories, FIFOs and devices named like statistics files. Each is read or
// refused; nothing hangs and memory stays bounded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "stats/stats_input.h"
#include "stats_test_util.h"

namespace {

using statstest::TempDir;
// Empty list of configuration files for LoopstatsSource; every test here hands over its file paths
// directly.
const std::vector<std::string> kNoConfig;

// One well-formed seven-field record of 23 bytes with its newline; the sparse-file and
// special-name tests expect it to give exactly one sample.
const char kRecord[] = "60310 0 0.001 -1 0 0 6\n";

// ru_maxrss is the peak resident size of the whole process, in kilobytes on Linux. It is a
// high-water mark that never falls, so the differences taken below bound how far a read raised the
// peak rather than measure what the read used.
long MaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The compression kind comes from the path's extension, so a name ending in .gz or .bz2 is
// decompressed. A fresh parser per call keeps gap state from carrying over between reads.
ReadResult ReadPlain(const std::string& path, SampleStore& store, ReadOptions options = {}) {
    LoopstatsParser parser;
    return ReadStatisticsFile(path, GetCompressionKind(path), parser, store, options);
}

// Runs `work` on another thread and fails if it has not finished in time, so a
// hang shows as a failure instead of a stuck test (the thread is left behind).
template <typename Work>
bool FinishesWithin(std::chrono::seconds limit, Work work) {
    // The promise lives in a shared_ptr that is copied into the thread, so set_value still finds a
    // live promise after this function has returned on a timeout.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work]() mutable {
        work();
        done->set_value();
    }).detach();
    // True only if work finished within the limit; on false the detached thread keeps running.
    return finished.wait_for(limit) == std::future_status::ready;
}

// Cancel callback reached through the void* context. Each Check call decrements blocks and cancels
// once the count drops below zero, so blocks = 256 lets 256 calls pass and the 257th returns true.
struct CancelAfterBlocks {
    int blocks;
    static bool Check(void* self) { return --static_cast<CancelAfterBlocks*>(self)->blocks < 0; }
};

TEST(StatsHostileFiles, HugeSparseFileIsReadInBoundedMemory) {
    TempDir dir;
    const std::string path = dir.Write("loopstats", kRecord);
    // 5 GB, all but the first line a hole of zero bytes.
    ASSERT_EQ(truncate(path.c_str(), 5LL << 30), 0);
    // 5LL << 30 is 5368709120 bytes, above 2^32, so the size must come back in a 64-bit type to
    // match.
    EXPECT_EQ(GetFileSize(path), 5LL << 30);
    // Validity is judged on the first line, which is the real record; the zero bytes behind it do
    // not change the answer.
    EXPECT_TRUE(IsValidStatisticsFile(LoopstatsSource(kNoConfig), path));
    const long before = MaxRssKb();
    SampleStore store;
    // The first 256 MB are enough to see the memory use; the reading thread is
    // cancelled the same way when the user leaves the file.
    CancelAfterBlocks cancel{256};
    ReadOptions options;
    options.cancelCheck = &CancelAfterBlocks::Check;
    options.cancelContext = &cancel;
    // Cancelled rather than EndOfFile shows that the callback stopped the read, not the end of the
    // hole.
    ASSERT_EQ(ReadPlain(path, store, options), ReadResult::Cancelled);
    // Zero bytes yield no sample, so the single record before the hole stays the only one.
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_LT(store.CapacityBytes(), 512u << 20) << "reserved for lines a hole cannot hold";
    EXPECT_LT(MaxRssKb() - before, 128 * 1024) << "kB of resident memory more";
}

TEST(StatsHostileFiles, LongLineWithoutNewlineIsReadInPieces) {
    TempDir dir;
    std::string line;
    // Appends 23-byte copies of a record with a trailing blank until there are at least 10 MiB:
    // 455903 copies, 10485769 bytes, and no newline anywhere.
    while (line.size() < 10u << 20)
        line += "60310 0 0.001 -1 0 0 6 ";
    // kRecord keeps its newline, so the file is one normal line followed by the endless one.
    const std::string path = dir.Write("loopstats", kRecord + line);
    EXPECT_TRUE(IsValidStatisticsFile(LoopstatsSource(kNoConfig), path));
    const long before = MaxRssKb();
    SampleStore store;
    ASSERT_EQ(ReadPlain(path, store), ReadResult::EndOfFile);
    // The first record, then one sample per 99-byte piece that starts with a record.
    EXPECT_GE(store.Size(), 1u);
    // With the figures above, 10485769 / 99 is 105916. That gives at most 105918 samples: the
    // first record, one per piece, and one for a final partial piece.
    EXPECT_LE(store.Size(), 1 + line.size() / 99 + 1);
    EXPECT_LT(MaxRssKb() - before, 128 * 1024);
}

TEST(StatsHostileFiles, TruncatedCompressedFilesGiveWhatTheyHold) {
    TempDir dir;
    std::string records;
    // 2000 records 16 s apart, at times 0 to 31984, so every intact sample must sit exactly 16 s
    // after the one before it.
    for (int i = 0; i < 2000; ++i)
        records += "60310 " + std::to_string(i * 16) + " 0.001 -1 0 0 6\n";
    for (const char* tool : {"gzip", "bzip2"}) {
        SCOPED_TRACE(tool);
        // The first letter tells the two tools apart: "gzip" gives a .gz name and "bzip2" a .bz2
        // name, and the extension in turn selects the decompressor when reading.
        const std::string name = std::string("loopstats.") + (tool[0] == 'g' ? "gz" : "bz2");
        const std::string path = dir.WriteCompressed(name, records, tool);
        ASSERT_FALSE(path.empty());
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Cutting the compressed file to half its size leaves a stream that stops in the middle,
        // without its end.
        ASSERT_EQ(truncate(path.c_str(), st.st_size / 2), 0);
        SampleStore store;
        // The reader must finish within 20 s and report EndOfFile, not an error, for a stream that
        // just stops.
        ASSERT_TRUE(FinishesWithin(std::chrono::seconds(20), [&] {
            EXPECT_EQ(ReadPlain(path, store), ReadResult::EndOfFile);
        }));
        EXPECT_LT(store.Size(), 2000u);
        // The samples must form an unbroken run from the start: Time(i) - Time(0) == 16 * i rules
        // out skipped, repeated or garbled records.
        for (std::size_t i = 0; i < store.Size(); ++i)
            ASSERT_EQ(store.Time(i) - store.Time(0), static_cast<std::int32_t>(16 * i));
    }
}

// Cancel callback that never cancels. On its second call it truncates the file to 10 bytes, so the
// file shrinks while the reader is still in the middle of it.
struct ShrinkBetweenBlocks {
    std::string path;
    int calls = 0;
    static bool Check(void* self) {
        auto* s = static_cast<ShrinkBetweenBlocks*>(self);
        if (++s->calls == 2) {
            EXPECT_EQ(truncate(s->path.c_str(), 10), 0);
        }
        return false;
    }
};

TEST(StatsHostileFiles, FileShrunkOrReplacedWhileReadEndsCleanly) {
    TempDir dir;
    std::string records;
    for (int i = 0; i < 500; ++i)
        records += "60310 " + std::to_string(i * 16) + " 0.001 -1 0 0 6\n";
    const std::string path = dir.Write("loopstats", records);

    // Aggregate initialization sets only path; calls starts at 0.
    ShrinkBetweenBlocks shrink{path};
    ReadOptions options;
    // 1000-byte blocks across more than 12 KB of records give many blocks, so most of the file is
    // still unread when the truncation happens.
    options.blockSize = 1000;
    options.cancelCheck = &ShrinkBetweenBlocks::Check;
    options.cancelContext = &shrink;
    SampleStore store;
    // Shrinking must end the read as a normal end of file, with some but not all of the 500
    // records stored.
    EXPECT_EQ(ReadPlain(path, store, options), ReadResult::EndOfFile);
    EXPECT_GT(store.Size(), 0u);
    EXPECT_LT(store.Size(), 500u);

    // Replaced by rename while open: the open file is read to its end.
    const std::string original = dir.Write("loopstats2", records);
    StatsInput input;
    // The input is opened before the rename, so it holds the original file rather than whatever
    // the name points to later.
    ASSERT_TRUE(input.Open(original, CompressionKind::Plain));
    // Under POSIX, rename swaps the directory entry while the already open file stays readable.
    // Here it still yields all 500 records.
    ASSERT_EQ(rename(dir.Write("other", "x\n").c_str(), original.c_str()), 0);
    LoopstatsParser parser;
    SampleStore replaced;
    EXPECT_EQ(ReadStatisticsInput(input, parser, replaced, ReadOptions{}), ReadResult::EndOfFile);
    EXPECT_EQ(replaced.Size(), 500u);
}

TEST(StatsHostileFiles, DirectoriesFifosAndDevicesAreRefusedWithoutWaiting) {
    TempDir dir;
    // A directory, two FIFOs and a symlink to an endless device, all carrying names that a listing
    // would match.
    ASSERT_EQ(mkdir(dir.File("loopstats").c_str(), 0755), 0);
    // Opening a FIFO for reading blocks until some writer opens it, and none ever does here.
    // /dev/zero never reaches an end. Either would hang a reader that did not check the file type
    // first, and FinishesWithin turns such a hang into a failure.
    ASSERT_EQ(mkfifo(dir.File("loopstats.20260101").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.File("loopstats.20260102.gz").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("loopstats.20260103").c_str()), 0);
    const LoopstatsSource source(kNoConfig);
    ASSERT_TRUE(FinishesWithin(std::chrono::seconds(10), [&] {
        for (const char* name :
             {"loopstats", "loopstats.20260101", "loopstats.20260102.gz", "loopstats.20260103"}) {
            SCOPED_TRACE(name);
            const std::string path = dir.File(name);
            // Each one must come out as absent, of size -1, invalid and unopenable, and the
            // listing must be empty.
            EXPECT_FALSE(FileExists(path));
            EXPECT_EQ(GetFileSize(path), -1);
            EXPECT_FALSE(IsValidStatisticsFile(source, path));
            SampleStore store;
            EXPECT_EQ(ReadPlain(path, store), ReadResult::OpenFailed);
        }
        EXPECT_TRUE(ListStatisticsFiles(source, dir.Path()).empty());
        EXPECT_FALSE(DirectoryHasValidFile(source, dir.Path()));
    }));
}

TEST(StatsHostileFiles, NamesWithEverySpecialCharacterAreListedAndRead) {
    TempDir dir;
    // The names hold blanks, quotes, shell syntax, a newline, a tab with glob characters, two raw
    // bytes outside ASCII, multibyte characters and a backslash. Each name must reach the file
    // system exactly as it stands.
    const std::string names[] = {
        "loopstats.a b",   "loopstats.'\"", "loopstats.$(x)",  "loopstats.`x`",
        "loopstats.;&|<>", "loopstats.\n",  "loopstats.\t*?[", "loopstats.\xff\xfe",
        "loopstats.ü€",    "loopstats.\\",
    };
    for (const std::string& name : names)
        dir.Write(name, kRecord);
    const auto listed = ListStatisticsFiles(LoopstatsSource(kNoConfig), dir.Path());
    // All ten names must be listed, none dropped or split.
    EXPECT_EQ(listed.size(), std::size(names));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SampleStore store;
        EXPECT_EQ(ReadPlain(dir.File(name), store), ReadResult::EndOfFile);
        EXPECT_EQ(store.Size(), 1u);
    }
}

TEST(StatsHostileFiles, UnreadableFileIsRefused) {
    // Root ignores permission bits, so mode 0 would not stop it from reading.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir dir;
    const std::string path = dir.Write("loopstats", kRecord);
    // Mode 0 leaves the file present but unreadable.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_FALSE(IsValidStatisticsFile(LoopstatsSource(kNoConfig), path));
    SampleStore store;
    EXPECT_EQ(ReadPlain(path, store), ReadResult::OpenFailed);
    // GetFileSize answers -1 here, as it does for a missing file, even though the file exists and
    // holds 23 bytes.
    EXPECT_EQ(GetFileSize(path), -1);
}

}  // namespace
