// CSV export of the samples in view: exactly those samples, ISO 8601 UTC times,
// SI units, and a failed write that leaves an existing file alone.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "stats/csv_export.h"
#include "stats/graph_model.h"
#include "stats/stats_input.h"
#include "stats/two_graphs_view.h"
#include "stats/view_samples.h"
#include "stats_test_util.h"

namespace {

using statstest::TempDir;

constexpr std::int32_t k2024 = 1704067200;  // 2024-01-01 00:00:00 UTC, MJD 60310

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> DirEntries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

// A loop statistics file of `n` records 64 s apart from 2024-01-01 00:00:00
// UTC: offset i microseconds, frequency -12.345 ppm + i/1000.
std::string Records(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char line[96];
        const long t = 64L * i;
        std::snprintf(line, sizeof line, "%ld %ld.000 %.9f %.3f 0.000001 0.001 6\n",
                      60310 + t / 86400, t % 86400, i * 1e-6, -12.345 + i / 1000.0);
        text += line;
    }
    return text;
}

class CsvExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("loopstats", Records(100));
        LoopstatsParser parser;
        ReadOptions options;
        options.lineBufferSize = 100;
        ASSERT_EQ(ReadStatisticsFile(dir_.File("loopstats"), CompressionKind::Plain, parser, store_,
                                     options),
                  ReadResult::EndOfFile);
        graph_.SetSamples(SampleSeries(&store_, 0));
    }
    TempDir dir_;
    SampleStore store_;
    vlksgpGraph graph_;
};

}  // namespace

TEST_F(CsvExportTest, ZoomedViewHoldsExactlyTheSamplesInView) {
    // [20:00 .. 40:00] past midnight: records 19 (1216 s) .. 37 (2368 s); the
    // graph's visible range also holds records 18 and 38 beside the frame.
    graphview::TakeTimeRequest(graph_, TimeRange::Of(k2024 + 1200, k2024 + 2400));
    graph_.TimeScale().UpdateRanges(graph_);
    const ViewSamples view = SamplesInView(graph_);
    ASSERT_EQ(view.count, 21u);
    ASSERT_EQ(view.CountInView(), 19u);

    const std::string path = dir_.File("view.csv");
    const csvexport::Result r = csvexport::WriteCsv(view, csvexport::ColumnsForKind(0), path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.lines, 19u);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "time_utc,offset_s,frequency_s_per_s");
    // Offsets in seconds, frequencies as fractions (ppm * 1e-6).
    EXPECT_EQ(lines[1], "2024-01-01T00:20:16Z,1.9e-05,-1.2326e-05");
    EXPECT_EQ(lines[19], "2024-01-01T00:39:28Z,3.7e-05,-1.2308e-05");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::int32_t t = k2024 + 64 * static_cast<std::int32_t>(18 + i);
        EXPECT_EQ(lines[i].substr(0, 20), csvexport::IsoUtc(t));
    }
    // Nothing but the file: the temporary name is gone.
    EXPECT_EQ(DirEntries(dir_.Path()).size(), 2u);
}

TEST_F(CsvExportTest, WholeFileAndTheServiceLogColumns) {
    const std::string path = dir_.File("all.csv");
    const csvexport::Result r =
        csvexport::WriteCsv(SamplesInView(graph_), csvexport::ColumnsForKind(1), path);
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "time_utc,offset_s,tick");
    EXPECT_EQ(lines[1], "2024-01-01T00:00:00Z,0,-12.345");
    // The file is readable by others as the umask allows, like any new file.
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(CsvExport, IsoTimesAgreeWithTheCLibrary) {
    for (std::int64_t t : {0LL, 951782400LL, 951868799LL, 1704067199LL, 1709164800LL, 2147483647LL,
                           -1LL, -2208988800LL, 4102444800LL}) {
        const std::time_t tt = static_cast<std::time_t>(t);
        std::tm utc{};
        gmtime_r(&tt, &utc);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%SZ", &utc);
        EXPECT_EQ(csvexport::IsoUtc(t), expected) << t;
    }
}

TEST(CsvExport, NumbersAreLocaleFreeAndWithoutConversionNoise) {
    char buffer[64];
    auto text = [&buffer](double v) {
        return std::string(buffer,
                           static_cast<std::size_t>(csvexport::FormatNumber(v, buffer, 64)));
    };
    // 0.1 ms converted to seconds is 1.0000000000000000e-4 plus binary noise.
    EXPECT_EQ(text(0.1 * 1e-3), "0.0001");
    EXPECT_EQ(text(-12.345 * 1e-6), "-1.2345e-05");
    EXPECT_EQ(text(123456.789), "123456.789");
    EXPECT_EQ(text(0.0), "0");
    EXPECT_EQ(text(std::nan("")), "nan");
}

TEST_F(CsvExportTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = dir_.File("kept.csv");
    dir_.Write("kept.csv", "old contents\n");
    // A file size limit makes the writes fail part-way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 200000;
    SampleStore many;
    for (int i = 0; i < 100000; ++i)
        many.Append(k2024 + i, false, i * 0.001, -12.0);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&many, 0));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const csvexport::Result r =
        csvexport::WriteCsv(SamplesInView(graph), csvexport::ColumnsForKind(0), path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Lines(path), std::vector<std::string>{"old contents"});
    EXPECT_EQ(DirEntries(dir_.Path()).size(), 2u);  // loopstats and kept.csv

    // A directory that does not exist: an error, nothing created.
    const csvexport::Result missing = csvexport::WriteCsv(
        SamplesInView(graph_), csvexport::ColumnsForKind(0), dir_.File("no/such/dir.csv"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
}
