// Debug status of the IRIG decoder (generic read 76). The bits follow the
// incoming signal, the board's settings and the scenario's decoder state:
//
//   0 oscillator warmed up      scenario "irig.oscWarm"
//   1 PPS output active         while the control loop is locked
//   2 configuration at default  scenario "irig.configDefault"
//   3 message decoded           an IRIG signal is present
//   4 message not consistent    signal present, scenario "irig.consistent": false
//   5 control loop locked       decoded, consistent, warm, jitter within limit
//   6 phase jitter too large    signal present, "irig.jitterUs" above kMaxJitterUs
//   7 invalid reference offset  the reference offset is not configured
#include "board_live.h"

namespace vlksim {

namespace {

bool OffsetConfigured(std::int16_t minutes) {
    return minutes >= VLK_REF_OFFS_MIN && minutes <= VLK_REF_OFFS_MAX;
}

}  // namespace

std::uint32_t IrigDebugStatus(const Board& b) {
    const BoardModel& m = b.model;
    std::uint32_t s = 0;
    const bool signal = m.irigSignal;
    const bool jitterTooLarge = signal && m.irigJitterUs > kMaxIrigJitterUs;
    const bool inconsistent = signal && !m.irigConsistent;
    const bool locked = signal && !inconsistent && !jitterTooLarge && m.irigOscWarm;
    if (m.irigOscWarm) {
        s |= 0x01;
    }
    if (locked) {
        s |= 0x02 | 0x20;
    }
    if (m.irigConfigDefault) {
        s |= 0x04;
    }
    if (signal) {
        s |= 0x08;
    }
    if (inconsistent) {
        s |= 0x10;
    }
    if (jitterTooLarge) {
        s |= 0x40;
    }
    if (!OffsetConfigured(m.records.refOffset)) {
        s |= 0x80;
    }
    return s;
}

}  // namespace vlksim
