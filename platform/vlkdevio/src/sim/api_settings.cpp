// Settings operations: every set stores the record so that the next read
// returns it, and the state file keeps it across restarts.
#include "api_common.h"
#include "outputs_model.h"

using namespace vlksim;

namespace {

// Assigns the value, then notes the change under record. It always reports success, so callers
// validate before calling it.
template <typename T>
int Store(Board& b, Simulator& sim, T& field, const T& value, const char* record) {
    field = value;
    sim.RecordChanged(b, record);
    return VLK_SUCCESS;
}

// Enable flags and pulse outputs are offered by GPS receivers and by any board that declares the
// GPS API feature.
bool HasEnableFlags(const Board& b) {
    return IsGps(b) || Has(b, VLK_FEAT_GPS_API);
}

}  // namespace

extern "C" {

int vlk_get_gps_tzdl(VlkHandle h, TzdlRecord* tzdl) {
    return Read("vlk_get_gps_tzdl", h, tzdl, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_TZDL)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *tzdl = b.model.records.tzdl;
        return VLK_SUCCESS;
    });
}

int vlk_set_gps_tzdl(VlkHandle h, const TzdlRecord* tzdl) {
    return Write("vlk_set_gps_tzdl", h, tzdl, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_TZDL)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // Works on a copy, so the terminators are written into the stored record and not into the
        // caller's const input.
        TzdlRecord rec = *tzdl;
        // The names are texts: make sure they end inside their fields.
        rec.nameNoDst[sizeof rec.nameNoDst - 1] = '\0';
        rec.nameDst[sizeof rec.nameDst - 1] = '\0';
        return Store(b, sim, b.model.records.tzdl, rec, "TzdlRecord");
    });
}

int vlk_get_time_scale_info(VlkHandle h, TimeScaleInfo* info) {
    return Read("vlk_get_time_scale_info", h, info, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_TIME_SCALE)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *info = b.model.records.timeScale;
        return VLK_SUCCESS;
    });
}

int vlk_set_time_scale_settings(VlkHandle h, const TimeScaleSettings* settings) {
    return Write("vlk_set_time_scale_settings", h, settings, [&](Board& b, Simulator& sim) {
        TimeScaleInfo& ts = b.model.records.timeScale;
        if (!Has(b, VLK_FEAT_TIME_SCALE)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // The scale must be below 32 so the shift is defined, and its bit must be set in
        // supportedScales. With supportedScales 0x5, scale 1 tests bit 0x2, finds it clear and is
        // rejected. Only currentScale changes; the supported set stays the board's.
        if (settings->scale >= 32 || !(ts.supportedScales & (1u << settings->scale))) {
            return VLK_ERR_INVALID_PARAM;
        }
        ts.currentScale = settings->scale;
        sim.RecordChanged(b, "TimeScaleInfo");
        return VLK_SUCCESS;
    });
}

int vlk_get_tzcode(VlkHandle h, uint8_t* code) {
    return Read("vlk_get_tzcode", h, code, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_TZCODE)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *code = b.model.records.tzcode;
        return VLK_SUCCESS;
    });
}

int vlk_set_tzcode(VlkHandle h, const uint8_t* code) {
    return Write("vlk_set_tzcode", h, code, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_TZCODE)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // code is unsigned, so only the upper end needs a check.
        if (*code > VLK_TZCODE_EET_EEST) {
            return VLK_ERR_INVALID_PARAM;
        }
        return Store(b, sim, b.model.records.tzcode, *code, "TzCode");
    });
}

int vlk_get_serial_settings(VlkHandle h, const DeviceInfo* info, PortConfigRecord* cfg,
                            const ReceiverInfo* rxInfo) {
    // info and rxInfo must be non-null, though the port record returned is always the board's own.
    if (!info || !rxInfo) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Read("vlk_get_serial_settings", h, cfg, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_SERIAL)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *cfg = b.model.records.serial;
        return VLK_SUCCESS;
    });
}

int vlk_save_serial_settings(VlkHandle h, const DeviceInfo* info, const PortConfigRecord* cfg,
                             int portIndex) {
    // portIndex is bounded by VLK_MAX_COM_PORTS before Write because &cfg->ports[portIndex] is
    // formed right here for the log. The board's own port count is checked later, under the lock.
    if (!info || !cfg || portIndex < 0 || portIndex >= VLK_MAX_COM_PORTS) {
        return VLK_ERR_INVALID_PARAM;
    }
    // The log keeps the port entry that is written.
    return Write("vlk_save_serial_settings", h, &cfg->ports[portIndex],
                 [&](Board& b, Simulator& sim) {
                     if (!Has(b, VLK_FEAT_SERIAL)) {
                         return VLK_ERR_NOT_SUPPORTED;
                     }
                     // A board with fewer ports than the array holds rejects indexes beyond its
                     // count, for example index 1 on a one-port board.
                     if (portIndex >= b.model.records.receiverInfo.numComPorts) {
                         return VLK_ERR_INVALID_PARAM;
                     }
                     const SerialPortEntry& in = cfg->ports[portIndex];
                     // Any nonzero result from CheckSerialPort is returned as is, and nothing is
                     // stored.
                     if (const int rc = CheckSerialPort(b.model.records, portIndex, in)) {
                         return rc;
                     }
                     SerialPortEntry& port = b.model.records.serial.ports[portIndex];
                     // Only the settings are taken; what the port supports stays the board's.
                     port.baudRate = in.baudRate;
                     std::memcpy(port.framing, in.framing, sizeof port.framing);
                     // The copied framing text is cut at the last byte, so it ends inside the
                     // field even if the caller's did not.
                     port.framing[sizeof port.framing - 1] = '\0';
                     port.handshake = in.handshake;
                     port.mode = in.mode;
                     port.stringType = in.stringType;
                     sim.RecordChanged(b, "PortConfigRecord");
                     return VLK_SUCCESS;
                 });
}

int vlk_get_irig_rx_info(VlkHandle h, IrigInfo* info) {
    return Read("vlk_get_irig_rx_info", h, info, [&](Board& b, Simulator&) {
        if (!IsIrigRx(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *info = b.model.records.irigRx;
        return VLK_SUCCESS;
    });
}

int vlk_set_irig_rx_settings(VlkHandle h, const IrigSettings* settings) {
    return Write("vlk_set_irig_rx_settings", h, settings, [&](Board& b, Simulator& sim) {
        IrigInfo& info = b.model.records.irigRx;
        if (!IsIrigRx(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // The code must be below 32 and its bit set in supportedCodes, as with time scales. flags
        // are taken without a check.
        if (settings->code >= 32 || !(info.supportedCodes & (1u << settings->code))) {
            return VLK_ERR_INVALID_PARAM;
        }
        info.code = settings->code;
        info.flags = settings->flags;
        sim.RecordChanged(b, "IrigRxInfo");
        return VLK_SUCCESS;
    });
}

int vlk_get_irig_tx_info(VlkHandle h, IrigInfo* info) {
    return Read("vlk_get_irig_tx_info", h, info, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_IRIG_TX)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *info = b.model.records.irigTx;
        return VLK_SUCCESS;
    });
}

int vlk_set_irig_tx_settings(VlkHandle h, const IrigSettings* settings) {
    return Write("vlk_set_irig_tx_settings", h, settings, [&](Board& b, Simulator& sim) {
        IrigInfo& info = b.model.records.irigTx;
        if (!Has(b, VLK_FEAT_IRIG_TX)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // Same rule as the receiver: the code bit must be among the transmitter's supportedCodes,
        // and flags pass unchecked.
        if (settings->code >= 32 || !(info.supportedCodes & (1u << settings->code))) {
            return VLK_ERR_INVALID_PARAM;
        }
        info.code = settings->code;
        info.flags = settings->flags;
        sim.RecordChanged(b, "IrigTxInfo");
        return VLK_SUCCESS;
    });
}

int vlk_get_ref_offs(VlkHandle h, int16_t* minutes) {
    return Read("vlk_get_ref_offs", h, minutes, [&](Board& b, Simulator&) {
        if (!IsIrigRx(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *minutes = b.model.records.refOffset;
        return VLK_SUCCESS;
    });
}

int vlk_set_ref_offs(VlkHandle h, const int16_t* minutes) {
    return Write("vlk_set_ref_offs", h, minutes, [&](Board& b, Simulator& sim) {
        if (!IsIrigRx(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // Both limits are inclusive.
        if (*minutes < VLK_REF_OFFS_MIN || *minutes > VLK_REF_OFFS_MAX) {
            return VLK_ERR_INVALID_PARAM;
        }
        return Store(b, sim, b.model.records.refOffset, *minutes, "RefOffset");
    });
}

// Option info is served to every board, with no feature or reference check.
int vlk_get_opt_info(VlkHandle h, OptInfo* info) {
    return Read("vlk_get_opt_info", h, info, [&](Board& b, Simulator&) {
        *info = b.model.records.optInfo;
        return VLK_SUCCESS;
    });
}

int vlk_set_opt_settings(VlkHandle h, const OptSettings* settings) {
    return Write("vlk_set_opt_settings", h, settings, [&](Board& b, Simulator& sim) {
        OptInfo& info = b.model.records.optInfo;
        // Any requested bit outside supported rejects the whole write: supported 0x1 with flags
        // 0x3 leaves 0x2 and fails.
        if (settings->flags & ~info.supported) {
            return VLK_ERR_INVALID_PARAM;
        }
        info.settings = settings->flags;
        sim.RecordChanged(b, "OptInfo");
        return VLK_SUCCESS;
    });
}

int vlk_get_gps_all_pout_info(VlkHandle h, PoutInfoList* list, const ReceiverInfo* rxInfo) {
    if (!rxInfo) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Read("vlk_get_gps_all_pout_info", h, list, [&](Board& b, Simulator&) {
        if (!HasEnableFlags(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // The number of entries copied comes from the caller's rxInfo, capped at VLK_MAX_POUTS,
        // not from the board. Entries past it in list are left untouched, and a count of zero
        // copies nothing yet succeeds.
        const int n = std::min<int>(rxInfo->numPulseOutputs, VLK_MAX_POUTS);
        for (int i = 0; i < n; ++i) {
            list->outputs[i] = b.model.records.pouts.outputs[i];
        }
        return VLK_SUCCESS;
    });
}

int vlk_set_gps_pout_settings_idx(VlkHandle h, const PoutSettingsIdx* settings) {
    return Write("vlk_set_gps_pout_settings_idx", h, settings, [&](Board& b, Simulator& sim) {
        if (!HasEnableFlags(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // The index must be within both the board's output count and the array.
        if (settings->index >= b.model.records.receiverInfo.numPulseOutputs ||
            settings->index >= VLK_MAX_POUTS) {
            return VLK_ERR_INVALID_PARAM;
        }
        // The reference is taken before validation but written only after CheckPoutSettings
        // returns zero. Only settings change; supported modes and ports remain the board's.
        PoutInfo& out = b.model.records.pouts.outputs[settings->index];
        if (const int rc =
                CheckPoutSettings(b.model.records, settings->index, settings->settings)) {
            return rc;
        }
        out.settings = settings->settings;
        sim.RecordChanged(b, "PoutInfoList");
        return VLK_SUCCESS;
    });
}

int vlk_get_synth(VlkHandle h, SynthRecord* synth) {
    return Read("vlk_get_synth", h, synth, [&](Board& b, Simulator&) {
        if (!Has(b, VLK_FEAT_SYNTH)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *synth = b.model.records.synth;
        return VLK_SUCCESS;
    });
}

int vlk_set_synth(VlkHandle h, const SynthRecord* synth) {
    return Write("vlk_set_synth", h, synth, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_SYNTH)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // A nonzero CheckSynth result rejects the record before Store.
        if (const int rc = CheckSynth(*synth)) {
            return rc;
        }
        return Store(b, sim, b.model.records.synth, *synth, "SynthRecord");
    });
}

int vlk_get_synth_state(VlkHandle h, SynthState* state) {
    return Read("vlk_get_synth_state", h, state, [&](Board& b, Simulator& sim) {
        if (!Has(b, VLK_FEAT_SYNTH)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        FillSynthStateOf(b, sim.NowUs(), *state);
        return VLK_SUCCESS;
    });
}

int vlk_get_gps_enable_flags(VlkHandle h, EnableFlags* flags) {
    return Read("vlk_get_gps_enable_flags", h, flags, [&](Board& b, Simulator&) {
        if (!HasEnableFlags(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *flags = b.model.records.enableFlags;
        return VLK_SUCCESS;
    });
}

int vlk_set_gps_enable_flags(VlkHandle h, const EnableFlags* flags) {
    return Write("vlk_set_gps_enable_flags", h, flags, [&](Board& b, Simulator& sim) {
        if (!HasEnableFlags(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        // Enable flags are stored as given, with no range check.
        return Store(b, sim, b.model.records.enableFlags, *flags, "EnableFlags");
    });
}

}  // extern "C"
