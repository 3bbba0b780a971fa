// Antenna, receiver diagnostics, network, PTP, capture events and raw IRIG.
#include "api_common.h"

using namespace vlksim;

namespace {

// How long a GPS receiver is busy after its system variables are reset.
constexpr std::int64_t kColdBootUs = 60 * kMicrosPerSecond;

}  // namespace

extern "C" {

int vlk_get_gps_ant_info(VlkHandle h, AntennaInfo* info) {
    return Read("vlk_get_gps_ant_info", h, info, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        FillAntennaInfo(b, sim.NowUs(), *info);
        return VLK_SUCCESS;
    });
}

// Cable length is gated by its feature bit rather than by reference type, unlike the other antenna
// reads.
int vlk_get_gps_ant_cable_len(VlkHandle h, uint16_t* metres) {
    return Read("vlk_get_gps_ant_cable_len", h, metres, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_ANT_CABLE_LEN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *metres = b.model.records.antCableLen;
        return VLK_SUCCESS;
    });
}

int vlk_set_gps_ant_cable_len(VlkHandle h, const uint16_t* metres) {
    return Write("vlk_set_gps_ant_cable_len", h, metres, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_ANT_CABLE_LEN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        b.model.records.antCableLen = *metres;
        sim.RecordChanged(b, "AntCableLen");
        return VLK_SUCCESS;
    });
}

int vlk_get_gps_bvar_stat(VlkHandle h, uint16_t* flags) {
    return Read("vlk_get_gps_bvar_stat", h, flags, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *flags = BvarStat(b, sim.NowUs());
        return VLK_SUCCESS;
    });
}

// Only three command codes are known; any other value returns INVALID_PARAM without touching the
// board.
int vlk_set_gps_cmd(VlkHandle h, const uint16_t* cmd) {
    return Write("vlk_set_gps_cmd", h, cmd, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        switch (*cmd) {
            case VLK_GPS_CMD_INIT_SYS_VARS:
                // The receiver forgets its almanac and starts over.
                b.live.coldBootUntilUs = sim.NowUs() + kColdBootUs;
                return VLK_SUCCESS;
            case VLK_GPS_CMD_INIT_USER_VARS: {
                // The name is copied first, so FactoryReset gets its own string rather than a
                // reference into the board it resets.
                const std::string name = b.name;
                sim.FactoryReset(name);
                return VLK_SUCCESS;
            }
            // Accepted and otherwise ignored.
            case VLK_GPS_CMD_INIT_DAC:
                return VLK_SUCCESS;
            default:
                return VLK_ERR_INVALID_PARAM;
        }
    });
}

int vlk_get_lan_if_info(VlkHandle h, LanIfInfo* info) {
    return Read("vlk_get_lan_if_info", h, info, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_LAN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *info = b.model.records.lanIf;
        return VLK_SUCCESS;
    });
}

int vlk_get_ip4_settings(VlkHandle h, Ip4Settings* settings) {
    return Read("vlk_get_ip4_settings", h, settings, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_LAN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *settings = b.model.records.ip4;
        return VLK_SUCCESS;
    });
}

int vlk_set_ip4_settings(VlkHandle h, const Ip4Settings* settings) {
    return Write("vlk_set_ip4_settings", h, settings, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_LAN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // DHCP may be requested only when the interface record says it can do DHCP; the whole
        // record is then copied as given.
        if ((settings->flags & VLK_IP4_DHCP) &&
            !(b.model.records.lanIf.flags & VLK_LAN_IF_CAN_DHCP)) {
            return VLK_ERR_INVALID_PARAM;
        }
        b.model.records.ip4 = *settings;
        sim.RecordChanged(b, "Ip4Settings");
        return VLK_SUCCESS;
    });
}

int vlk_get_ip4_state(VlkHandle h, Ip4State* state) {
    return Read("vlk_get_ip4_state", h, state, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_LAN)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        FillIp4State(b, *state);
        return VLK_SUCCESS;
    });
}

// Serves two fixed-size views: the stored PTP config and a freshly computed PTP state. size must
// equal the record's size exactly, so a short or long buffer, or any other code, returns
// INVALID_PARAM.
int vlk_generic_read_gps(VlkHandle h, int code, void* buf, int size) {
    return Read("vlk_generic_read_gps", h, buf, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_PTP)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        if (code == VLK_GPS_DATA_PTP_CFG && size == static_cast<int>(sizeof(PtpConfig))) {
            std::memcpy(buf, &b.model.records.ptpConfig, sizeof(PtpConfig));
            return VLK_SUCCESS;
        }
        if (code == VLK_GPS_DATA_PTP_STATE && size == static_cast<int>(sizeof(PtpState))) {
            PtpState st;
            FillPtpState(b, sim.NowUs(), st);
            std::memcpy(buf, &st, sizeof st);
            return VLK_SUCCESS;
        }
        return VLK_ERR_INVALID_PARAM;
    });
}

int vlk_generic_write_gps(VlkHandle h, int code, const void* buf, int size) {
    // Checked before Call because size is cast to size_t for the log, where a negative value would
    // become huge.
    if (!buf || size <= 0) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Call("vlk_generic_write_gps", h, buf, static_cast<std::size_t>(size),
                [&](Board& b, Simulator& sim) {
                    if (!Has(b, VLK_FEAT_PTP)) {
                        return VLK_ERR_NOT_SUPPORTED;
                    }
                    // The capabilities behind the settings are the board's own.
                    if (code != VLK_GPS_DATA_PTP_CFG || size > VLK_PTP_CFG_WRITE_SIZE) {
                        return VLK_ERR_INVALID_PARAM;
                    }
                    // Only the first size bytes of the stored config are overwritten; the bytes
                    // after them keep the board's values.
                    std::memcpy(&b.model.records.ptpConfig, buf, static_cast<std::size_t>(size));
                    sim.RecordChanged(b, "PtpConfig");
                    return VLK_SUCCESS;
                });
}

// Only the IRIG debug status command on an IRIG receiver is served, and the buffer must hold
// exactly one 32-bit word.
int vlk_generic_read(VlkHandle h, int cmd, void* buf, int size) {
    return Read("vlk_generic_read", h, buf, [&](Board& b, Simulator& sim) {
        if (cmd != VLK_GENERIC_IRIG_DEBUG_STATUS || !IsIrigRx(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        if (size != static_cast<int>(sizeof(uint32_t))) {
            return VLK_ERR_INVALID_PARAM;
        }
        const uint32_t status = IrigDebugStatus(b, sim.NowUs());
        std::memcpy(buf, &status, sizeof status);
        return VLK_SUCCESS;
    });
}

// PumpCaptures runs first, so the count includes events due up to the current simulated time. max
// is the model's FIFO size.
int vlk_get_ucap_entries(VlkHandle h, CaptureEntries* entries) {
    return Read("vlk_get_ucap_entries", h, entries, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_UCAP_FIFO)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        PumpCaptures(b, sim.NowUs());
        entries->used = static_cast<uint32_t>(b.live.captures.size());
        entries->max = b.model.captureFifoSize;
        return VLK_SUCCESS;
    });
}

// Events leave in arrival order: the oldest is copied out and removed. An FIFO still empty after
// pumping returns NO_DATA.
int vlk_get_ucap_event(VlkHandle h, CaptureEvent* event) {
    return Read("vlk_get_ucap_event", h, event, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_UCAP_FIFO)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        PumpCaptures(b, sim.NowUs());
        if (b.live.captures.empty()) {
            return VLK_ERR_NO_DATA;
        }
        *event = b.live.captures.front();
        b.live.captures.pop_front();
        return VLK_SUCCESS;
    });
}

// Pumping before clearing also drops events already due, and the overflow flag is reset with them.
int vlk_clr_ucap_buff(VlkHandle h) {
    return Call("vlk_clr_ucap_buff", h, nullptr, 0, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_UCAP_FIFO)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        PumpCaptures(b, sim.NowUs());
        b.live.captures.clear();
        b.live.captureOverflow = false;
        return VLK_SUCCESS;
    });
}

// Shares the capture FIFO with vlk_get_ucap_event, so an event read here is gone for that call
// too.
int vlk_get_gps_ucap(VlkHandle h, ChannelTime* event) {
    return Read("vlk_get_gps_ucap", h, event, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        PumpCaptures(b, sim.NowUs());
        *event = ChannelTime{};
        if (b.live.captures.empty()) {
            // An empty FIFO still returns success. The seconds field set to 0xFF marks that no
            // event was read.
            event->dateTime.second = static_cast<int8_t>(0xFF);
            return VLK_SUCCESS;
        }
        const CaptureEvent ev = b.live.captures.front();
        b.live.captures.pop_front();
        // fraction is a 32-bit binary fraction of a second: multiplying by kMicrosPerSecond and
        // shifting right 32 converts it, so 0x80000000 gives half of kMicrosPerSecond. The product
        // stays in 64 bits because fraction is below 2^32 and kMicrosPerSecond is far below 2^32.
        const std::int64_t us = static_cast<std::int64_t>(ev.seconds) * kMicrosPerSecond +
                                ((static_cast<std::int64_t>(ev.fraction) * kMicrosPerSecond) >> 32);
        FillDateTime(us, event->dateTime);
        event->channel = ev.channel;
        // Status is set after FillDateTime, so the event's own status replaces whatever
        // FillDateTime may have written there.
        event->dateTime.status = ev.status;
        return VLK_SUCCESS;
    });
}

// The three IRIG reads each compute the frame for the current time and keep one part of it. Each
// is gated by its own feature bit.
int vlk_get_raw_irig_data(VlkHandle h, RawIrigData* data) {
    return Read("vlk_get_raw_irig_data", h, data, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_RAW_IRIG)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *data = ComputeIrig(b, sim.NowUs()).raw;
        return VLK_SUCCESS;
    });
}

int vlk_get_irig_time(VlkHandle h, IrigTime* t) {
    return Read("vlk_get_irig_time", h, t, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_IRIG_TIME)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *t = ComputeIrig(b, sim.NowUs()).time;
        return VLK_SUCCESS;
    });
}

int vlk_get_irig_ctrl_bits(VlkHandle h, uint32_t* bits) {
    return Read("vlk_get_irig_ctrl_bits", h, bits, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_IRIG_CTRL)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *bits = ComputeIrig(b, sim.NowUs()).controlBits;
        return VLK_SUCCESS;
    });
}

}  // extern "C"
