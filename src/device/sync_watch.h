// The alert on loss of synchronisation, decided from the status page's
// readings alone: is the board synchronised and does it receive (antenna or
// input signal), and which change of that is worth a desktop notification.
// No windows here, so every transition can be checked without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What is wrong with a board's reception, as bits of SyncReading::faults.
namespace syncfault {
constexpr unsigned kAntenna = 0x01;          // GPS or long-wave antenna faulty
constexpr unsigned kNoInputSignal = 0x02;    // IRIG receiver without a code at its input
constexpr unsigned kRefTimeInvalid = 0x04;   // the board does not trust its reference
constexpr unsigned kNotSynchronised = 0x08;  // not synchronised since its last reset
constexpr unsigned kFreeRunning = 0x10;      // long-wave or IRIG: running on its crystal
}  // namespace syncfault

// One status reading as far as the alert is concerned.
struct SyncReading {
    // False while no time record could be read (board being opened, gone,
    // or a read that failed): such a reading says nothing about reception.
    bool known = false;
    unsigned faults = 0;

    bool Good() const { return known && faults == 0; }
};

// The reading of a time record (status and signal bytes) of a board of
// reference type `refType`, judged by the same rules the status page shows
// its red lines by. `timeValid` false gives an unknown reading.
SyncReading ReadingOf(bool timeValid, unsigned refType, std::uint8_t status,
                      std::uint8_t signalByte);

enum class SyncNotice { None, Lost, Recovered };

// Follows the chosen board's readings and tells when a notification is due:
// once when a good board loses reception or synchronisation, once when it has
// both again. The first reading of a board (at start, after a switch to
// another board) only sets what later readings are compared with, and unknown
// readings are skipped, so the return of a board that was gone for a while is
// compared with what it was before it went.
class SyncWatch {
  public:
    // A reading of the board with device name `board`.
    SyncNotice Observe(const std::string& board, const SyncReading& reading);

  private:
    std::string board_;
    bool haveBaseline_ = false;
    bool good_ = false;
};

// The notification's title and its text lines in the language `languageIndex`
// (UTF-8). The lines of a loss name each fault, in the status page's words.
std::string SyncNoticeTitle(SyncNotice notice, int languageIndex);
std::vector<std::string> SyncNoticeLines(SyncNotice notice, const SyncReading& reading,
                                         int languageIndex);
