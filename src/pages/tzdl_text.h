// Texts of the time zone record as the time zone page shows and reads them,
// and the zone presets. Plain C++ on the board's records, no widgets.
#pragma once

#include <cstdint>
#include <string>

#include <vlkdevio.h>

// An offset from UTC in seconds as "hh:mm": "01:00", "-03:30", "05:45".
// Offsets between -01:00 and 00:00 keep their sign ("-00:30"), so that what is
// shown reads back as the same offset.
std::string FormatTzOffset(int seconds);

// Seconds of an offset text "h:m" (hours and minutes, a sign before the
// hours): "-3:30" gives -12600, "1" gives 3600, "-0:30" gives -1800. A text
// with any character other than '+', '-', digits and ':' gives 0, as does an
// empty one.
int ParseTzOffset(const std::string& text);

// A switching time "hh:mm" from the record's hour and minute.
std::string FormatSwitchTime(int hour, int minute);

// Hour and minute of a switching time text, stored as read. A text with one
// number gives that hour and minute 0; a text without a number gives 00:00.
void ParseSwitchTime(const std::string& text, std::int8_t& hour, std::int8_t& minute);

// The year of a switching date without the automatic flag.
int SwitchYear(std::int16_t year);
bool IsAutomaticRule(const DeviceDateTime& date);

// The zone presets: CET/CEST and EET/EEST with the European rule (last Sunday
// of March and October, computed every year), and UTC.
TzdlRecord PresetCetCest();
TzdlRecord PresetUtc();
TzdlRecord PresetEetEest();

// Weekday names (0 = Sunday) and month names (0 = January) as pair tables:
// English at 2k, German at 2k + 1 (nullptr where the English name serves).
extern const char* const kWeekdayNames[14];
extern const char* const kMonthNames[24];
