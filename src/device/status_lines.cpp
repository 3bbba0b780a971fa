/*
 * Turns a board's status byte, signal byte and GPS records into the status page's texts, each
 * marked red or black, in English or German as the current language selects. ModeLine and
 * StatusLines run ordered checks, so the first matching condition decides the line. The private
 * helpers build coloured lines and the announcement line that several branches share. Nothing here
 * touches a window or the device, so callers pass in values they have already read.
 */
#include "device/status_lines.h"

#include <algorithm>
#include <cstdio>

#include "lang/language.h"

namespace {

// Chooses between the English and German text by the current language's index; calls with one
// argument pass a null German text to PickText.
std::string Pick(const char* en, const char* de = nullptr) {
    return PickText(Lang().languageIndex, {en, de});
}

StatusText Red(const char* en, const char* de = nullptr) {
    return {Pick(en, de), true};
}

StatusText Black(const char* en, const char* de = nullptr) {
    return {Pick(en, de), false};
}

// The daylight-saving bit is tested first, so when both announcement bits are set only the
// daylight-saving change is reported; with neither set the line is empty and black.
StatusText AnnouncementLine(std::uint8_t status) {
    if (status & VLK_TM_DST_ANNOUNCE)
        return Black("Change in Daylight Saving Announced", "Zeitumschaltung angekündigt");
    if (status & VLK_TM_LS_ANNOUNCE)
        return Black("Leap Second Announced", "Schaltsekunde angekündigt");
    return {};
}

// Only normal operation is black; every mode value other than the three listed gives the red
// unknown-mode text.
StatusText GpsModeText(std::uint16_t mode) {
    switch (mode) {
        case VLK_GPS_MODE_NORMAL:
            return Black("Normal Operation", "Normalbetrieb");
        case VLK_GPS_MODE_WARM_BOOT:
            return Red("WARM BOOT");
        case VLK_GPS_MODE_COLD_BOOT:
            return Red("COLD BOOT");
        default:
            return Red("** Unknown mode");
    }
}

}  // namespace

StatusText GpsModeLine(std::uint16_t mode) {
    return GpsModeText(mode);
}

// The byte is widened to int before subtracting, so small bytes go negative and clamp to 0 instead
// of wrapping; for example byte 100 gives 45, byte 50 gives -5 and then 0, and byte 200 gives 145
// and then 68.
int SignalLevel(std::uint8_t signalByte) {
    return std::clamp(int{signalByte} - 55, 0, kSignalLevelMax);
}

// The factor takes the maximum level 68 to 100; for example level 35 gives 51.47, printed with no
// decimals as "51%". The percent sign is passed through %c instead of a %% escape.
std::string SignalPercentText(int level) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%1.0f%c", level * 1.4705882, '%');
    return buffer;
}

// Checks run in order: a closed board first, then the GPS branch, then the signal branch for other
// receivers, with "N/A" when no signal level is valid.
StatusText ModeLine(const ModeInputs& in) {
    if (!in.open)
        return Red("Radio clock not available", "Funkuhr nicht verfügbar");
    if (in.isGps) {
        // The GPS antenna level is in the same byte as the long-wave field strength.
        if (in.timeValid && in.signalByte <= 79)
            return Red("Antenna faulty", "Antennenfehler");
        if (in.satellitesRead)
            return GpsModeText(in.gpsMode);
        return Black("N/A");
    }
    if (in.signalValid) {
        // A level of 0 means no input for an IRIG receiver and a faulty antenna for every other
        // receiver.
        if (in.signalLevel == 0) {
            return in.isIrig ? Red("No Input Signal", "Kein Empfangssignal")
                             : Red("Antenna faulty", "Antennenfehler");
        }
        // Free running is tested before normal operation, so a board with a signal but the
        // free-running bit set shows "free running".
        if (in.status & VLK_TM_FREE_RUNNING)
            return Black("free running", "Freilauf");
        return Black("Normal Operation", "Normalbetrieb");
    }
    return Black("N/A");
}

// Entries that are not assigned keep their default, an empty black text. The invalid and manual
// cases return early and put the announcement on the second line; the normal case fills all three
// lines.
std::array<StatusText, 3> StatusLines(bool timeValid, std::uint8_t status, bool isGps) {
    std::array<StatusText, 3> lines;
    if (!timeValid) {
        lines[0] = Black("N/A");
        return lines;
    }
    // Invalid is tested before manual, so a record with both bits set shows only the invalid text.
    if (status & VLK_TM_INVALID) {
        lines[0] = Red("Ref. Time is Invalid", "Referenzzeit nicht gültig");
        lines[1] = AnnouncementLine(status);
        return lines;
    }
    if (status & VLK_TM_MANUAL) {
        lines[0] = Red("Time has been set manually", "Zeit wurde manuell gesetzt");
        lines[1] = AnnouncementLine(status);
        return lines;
    }
    if (status & VLK_TM_SYNCED) {
        lines[0] = isGps ? Black("Time is synchronized", "Zeitsynchronisation ist erfolgt")
                         : Black("Synchronized after last RESET", "Sync. nach RESET ist erfolgt");
    } else {
        lines[0] =
            isGps ? Red("Time not synchronized", "Zeit ist nicht synchron")
                  : Red("Not synchronized after last RESET", "Sync. nach RESET noch nicht erfolgt");
    }
    // The same free-running bit reads as an unverified position on GPS receivers and as crystal
    // operation on the others.
    if (status & VLK_TM_FREE_RUNNING) {
        lines[1] =
            isGps ? Red("Receiver pos. not verified", "Position nicht geprüft")
                  : Red("Clock running on Xtal oscillator", "Funkuhr läuft frei auf Quarzbasis");
    } else {
        lines[1] =
            isGps ? Black("Receiver position has been verified", "Positionbestimmung durchgeführt")
                  : Black("Clock is synchronized", "Senderführung");
    }
    lines[2] = AnnouncementLine(status);
    return lines;
}

// snprintf cuts the text at 127 characters if the translated words were ever longer than the
// buffer allows.
std::string SatellitesText(const GpsStatInfo& info) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d %s / %d %s", int{info.svsInView},
                  Pick("in view", "sichtbar").c_str(), int{info.goodSvs},
                  Pick("tracked", "verwendet").c_str());
    return buffer;
}

// Copies the fields one by one, renaming mday to day, wday to weekday and offsUtc to offsetHours.
BoardTimeFields ToBoardTimeFields(const DeviceTime& time) {
    BoardTimeFields fields;
    fields.hundredths = time.hundredths;
    fields.seconds = time.seconds;
    fields.minutes = time.minutes;
    fields.hours = time.hours;
    fields.day = time.mday;
    fields.weekday = time.wday;
    fields.month = time.month;
    fields.year = time.year;
    fields.status = time.status;
    fields.offsetHours = time.offsUtc;
    return fields;
}

// Only a change from clear to set is due. For example, starting with lastInvalid false, statuses
// invalid, invalid, valid, invalid give true, false, false, true.
bool IrigWarningDue(bool& lastInvalid, std::uint8_t status) {
    const bool invalid = (status & VLK_TM_INVALID) != 0;
    const bool due = invalid && !lastInvalid;
    lastInvalid = invalid;
    return due;
}
