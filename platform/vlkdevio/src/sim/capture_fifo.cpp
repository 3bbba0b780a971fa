// Capture inputs and the board's event memory (the FIFO of boards with one,
// the event queue of GPS receivers), as the hardware behaves:
//
// - An edge on an input is latched with its time stamp. An input needs
//   1 / maxInputRate seconds after a capture before it can latch the next
//   edge; an edge inside that time is lost, and the next event the input
//   stores carries the capture-overrun bit.
// - The memory is a ring of fifoSize slots of which one always stays empty,
//   so it holds fifoSize - 1 events. A full memory keeps what it holds and
//   drops new events; the next event stored after room was made carries the
//   buffer-overrun bit.
//
// Events are worked out lazily up to "now" at every operation, in the order
// they arrived, so what the memory holds never depends on how often the
// host reads it.
#include <algorithm>

#include "board_live.h"

namespace vlksim {

namespace {

// While the memory is full, edges are dropped in bulk; only this many of the
// latest ones are worked through one by one to keep the inputs' timing.
constexpr std::int64_t kTimingTail = 64;

struct Edge {
    std::int64_t atUs;
    int channel;
};

// Edge k falls somewhere in the first 30 % of its slot, on an input chosen
// from the board's seed, the same way however often it is asked for.
Edge EdgeOf(const Board& b, std::int64_t k, std::int64_t periodUs) {
    const std::uint64_t h = SeedFromName(std::to_string(k)) ^ b.seed;
    const std::int64_t at =
        k * periodUs + static_cast<std::int64_t>(h % 1000) * periodUs * 3 / 10000;
    return {at,
            static_cast<int>(h % static_cast<std::uint64_t>(std::max(b.model.captureChannels, 1)))};
}

}  // namespace

std::size_t CaptureCapacity(const BoardModel& model) {
    return model.captureFifoSize > 0 ? model.captureFifoSize - 1 : 0;
}

void PumpCaptures(const Board& b, std::int64_t nowUs) {
    const double rate = b.model.captureRate;
    LiveState& live = b.live;
    if (rate <= 0.0) {
        return;
    }
    const std::int64_t utc = BoardUtcUs(b, nowUs);
    // Bounded both ways so that a vanishing rate gives a long period instead of
    // a value no integer holds (about a day and a half at the top).
    constexpr double kLongestUs = 1e11;
    const auto period = static_cast<std::int64_t>(std::clamp(1e6 / rate, 1.0, kLongestUs));
    const std::int64_t currentIndex = FloorDiv(utc, period);
    if (!live.captureInit || currentIndex < live.captureLastIndex) {
        // Start (or a clock step backwards): no backlog of invented events.
        live.captureInit = true;
        live.captureLastIndex = currentIndex;
        live.captureInputs.clear();
        return;
    }
    const std::size_t capacity = CaptureCapacity(b.model);
    const double maxInputRate = b.model.captureMaxInputRate;
    const std::int64_t minGapUs =
        maxInputRate > 0.0 ? static_cast<std::int64_t>(std::min(1e6 / maxInputRate, kLongestUs))
                           : 0;

    std::int64_t k = live.captureLastIndex + 1;
    while (k <= currentIndex) {
        if (live.captures.size() >= capacity && k < currentIndex - kTimingTail) {
            // Full: every edge before the tail is lost (they have all arrived,
            // being older than the current slot).
            live.captureOverflow = true;
            k = currentIndex - kTimingTail;
            live.captureLastIndex = k - 1;
            continue;
        }
        const Edge edge = EdgeOf(b, k, period);
        if (edge.atUs > utc) {
            break;
        }
        live.captureLastIndex = k;
        ++k;

        CaptureInputState& input = live.captureInputs[edge.channel];
        if (input.latched && edge.atUs - input.lastCaptureUs < minGapUs) {
            input.missed = true;
            continue;
        }
        input.latched = true;
        input.lastCaptureUs = edge.atUs;
        CaptureEvent ev{};
        if (input.missed) {
            ev.status |= VLK_UCAP_CAP_OVERRUN;
            input.missed = false;
        }
        if (live.captures.size() >= capacity) {
            live.captureOverflow = true;
            continue;
        }
        const std::int64_t sec = FloorDiv(edge.atUs, kMicrosPerSecond);
        ev.seconds = static_cast<std::uint32_t>(sec);
        ev.fraction = static_cast<std::uint32_t>(((edge.atUs - sec * kMicrosPerSecond) << 32) /
                                                 kMicrosPerSecond);
        ev.channel = static_cast<std::uint8_t>(edge.channel);
        if (live.captureOverflow) {
            ev.status |= VLK_UCAP_BUF_OVERRUN;
            live.captureOverflow = false;
        }
        live.captures.push_back(ev);
    }
}

}  // namespace vlksim
