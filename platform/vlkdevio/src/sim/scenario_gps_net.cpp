/*
 * Reads the "gps", "network" and "ptp" sections of a board entry into the model through small
 * setters. Each setter looks up one key, leaves its field untouched when the key is absent or bad,
 * and reports through Fail, so the first problem found is the one kept in `err`. A code may be
 * given by name: in the plain tables the stored code is the name's position, and in kTimeSources
 * it is the listed number. Lists of names become bitmasks. KeepPtpCapabilities is used after saved
 * records have been laid over a board, to put the scenario's PTP capability fields back.
 */
#include "scenario_gps_net.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "json_whole.h"

namespace vlksim {

using nlohmann::json;

namespace {

// The position is the code stored by SetNamedInt; for example "SLAVE" is 9.
constexpr const char* kPortStates[] = {"UNINITIALIZED", "INITIALIZING", "FAULTY", "DISABLED",
                                       "LISTENING",     "PRE_MASTER",   "MASTER", "PASSIVE",
                                       "UNCALIBRATED",  "SLAVE"};
// SetMask sets bit i for the name at position i; for example "UDP/IPv4" sets bit 1, which is 0x2.
constexpr const char* kProtocols[] = {"Reserved",  "UDP/IPv4",   "UDP/IPv6", "IEEE 802.3",
                                      "DeviceNet", "ControlNet", "PROFINET"};
constexpr const char* kDelayMechanisms[] = {"E2E", "P2P"};

struct NamedCode {
    const char* name;
    int code;
};
// These codes are not consecutive, so each name carries its own code.
constexpr NamedCode kTimeSources[] = {
    {"Atomic Clock", 0x10},
    {"GPS", 0x20},
    {"Terrestrial Radio", 0x30},
    {"PTP", 0x40},
    {"NTP", 0x50},
    {"HAND SET", 0x60},
    {"OTHER", 0x90},
    {"Internal Oscillator", 0xA0},
};

// Only the first message survives; every later Fail call is ignored once `err` is set.
void Fail(std::string& err, const std::string& text) {
    if (err.empty()) {
        err = text;
    }
}

// A number as a JSON integer or as text ("0x21", "-500").
bool Int(const json& obj, const char* key, long long& out, std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    if (JsonInteger(*it, out)) {
        return true;
    }
    Fail(err, std::string("\"") + key + "\" is not an integer");
    return false;
}

// The bounds are inclusive and each caller chooses them so that the value fits T before the cast.
template <typename T>
void SetInt(const json& obj, const char* key, T& field, long long lo, long long hi,
            std::string& err) {
    long long v;
    if (!Int(obj, key, v, err)) {
        return;
    }
    if (v < lo || v > hi) {
        Fail(err, std::string("\"") + key + "\" is out of range");
        return;
    }
    field = static_cast<T>(v);
}

void SetFlag(const json& obj, const char* key, bool& field, std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (!it->is_boolean()) {
        Fail(err, std::string("\"") + key + "\" must be true or false");
        return;
    }
    field = it->get<bool>();
}

// A code given as a number or by one of its names.
template <typename T, std::size_t N>
void SetNamedInt(const json& obj, const char* key, T& field, const char* const (&names)[N],
                 long long hi, std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (it->is_string()) {
        for (std::size_t i = 0; i < N; ++i) {
            if (it->get<std::string>() == names[i]) {
                field = static_cast<T>(i);
                return;
            }
        }
    }
    SetInt(obj, key, field, 0, hi, err);
}

bool TextOf(const json& obj, const char* key, std::string& out, std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    if (!it->is_string()) {
        Fail(err, std::string("\"") + key + "\" is not a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// "none" stores 0, which callers take to mean that no such moment happened; any other text must
// parse as a UTC time.
void SetTime(const json& obj, const char* key, std::int64_t& field, std::string& err) {
    std::string text;
    if (!TextOf(obj, key, text, err)) {
        return;
    }
    if (text == "none") {
        field = 0;
    } else if (!ParseUtcText(text, field)) {
        Fail(err, std::string("\"") + key + "\" must be \"YYYY-MM-DD hh:mm:ss\" (UTC) or \"none\"");
    }
}

void SetAddress(const json& obj, const char* key, std::uint32_t& field, std::string& err) {
    std::string text;
    if (TextOf(obj, key, text, err) && !ParseIp4Text(text, field)) {
        Fail(err, std::string("\"") + key + "\" must be an address such as \"10.20.0.57\"");
    }
}

// "02:5A:11:FF:FE:00:42:17": `n` bytes written the way identities are printed.
bool ParseColonBytes(const std::string& text, std::uint8_t* out, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ':') {
                return false;
            }
            ++pos;
        }
        unsigned v = 0;
        int used = 0;
        if (std::sscanf(text.c_str() + pos, "%2x%n", &v, &used) != 1 || used != 2) {
            return false;
        }
        out[i] = static_cast<std::uint8_t>(v);
        pos += 2;
    }
    return pos == text.size();
}

// The listed names replace the whole mask rather than adding to it, so an empty list gives 0. An
// unknown or non-text entry leaves the field as it was.
template <std::size_t N>
void SetMask(const json& obj, const char* key, std::uint32_t& field, const char* const (&names)[N],
             std::string& err) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (!it->is_array()) {
        Fail(err, std::string("\"") + key + "\" must be a list of names");
        return;
    }
    std::uint32_t mask = 0;
    for (const auto& entry : *it) {
        bool found = false;
        for (std::size_t i = 0; i < N && entry.is_string(); ++i) {
            if (entry.get<std::string>() == names[i]) {
                mask |= 1u << i;
                found = true;
            }
        }
        if (!found) {
            Fail(err, std::string("\"") + key + "\" lists an unknown name");
            return;
        }
    }
    field = mask;
}

// Accepts either a bare state or an object with the state, the times the antenna was disconnected
// and reconnected, and the offset seen on reconnection. The state defaults to "connected".
void ParseAntenna(const json& value, BoardModel& model, std::string& err) {
    std::string state = "connected";
    if (value.is_string()) {
        state = value.get<std::string>();
    } else if (value.is_object()) {
        TextOf(value, "state", state, err);
        AntennaHistory& h = model.antennaHistory;
        SetTime(value, "disconnectedAt", h.disconnectedUs, err);
        SetTime(value, "reconnectedAt", h.reconnectedUs, err);
        const auto off = value.find("reconnectOffsetSec");
        if (off != value.end()) {
            if (!off->is_number() || std::fabs(off->get<double>()) > 214.0) {
                Fail(err, "\"reconnectOffsetSec\" must be seconds between -214 and 214");
            } else {
                // The offset is stored in units of 100 ns. The ±214 s limit keeps it inside int32:
                // 214 × 10^7 = 2 140 000 000, which is below 2 147 483 647.
                h.offsetAtReconnect =
                    static_cast<std::int32_t>(std::lround(off->get<double>() * 1e7));
            }
        }
        // A reconnection time of 0 means no reconnection, so the order is checked only when one is
        // given.
        if (h.reconnectedUs != 0 && h.reconnectedUs < h.disconnectedUs) {
            Fail(err, "the antenna cannot be reconnected before it was disconnected");
        }
    } else {
        Fail(err, "\"antenna\" must be a state or an object");
        return;
    }
    if (state == "connected") {
        model.antenna = AntennaMode::Connected;
    } else if (state == "disconnected") {
        model.antenna = AntennaMode::Disconnected;
    } else if (state == "invalid") {
        model.antenna = AntennaMode::Invalid;
    } else {
        Fail(err, "antenna state must be \"connected\", \"disconnected\" or \"invalid\"");
    }
}

void ParseGps(const json& g, BoardModel& model, std::string& err) {
    if (g.contains("antenna")) {
        ParseAntenna(g["antenna"], model, err);
    }
    GpsReception& rx = model.reception;
    // Each field keeps its earlier value unless its key is present and in range.
    SetInt(g, "dac1", rx.dac1, -32768, 32767, err);
    SetInt(g, "dac2", rx.dac2, -32768, 32767, err);
    SetInt(g, "dacWander", rx.dacWander, 0, 10000, err);
    SetInt(g, "satsGood", rx.satsGood, 0, 64, err);
    SetInt(g, "satsWander", rx.satsWander, 0, 64, err);
}

void ParseNetwork(const json& n, BoardModel& model, std::string& err) {
    LanIfInfo& lan = model.records.lanIf;
    // Starts from the board's current DHCP bit so that a missing "dhcp" key leaves the flag as it
    // is; only that one bit of `flags` is rewritten.
    bool dhcp = (lan.flags & VLK_LAN_IF_CAN_DHCP) != 0;
    SetFlag(n, "dhcp", dhcp, err);
    lan.flags = static_cast<std::uint16_t>(dhcp ? (lan.flags | VLK_LAN_IF_CAN_DHCP)
                                                : (lan.flags & ~VLK_LAN_IF_CAN_DHCP));
    std::string mac;
    if (TextOf(n, "mac", mac, err) && !ParseColonBytes(mac, lan.macAddress, 6)) {
        Fail(err, "\"mac\" must be six bytes such as \"02:5A:11:00:42:17\"");
    }
    // The lease address, netmask and gateway go into the model's LAN state, not into the lanIf
    // record.
    if (n.contains("dhcpLease")) {
        const json& lease = n["dhcpLease"];
        SetAddress(lease, "address", model.lan.leaseAddress, err);
        SetAddress(lease, "netmask", model.lan.leaseNetmask, err);
        SetAddress(lease, "gateway", model.lan.leaseGateway, err);
    }
}

void ParsePtp(const json& p, BoardModel& model, std::string& err) {
    PtpModel& ptp = model.ptp;
    SetNamedInt(p, "portState", model.ptpPortState, kPortStates, 255, err);
    SetInt(p, "version", ptp.version, 0, 255, err);
    long long sec = 0;
    // The two keys combine into one nanosecond offset. For example offsetSec 2 and offsetNs -500
    // give 1 999 999 500. If only offsetSec is given, the earlier nanoseconds are dropped; if only
    // offsetNs is given, it becomes the whole offset.
    long long ns = ptp.offsetNs;
    const bool hasSec = Int(p, "offsetSec", sec, err);
    const bool hasNs = Int(p, "offsetNs", ns, err);
    if (hasSec || hasNs) {
        if (std::llabs(sec) > 2000000000LL || std::llabs(ns) > 2000000000LL) {
            Fail(err, "\"offsetSec\" / \"offsetNs\" out of range");
        } else {
            ptp.offsetNs = sec * 1000000000LL + (hasNs ? ns : 0);
        }
    }
    SetInt(p, "offsetWanderNs", ptp.offsetWanderNs, 0, 1000000000, err);
    SetInt(p, "pathDelayNs", ptp.pathDelayNs, 0, 2000000000000LL, err);
    SetInt(p, "pathDelayWanderNs", ptp.pathDelayWanderNs, 0, 1000000000, err);
    std::string text;
    if (TextOf(p, "gmIdentity", text, err) && !ParseColonBytes(text, ptp.gmIdentity, 8)) {
        Fail(err, "\"gmIdentity\" must be eight bytes such as \"02:5A:11:FF:FE:00:42:17\"");
    }
    SetInt(p, "clockAccuracy", ptp.gmClockAccuracy, 0, 255, err);
    bool sourceNamed = false;
    // A name from kTimeSources stores its listed code, so "GPS" gives 0x20. Otherwise the value
    // goes to SetInt, which reports an unknown name as not being an integer.
    if (p.contains("timeSource") && p["timeSource"].is_string()) {
        for (const NamedCode& source : kTimeSources) {
            if (p["timeSource"].get<std::string>() == source.name) {
                ptp.gmTimeSource = static_cast<std::uint8_t>(source.code);
                sourceNamed = true;
            }
        }
    }
    if (!sourceNamed) {
        SetInt(p, "timeSource", ptp.gmTimeSource, 0, 255, err);
    }
    if (TextOf(p, "timescale", text, err)) {
        if (text != "PTP" && text != "ARB") {
            Fail(err, "\"timescale\" must be \"PTP\" or \"ARB\"");
        }
        // The flag is true only for "PTP"; any other text clears it.
        ptp.ptpTimescale = text == "PTP";
    }
    SetFlag(p, "leap61", ptp.leap61, err);
    SetFlag(p, "leap59", ptp.leap59, err);
    SetInt(p, "delayReqInterval", ptp.delayReqInterval, -128, 127, err);
    // This is set as soon as the key appears, before its value is checked, and it is never cleared
    // here.
    ptp.utcOffsetGiven = ptp.utcOffsetGiven || p.contains("utcOffset");
    SetInt(p, "utcOffset", ptp.utcOffset, -32768, 32767, err);
    SetInt(p, "oscDac", ptp.oscDac, -32768, 32767, err);
    SetInt(p, "oscDacWander", ptp.oscDacWander, 0, 10000, err);
    PtpConfig& cfg = model.records.ptpConfig;
    // SetMask writes into a uint32_t, so each mask goes through a local copy that is then stored
    // back.
    std::uint32_t protocols = cfg.supportedNetworkProtocols;
    SetMask(p, "protocols", protocols, kProtocols, err);
    cfg.supportedNetworkProtocols = protocols;
    std::uint32_t mechanisms = cfg.supportedDelayMechanisms;
    SetMask(p, "delayMechanisms", mechanisms, kDelayMechanisms, err);
    cfg.supportedDelayMechanisms = mechanisms;
}

}  // namespace

void ParseGpsNetKeys(const json& b, BoardModel& model, std::string& err) {
    // A section that is not an object is skipped without any message.
    if (b.contains("gps") && b["gps"].is_object()) {
        ParseGps(b["gps"], model, err);
    }
    if (b.contains("network") && b["network"].is_object()) {
        ParseNetwork(b["network"], model, err);
    }
    if (b.contains("ptp") && b["ptp"].is_object()) {
        ParsePtp(b["ptp"], model, err);
    }
}

// Copies the capability bytes and both supported-feature masks from the scenario board onto the
// built one, overriding what a saved record put there.
void KeepPtpCapabilities(const BoardModel& scenario, BoardModel& built) {
    const PtpConfig& from = scenario.records.ptpConfig;
    PtpConfig& to = built.records.ptpConfig;
    std::memcpy(to.capabilities, from.capabilities, sizeof to.capabilities);
    to.supportedNetworkProtocols = from.supportedNetworkProtocols;
    to.supportedDelayMechanisms = from.supportedDelayMechanisms;
}

}  // namespace vlksim
