// IPv4 and MAC address texts of the network page. Addresses are held the way
// the board keeps them: the first octet in the most significant byte.
#pragma once

#include <cstdint>
#include <string>

// "192.168.1.10".
std::string Ip4Text(std::uint32_t address);

// "02:5A:11:00:42:17".
std::string MacText(const std::uint8_t (&mac)[6]);

// Reads an address typed by the user. Accepted is exactly four decimal numbers
// 0 ... 255 of at most three digits each, separated by single dots, with blanks
// allowed only around the whole text. Anything else (a missing or extra part,
// a sign, letters, 10.1.2.300) is refused and `address` is left as it was.
bool ParseIp4Text(const std::string& text, std::uint32_t& address);

// The broadcast address of a network: (address AND netmask) OR NOT netmask.
std::uint32_t BroadcastOf(std::uint32_t address, std::uint32_t netmask);
