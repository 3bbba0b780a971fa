// The text parsers of the device pages: what a user types into an address,
// offset or switching time field. No input may crash a parser, and every text
// a page shows must read back as the value it was made from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pages/irig_settings.h"
#include "pages/network_address_text.h"
#include "pages/ptp_text.h"
#include "pages/tzdl_text.h"

namespace {

template <typename T>
T Take(const std::uint8_t* data, std::size_t size) {
    T value{};
    std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
    return value;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The raw bytes as typed text: every parser must refuse or read it safely.
void ParseText(const std::string& text) {
    std::uint32_t address = 0x01020304;
    if (!ParseIp4Text(text, address))
        Require(address == 0x01020304);  // a refused text leaves the address alone
    else
        Require(ParseIp4Text(Ip4Text(address), address));

    const int tz = ParseTzOffset(text);
    Require(ParseTzOffset(FormatTzOffset(tz)) == tz);

    std::int8_t hour = 0;
    std::int8_t minute = 0;
    ParseSwitchTime(text, hour, minute);

    const int offset = irig::ParseOffsetText(text);
    if (offset != irig::kOffsetUnreadable && irig::OffsetInRange(offset))
        Require(irig::ParseOffsetText(irig::OffsetText(offset)) == offset);
}

// Values the board may hold, formatted and read back.
void RoundTrip(const std::uint8_t* data, std::size_t size) {
    const auto address = Take<std::uint32_t>(data, size);
    std::uint32_t read = ~address;
    Require(ParseIp4Text(Ip4Text(address), read) && read == address);

    // Offsets are whole minutes; the parser keeps hours below 1000.
    const int tzMinutes = static_cast<int>(Take<std::int32_t>(data, size) % (999 * 60));
    Require(ParseTzOffset(FormatTzOffset(tzMinutes * 60)) == tzMinutes * 60);

    const auto hour = static_cast<std::int8_t>(size > 0 ? data[0] : 0);
    const auto minute = static_cast<std::int8_t>(size > 1 ? data[1] : 0);
    std::int8_t hourRead = 0;
    std::int8_t minuteRead = 0;
    ParseSwitchTime(FormatSwitchTime(hour, minute), hourRead, minuteRead);
    Require(hourRead == hour && minuteRead == minute);

    const int irigMinutes = static_cast<int>(Take<std::int16_t>(data, size));
    const std::string irigText = irig::OffsetText(irigMinutes);
    if (irig::OffsetInRange(irigMinutes))
        Require(irig::ParseOffsetText(irigText) == irigMinutes);
    else
        Require(irig::ParseOffsetText(irigText) == irig::kOffsetUnreadable);

    // The PTP state page only formats; any record must give texts.
    const auto state = Take<PtpState>(data, size);
    const PtpStateTexts texts = PtpStateTextsOf(state);
    Require(!texts.offset.empty() && !texts.delayReqInterval.empty());
    Require(texts.offsetSign == "+" || texts.offsetSign == "-");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseText(std::string(reinterpret_cast<const char*>(data), size));
    RoundTrip(data, size);
    return 0;
}
