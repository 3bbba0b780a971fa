/*
 * Builds the fixed side of a simulated board: the default records for each board kind, the name a
 * board is listed and opened by, and repeatable noise for values that drift over time. RecordTable
 * maps each record's name to its address and size inside a BoardRecords, using the same names the
 * set operations pass to RecordChanged. SeedFromName hashes a board name into a seed, and Wander
 * turns that seed, a channel and a time into a smooth value between -1 and 1. ApplyKindDefaults
 * fills a BoardModel for one kind and decides whether it has an ASIC.
 */
#include "board.h"

#include <cmath>
#include <cstring>

#include "vlkutil.h"

namespace vlksim {

// The pointers refer into r, so the table is valid only while r lives. The names are the same
// strings the set operations pass to RecordChanged.
std::vector<RecordRef> RecordTable(BoardRecords& r) {
    return {
        {"DeviceInfo", &r.deviceInfo, sizeof r.deviceInfo},
        {"ReceiverInfo", &r.receiverInfo, sizeof r.receiverInfo},
        {"TzdlRecord", &r.tzdl, sizeof r.tzdl},
        {"TimeScaleInfo", &r.timeScale, sizeof r.timeScale},
        {"TzCode", &r.tzcode, sizeof r.tzcode},
        {"PortConfigRecord", &r.serial, sizeof r.serial},
        {"IrigRxInfo", &r.irigRx, sizeof r.irigRx},
        {"IrigTxInfo", &r.irigTx, sizeof r.irigTx},
        {"RefOffset", &r.refOffset, sizeof r.refOffset},
        {"OptInfo", &r.optInfo, sizeof r.optInfo},
        {"PoutInfoList", &r.pouts, sizeof r.pouts},
        {"SynthRecord", &r.synth, sizeof r.synth},
        {"EnableFlags", &r.enableFlags, sizeof r.enableFlags},
        {"AntCableLen", &r.antCableLen, sizeof r.antCableLen},
        {"LanIfInfo", &r.lanIf, sizeof r.lanIf},
        {"Ip4Settings", &r.ip4, sizeof r.ip4},
        {"PtpConfig", &r.ptpConfig, sizeof r.ptpConfig},
    };
}

// strnlen keeps each part within its field even when the text fills it without a terminator.
// boardName "ABC" and serial "0042" give "ABC_0042".
std::string BoardModel::DeviceName() const {
    const DeviceInfo& di = records.deviceInfo;
    return std::string(di.boardName, strnlen(di.boardName, sizeof di.boardName)) + "_" +
           std::string(di.serialNumber, strnlen(di.serialNumber, sizeof di.serialNumber));
}

// The same name always gives the same seed, so a board's noise repeats across runs.
std::uint64_t SeedFromName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

namespace {

// Spreads every input bit over the whole word with xor-shifts and multiplies, so nearby inputs
// give unrelated outputs.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

// Returns the noise value for one channel at one integer step. Channel and step are combined and
// mixed before the seed is applied, so channels of one board do not share a sequence.
double Point(std::uint64_t seed, int channel, std::int64_t step) {
    const std::uint64_t h =
        Mix(seed ^ Mix(static_cast<std::uint64_t>(channel) * 0x9E3779B97F4A7C15ull +
                       static_cast<std::uint64_t>(step)));
    // 53 random bits scaled to [0, 1), then to [-1, 1).
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

void SetText(char* dst, std::size_t size, const char* text) {
    vlk_strncpy(dst, text, size);
}

// Sets the port and string-type counts, then gives each port a default: port 0 at 9600 8N1, any
// others at 19200 7E2. Ports beyond VLK_MAX_COM_PORTS and types beyond VLK_MAX_STR_TYPES are
// counted but not filled.
void FillSerial(BoardRecords& r, int ports,
                const std::vector<std::pair<const char*, std::uint32_t>>& types) {
    r.receiverInfo.numComPorts = static_cast<std::uint8_t>(ports);
    r.receiverInfo.numStringTypes = static_cast<std::uint8_t>(types.size());
    for (int p = 0; p < ports && p < VLK_MAX_COM_PORTS; ++p) {
        SerialPortEntry& e = r.serial.ports[p];
        e.baudRate = p == 0 ? 9600 : 19200;
        SetText(e.framing, sizeof e.framing, p == 0 ? "8N1" : "7E2");
        e.mode = VLK_STR_MODE_PER_SECOND;
        e.stringType = 0;
        e.supportedBaudRates = 0xFF;
        e.supportedFramings = 0x1FF;
        // One bit per string type, so four types give 0xF.
        e.supportedStrTypes = (1u << types.size()) - 1;
    }
    for (std::size_t i = 0; i < types.size() && i < VLK_MAX_STR_TYPES; ++i) {
        SetText(r.serial.stringTypes[i].name, sizeof r.serial.stringTypes[i].name, types[i].first);
        r.serial.stringTypes[i].supportedModes = types[i].second;
    }
}

void SetSwitch(PoutSwitchTime& t, int h, int m, int s) {
    t.hour = static_cast<std::uint8_t>(h);
    t.minute = static_cast<std::uint8_t>(m);
    t.second = static_cast<std::uint8_t>(s);
}

// GPS defaults: two serial ports with four string types, and three pulse outputs, the third with a
// daily timer that switches on at 07:30 and off at 18:00. It also fills the time zone, time scale,
// LAN and PTP records.
void FillGpsRecords(BoardRecords& r) {
    FillSerial(r, 2,
               {{"Standard", 0x1F}, {"Extended", 0x06}, {"NMEA RMC", 0x02}, {"Capture", 0x08}});
    r.receiverInfo.oscType = VLK_OSC_OCXO_HQ;
    r.receiverInfo.numCaptureInputs = 2;
    r.receiverInfo.numPulseOutputs = 3;
    const std::uint16_t modes[3] = {4, 5, 1};
    for (int i = 0; i < 3; ++i) {
        PoutInfo& p = r.pouts.outputs[i];
        p.settings.mode = modes[i];
        p.settings.pulseLength = 20;
        p.settings.timeout = 10;
        p.supportedModes = (1u << VLK_POUT_NUM_MODES) - 1;
        p.supportedSerialPorts = 0x03;
    }
    SetSwitch(r.pouts.outputs[2].settings.timers[0].on, 7, 30, 0);
    SetSwitch(r.pouts.outputs[2].settings.timers[0].off, 18, 0, 0);
    r.synth = SynthRecord{1000, 2, 0};
    r.enableFlags = EnableFlags{3, 0, 7, 1};
    r.antCableLen = 20;
    // Time zone record as shipped: CET/CEST by the yearly rule.
    r.tzdl.standardOffset = 3600;
    r.tzdl.dstExtraOffset = 3600;
    const auto rule = [](DeviceDateTime& d, int month, int hour) {
        // The year carries VLK_DTT_AUTOMATIC ORed into the year value.
        d.year = static_cast<std::int16_t>(2007 | VLK_DTT_AUTOMATIC);
        d.month = static_cast<std::int8_t>(month);
        d.mday = 25;
        d.wday = 0;
        d.hour = static_cast<std::int8_t>(hour);
    };
    rule(r.tzdl.dstBegin, 3, 2);
    rule(r.tzdl.dstEnd, 10, 3);
    SetText(r.tzdl.nameNoDst, sizeof r.tzdl.nameNoDst, "CET  ");
    SetText(r.tzdl.nameDst, sizeof r.tzdl.nameDst, "CEST ");
    r.timeScale.currentScale = VLK_TSCALE_UTC;
    r.timeScale.supportedScales = 0x7;
    r.lanIf.type = 1;
    r.lanIf.numIp4Addr = 1;
    r.lanIf.flags = VLK_LAN_IF_CAN_DHCP;
    r.ip4 = Ip4Settings{0xC0A80A96u, 0xFFFFFF00u, 0xC0A80AFFu, 0xC0A80A01u, 0};
    r.ptpConfig.networkProtocol = 1;
    r.ptpConfig.supportedNetworkProtocols = 0x0A;
    r.ptpConfig.supportedDelayMechanisms = 0x03;
}

}  // namespace

// Interpolates between noise points placed every periodSeconds. For example, seconds 25 and period
// 10 give pos 2.5, step 2, frac 0.5 and s 0.5, the midpoint of Point(step 2) and Point(step 3). At
// whole steps it returns a point exactly, and floor keeps negative times on the same grid.
double Wander(std::uint64_t seed, int channel, double seconds, double periodSeconds) {
    const double pos = seconds / periodSeconds;
    const double base = std::floor(pos);
    const double frac = pos - base;
    const auto step = static_cast<std::int64_t>(base);
    const double a = Point(seed, channel, step);
    const double b = Point(seed, channel, step + 1);
    // Smoothstep between the points, so the value never jumps.
    const double s = frac * frac * (3.0 - 2.0 * frac);
    return a + (b - a) * s;
}

// Common fields are written first, then those of the kind. An unknown kind returns false with the
// common fields already set on model. longwave and longwave_7 differ only in refType, while
// longwave_uk changes most fields.
bool ApplyKindDefaults(const std::string& kind, BoardModel& model) {
    BoardRecords& r = model.records;
    DeviceInfo& di = r.deviceInfo;
    di.irqNumber = 0xFFFF;
    di.portLength1 = 0x20;
    di.busNumber = 3;
    di.slotNumber = 0;
    SetText(r.receiverInfo.firmwareVariant, sizeof r.receiverInfo.firmwareVariant, "STD-1");
    SetText(r.receiverInfo.epldName, sizeof r.receiverInfo.epldName, "VE30-A2");
    if (kind == "gps") {
        di.typeNumber = 21;
        di.deviceId = 0x0211;
        di.refType = VLK_REF_GPS;
        di.busFlags = VLK_BUS_ASIC_2;
        di.portAddress1 = 0xD800;
        di.irqNumber = 17;
        di.firmwareRev = 0x0213;
        di.features = VLK_FEAT_SERIAL | VLK_FEAT_TZDL | VLK_FEAT_ANT_CABLE_LEN | VLK_FEAT_EPLD |
                      VLK_FEAT_GPS_API | VLK_FEAT_SYNTH | VLK_FEAT_TIME_SCALE | VLK_FEAT_LAN |
                      VLK_FEAT_PTP;
        FillGpsRecords(r);
        model.asicVersion = 0x0102;
        model.asicFeatures = 1;
        model.signal = 210;
        model.signalWander = 4;
        model.captureRate = 0.0;
    } else if (kind == "longwave" || kind == "longwave_uk" || kind == "longwave_7") {
        const bool uk = kind == "longwave_uk";
        di.typeNumber = uk ? 27 : 31;
        di.deviceId = uk ? 0x0270 : 0x0310;
        di.refType = uk ? VLK_REF_LONGWAVE_UK
                        : (kind == "longwave_7" ? VLK_REF_LONGWAVE_7 : VLK_REF_LONGWAVE);
        di.busFlags = uk ? 0x0001 : VLK_BUS_ASIC_1;
        di.portAddress1 = uk ? 0x300 : 0xE400;
        di.portAddress2 = uk ? 0x308 : 0;
        di.irqNumber = uk ? 10 : 16;
        di.firmwareRev = uk ? 0x0301 : 0x0105;
        di.features = VLK_FEAT_SERIAL | VLK_FEAT_TZCODE;
        FillSerial(r, 1, {{"Standard", 0x1F}, {"Extended", 0x06}});
        model.asicVersion = uk ? 0 : 0x07;
        model.signal = uk ? 100 : 110;
        model.signalWander = uk ? 12 : 10;
    } else if (kind == "irig") {
        di.typeNumber = 41;
        di.deviceId = 0x0410;
        di.refType = VLK_REF_IRIG;
        di.busFlags = VLK_BUS_ASIC_3;
        di.portAddress1 = 0xE800;
        di.firmwareRev = 0x0130;
        di.features = VLK_FEAT_SERIAL | VLK_FEAT_EPLD | VLK_FEAT_IRIG_TX | VLK_FEAT_IRIG_CTRL |
                      VLK_FEAT_IRIG_TIME | VLK_FEAT_RAW_IRIG;
        FillSerial(r, 1, {{"Standard", 0x1F}, {"Extended", 0x06}});
        r.irigRx = IrigInfo{6, 0, 0x3FFF};
        r.irigTx = IrigInfo{5, 0, 0x3FFF};
        r.refOffset = 60;
        r.optInfo = OptInfo{0, VLK_OPT_SERIAL_UTC};
        model.asicVersion = 0x0103;
        model.signal = 160;
        model.signalWander = 3;
        model.syncIntervalSec = 0;  // the receiver takes up its code every second
    } else {
        return false;
    }
    // asic is true only when busFlags equals one of the three ASIC values. Otherwise the ASIC
    // version and features operations return NOT_SUPPORTED.
    model.asic = di.busFlags == VLK_BUS_ASIC_1 || di.busFlags == VLK_BUS_ASIC_2 ||
                 di.busFlags == VLK_BUS_ASIC_3;
    return true;
}

}  // namespace vlksim
