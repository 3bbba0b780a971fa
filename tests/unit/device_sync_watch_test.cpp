// The alert on loss of synchronisation: what a time record says about
// reception for each kind of board, which sequence of readings brings which
// notification, and the notification texts in both languages.
#include <gtest/gtest.h>

#include <vlkdevio.h>

#include "device/sync_watch.h"

namespace {

using namespace syncfault;

// Status byte of a reading that says only "synchronised"; the cases OR further flags onto it to
// build the other states.
constexpr std::uint8_t kSynced = VLK_TM_SYNCED;
constexpr std::uint8_t kGoodSignal = 90;  // long-wave level 35, GPS antenna fine

// Each case passes a board kind, a status byte and a signal byte to ReadingOf and compares the
// resulting fault bits. The signal thresholds sit between neighbouring cases: GPS 79 is an antenna
// fault and 80 is fine, long-wave 55 is a fault and 56 is fine.
TEST(SyncReadingTest, FaultsPerBoardKindFollowTheStatusPagesRedLines) {
    struct Case {
        const char* name;
        unsigned refType;
        std::uint8_t status;
        std::uint8_t signal;
        // The OR of the expected fault flags, 0 for a reading that counts as good.
        unsigned faults;
    };
    const Case cases[] = {
        {"gps good", VLK_REF_GPS, kSynced, kGoodSignal, 0},
        // GPS: "Antenna faulty" at a signal byte of 79 and below.
        {"gps antenna at the limit", VLK_REF_GPS, kSynced, 79, kAntenna},
        {"gps antenna just fine", VLK_REF_GPS, kSynced, 80, 0},
        {"gps not synchronised", VLK_REF_GPS, 0, kGoodSignal, kNotSynchronised},
        // On GPS receivers bit 0x01 is "position not verified", not a lost reference.
        {"gps position unverified", VLK_REF_GPS, kSynced | VLK_TM_FREE_RUNNING, kGoodSignal, 0},
        {"gps ref invalid", VLK_REF_GPS, kSynced | VLK_TM_INVALID, kGoodSignal, kRefTimeInvalid},
        // Setting the clock by hand is the user's doing, not a loss.
        {"gps set manually", VLK_REF_GPS, kSynced | VLK_TM_MANUAL, kGoodSignal, 0},
        {"gps announcements", VLK_REF_GPS,
         kSynced | VLK_TM_DST | VLK_TM_DST_ANNOUNCE | VLK_TM_LS_ANNOUNCE | VLK_TM_UTC, kGoodSignal,
         0},
        {"long-wave good", VLK_REF_LONGWAVE, kSynced, kGoodSignal, 0},
        {"long-wave weak but present", VLK_REF_LONGWAVE, kSynced, 56, 0},
        {"long-wave antenna pulled", VLK_REF_LONGWAVE, kSynced | VLK_TM_FREE_RUNNING, 55,
         kAntenna | kFreeRunning},
        {"long-wave free running", VLK_REF_LONGWAVE, kSynced | VLK_TM_FREE_RUNNING, kGoodSignal,
         kFreeRunning},
        {"long-wave never synchronised", VLK_REF_LONGWAVE, 0, kGoodSignal, kNotSynchronised},
        {"british long-wave antenna", VLK_REF_LONGWAVE_UK, kSynced, 0, kAntenna},
        {"long-wave kind 7 antenna", VLK_REF_LONGWAVE_7, kSynced, 40, kAntenna},
        {"irig good", VLK_REF_IRIG, kSynced, kGoodSignal, 0},
        {"irig no input", VLK_REF_IRIG, kSynced | VLK_TM_FREE_RUNNING, 40,
         kNoInputSignal | kFreeRunning},
        {"irig not following its code", VLK_REF_IRIG, kSynced | VLK_TM_FREE_RUNNING, kGoodSignal,
         kFreeRunning},
        {"irig date mismatch", VLK_REF_IRIG, kSynced | VLK_TM_INVALID | VLK_TM_FREE_RUNNING,
         kGoodSignal, kRefTimeInvalid | kFreeRunning},
        // A reference type without a signal level: only the status bits count.
        {"other kind", 9, kSynced, 0, 0},
        {"other kind unsynchronised", 9, 0, 0, kNotSynchronised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument says a time record exists, so known must come out set for every case,
        // faulty ones included.
        const SyncReading reading = ReadingOf(true, c.refType, c.status, c.signal);
        EXPECT_TRUE(reading.known);
        EXPECT_EQ(reading.faults, c.faults);
        // Good() must agree with an empty fault set in both directions.
        EXPECT_EQ(reading.Good(), c.faults == 0);
    }
    // No time record, no judgement: whatever the bytes say.
    const SyncReading unknown = ReadingOf(false, VLK_REF_GPS, 0, 0);
    // With no time record the reading is neither known nor good, even though the same zero bytes
    // with a record would give a definite fault set.
    EXPECT_FALSE(unknown.known);
    EXPECT_FALSE(unknown.Good());
}

// Each case is a sequence of Observe calls, and the notice each call returns is checked.
TEST(SyncWatchTest, TransitionsGiveOneNoticeForALossAndOneForTheRecovery) {
    const SyncReading good = ReadingOf(true, VLK_REF_GPS, kSynced, kGoodSignal);
    const SyncReading noAntenna = ReadingOf(true, VLK_REF_GPS, kSynced, 40);
    const SyncReading unsynced = ReadingOf(true, VLK_REF_GPS, 0, kGoodSignal);
    const SyncReading both = ReadingOf(true, VLK_REF_GPS, 0, 40);
    // A value-initialised reading serves as the step where no time record was read.
    const SyncReading unknown{};
    const std::string a = "VT-GPS21_1";
    const std::string b = "VT-LW31_2";
    constexpr SyncNotice none = SyncNotice::None;
    constexpr SyncNotice lost = SyncNotice::Lost;
    constexpr SyncNotice back = SyncNotice::Recovered;

    struct Step {
        std::string board;
        SyncReading reading;
        SyncNotice expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Between them the cases pin down these rules. The first known reading of a board only sets
    // the starting state, so a board that is already lost raises no alarm. It can still report
    // Recovered later. A notice comes only when Good() changes between known readings of the same
    // board, and unknown readings leave the last state alone. Switching to another board starts
    // over from that board's first reading, even when switching back to a board seen earlier.
    const Case cases[] = {
        {"start synchronised", {{a, good, none}, {a, good, none}}},
        {"start unsynchronised: the status page shows it, no alert",
         {{a, unsynced, none}, {a, unsynced, none}}},
        {"loss then recovery", {{a, good, none}, {a, unsynced, lost}, {a, good, back}}},
        {"repeats stay quiet",
         {{a, good, none},
          {a, noAntenna, lost},
          {a, noAntenna, none},
          {a, noAntenna, none},
          {a, good, back},
          {a, good, none}}},
        {"another fault while already lost is no new loss",
         {{a, good, none},
          {a, noAntenna, lost},
          {a, both, none},
          {a, unsynced, none},
          {a, good, back}}},
        {"a board that starts lost and recovers", {{a, both, none}, {a, good, back}}},
        {"no readings yet while opening",
         {{a, unknown, none}, {a, unknown, none}, {a, unsynced, none}}},
        {"gone and back unchanged",
         {{a, good, none}, {a, unknown, none}, {"", unknown, none}, {a, good, none}}},
        {"gone and back unsynchronised",
         {{a, good, none}, {a, unknown, none}, {a, unsynced, lost}}},
        {"gone while lost, back recovered",
         {{a, unsynced, none},
          {a, good, back},
          {a, both, lost},
          {a, unknown, none},
          {a, good, back}}},
        {"switch to a board in another state",
         {{a, good, none}, {b, unsynced, none}, {b, good, back}}},
        {"switch back starts over",
         {{a, good, none}, {b, good, none}, {a, unsynced, none}, {a, good, back}}},
        {"a loss on the board switched to",
         {{a, unsynced, none}, {b, good, none}, {b, noAntenna, lost}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh watch for each case, so state from one sequence never carries into the next.
        SyncWatch watch;
        int index = 0;
        for (const Step& step : c.steps) {
            // The step number is added to the trace so a failure names the step that gave the
            // wrong notice.
            SCOPED_TRACE(index++);
            EXPECT_EQ(watch.Observe(step.board, step.reading), step.expected);
        }
    }
}

// Language 0 gives the English texts and 1 the German ones. Lost gives one line per fault in a
// fixed order, the reception fault before free running and an invalid reference before "not
// synchronised". Recovered gives a single line.
TEST(SyncWatchTest, TitlesAndLinesInBothLanguages) {
    // Long-wave and IRIG get the same status and signal bytes, so only the board kind decides that
    // the first line reads "Antenna faulty" for one and "No Input Signal" for the other.
    const SyncReading pulled = ReadingOf(true, VLK_REF_LONGWAVE, kSynced | VLK_TM_FREE_RUNNING, 40);
    const SyncReading irig = ReadingOf(true, VLK_REF_IRIG, kSynced | VLK_TM_FREE_RUNNING, 40);
    // There is no kSynced bit here, so besides the invalid reference this reading also carries the
    // not-synchronised fault, which is where the second line comes from.
    const SyncReading gps = ReadingOf(true, VLK_REF_GPS, VLK_TM_INVALID, 90);
    const SyncReading good = ReadingOf(true, VLK_REF_GPS, kSynced, 90);

    EXPECT_EQ(SyncNoticeTitle(SyncNotice::Lost, 0), "Synchronization lost");
    EXPECT_EQ(SyncNoticeTitle(SyncNotice::Lost, 1), "Synchronisation verloren");
    EXPECT_EQ(SyncNoticeTitle(SyncNotice::Recovered, 0), "Synchronized again");
    EXPECT_EQ(SyncNoticeTitle(SyncNotice::Recovered, 1), "Wieder synchron");
    // None has an empty title.
    EXPECT_EQ(SyncNoticeTitle(SyncNotice::None, 0), "");

    using Lines = std::vector<std::string>;
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, pulled, 0),
              (Lines{"Antenna faulty", "Clock running on Xtal oscillator"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, pulled, 1),
              (Lines{"Antennenfehler", "Funkuhr läuft frei auf Quarzbasis"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, irig, 0),
              (Lines{"No Input Signal", "Clock running on Xtal oscillator"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, irig, 1),
              (Lines{"Kein Empfangssignal", "Funkuhr läuft frei auf Quarzbasis"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, gps, 0),
              (Lines{"Ref. Time is Invalid", "Time not synchronized"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Lost, gps, 1),
              (Lines{"Referenzzeit nicht gültig", "Zeit ist nicht synchron"}));
    // The recovery text does not list faults; it is the same fixed line for any reading.
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Recovered, good, 0),
              (Lines{"Reception and synchronization are back"}));
    EXPECT_EQ(SyncNoticeLines(SyncNotice::Recovered, good, 1),
              (Lines{"Empfang und Synchronisation sind wieder da"}));
    // None gives no lines even for a reading that has faults.
    EXPECT_TRUE(SyncNoticeLines(SyncNotice::None, gps, 0).empty());
}

}  // namespace
