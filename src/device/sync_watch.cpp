/*
 * Judges each time record by the status page's rules and turns it into a set of fault bits;
 * SyncWatch turns a run of such readings into Lost and Recovered notices. ReadingOf is called once
 * per read and its result goes to Observe, and a notice other than None goes to SyncNoticeTitle
 * and SyncNoticeLines for its texts. Observe keeps the board name and its last good state between
 * calls.
 */
#include "device/sync_watch.h"

#include <vlkdevio.h>

#include "device/status_lines.h"
#include "lang/language.h"

namespace {

// The three long-wave reference types.
bool IsLongWave(unsigned refType) {
    return refType == VLK_REF_LONGWAVE || refType == VLK_REF_LONGWAVE_UK ||
           refType == VLK_REF_LONGWAVE_7;
}

// The GPS antenna level is in the byte that carries the long-wave field
// strength; at or below this the status page shows "Antenna faulty".
constexpr std::uint8_t kGpsAntennaFaultyAtOrBelow = 79;

}  // namespace

// For example, a long-wave board with only the synced bit and signal byte 100 has level 45 and no
// faults, so it is good; with byte 50 the level clamps to 0 and the antenna bit is set. A reading
// can carry several faults at once.
SyncReading ReadingOf(bool timeValid, unsigned refType, std::uint8_t status,
                      std::uint8_t signalByte) {
    SyncReading reading;
    if (!timeValid)
        return reading;
    reading.known = true;
    const bool gps = refType == VLK_REF_GPS;
    const bool irig = refType == VLK_REF_IRIG;
    // GPS boards are judged only by the raw byte threshold, never by SignalLevel.
    if (gps && signalByte <= kGpsAntennaFaultyAtOrBelow)
        reading.faults |= syncfault::kAntenna;
    if ((IsLongWave(refType) || irig) && SignalLevel(signalByte) == 0)
        reading.faults |= irig ? syncfault::kNoInputSignal : syncfault::kAntenna;
    if (status & VLK_TM_INVALID)
        reading.faults |= syncfault::kRefTimeInvalid;
    if (!(status & VLK_TM_SYNCED))
        reading.faults |= syncfault::kNotSynchronised;
    // On GPS receivers this bit means an unverified position, not a lost reference.
    if (!gps && (status & VLK_TM_FREE_RUNNING))
        reading.faults |= syncfault::kFreeRunning;
    return reading;
}

// For example, readings of board "A" that are good, bad, bad, unknown, good give None, Lost, None,
// None, Recovered. A reading of another board resets the baseline and gives None.
SyncNotice SyncWatch::Observe(const std::string& board, const SyncReading& reading) {
    if (!reading.known)
        return SyncNotice::None;
    const bool good = reading.Good();
    if (!haveBaseline_ || board != board_) {
        board_ = board;
        haveBaseline_ = true;
        good_ = good;
        return SyncNotice::None;
    }
    if (good == good_)
        return SyncNotice::None;
    good_ = good;
    return good ? SyncNotice::Recovered : SyncNotice::Lost;
}

// None gives an empty title.
std::string SyncNoticeTitle(SyncNotice notice, int languageIndex) {
    switch (notice) {
        case SyncNotice::Lost:
            return PickText(languageIndex, {"Synchronization lost", "Synchronisation verloren"});
        case SyncNotice::Recovered:
            return PickText(languageIndex, {"Synchronized again", "Wieder synchron"});
        case SyncNotice::None:
            break;
    }
    return {};
}

// Recovered gives one line and None gives none; a loss lists its faults in the fixed order of
// their bits.
std::vector<std::string> SyncNoticeLines(SyncNotice notice, const SyncReading& reading,
                                         int languageIndex) {
    std::vector<std::string> lines;
    auto add = [&](const char* en, const char* de) {
        lines.push_back(PickText(languageIndex, {en, de}));
    };
    if (notice == SyncNotice::Recovered) {
        add("Reception and synchronization are back", "Empfang und Synchronisation sind wieder da");
        return lines;
    }
    if (notice != SyncNotice::Lost)
        return lines;
    const unsigned f = reading.faults;
    if (f & syncfault::kAntenna)
        add("Antenna faulty", "Antennenfehler");
    if (f & syncfault::kNoInputSignal)
        add("No Input Signal", "Kein Empfangssignal");
    if (f & syncfault::kRefTimeInvalid)
        add("Ref. Time is Invalid", "Referenzzeit nicht gültig");
    if (f & syncfault::kNotSynchronised)
        add("Time not synchronized", "Zeit ist nicht synchron");
    if (f & syncfault::kFreeRunning)
        add("Clock running on Xtal oscillator", "Funkuhr läuft frei auf Quarzbasis");
    return lines;
}
