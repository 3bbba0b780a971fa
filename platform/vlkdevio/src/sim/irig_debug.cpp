// Debug status of the IRIG decoder (generic read 76). The bits follow the
// incoming signal, the board's settings and the scenario's decoder state:
//
//   0 oscillator warmed up      scenario "irig.oscWarm"
//   1 PPS output active         while the control loop is locked
//   2 configuration at default  scenario "irig.configDefault"
//   3 message decoded           a code arrives
//   4 message not consistent    signal present, scenario "irig.consistent": false
//   5 control loop locked       the board follows the code (irig_receiver.h),
//                               consistent, warm, jitter within the limit
//   6 phase jitter too large    signal present, "irig.jitterUs" above kMaxIrigJitterUs
//   7 invalid reference offset  the reference offset is not configured
#include "board_live.h"
#include "irig_receiver.h"

namespace vlksim {

std::uint32_t IrigDebugStatus(const Board& b, std::int64_t nowUs) {
    const BoardModel& m = b.model;
    const IrigReception r = TrackIrigInput(b, nowUs);
    std::uint32_t s = 0;
    const bool signal = r.signal;
    const bool jitterTooLarge = signal && m.irigJitterUs > kMaxIrigJitterUs;
    const bool inconsistent = signal && !m.irigConsistent;
    const bool locked = r.locked && !inconsistent && !jitterTooLarge && m.irigOscWarm;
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
    if (!r.refOffsetValid) {
        s |= 0x80;
    }
    return s;
}

}  // namespace vlksim
