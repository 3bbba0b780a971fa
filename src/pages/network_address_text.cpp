/*
 * Converts IPv4 addresses between their 32-bit form and dotted text, prints MAC addresses, and
 * derives a broadcast address; none of it talks to the board.
 */
#include "pages/network_address_text.h"

#include <cctype>
#include <cstdio>

std::string Ip4Text(std::uint32_t address) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", static_cast<int>(address >> 24 & 0xFF),
                  static_cast<int>(address >> 16 & 0xFF), static_cast<int>(address >> 8 & 0xFF),
                  static_cast<int>(address & 0xFF));
    return buffer;
}

std::string MacText(const std::uint8_t (&mac)[6]) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return buffer;
}

bool ParseIp4Text(const std::string& text, std::uint32_t& address) {
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    while (end > pos && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::uint32_t result = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= end || text[pos] != '.')
                return false;
            ++pos;
        }
        unsigned value = 0;
        int digits = 0;
        while (pos < end && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // A fourth digit is refused even when it comes from leading zeros, as in "0010".
            if (++digits > 3)
                return false;
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++pos;
        }
        if (digits == 0 || value > 255)
            return false;
        result = result << 8 | value;
    }
    if (pos != end)
        return false;
    address = result;
    return true;
}

std::uint32_t BroadcastOf(std::uint32_t address, std::uint32_t netmask) {
    return (address & netmask) | ~netmask;
}
