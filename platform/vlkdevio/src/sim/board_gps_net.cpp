// Live GPS reception, antenna, network and PTP state of the simulated boards.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "board_live.h"
#include "leap_seconds.h"

namespace vlksim {

namespace {

// How long the oscillator control takes to settle after its DAC was reset.
constexpr std::int64_t kDacSettleUs = 60 * kMicrosPerSecond;

double Seconds(std::int64_t us) {
    return static_cast<double>(us) / kMicrosPerSecond;
}

// Rounds the amplitude times the board's Wander noise, so the result stays within ±amplitude. Each
// quantity uses its own channel (1 to 7 here, 0 for the signal byte), so they move independently.
int WanderInt(const Board& b, int channel, double t, double period, double amplitude) {
    return static_cast<int>(std::lround(amplitude * Wander(b.seed, channel, t, period)));
}

// A DAC value that is pulled back to mid-scale by an initialisation and
// then returns to where the control loop wants it.
std::int16_t DacValue(const Board& b, std::int64_t nowUs, int target) {
    // dacInitUs 0 means no reset was recorded. For 60 s after a reset the value ramps linearly
    // from 2048 to the target: a target of 2448 at 30 s gives 2048 + 400 * 30 / 60 = 2248.
    const std::int64_t since = nowUs - b.live.dacInitUs;
    if (b.live.dacInitUs != 0 && since >= 0 && since < kDacSettleUs) {
        target = 2048 + static_cast<int>((target - 2048) * since / kDacSettleUs);
    }
    return static_cast<std::int16_t>(std::clamp(target, -32768, 32767));
}

// The free-running drift of the receiver's oscillator while it had no
// antenna, in parts of 10^-9; small and different for every board.
double DriftPpb(const Board& b) {
    // The seed picks a drift between 2.00 and 7.99 ppb, in steps of 0.01.
    return 2.0 + static_cast<double>(b.seed % 600) / 100.0;
}

}  // namespace

bool ParseUtcText(const std::string& text, std::int64_t& micros) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // A date alone matches three fields and is taken as midnight. Any character after the seconds
    // fills `tail`, makes the count seven and is rejected.
    const int n =
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if ((n != 6 && n != 3) || y < 1970 || !IsValidDateTime(y, mo, d, h, mi, s)) {
        return false;
    }
    micros = MicrosFromCivil(y, mo, d, h, mi, s);
    return true;
}

bool ParseIp4Text(const std::string& text, std::uint32_t& address) {
    unsigned a[4] = {};
    char tail = 0;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &a[0], &a[1], &a[2], &a[3], &tail) != 4) {
        return false;
    }
    address = 0;
    for (unsigned octet : a) {
        if (octet > 255) {
            return false;
        }
        address = address << 8 | octet;
    }
    return true;
}

void FillGpsStat(const Board& b, std::int64_t nowUs, GpsStatInfo& info) {
    const double t = Seconds(nowUs);
    const GpsReception& rx = b.model.reception;
    // During a cold boot the mode reads as cold boot and no satellites are counted, whatever the
    // scenario says.
    const bool coldBoot = nowUs < b.live.coldBootUntilUs;
    info.mode = coldBoot ? VLK_GPS_MODE_COLD_BOOT : b.model.gpsMode;
    int inView = std::max(b.model.satsInView + WanderInt(b, 1, t, 30.0, rx.satsWander), 0);
    // With satsGood at -1, the used count is one to three below the satellites in view, then
    // clamped to 0..inView.
    int good =
        rx.satsGood >= 0 ? rx.satsGood : inView - 1 - std::abs(WanderInt(b, 2, t, 45.0, 2.0));
    good = std::clamp(good, 0, inView);
    if (coldBoot || b.model.antenna != AntennaMode::Connected) {
        inView = good = 0;
    }
    info.svsInView = static_cast<std::uint16_t>(inView);
    info.goodSvs = static_cast<std::uint16_t>(good);
    info.dacValue1 = DacValue(b, nowUs, rx.dac1 + WanderInt(b, 3, t, 120.0, rx.dacWander));
    info.dacValue2 = DacValue(b, nowUs, rx.dac2 + WanderInt(b, 4, t, 90.0, rx.dacWander / 2.0));
}

void NoteAntennaChange(const BoardModel& model, LiveState& live, std::int64_t boardUtcUs) {
    AntennaLive& ant = live.antenna;
    const int mode = static_cast<int>(model.antenna);
    // The first call only records the current mode. For a disconnected antenna it also takes the
    // disconnect time from the scenario history, or the board time now if there is none.
    if (!ant.seen) {
        ant.seen = true;
        ant.mode = mode;
        if (model.antenna == AntennaMode::Disconnected) {
            ant.unpluggedUs = model.antennaHistory.disconnectedUs != 0
                                  ? model.antennaHistory.disconnectedUs
                                  : boardUtcUs;
        }
        return;
    }
    if (mode == ant.mode) {
        return;
    }
    const auto was = static_cast<AntennaMode>(ant.mode);
    ant.mode = mode;
    // Later calls act only on changes. Unplugging records the time and clears any replug. Plugging
    // back in after a disconnect records the replug. Moves to or from Invalid only update the
    // mode.
    if (model.antenna == AntennaMode::Disconnected) {
        ant.unpluggedUs = boardUtcUs;
        ant.replugUs = 0;
    } else if (model.antenna == AntennaMode::Connected && was == AntennaMode::Disconnected) {
        ant.replugUs = boardUtcUs;
    }
}

void FillAntennaInfo(const Board& b, std::int64_t nowUs, AntennaInfo& info) {
    info = AntennaInfo{};
    const AntennaLive& ant = b.live.antenna;
    const AntennaHistory& history = b.model.antennaHistory;
    switch (b.model.antenna) {
        case AntennaMode::Invalid:
            info.state = VLK_ANT_INVALID;
            break;
        case AntennaMode::Disconnected:
            info.state = VLK_ANT_DISCONNECTED;
            FillDateTime(ant.unpluggedUs != 0 ? ant.unpluggedUs : BoardUtcUs(b, nowUs),
                         info.disconnTime);
            break;
        case AntennaMode::Connected:
            info.state = VLK_ANT_CONNECTED;
            if (ant.replugUs != 0 && ant.unpluggedUs != 0) {
                // Plugged back in while running: the clock ran free on its
                // oscillator in between and is that far off when it locks again.
                FillDateTime(ant.unpluggedUs, info.disconnTime);
                FillDateTime(ant.replugUs, info.reconnTime);
                const double outage = Seconds(ant.replugUs - ant.unpluggedUs);
                // Drift in ppb times seconds gives nanoseconds, and /100 gives the 100 ns units of
                // the field. For example, 5 ppb over a 1000 s outage is 5000 ns, stored as 50.
                info.offsetAtReconnect =
                    static_cast<std::int32_t>(std::lround(DriftPpb(b) * outage / 100.0));
            } else if (history.disconnectedUs != 0) {
                FillDateTime(history.disconnectedUs, info.disconnTime);
                FillDateTime(
                    history.reconnectedUs != 0 ? history.reconnectedUs : history.disconnectedUs,
                    info.reconnTime);
                info.offsetAtReconnect = history.offsetAtReconnect;
            }
            // Otherwise never disconnected: both times stay empty (year 0).
            break;
    }
}

std::uint16_t BvarStat(const Board& b, std::int64_t nowUs) {
    // While the board is cold-booting, all of these validity flags are reported instead of the
    // scenario's value.
    if (nowUs < b.live.coldBootUntilUs) {
        return VLK_BVAR_CFGH_INVALID | VLK_BVAR_ALM_NOT_COMPLETE | VLK_BVAR_UTC_INVALID |
               VLK_BVAR_IONO_INVALID | VLK_BVAR_POS_INVALID;
    }
    return b.model.bvarStat;
}

void FillPtpState(const Board& b, std::int64_t nowUs, PtpState& st) {
    st = PtpState{};
    const double t = Seconds(nowUs);
    const PtpConfig& cfg = b.model.records.ptpConfig;
    const PtpModel& ptp = b.model.ptp;
    st.networkProtocol = cfg.networkProtocol;
    st.ptpVersion = ptp.version;
    st.portState = b.model.linkUp ? b.model.ptpPortState : 4;  // LISTENING without link
    if (ptp.ptpTimescale) {
        st.flags |= VLK_PTP_FLAG_TIMESCALE_PTP;
    }
    if (ptp.leap61) {
        st.flags |= VLK_PTP_FLAG_LEAP_61;
    }
    if (ptp.leap59) {
        st.flags |= VLK_PTP_FLAG_LEAP_59;
    }
    // Seconds and nanoseconds carry the same sign, as the port reports them.
    const std::int64_t offset = ptp.offsetNs + WanderInt(b, 5, t, 5.0, ptp.offsetWanderNs);
    // Integer division truncates toward zero, so -1500000000 ns splits into -1 s and -500000000
    // ns.
    st.offsetSec = static_cast<std::int32_t>(offset / 1000000000);
    st.offsetNs = static_cast<std::int32_t>(offset % 1000000000);
    // Wander can push a short delay below zero, so it is clamped at 0.
    const std::int64_t delay = std::max<std::int64_t>(
        0, ptp.pathDelayNs + WanderInt(b, 6, t, 11.0, ptp.pathDelayWanderNs));
    st.pathDelaySec = static_cast<std::int32_t>(delay / 1000000000);
    st.pathDelayNs = static_cast<std::int32_t>(delay % 1000000000);
    std::memcpy(st.gmIdentity, ptp.gmIdentity, sizeof st.gmIdentity);
    st.gmClockAccuracy = ptp.gmClockAccuracy;
    st.gmTimeSource = ptp.gmTimeSource;
    st.delayMechanism = cfg.delayMechanism;
    st.delayReqInterval = ptp.delayReqInterval;
    // Without a configured value, the offset follows the leap-second table at nowUs, which is the
    // PC clock, not the board clock.
    st.utcOffset = ptp.utcOffsetGiven
                       ? ptp.utcOffset
                       : static_cast<std::int16_t>(TaiMinusUtc(FloorDiv(nowUs, kMicrosPerSecond)));
    st.oscDac = static_cast<std::int16_t>(
        std::clamp(ptp.oscDac + WanderInt(b, 7, t, 60.0, ptp.oscDacWander), -32768, 32767));
}

void FillIp4State(const Board& b, Ip4State& st) {
    const Ip4Settings& s = b.model.records.ip4;
    const LanModel& lan = b.model.lan;
    st = Ip4State{};
    if (s.flags & VLK_IP4_DHCP) {
        // Without a link there is no lease.
        if (b.model.linkUp) {
            st.address = lan.leaseAddress;
            st.netmask = lan.leaseNetmask;
            st.broadcast = (st.address & st.netmask) | ~st.netmask;
            st.gateway = lan.leaseGateway;
        }
        st.flags = VLK_IP4_DHCP;
    } else {
        // Static settings are reported as stored, with their flags cleared so that only the link
        // bit below can appear.
        st = s;
        st.flags = 0;
    }
    if (b.model.linkUp) {
        st.flags |= VLK_IP4_LINK_UP;
    }
}

}  // namespace vlksim
