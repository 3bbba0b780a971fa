/*
 * Holds the IRIG tables and decisions that the receiver and generator pages share: the code masks,
 * the conversion of a UTC offset in minutes to and from "hh:mm" text, which controls a chosen code
 * enables, and the flag word written back. Each function works only on its arguments. The pages
 * pass in the chosen code index, the root check, the board's type and firmware, and the flags they
 * last read. They then set their controls from the returned structs.
 */
#include "pages/irig_settings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace irig {

const char* const kReceiverCodeNames[kCodeCount] = {
    "B122/B123",        "A132/A133",        "B002/B003 (DCLS)",
    "A002/A003 (DCLS)", "AFNOR NF S87-500", "AFNOR NF S87-500 (DCLS)",
    "IEEE1344",         "IEEE1344 (DCLS)",  "B126/B127",
    "B006/B007 (DCLS)", "G142/G146",        "G002/G006 (DCLS)",
    "C37.118",          "C37.118 (DCLS)",
};

const char* const kGeneratorCodeNames[kCodeCount] = {
    "B002+B122", "B003+B123",       "A002+A132", "A003+A133", "AFNOR NF S87-500",
    "IEEE1344",  "B220(1344) DCLS", "B222 DCLS", "B223 DCLS", "B006+B126",
    "B007+B127", "G002+G142",       "G006+G146", "C37.118",
};

namespace {

// Any index outside 0 ... 31, such as -1 for no choice, counts as not in the mask, so the shift
// never reaches the width of the word.
bool InMask(std::uint32_t mask, int code) {
    return code >= 0 && code < 32 && (mask & (1u << code)) != 0;
}

}  // namespace

bool IsReceiverTfomCode(int code) {
    return InMask(kReceiverTfomCodes, code);
}

bool IsGeneratorTfomCode(int code) {
    return InMask(kGeneratorTfomCodes, code);
}

bool OffsetInRange(int minutes) {
    return minutes >= kOffsetMin && minutes <= kOffsetMax;
}

std::string OffsetText(int minutes) {
    if (!OffsetInRange(minutes))
        return "xx:xx";
    // Integer division truncates toward zero. For -330, hours is -5 and rest is 30, printed
    // "-05:30" because %2.2d keeps the sign. For -30, hours is 0 and rest is 30, so the sign has
    // to come from the prefix below.
    const int seconds = minutes * 60;
    const int hours = seconds / 3600;
    const int rest = std::abs((seconds - hours * 3600) / 60);
    char text[16];
    // Hours of 0 carry no sign of their own: a negative offset under an hour
    // would otherwise read (and be saved back) as a positive one.
    std::snprintf(text, sizeof text, "%s%2.2d:%2.2d", minutes < 0 && hours == 0 ? "-" : "", hours,
                  rest);
    return text;
}

int ParseOffsetText(const std::string& text) {
    // Any character other than a sign, ':' or a digit refuses the whole text at once. A sign in
    // the wrong place is caught by the structured pass that follows.
    for (char c : text) {
        if (c != '+' && c != '-' && c != ':' && !std::isdigit(static_cast<unsigned char>(c)))
            return kOffsetUnreadable;
    }
    // [+-]digits, optionally followed by ':' and digits.
    std::size_t i = 0;
    bool negative = false;
    // Only a leading sign counts. "-5:30" sets negative, reads 5 and 30, and returns -330.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value[part] = value[part] * 10 + (text[i] - '0');
            if (value[part] > 100000)
                return kOffsetUnreadable;  // far outside any offset; no overflow
            ++i;
        }
        if (part == 0 && i == start)
            return kOffsetUnreadable;  // no hours
        if (part == 0) {
            if (i == text.size())
                break;
            if (text[i] != ':')
                return kOffsetUnreadable;
            ++i;
            if (i == text.size())
                break;  // "5:" reads as 5 hours
        }
    }
    // Leftover text, as in "5:30:00", is refused here.
    if (i != text.size())
        return kOffsetUnreadable;
    const long long minutes = value[0] * 60 + value[1];
    // Range checks are left to OffsetInRange; this cap only keeps the conversion to int exact.
    if (minutes > 100000)
        return kOffsetUnreadable;
    return static_cast<int>(negative ? -minutes : minutes);
}

bool TfomCheckForcedByFirmware(unsigned typeNumber, unsigned firmwareRevision) {
    // True only for type 12 below revision 0x122 and type 24 below 0x104; every other type number
    // gives false.
    return (typeNumber == 12 && firmwareRevision < 0x122) ||
           (typeNumber == 24 && firmwareRevision < 0x104);
}

ReceiverControls ReceiverCodeRule(int code, bool offsetOutOfRange, bool root, unsigned typeNumber,
                                  unsigned firmwareRevision, std::uint16_t flags) {
    ReceiverControls c;
    const bool tfomCode = IsReceiverTfomCode(code);
    // A code with its own offset needs none typed in, unless the board's
    // offset was never set: then it must be entered first.
    c.offsetEnabled = tfomCode && !offsetOutOfRange ? false : root;
    c.tfomShown = tfomCode;
    // Codes without the field leave the TFOM box hidden, disabled and unchecked.
    if (!tfomCode)
        return c;
    if (TfomCheckForcedByFirmware(typeNumber, firmwareRevision)) {
        c.tfomEnabled = false;
        c.tfomChecked = true;
    } else {
        // Otherwise the box follows bit 0 of the flags read and can be changed only when running
        // as root.
        c.tfomEnabled = root;
        c.tfomChecked = (flags & 0x1u) != 0;
    }
    return c;
}

GeneratorControls GeneratorCodeRule(int code, bool root, std::uint16_t flags) {
    GeneratorControls c;
    // Codes outside the generator mask leave the box disabled and unchecked.
    if (IsGeneratorTfomCode(code)) {
        c.tfomEnabled = root;
        c.tfomChecked = (flags & 0x1u) != 0;
    }
    return c;
}

std::uint16_t ReceiverFlagsToWrite(int code, bool tfomChecked, std::uint16_t flagsRead) {
    const bool tfom = IsReceiverTfomCode(code) && tfomChecked;
    // Example: flags read 0x5 with a code outside the mask give 0x4. The same flags with code 6
    // and the box checked give 0x5.
    return static_cast<std::uint16_t>((flagsRead & ~0x1u) | (tfom ? 0x1u : 0u));
}

std::uint16_t GeneratorFlagsToWrite(int code, bool localTime, bool tfomChecked,
                                    std::uint16_t flagsRead) {
    const bool tfom = IsGeneratorTfomCode(code) && tfomChecked;
    // Bits 0 and 1 are both replaced. Flags read 0x4, local time on, and code 5 with the box
    // checked give 0x7.
    return static_cast<std::uint16_t>((flagsRead & ~0x3u) | (localTime ? 0x2u : 0u) |
                                      (tfom ? 0x1u : 0u));
}

}  // namespace irig
