// What the IRIG receiver and generator pages decide, kept apart from their
// windows: the code tables, the offset text, and which controls the chosen
// code enables. No GUI toolkit here, so it is tested without a display.
#pragma once

#include <cstdint>
#include <string>

namespace irig {

constexpr int kCodeCount = 14;

// Names shown in the code choices, by code index.
extern const char* const kReceiverCodeNames[kCodeCount];
extern const char* const kGeneratorCodeNames[kCodeCount];

// Codes that carry their own UTC offset and time quality (TFOM).
constexpr std::uint32_t kReceiverTfomCodes = 0x30C0;   // 6, 7, 12, 13
constexpr std::uint32_t kGeneratorTfomCodes = 0x2020;  // 5, 13
bool IsReceiverTfomCode(int code);
bool IsGeneratorTfomCode(int code);

// Written by the page when the offset text cannot be read.
constexpr int kOffsetUnreadable = 0x8000;
constexpr int kOffsetMin = -750;
constexpr int kOffsetMax = 750;
bool OffsetInRange(int minutes);

// "hh:mm" of an offset in minutes ("-05:00", "05:30", "-00:30"); "xx:xx" for
// an offset outside -12:30 ... +12:30.
std::string OffsetText(int minutes);

// Minutes of an offset text: signed hours, ':' and minutes ("-5:00" is -300,
// "1" is 60). A text that is empty or not of that form, or holds any other
// character (as "xx:xx" does), gives kOffsetUnreadable.
int ParseOffsetText(const std::string& text);

// Boards whose firmware cannot leave out the time quality check: the
// "ignore TFOM" box is shown checked and cannot be changed.
bool TfomCheckForcedByFirmware(unsigned typeNumber, unsigned firmwareRevision);

// Receiver page controls after the code rule.
struct ReceiverControls {
    bool offsetEnabled = false;
    bool tfomShown = false;
    bool tfomEnabled = false;
    bool tfomChecked = false;
};

// code: the chosen code index (-1 for none); flags: the receiver flags read.
ReceiverControls ReceiverCodeRule(int code, bool offsetOutOfRange, bool root, unsigned typeNumber,
                                  unsigned firmwareRevision, std::uint16_t flags);

struct GeneratorControls {
    bool tfomEnabled = false;
    bool tfomChecked = false;
};
GeneratorControls GeneratorCodeRule(int code, bool root, std::uint16_t flags);

// Flags written back: bit 0 from the TFOM box where the code has the field,
// else cleared; the generator's bit 1 from the local-time box; other bits as read.
std::uint16_t ReceiverFlagsToWrite(int code, bool tfomChecked, std::uint16_t flagsRead);
std::uint16_t GeneratorFlagsToWrite(int code, bool localTime, bool tfomChecked,
                                    std::uint16_t flagsRead);

}  // namespace irig
