/*
 * Reads the scenario keys for serial string types, serial ports, pulse outputs and enable flags
 * into a board's records, and checks the settings those records allow. ParseOutputKeys runs the
 * parsers in order, then MatchCounts clears entries beyond each count and fills empty ones with
 * defaults. KeepCapabilities copies the capability masks back from the scenario records after
 * saved settings are laid over them. CheckSerialPort, CheckPoutSettings and CheckSynth test a
 * requested setting against those masks, and FillSynthStateOf reports the synthesizer's state from
 * the board's sync status. A table position is both a mask bit and the value stored in a record.
 */
#include "outputs_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "json_whole.h"
#include "simulator.h"
#include "vlkutil.h"

namespace vlksim {

using nlohmann::json;

namespace {

// A baud rate's position here is its bit in supportedBaudRates: 9600 is index 5, bit 0x20.
const int kBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
constexpr int kBaudCount = 8;
// Positions are the bits of supportedFramings.
const char* const kFramings[] = {"7N2", "7E1", "7E2", "8N1", "8N2", "8E1", "7O1", "7O2", "8O1"};
constexpr int kFramingCount = 9;
// Positions are the mode values and the bits of a string type's supportedModes.
const char* const kStringModes[] = {"on request", "per second", "per minute", "automatically",
                                    "sec after request"};
constexpr int kStringModeCount = 5;
// Positions are the pulse output mode values that CheckPoutSettings tests: 1 is Timer, 2 Single
// Shot, 3 Cyclic Pulse and 12 COM Time String.
const char* const kPoutModes[VLK_POUT_NUM_MODES] = {
    "Idle",          "Timer",          "Single Shot",     "Cyclic Pulse",     "Pulse Per Second",
    "Pulse Per Min", "Pulse Per Hour", "DCF77 Marks",     "Position OK",      "Time Sync",
    "All Sync",      "DCLS Time Code", "COM Time String", "10 MHz Frequency", "DCF77-like M59"};
constexpr std::uint32_t kAllPoutModes = (1u << VLK_POUT_NUM_MODES) - 1;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int IndexOfName(const std::string& name, const char* const* table, int n) {
    for (int i = 0; i < n; ++i) {
        // Names match without regard to case. CheckSerialPort adds an exact comparison where case
        // matters.
        if (Lower(name) == Lower(table[i]))
            return i;
    }
    return -1;
}

// Builds the key path used in error messages, such as serialPorts[2].baud.
std::string Key(const char* list, std::size_t i, const char* key) {
    return std::string(list) + "[" + std::to_string(i) + "]." + key;
}

// A list of names (or "all") as a mask over the table.
bool MaskOf(const json& value, const std::function<int(const json&)>& indexOf, int n,
            std::uint32_t& mask) {
    if (value.is_string() && value.get<std::string>() == "all") {
        // "all" sets the low n bits. An n of 32 or more would shift past the width of the mask, so
        // it takes every bit instead.
        mask = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
        return true;
    }
    if (!value.is_array())
        return false;
    // An empty list is accepted and gives an empty mask. Any unknown item fails the whole list,
    // and callers store the mask only on success.
    mask = 0;
    for (const json& item : value) {
        const int i = indexOf(item);
        if (i < 0)
            return false;
        mask |= 1u << i;
    }
    return true;
}

// The same into a field of a packed record, which must not be bound to a
// reference (it may be misaligned).
template <typename Set>
bool MaskInto(const json& value, const std::function<int(const json&)>& indexOf, int n, Set set) {
    // The mask is built in a local and handed to the setter, which writes the packed field by
    // value.
    std::uint32_t mask = 0;
    if (!MaskOf(value, indexOf, n, mask))
        return false;
    set(mask);
    return true;
}

int BaudIndexOf(const json& v) {
    int baud = 0;
    // Only an exact rate from the table counts: 9600 gives 5 and 14400 gives -1.
    if (!JsonWhole(v, baud))
        return -1;
    const auto* end = kBauds + kBaudCount;
    const auto* it = std::find(kBauds, end, baud);
    return it == end ? -1 : static_cast<int>(it - kBauds);
}

int FramingIndexOf(const json& v) {
    return v.is_string() ? IndexOfName(v.get<std::string>(), kFramings, kFramingCount) : -1;
}

int StringModeIndexOf(const json& v) {
    return v.is_string() ? IndexOfName(v.get<std::string>(), kStringModes, kStringModeCount) : -1;
}

int PoutModeIndexOf(const json& v) {
    return v.is_string() ? IndexOfName(v.get<std::string>(), kPoutModes, VLK_POUT_NUM_MODES) : -1;
}

// "COM1" ... "COM8" are ports 0 ... 7.
int ComIndexOf(const json& v) {
    if (!v.is_string())
        return -1;
    const std::string s = Lower(v.get<std::string>());
    // The name must be exactly four characters, so "COM10" and "COM0" are refused; "com3" gives 2.
    if (s.size() != 4 || s.compare(0, 3, "com") != 0 || s[3] < '1' || s[3] > '8')
        return -1;
    return s[3] - '1';
}

int FirstBit(std::uint32_t mask) {
    // Returns the lowest set bit, or -1 for an empty mask.
    for (int i = 0; i < 32; ++i) {
        if (mask & (1u << i))
            return i;
    }
    return -1;
}

bool ParseClock(const json& v, PoutSwitchTime& t) {
    int h = 0, m = 0, s = 0;
    // Only times of day are accepted, so hour 24 and second 60 are refused.
    if (!v.is_string() || std::sscanf(v.get<std::string>().c_str(), "%d:%d:%d", &h, &m, &s) != 3 ||
        h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    t.hour = static_cast<std::uint8_t>(h);
    t.minute = static_cast<std::uint8_t>(m);
    t.second = static_cast<std::uint8_t>(s);
    return true;
}

// Scenario texts are UTF-8; the board's texts are ISO 8859-1 bytes.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes 0x80 ... 0xBF that follow no lead byte add nothing to the output.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Two-byte sequences give code points up to 0x7FF, and only those up to 0xFF fit: "é"
            // (C3 A9) gives 0xE9. Lead bytes C4 ... DF give '?'.
            const unsigned code =
                (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
        } else if (c >= 0xC0) {
            // Beyond ISO 8859-1: one '?' for the whole character.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
            out.push_back('?');
        }
    }
    return out;
}

void DefaultStringType(StringTypeEntry& e, int index) {
    e = StringTypeEntry{};
    char name[24];
    // Names are 1-based, so entry 0 is "String 1".
    std::snprintf(name, sizeof name, "String %d", index + 1);
    vlk_strncpy(e.name, name, sizeof e.name);
    e.supportedModes = (1u << kStringModeCount) - 1;
}

void DefaultPort(SerialPortEntry& e, const BoardRecords& r) {
    e = SerialPortEntry{};
    e.baudRate = 9600;
    vlk_strncpy(e.framing, "8N1", sizeof e.framing);
    e.supportedBaudRates = (1u << kBaudCount) - 1;
    e.supportedFramings = (1u << kFramingCount) - 1;
    const int types = std::min<int>(r.receiverInfo.numStringTypes, VLK_MAX_STR_TYPES);
    // Allows every string type the board has, capped at the table size. The guard keeps the shift
    // below 32.
    e.supportedStrTypes = types >= 32 ? 0xFFFFFFFFu : (1u << types) - 1;
    e.stringType = 0;
    // The port starts in the first mode that string type 0 allows, or mode 0 when the board has no
    // string types.
    const int mode = FirstBit(types > 0 ? r.serial.stringTypes[0].supportedModes : 0);
    e.mode = static_cast<std::uint8_t>(mode < 0 ? 0 : mode);
}

void DefaultPout(PoutInfo& p, const BoardRecords& r) {
    p = PoutInfo{};
    p.supportedModes = kAllPoutModes;
    const int ports = std::min<int>(r.receiverInfo.numComPorts, 8);
    // Sets one bit per COM port up to 8, matching the eight COM names that ComIndexOf takes.
    p.supportedSerialPorts = static_cast<std::uint8_t>((1u << ports) - 1);
    p.settings.pulseLength = 20;
    p.settings.timeout = 10;
}

void ParseStringTypes(const json& list, BoardRecords& r, std::string& err) {
    if (!list.is_array() || list.size() > VLK_MAX_STR_TYPES) {
        err = "\"stringTypes\" must be a list of at most 20 entries";
        return;
    }
    // A given list replaces the whole table: entries past its length are cleared, and each listed
    // entry starts from its defaults.
    for (std::size_t i = 0; i < VLK_MAX_STR_TYPES; ++i)
        r.serial.stringTypes[i] = StringTypeEntry{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        StringTypeEntry& e = r.serial.stringTypes[i];
        DefaultStringType(e, static_cast<int>(i));
        if (!t.is_object()) {
            err = "\"stringTypes\" entries must be objects";
            return;
        }
        if (t.contains("name")) {
            if (!t["name"].is_string()) {
                err = Key("stringTypes", i, "name") + " is not a text";
                return;
            }
            vlk_strncpy(e.name, Latin1(t["name"].get<std::string>()).c_str(), sizeof e.name);
        }
        if (t.contains("modes") && !MaskInto(t["modes"], StringModeIndexOf, kStringModeCount,
                                             [&](std::uint32_t m) { e.supportedModes = m; })) {
            err = Key("stringTypes", i, "modes") +
                  " takes \"all\" or a list of \"on request\", \"per second\", \"per minute\", "
                  "\"automatically\", \"sec after request\"";
            return;
        }
    }
    // The count follows the list only once every entry has parsed. Any error returns before this
    // line.
    r.receiverInfo.numStringTypes = static_cast<std::uint8_t>(list.size());
}

void ParseSerialPorts(const json& list, BoardRecords& r, std::string& err) {
    if (!list.is_array() || list.size() > VLK_MAX_COM_PORTS) {
        err = "\"serialPorts\" must be a list of at most 4 entries";
        return;
    }
    const int types = std::min<int>(r.receiverInfo.numStringTypes, VLK_MAX_STR_TYPES);
    // String types are found by name, compared after the same Latin-1 conversion the names were
    // stored with. strnlen bounds a name that fills its field with no terminator.
    const auto typeIndexOf = [&r, types](const json& v) {
        if (!v.is_string())
            return -1;
        for (int i = 0; i < types; ++i) {
            const StringTypeEntry& e = r.serial.stringTypes[i];
            if (Latin1(v.get<std::string>()) == std::string(e.name, strnlen(e.name, sizeof e.name)))
                return i;
        }
        return -1;
    };
    const int oldCount = std::min<int>(r.receiverInfo.numComPorts, VLK_MAX_COM_PORTS);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        SerialPortEntry& e = r.serial.ports[i];
        // Ports within the previous count keep their values and change only where a key is given.
        // New ports start from DefaultPort, which reads the string types parsed before.
        if (static_cast<int>(i) >= oldCount)
            DefaultPort(e, r);
        if (!p.is_object()) {
            err = "\"serialPorts\" entries must be objects";
            return;
        }
        if (p.contains("bauds") && !MaskInto(p["bauds"], BaudIndexOf, kBaudCount,
                                             [&](std::uint32_t m) { e.supportedBaudRates = m; })) {
            err = Key("serialPorts", i, "bauds") + " takes \"all\" or a list of 300 ... 38400";
            return;
        }
        if (p.contains("framings") &&
            !MaskInto(p["framings"], FramingIndexOf, kFramingCount,
                      [&](std::uint32_t m) { e.supportedFramings = m; })) {
            err = Key("serialPorts", i, "framings") + " takes \"all\" or a list such as \"8N1\"";
            return;
        }
        // The mask width is the number of string types the board has, so names must come from the
        // stringTypes parsed before.
        if (p.contains("strings") && !MaskInto(p["strings"], typeIndexOf, types,
                                               [&](std::uint32_t m) { e.supportedStrTypes = m; })) {
            err = Key("serialPorts", i, "strings") + " takes \"all\" or names of \"stringTypes\"";
            return;
        }
        if (p.contains("baud")) {
            std::int32_t baud = 0;
            if (!JsonWhole(p["baud"], baud)) {
                err = Key("serialPorts", i, "baud") + " is not a number";
                return;
            }
            e.baudRate = baud;
        }
        if (p.contains("framing")) {
            if (!p["framing"].is_string()) {
                err = Key("serialPorts", i, "framing") + " is not a text";
                return;
            }
            vlk_strncpy(e.framing, p["framing"].get<std::string>().c_str(), sizeof e.framing);
        }
        if (p.contains("string")) {
            const int t = typeIndexOf(p["string"]);
            if (t < 0) {
                err = Key("serialPorts", i, "string") + " names no entry of \"stringTypes\"";
                return;
            }
            e.stringType = static_cast<std::uint8_t>(t);
        }
        if (p.contains("mode")) {
            const int m = StringModeIndexOf(p["mode"]);
            if (m < 0) {
                err = Key("serialPorts", i, "mode") + " is not a mode name";
                return;
            }
            e.mode = static_cast<std::uint8_t>(m);
        }
    }
    r.receiverInfo.numComPorts = static_cast<std::uint8_t>(list.size());
}

void ParsePulseOutputs(const json& list, BoardRecords& r, std::string& err) {
    if (!list.is_array() || list.size() > VLK_MAX_POUTS) {
        err = "\"pulseOutputs\" must be a list of at most 8 entries";
        return;
    }
    const int oldCount = std::min<int>(r.receiverInfo.numPulseOutputs, VLK_MAX_POUTS);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        PoutInfo& p = r.pouts.outputs[i];
        // Outputs within the previous count keep their settings, and new ones start from
        // DefaultPout.
        if (static_cast<int>(i) >= oldCount)
            DefaultPout(p, r);
        if (!o.is_object()) {
            err = "\"pulseOutputs\" entries must be objects";
            return;
        }
        PoutSettings& s = p.settings;
        if (o.contains("modes") && !MaskInto(o["modes"], PoutModeIndexOf, VLK_POUT_NUM_MODES,
                                             [&](std::uint32_t m) { p.supportedModes = m; })) {
            err = Key("pulseOutputs", i, "modes") + " takes \"all\" or a list of mode names";
            return;
        }
        if (o.contains("comPorts")) {
            std::uint32_t mask = 0;
            if (!MaskOf(o["comPorts"], ComIndexOf, 8, mask)) {
                err = Key("pulseOutputs", i, "comPorts") + " takes a list of \"COM1\" ... \"COM8\"";
                return;
            }
            p.supportedSerialPorts = static_cast<std::uint8_t>(mask);
        }
        if (o.contains("mode")) {
            const int m = PoutModeIndexOf(o["mode"]);
            if (m < 0) {
                err = Key("pulseOutputs", i, "mode") + " is not a mode name";
                return;
            }
            s.mode = static_cast<std::uint16_t>(m);
        }
        // Both keys take 0 ... 65535, and the first letter of the key picks which field gets the
        // value.
        for (const char* key : {"pulseLength", "timeout"}) {
            if (!o.contains(key))
                continue;
            std::uint16_t value = 0;
            if (!JsonWhole(o[key], value)) {
                err = Key("pulseOutputs", i, key) + " takes 0 ... 65535";
                return;
            }
            (key[0] == 'p' ? s.pulseLength : s.timeout) = value;
        }
        if (o.contains("comPort")) {
            const int port = ComIndexOf(o["comPort"]);
            if (port < 0) {
                err = Key("pulseOutputs", i, "comPort") + " takes \"COM1\" ... \"COM8\"";
                return;
            }
            // The COM port index is kept in pulseLength, the field CheckPoutSettings reads as the
            // port for mode 12. It is read after "pulseLength", so when both keys are given the
            // port wins.
            s.pulseLength = static_cast<std::uint16_t>(port);
        }
        if (o.contains("inverted")) {
            if (!o["inverted"].is_boolean()) {
                err = Key("pulseOutputs", i, "inverted") + " takes true or false";
                return;
            }
            // Only the inverted bit changes, and the other flag bits stay as they were.
            s.flags = o["inverted"].get<bool>()
                          ? static_cast<std::uint16_t>(s.flags | VLK_POUT_FLAG_INVERTED)
                          : static_cast<std::uint16_t>(s.flags & ~VLK_POUT_FLAG_INVERTED);
        }
        if (o.contains("timers")) {
            const json& timers = o["timers"];
            // Up to three timers are accepted. Each on or off time given is written as soon as it
            // parses, and the rest keep their values.
            bool ok = timers.is_array() && timers.size() <= 3;
            for (std::size_t t = 0; ok && t < timers.size(); ++t) {
                ok = timers[t].is_object() &&
                     (!timers[t].contains("on") || ParseClock(timers[t]["on"], s.timers[t].on)) &&
                     (!timers[t].contains("off") || ParseClock(timers[t]["off"], s.timers[t].off));
            }
            if (!ok) {
                err = Key("pulseOutputs", i, "timers") +
                      " takes up to 3 {\"on\": \"hh:mm:ss\", \"off\": \"hh:mm:ss\"}";
                return;
            }
        }
    }
    r.receiverInfo.numPulseOutputs = static_cast<std::uint8_t>(list.size());
}

void ParseEnableFlags(const json& flags, BoardRecords& r, std::string& err) {
    if (!flags.is_object()) {
        err = "\"enableFlags\" must be an object";
        return;
    }
    struct Field {
        const char* key;
        std::uint16_t* field;
        std::uint16_t always;
    };
    // The three fields are edited as copies and written back only if every key is accepted, so an
    // error leaves all of them unchanged. The copies also give the table pointers that a packed
    // record would not.
    std::uint16_t serial = r.enableFlags.serial;
    std::uint16_t pulses = r.enableFlags.pulses;
    std::uint16_t synth = r.enableFlags.synth;
    const Field fields[] = {{"serial", &serial, 3}, {"pulses", &pulses, 3}, {"synth", &synth, 1}};
    for (const Field& f : fields) {
        if (!flags.contains(f.key))
            continue;
        const json& v = flags[f.key];
        // "after sync" stores 0, the value FillSynthStateOf treats as disabled while the board is
        // not synchronised.
        if (v == "always") {
            *f.field = f.always;
        } else if (v == "after sync") {
            *f.field = 0;
        } else {
            err = std::string("\"enableFlags.") + f.key + "\" takes \"always\" or \"after sync\"";
            return;
        }
    }
    r.enableFlags.serial = serial;
    r.enableFlags.pulses = pulses;
    r.enableFlags.synth = synth;
}

// Entries up to the counts have capabilities, entries above them none.
void MatchCounts(BoardRecords& r) {
    const int types = std::min<int>(r.receiverInfo.numStringTypes, VLK_MAX_STR_TYPES);
    for (int i = 0; i < VLK_MAX_STR_TYPES; ++i) {
        StringTypeEntry& e = r.serial.stringTypes[i];
        // Entries above the count are cleared. An entry inside the count with neither a name nor
        // modes gets its defaults.
        if (i >= types)
            e = StringTypeEntry{};
        else if (e.name[0] == '\0' && e.supportedModes == 0)
            DefaultStringType(e, i);
    }
    // With 3 string types the mask is 0b111, and a port's types above that are dropped.
    const std::uint32_t typeMask = types >= 32 ? 0xFFFFFFFFu : (1u << types) - 1;
    const int ports = std::min<int>(r.receiverInfo.numComPorts, VLK_MAX_COM_PORTS);
    for (int i = 0; i < VLK_MAX_COM_PORTS; ++i) {
        SerialPortEntry& e = r.serial.ports[i];
        if (i >= ports)
            e = SerialPortEntry{};
        else if (e.supportedBaudRates == 0 && e.supportedFramings == 0 && e.supportedStrTypes == 0)
            DefaultPort(e, r);
        else
            e.supportedStrTypes &= typeMask;  // a port sends only string types the board has
    }
    const int outputs = std::min<int>(r.receiverInfo.numPulseOutputs, VLK_MAX_POUTS);
    for (int i = 0; i < VLK_MAX_POUTS; ++i) {
        PoutInfo& p = r.pouts.outputs[i];
        if (i >= outputs)
            p = PoutInfo{};
        else if (p.supportedModes == 0)
            DefaultPout(p, r);
    }
}

}  // namespace

void ParseOutputKeys(const json& b, BoardModel& model, std::string& err) {
    BoardRecords& r = model.records;
    // String types first: the ports name them.
    if (err.empty() && b.contains("stringTypes"))
        ParseStringTypes(b["stringTypes"], r, err);
    // Each later step runs only while err is still empty, so the first error stops the rest and
    // MatchCounts is skipped.
    if (err.empty() && b.contains("serialPorts"))
        ParseSerialPorts(b["serialPorts"], r, err);
    if (err.empty() && b.contains("pulseOutputs"))
        ParsePulseOutputs(b["pulseOutputs"], r, err);
    if (err.empty() && b.contains("enableFlags"))
        ParseEnableFlags(b["enableFlags"], r, err);
    // MatchCounts runs even when no key was given, filling or clearing entries to fit the counts
    // already in the records.
    if (err.empty())
        MatchCounts(r);
}

void KeepCapabilities(const BoardRecords& scenario, BoardRecords& records) {
    // Capability masks are copied for every slot, inside the counts or not.
    for (int i = 0; i < VLK_MAX_COM_PORTS; ++i) {
        const SerialPortEntry& from = scenario.serial.ports[i];
        SerialPortEntry& to = records.serial.ports[i];
        to.supportedBaudRates = from.supportedBaudRates;
        to.supportedFramings = from.supportedFramings;
        to.supportedStrTypes = from.supportedStrTypes;
    }
    // String types are the board's firmware, not settings.
    std::memcpy(records.serial.stringTypes, scenario.serial.stringTypes,
                sizeof records.serial.stringTypes);
    for (int i = 0; i < VLK_MAX_POUTS; ++i) {
        records.pouts.outputs[i].supportedModes = scenario.pouts.outputs[i].supportedModes;
        records.pouts.outputs[i].supportedSerialPorts =
            scenario.pouts.outputs[i].supportedSerialPorts;
    }
    // Supported time scales and PTP capabilities are kept from the scenario the same way.
    records.timeScale.supportedScales = scenario.timeScale.supportedScales;
    std::memcpy(records.ptpConfig.capabilities, scenario.ptpConfig.capabilities,
                sizeof records.ptpConfig.capabilities);
    records.ptpConfig.supportedNetworkProtocols = scenario.ptpConfig.supportedNetworkProtocols;
    records.ptpConfig.supportedDelayMechanisms = scenario.ptpConfig.supportedDelayMechanisms;
}

int CheckSerialPort(const BoardRecords& r, int port, const SerialPortEntry& in) {
    const SerialPortEntry& caps = r.serial.ports[port];
    const auto* bauds = kBauds + kBaudCount;
    const int wanted = in.baudRate;  // packed record: no reference into it
    const auto* baud = std::find(kBauds, bauds, wanted);
    // The rate must be in kBauds and its bit set for this port, so 9600 needs bit 5.
    if (baud == bauds || !(caps.supportedBaudRates & (1u << (baud - kBauds))))
        return VLK_ERR_INVALID_PARAM;
    // The framing field may fill its array with no terminator, hence strnlen.
    const std::string framing(in.framing, strnlen(in.framing, sizeof in.framing));
    const int f = IndexOfName(framing, kFramings, kFramingCount);
    // After the case-insensitive lookup the text must also match exactly, so "8n1" is refused.
    if (f < 0 || framing != kFramings[f] || !(caps.supportedFramings & (1u << f)))
        return VLK_ERR_INVALID_PARAM;
    const int types = std::min<int>(r.receiverInfo.numStringTypes, VLK_MAX_STR_TYPES);
    // The string type must exist on the board and be allowed on this port.
    if (in.stringType >= types || !(caps.supportedStrTypes & (1u << in.stringType)))
        return VLK_ERR_INVALID_PARAM;
    // The mode must be below 32 before it is used as a shift, and it must be allowed by the chosen
    // string type.
    if (in.mode >= 32 || !(r.serial.stringTypes[in.stringType].supportedModes & (1u << in.mode)))
        return VLK_ERR_INVALID_PARAM;
    return VLK_SUCCESS;
}

int CheckPoutSettings(const BoardRecords& r, int output, const PoutSettings& in) {
    const PoutInfo& caps = r.pouts.outputs[output];
    // The mode must be below 32 before it is used as a shift, and its bit must be set for this
    // output.
    if (in.mode >= 32 || !(caps.supportedModes & (1u << in.mode)))
        return VLK_ERR_INVALID_PARAM;
    // Mode 12 keeps its COM port index in pulseLength, which must be 0 ... 7 and a port this
    // output may use.
    if (in.mode == 12 &&
        (in.pulseLength >= 8 || !(caps.supportedSerialPorts & (1u << in.pulseLength))))
        return VLK_ERR_INVALID_PARAM;
    // Switching times are times of day.
    const auto valid = [](const PoutSwitchTime& t) {
        return t.hour <= 23 && t.minute <= 59 && t.second <= 59;
    };
    // Timer mode checks all three on and off times; modes 2 and 3 check only the first timer's on
    // time.
    if (in.mode == 1) {
        for (const PoutTimer& t : in.timers) {
            if (!valid(t.on) || !valid(t.off))
                return VLK_ERR_INVALID_PARAM;
        }
    }
    if ((in.mode == 2 || in.mode == 3) && !valid(in.timers[0].on))
        return VLK_ERR_INVALID_PARAM;
    return VLK_SUCCESS;
}

int CheckSynth(const SynthRecord& in) {
    // Four digits, ranges 0.1 Hz ... 10 kHz steps, at most just under 10 MHz,
    // a phase within one turn.
    if (in.freq < 0 || in.freq > 9999 || in.range < 0 || in.range > 5)
        return VLK_ERR_INVALID_PARAM;
    // The frequency is freq * 10^(range - 1) Hz, so range 5 with freq 1000 would be 10 MHz. Range
    // 5 with freq 999 gives 9.99 MHz, the largest allowed.
    if (in.range == 5 && in.freq >= 1000)
        return VLK_ERR_INVALID_PARAM;
    // The phase is refused at -3600 and 3600 themselves.
    if (in.phase <= -3600 || in.phase >= 3600)
        return VLK_ERR_INVALID_PARAM;
    return VLK_SUCCESS;
}

void FillSynthStateOf(const Board& b, std::int64_t nowUs, SynthState& state) {
    const BoardModel& model = b.model;
    const SynthRecord& s = model.records.synth;
    state = SynthState{};
    // During cold boot the synthesizer never counts as synchronised, whatever the status bits say.
    const bool coldBoot = nowUs < b.live.coldBootUntilUs;
    const bool synced = (model.status & VLK_TM_SYNCED) != 0 && !coldBoot;
    // The first matching case wins: off, then synchronised, then disabled when enabled only after
    // sync. Otherwise it is free running for a board never synchronised, and drifting if it was.
    if (s.freq == 0) {
        state.state = VLK_SYNTH_STATE_OFF;
    } else if (synced) {
        state.state = VLK_SYNTH_STATE_SYNC;
    } else if (model.records.enableFlags.synth == 0) {
        state.state = VLK_SYNTH_STATE_DISABLED;
    } else {
        state.state = model.neverSynced ? VLK_SYNTH_STATE_FREE_RUNNING : VLK_SYNTH_STATE_DRIFTING;
    }
    // Above 10 kHz the output cannot follow a phase setting.
    const double hz = s.freq * std::pow(10.0, s.range - 1);
    // freq 1001 at range 2 gives 10010 Hz and sets the flag. freq 9999 at range 1 gives 9999 Hz
    // and does not.
    if (hz > 10000.0)
        state.flags |= VLK_SYNTH_FLAG_PHASE_IGNORED;
}

}  // namespace vlksim
