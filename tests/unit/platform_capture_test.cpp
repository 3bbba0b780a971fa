// Capture inputs, the capture memory and the IRIG decoder's debug status of
// the simulated boards, as a host sees them through the C API.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

using platformtest::SimTest;

const char* const kLongWave = "VT-LW31_031000002255";
const char* const kIrig = "VT-IRG41_041000000312";

std::string FifoBoard(const std::string& capture) {
    return R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255",
               "addFeatures": [14], "capture": )" +
           capture + "}]}";
}

std::vector<CaptureEvent> Drain(VlkHandle h) {
    std::vector<CaptureEvent> events;
    CaptureEvent ev{};
    while (vlk_get_ucap_event(h, &ev) == VLK_SUCCESS)
        events.push_back(ev);
    return events;
}

bool SameEvents(const std::vector<CaptureEvent>& a, const std::vector<CaptureEvent>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].seconds != b[i].seconds || a[i].fraction != b[i].fraction ||
            a[i].status != b[i].status || a[i].channel != b[i].channel)
            return false;
    }
    return true;
}

const std::int64_t kStart = platformtest::Utc(2026, 6, 15, 10, 34, 0);

class CaptureSimTest : public SimTest {
  protected:
    // Events a host finds after `seconds` of events, looking at the FIFO's
    // fill level every `pollMs` (0: only once at the end), then reading it.
    std::vector<CaptureEvent> RunFor(int seconds, int pollMs) {
        vlksim::PinClock(kStart);
        Load(FifoBoard(R"({"rate": 2, "channels": 2, "fifoSize": 8})"));
        const VlkHandle h = Open(kLongWave);
        CaptureEntries e{};
        EXPECT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);  // the board starts
        const std::int64_t total = seconds * 1000000LL;
        if (pollMs > 0) {
            for (std::int64_t t = 0; t < total; t += pollMs * 1000) {
                vlksim::AdvanceClock(pollMs * 1000);
                EXPECT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
            }
        } else {
            vlksim::AdvanceClock(total);
        }
        EXPECT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
        EXPECT_EQ(e.max, 8u);
        EXPECT_EQ(e.used, 7u) << "a FIFO of 8 slots holds 7 events";
        return Drain(h);
    }
};

TEST_F(CaptureSimTest, AFullFifoKeepsTheOldestEventsHoweverOftenTheHostLooks) {
    const std::vector<CaptureEvent> once = RunFor(30, 0);
    const std::vector<CaptureEvent> polled = RunFor(30, 100);
    ASSERT_EQ(once.size(), 7u);
    EXPECT_TRUE(SameEvents(once, polled));
    // The oldest: the first seven edges after the start, two per second.
    EXPECT_LE(once.back().seconds - kStart / 1000000, 4);
    for (const CaptureEvent& ev : once)
        EXPECT_EQ(ev.status, 0) << "nothing was lost before these";
}

TEST_F(CaptureSimTest, TheFirstEventStoredAfterALossCarriesTheBufferOverrunBit) {
    Load(FifoBoard(R"({"rate": 2, "channels": 1, "fifoSize": 4})"));
    const VlkHandle h = Open(kLongWave);
    CaptureEntries e{};
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    vlksim::AdvanceClock(10000000);  // 20 edges, 3 kept
    const std::vector<CaptureEvent> first = Drain(h);
    ASSERT_EQ(first.size(), 3u);
    vlksim::AdvanceClock(2000000);
    const std::vector<CaptureEvent> next = Drain(h);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0].status, VLK_UCAP_BUF_OVERRUN);
    EXPECT_EQ(next[1].status, 0);
    // Cleared, the memory starts again without a mark.
    vlksim::AdvanceClock(10000000);
    ASSERT_EQ(vlk_clr_ucap_buff(h), VLK_SUCCESS);
    vlksim::AdvanceClock(1000000);
    const std::vector<CaptureEvent> afterClear = Drain(h);
    ASSERT_FALSE(afterClear.empty());
    EXPECT_EQ(afterClear[0].status, 0);
}

TEST_F(CaptureSimTest, EdgesFasterThanAnInputCapturesMarkTheNextEvent) {
    const struct {
        const char* capture;
        bool overruns;
        int deadTimeUs;
    } cases[] = {
        {R"({"rate": 4000, "channels": 1, "fifoSize": 65536, "maxInputRate": 10000})", false, 100},
        {R"({"rate": 30000, "channels": 1, "fifoSize": 65536, "maxInputRate": 10000})", true, 100},
        {R"({"rate": 30000, "channels": 1, "fifoSize": 65536, "maxInputRate": 100000})", false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capture);
        Load(FifoBoard(c.capture));
        const VlkHandle h = Open(kLongWave);
        CaptureEntries e{};
        ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
        vlksim::AdvanceClock(500000);
        const std::vector<CaptureEvent> events = Drain(h);
        ASSERT_GT(events.size(), 100u);
        int marked = 0;
        std::map<int, std::int64_t> last;
        for (const CaptureEvent& ev : events) {
            EXPECT_EQ(ev.status & VLK_UCAP_BUF_OVERRUN, 0);
            if (ev.status & VLK_UCAP_CAP_OVERRUN)
                ++marked;
            const std::int64_t at = static_cast<std::int64_t>(ev.seconds) * 1000000 +
                                    ((static_cast<std::int64_t>(ev.fraction) * 1000000) >> 32);
            if (last.count(ev.channel)) {
                EXPECT_GE(at - last[ev.channel], c.deadTimeUs - 1)
                    << "no input stores two events within its dead time";
            }
            last[ev.channel] = at;
        }
        EXPECT_EQ(marked > 0, c.overruns) << marked << " of " << events.size();
    }
}

TEST_F(SimTest, IrigDebugStatusFollowsSignalSettingsAndScenario) {
    const struct {
        const char* board;  // keys added to the IRIG board
        std::uint32_t status;
    } cases[] = {
        {"", 0x2B},  // warm, PPS, decoded, locked
        {R"("irig": {"signal": false})", 0x01},
        {R"("irig": {"oscWarm": false}, "refOffset": -32768)", 0x88},
        {R"("irig": {"consistent": false})", 0x19},
        {R"("irig": {"jitterUs": 50})", 0x49},
        {R"("irig": {"configDefault": true})", 0x2F},
        {R"("irig": {"signal": false, "jitterUs": 50, "consistent": false})", 0x01},
        {R"("refOffset": -32768)", 0x89},  // the board cannot follow the code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        std::string board = R"({"kind": "irig", "name": "VT-IRG41", "serial": "041000000312")";
        if (*c.board)
            board += std::string(", ") + c.board;
        Load(R"({"boards": [)" + board + "}]}");
        const VlkHandle h = Open(kIrig);
        std::uint32_t status = 0;
        ASSERT_EQ(vlk_generic_read(h, VLK_GENERIC_IRIG_DEBUG_STATUS, &status, sizeof status),
                  VLK_SUCCESS);
        EXPECT_EQ(status, c.status);
    }
}

}  // namespace
