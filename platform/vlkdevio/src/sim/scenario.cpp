/*
 * Turns a JSON scenario text into a list of board models, and also converts bytes to and from hex
 * text. ParseScenario empties the list and runs ParseDocument inside a try block. ParseDocument
 * calls ParseBoard once for each entry of "boards". ParseBoard first applies the defaults of the
 * board's kind, then lays keys over device info, model fields and records, and hands output,
 * GPS/network and clock keys to their own parsers. The field helpers share one err string: a
 * missing key leaves the field as it was, and a bad value writes a message, so later errors
 * replace earlier ones and the board fails only after all keys are read.
 */
#include "scenario.h"

#include <cstring>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "json_whole.h"
#include "outputs_model.h"
#include "scenario_gps_net.h"
#include "scenario_clock.h"
#include "vlkutil.h"

namespace vlksim {

using nlohmann::json;

// Writes two lowercase digits per byte, high nibble first, so the bytes 0x1A 0x05 give "1a05";
// zero bytes give an empty string.
std::string ToHex(const void* data, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        s.push_back(kDigits[p[i] >> 4]);
        s.push_back(kDigits[p[i] & 0xF]);
    }
    return s;
}

// Takes digits in either case and skips spaces, colons, newlines and tabs anywhere, even between
// the two digits of a byte, so "1A:05" and "1 a05" both give 0x1A 0x05. Any other character
// returns false, with out holding the bytes read so far.
bool FromHex(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') {
            v = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v = c - 'A' + 10;
        } else if (c == ' ' || c == ':' || c == '\n' || c == '\t') {
            continue;
        } else {
            return false;
        }
        // high keeps the first digit of a pair and is -1 while no pair is open.
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<unsigned char>(high << 4 | v));
            high = -1;
        }
    }
    // An odd count of digits leaves half a byte open, so "abc" fails.
    return high < 0;
}

namespace {

// Numbers may be written as JSON numbers or as text ("0x1004").
bool ReadInt(const json& obj, const char* key, long long& out, std::string& err) {
    // A missing key returns false without touching err, so callers keep their current value.
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    if (JsonInteger(*it, out)) {
        return true;
    }
    err = std::string("\"") + key + "\" is not an integer";
    return false;
}

// Takes and returns the value instead of a reference: most fields live in
// packed records, where a reference to a field may be misaligned.
template <typename T>
T IntOr(const json& obj, const char* key, T current, std::string& err) {
    long long v;
    if (!ReadInt(obj, key, v, err)) {
        return current;
    }
    // Signed fields also take their bit pattern ("refOffset": "0x8000").
    if (!FitsIn<T>(v) && !FitsIn<std::make_unsigned_t<T>>(v)) {
        err = std::string("\"") + key + "\" is out of range";
        return current;
    }
    return static_cast<T>(v);
}

// A missing key leaves dst unchanged, a value that is not a string only sets err, and the copy is
// bounded by size.
void SetText(const json& obj, const char* key, char* dst, std::size_t size, std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (!it->is_string()) {
        err = std::string("\"") + key + "\" is not a text";
        return;
    }
    vlk_strncpy(dst, it->get<std::string>().c_str(), size);
}

void SetReal(const json& obj, const char* key, double lo, double hi, double& field,
             std::string& err) {
    const auto it = obj.find(key);
    if (it != obj.end() && !JsonReal(*it, lo, hi, field)) {
        err = std::string("\"") + key + "\" is not a number within its range";
    }
}

// Unlike the other setters, a value that is not a boolean is ignored and sets no error.
void SetBool(const json& obj, const char* key, bool& field) {
    const auto it = obj.find(key);
    if (it != obj.end() && it->is_boolean()) {
        field = it->get<bool>();
    }
}

// Each key names an operation. A bare whole number is its code; an object may give "code" and
// "count", the count going into rule.remaining. Members that are left out keep the FailureRule
// defaults. The first bad entry stops the loop, and entries stored before it stay.
void ParseFailures(const json& obj, BoardModel& model, std::string& err) {
    for (const auto& [op, val] : obj.items()) {
        FailureRule rule;
        // A bare code leaves rule.remaining at its default.
        if (JsonWhole(val, rule.code)) {
        } else if (val.is_object()) {
            const auto code = val.find("code");
            const auto count = val.find("count");
            if ((code != val.end() && !JsonWhole(*code, rule.code)) ||
                (count != val.end() && !JsonWhole(*count, rule.remaining))) {
                err = "failure of \"" + op + "\" takes whole numbers as code and count";
                return;
            }
        } else {
            err = "failure of \"" + op + "\" must be a code or {code, count}";
            return;
        }
        model.failures[op] = rule;
    }
}

// Looks each name up in the record table; the loop does not stop on a match, so the last entry
// with that name wins. Hex longer than the record is cut to the record's size.
void ParseRecords(const json& obj, BoardModel& model, std::string& err) {
    auto table = RecordTable(model.records);
    for (const auto& [name, val] : obj.items()) {
        RecordRef* ref = nullptr;
        for (auto& r : table) {
            if (name == r.name) {
                ref = &r;
            }
        }
        std::vector<unsigned char> bytes;
        if (!ref || !val.is_string() || !FromHex(val.get<std::string>(), bytes)) {
            err = "record \"" + name + "\" unknown or not hex";
            return;
        }
        // Shorter hex overrides the leading bytes only.
        std::memcpy(ref->data, bytes.data(), std::min(bytes.size(), ref->size));
    }
}

// Returns false at once only for a board that is not an object, an unknown kind or a bad feature
// bit; every other error is gathered in err and checked at the end.
bool ParseBoard(const json& b, BoardModel& model, std::string& err) {
    if (!b.is_object()) {
        err = "a board must be an object";
        return false;
    }
    // value() throws when "kind" is present but not a string; ParseScenario catches it.
    const std::string kind = b.value("kind", std::string("gps"));
    if (!ApplyKindDefaults(kind, model)) {
        err = "unknown board kind \"" + kind + "\"";
        return false;
    }
    BoardRecords& r = model.records;
    DeviceInfo& di = r.deviceInfo;
    // Set after the kind defaults and before the keys, so these names replace the defaults and
    // "name"/"serial" replace them.
    vlk_strncpy(di.boardName, "VT-BOARD", sizeof di.boardName);
    vlk_strncpy(di.serialNumber, "000000000001", sizeof di.serialNumber);
    SetText(b, "name", di.boardName, sizeof di.boardName, err);
    SetText(b, "serial", di.serialNumber, sizeof di.serialNumber, err);
    SetText(b, "firmwareId", di.firmwareId, sizeof di.firmwareId, err);
    di.typeNumber = IntOr(b, "typeNumber", di.typeNumber, err);
    di.deviceId = IntOr(b, "deviceId", di.deviceId, err);
    di.refType = IntOr(b, "refType", di.refType, err);
    di.busFlags = IntOr(b, "busFlags", di.busFlags, err);
    di.portAddress1 = IntOr(b, "portAddress1", di.portAddress1, err);
    di.portAddress2 = IntOr(b, "portAddress2", di.portAddress2, err);
    di.irqNumber = IntOr(b, "irq", di.irqNumber, err);
    di.firmwareRev = IntOr(b, "firmwareRev", di.firmwareRev, err);
    di.features = IntOr(b, "features", di.features, err);
    // "addFeatures" runs before "removeFeatures", so a bit named in both ends up cleared: features
    // 0x1 with add [4] and remove [0] gives 0x10. A key that is not an array is ignored.
    for (const char* key : {"addFeatures", "removeFeatures"}) {
        if (b.contains(key) && b[key].is_array()) {
            for (const auto& bit : b[key]) {
                int n = -1;
                if (!JsonWhole(bit, n) || n < 0 || n > 31) {
                    err = std::string("\"") + key + "\" takes bit numbers 0 ... 31";
                    return false;
                }
                const std::uint32_t mask = 1u << n;
                di.features = key[0] == 'a' ? (di.features | mask) : (di.features & ~mask);
            }
        }
    }
    // Derived after "busFlags" is read, so the flag follows the scenario's bus value.
    model.asic = di.busFlags == VLK_BUS_ASIC_1 || di.busFlags == VLK_BUS_ASIC_2 ||
                 di.busFlags == VLK_BUS_ASIC_3;
    model.asicVersion = IntOr(b, "asicVersion", model.asicVersion, err);
    model.asicFeatures = IntOr(b, "asicFeatures", model.asicFeatures, err);
    SetBool(b, "present", model.present);
    model.signal = IntOr(b, "signal", model.signal, err);
    model.signalWander = IntOr(b, "signalWander", model.signalWander, err);
    model.status = IntOr(b, "status", model.status, err);
    SetBool(b, "neverSynced", model.neverSynced);
    model.lastSyncAgeSec = IntOr(b, "lastSyncAgeSec", model.lastSyncAgeSec, err);
    // Checked even without the key, so an out-of-range default also fails.
    if (model.lastSyncAgeSec < 0 || model.lastSyncAgeSec > kCenturySeconds) {
        err = "\"lastSyncAgeSec\" takes whole seconds within a century";
    }
    long long offsetSec;
    if (ReadInt(b, "clockOffsetSec", offsetSec, err)) {
        if (offsetSec < -kCenturySeconds || offsetSec > kCenturySeconds) {
            err = "\"clockOffsetSec\" takes whole seconds within a century";
        } else {
            // 3600 s becomes 3,600,000,000 µs; the century bound keeps the product within a long
            // long.
            model.initialClockOffsetUs = offsetSec * 1000000;
        }
    }
    r.tzcode = IntOr(b, "tzcode", r.tzcode, err);
    r.antCableLen = IntOr(b, "antCableLen", r.antCableLen, err);
    // The sub-objects are not checked to be objects; find() on another JSON type finds nothing, so
    // its fields stay unchanged.
    if (b.contains("timeScale")) {
        r.timeScale.currentScale = IntOr(b["timeScale"], "current", r.timeScale.currentScale, err);
        r.timeScale.supportedScales =
            IntOr(b["timeScale"], "supported", r.timeScale.supportedScales, err);
    }
    if (b.contains("synth")) {
        r.synth.freq = IntOr(b["synth"], "freq", r.synth.freq, err);
        r.synth.range = IntOr(b["synth"], "range", r.synth.range, err);
        r.synth.phase = IntOr(b["synth"], "phase", r.synth.phase, err);
    }
    r.refOffset = IntOr(b, "refOffset", r.refOffset, err);
    if (b.contains("capture")) {
        const json& c = b["capture"];
        SetReal(c, "rate", 0.0, 1e6, model.captureRate, err);
        model.captureChannels = IntOr(c, "channels", model.captureChannels, err);
        model.captureFifoSize = IntOr(c, "fifoSize", model.captureFifoSize, err);
        SetReal(c, "maxInputRate", 0.0, 1e9, model.captureMaxInputRate, err);
    }
    if (b.contains("gps")) {
        const json& g = b["gps"];
        model.gpsMode = IntOr(g, "mode", model.gpsMode, err);
        model.satsInView = IntOr(g, "satsInView", model.satsInView, err);
        SetReal(g, "latitude", -90.0, 90.0, model.latitude, err);
        SetReal(g, "longitude", -180.0, 180.0, model.longitude, err);
        SetReal(g, "altitude", -1e6, 1e8, model.altitude, err);
        model.bvarStat = IntOr(g, "bvar", model.bvarStat, err);
    }
    if (b.contains("receiver")) {
        const json& rx = b["receiver"];
        SetText(rx, "firmwareVariant", r.receiverInfo.firmwareVariant,
                sizeof r.receiverInfo.firmwareVariant, err);
        SetText(rx, "epldName", r.receiverInfo.epldName, sizeof r.receiverInfo.epldName, err);
        r.receiverInfo.oscType = IntOr(rx, "oscType", r.receiverInfo.oscType, err);
        r.receiverInfo.numComPorts = IntOr(rx, "comPorts", r.receiverInfo.numComPorts, err);
        r.receiverInfo.numStringTypes =
            IntOr(rx, "stringTypes", r.receiverInfo.numStringTypes, err);
        r.receiverInfo.numPulseOutputs =
            IntOr(rx, "pulseOutputs", r.receiverInfo.numPulseOutputs, err);
        // Only sets err and goes on; the counts are still passed to ParseOutputKeys below.
        if (r.receiverInfo.numComPorts > VLK_MAX_COM_PORTS ||
            r.receiverInfo.numStringTypes > VLK_MAX_STR_TYPES ||
            r.receiverInfo.numPulseOutputs > VLK_MAX_POUTS) {
            err = "more ports, string types or pulse outputs than the records hold";
        }
    }
    // Runs after the receiver counts are read, so the output entries are matched against the final
    // counts.
    ParseOutputKeys(b, model, err);
    if (b.contains("irig")) {
        const json& ir = b["irig"];
        r.irigRx.code = IntOr(ir, "rxCode", r.irigRx.code, err);
        r.irigTx.code = IntOr(ir, "txCode", r.irigTx.code, err);
        SetBool(ir, "signal", model.irigSignal);
        SetBool(ir, "oscWarm", model.irigOscWarm);
        SetBool(ir, "consistent", model.irigConsistent);
        SetBool(ir, "configDefault", model.irigConfigDefault);
        SetReal(ir, "jitterUs", 0.0, 1e9, model.irigJitterUs, err);
        if (ir.contains("source")) {
            ParseIrigSource(ir["source"], model.irigSource, err);
        }
    }
    if (b.contains("network")) {
        SetBool(b["network"], "linkUp", model.linkUp);
    }
    // A locally administered MAC address derived from the serial number.
    const std::uint64_t h = SeedFromName(model.DeviceName());
    r.lanIf.macAddress[0] = 0x02;
    for (int i = 1; i < 6; ++i) {
        r.lanIf.macAddress[i] = static_cast<std::uint8_t>(h >> (8 * i));
    }
    ParseGpsNetKeys(b, model, err);
    if (b.contains("fail")) {
        ParseFailures(b["fail"], model, err);
    }
    ParseClockKeys(b, model, err);
    // Raw records come last, so their hex overrides every field set above, including the MAC
    // address.
    if (b.contains("records")) {
        ParseRecords(b["records"], model, err);
    }
    return err.empty();
}

void ParseDocument(const std::string& text, Scenario& out, std::string& err) {
    // Parsing with exceptions turned off yields a discarded value on a syntax error instead of
    // throwing.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        err = "not a JSON object";
    } else if (doc.contains("boards")) {
        if (!doc["boards"].is_array()) {
            err = "\"boards\" must be a list";
        } else {
            for (const auto& b : doc["boards"]) {
                BoardModel model;
                // Stops at the first failing board; ParseScenario then drops the boards already
                // kept.
                if (!ParseBoard(b, model, err)) {
                    break;
                }
                out.boards.push_back(std::move(model));
            }
        }
    }
}

}  // namespace

// error may be null. On any failure out.boards is left empty, so a caller never gets a partial
// list, and exceptions from JSON access become the error text.
bool ParseScenario(const std::string& text, Scenario& out, std::string* error) {
    std::string err;
    out.boards.clear();
    try {
        ParseDocument(text, out, err);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!err.empty()) {
        out.boards.clear();
        if (error) {
            *error = err;
        }
        return false;
    }
    return true;
}

}  // namespace vlksim
