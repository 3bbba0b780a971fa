/*
 * Builds the strings the antenna and receiver diagnostics pages show from the device library's
 * records, with no widgets involved. Texts that depend on the language go through Pick, which
 * hands the English and optional German text to PickText with the current language index. Numbers
 * are formatted with snprintf into fixed buffers. AntennaTextsOf starts every field at
 * kTextNotAvailable and fills only those the antenna state provides.
 */
#include "pages/gps_diag_texts.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "lang/language.h"

namespace {

std::string Pick(const char* en, const char* de = nullptr) {
    return PickText(Lang().languageIndex, {en, de});
}

// Oscillator control values are centred on this.
constexpr long kDacMid = 2048;

}  // namespace

std::string AntennaTimeText(const DeviceDateTime& time) {
    // Zero-filled, so the buffer holds an empty string even if the library call writes nothing.
    char buffer[40] = {};
    vlk_str_tm_gps_date_time(buffer, sizeof buffer, &time);
    return buffer;
}

std::string ReconnectOffsetText(std::int32_t offset100ns) {
    // Whole units and seven digits, done in integers: the text never depends
    // on the process locale's decimal sign and is exact for every value.
    const long long value = offset100ns;
    // The magnitude is taken in long long, where negating the most negative int32 cannot overflow.
    // The sign is printed before the whole part, so -15000000 gives "-1.5000000 sec" and -5 gives
    // "-0.0000005 sec".
    const long long magnitude = value < 0 ? -value : value;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%07lld sec", value < 0 ? "-" : "",
                  magnitude / 10000000, magnitude % 10000000);
    return buffer;
}

AntennaTexts AntennaTextsOf(bool readOk, const AntennaInfo& info) {
    AntennaTexts t;
    // Every field starts as not available, so a failed read or an unknown state shows N/A
    // throughout, with red left false.
    t.state = t.disconnected = t.reconnected = t.offset = kTextNotAvailable;
    if (!readOk)
        return t;
    switch (info.state) {
        case VLK_ANT_INVALID:
            t.state = Pick("Antenna information invalid", "Antenneninformation ungültig");
            break;
        case VLK_ANT_DISCONNECTED:
            t.state = Pick("Antenna disconnected", "Antenne abgesteckt");
            t.red = true;
            t.disconnected = AntennaTimeText(info.disconnTime);
            break;
        case VLK_ANT_CONNECTED:
            // A nonzero disconnect year means a disconnection was recorded, so a connected antenna
            // with one is reported as reconnected, with both times and the offset.
            if (info.disconnTime.year != 0) {
                t.state = Pick("Antenna reconnected", "Antenne wieder angeschlossen");
                t.disconnected = AntennaTimeText(info.disconnTime);
                t.reconnected = AntennaTimeText(info.reconnTime);
                t.offset = ReconnectOffsetText(info.offsetAtReconnect);
            } else {
                t.state = Pick("Antenna connected", "Antenne angeschlossen");
            }
            break;
        // Unknown states keep the not-available texts.
        default:
            break;
    }
    return t;
}

bool ParseCableLength(const std::string& text, std::uint16_t& metres) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // Input longer than five characters is rejected before the loop, which keeps value below
    // 100000 so the sum cannot overflow. Example: " 70 " trims to "70" and gives 70, while "65536"
    // passes the length check and fails the range check.
    if (begin == end || end - begin > 5)
        return false;
    unsigned long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Signs, decimal points and inner blanks all fail here, so only plain digit strings are
        // accepted.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    if (value > 65535)
        return false;
    metres = static_cast<std::uint16_t>(value);
    return true;
}

// The checks run in a fixed order and report only the first flag that is set. Flags with both the
// almanac and UTC bits show the almanac text.
std::string BufferedVariablesText(std::uint16_t flags) {
    if (flags & VLK_BVAR_CFGH_INVALID)
        return Pick("Configuration/health parameters not available",
                    "Configuration/Health-Daten nicht gültig");
    if (flags & VLK_BVAR_ALM_NOT_COMPLETE)
        return Pick("Almanac not complete", "Almanach nicht komplett");
    if (flags & VLK_BVAR_UTC_INVALID)
        return Pick("UTC correction parameters not available", "UTC-Korrekturdaten nicht gültig");
    if (flags & VLK_BVAR_IONO_INVALID)
        return Pick("Ionospheric correction parameters not available",
                    "Parameter zur Ionosphären-Korrektur nicht gültig");
    if (flags & VLK_BVAR_POS_INVALID)
        return Pick("Receiver Position not valid", "Empfänger-Position nicht gültig");
    return Pick("All parameters valid", "Alle Parameter gültig");
}

std::string OscillatorText(std::uint8_t type) {
    static const char* const kNames[] = {"[unknown]", "TCXO LQ", "TCXO",     "OCXO LQ",
                                         "OCXO MQ",   "OCXO HQ", "OCXO XHQ", "RUBIDIUM",
                                         "TCXO MQ",   "OCXO DHQ"};
    // Type bytes 0 to 9 index the table; anything beyond it gives the not-available text.
    if (type >= sizeof kNames / sizeof kNames[0])
        return kTextNotAvailable;
    return kNames[type];
}

std::string SatelliteCountText(const GpsStatInfo& info) {
    char buffer[32];
    // int{} converts both counts to the int that %d expects.
    std::snprintf(buffer, sizeof buffer, "%d/%d SVs", int{info.goodSvs}, int{info.svsInView});
    return buffer;
}

std::string DacText(const GpsStatInfo& info) {
    char buffer[32];
    // Each value is shown as its signed distance from kDacMid, value 2 first. Example: dacValue2
    // 2000 and dacValue1 2100 give "-48/+52".
    std::snprintf(buffer, sizeof buffer, "%+ld/%+ld", long{info.dacValue2} - kDacMid,
                  long{info.dacValue1} - kDacMid);
    return buffer;
}
