/*
 * Turns the clock keys of one board's scenario entry into the board model. A zone given by a
 * preset name or as an object becomes the TZDL record, the resync interval is range-checked, and
 * leap-second dates become a sorted list of second counts. ParseClockKeys is the only entry point
 * and reads each key only when it is present. A bad key does not stop the rest from being read,
 * and a later problem overwrites the message in `err`, so `err` holds the last one found.
 */
#include "scenario_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "civil_time.h"
#include "json_whole.h"
#include "vlkutil.h"

namespace vlksim {

using nlohmann::json;

namespace {

// The index is the weekday number, with Sunday as 0; ReadSwitch stores the index of the matching
// name in `wday`.
const char* const kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

// "+01:00", "-05:00", "05:30" or a number of seconds.
bool ReadOffset(const json& v, int& seconds) {
    // A number is used only if JsonWhole can convert it into an int and it lies within one day of
    // zero.
    if (v.is_number()) {
        // Within a day, like the texts; the record keeps the difference of two.
        return JsonWhole(v, seconds) && seconds >= -86400 && seconds <= 86400;
    }
    if (!v.is_string()) {
        return false;
    }
    const std::string s = v.get<std::string>();
    int h = 0;
    int m = 0;
    char sign = '+';
    const char* p = s.c_str();
    if (*p == '+' || *p == '-') {
        sign = *p++;
    }
    // Only the hours have to parse, so "05" means five hours. For example "-05:30" gives sign '-',
    // h 5 and m 30, which is -(18000 + 1800) = -19800 seconds. A sign is taken only from the first
    // character.
    if (std::sscanf(p, "%d:%d", &h, &m) < 1 || h < 0 || h > 23 || m < 0 || m > 59) {
        return false;
    }
    seconds = (h * 3600 + m * 60) * (sign == '-' ? -1 : 1);
    return true;
}

// Builds one daylight-saving switch from scratch: year 2007, 1 January, 00:00 unless given. When
// `automatic` is set, VLK_DTT_AUTOMATIC is ORed into the stored year; this flag alone separates a
// "calculated" rule from a "fixed" one. On failure `err` explains why and `d` may be partly
// filled.
bool ReadSwitch(const json& v, bool automatic, DeviceDateTime& d, std::string& err) {
    if (!v.is_object()) {
        err = "a daylight-saving switch must be an object";
        return false;
    }
    // Resets every field, so a weekday that is not given stays 0, which is Sunday.
    d = DeviceDateTime{};
    // Absent fields keep their defaults; present ones must fit the record.
    const auto whole = [&v](const char* key, auto& field) {
        const auto it = v.find(key);
        return it == v.end() || JsonWhole(*it, field);
    };
    std::int16_t year = 2007;
    d.month = 1;
    d.mday = 1;
    // Negative years are refused because the automatic flag is later ORed into the same 16-bit
    // field.
    if (!whole("year", year) || year < 0 || !whole("month", d.month) || !whole("day", d.mday)) {
        err = "a daylight-saving switch takes a year, month and day that fit the record";
        return false;
    }
    const auto wd = v.find("weekday");
    if (wd != v.end() && wd->is_string()) {
        const auto hit =
            std::find(std::begin(kWeekdays), std::end(kWeekdays), wd->get<std::string>());
        if (hit == std::end(kWeekdays)) {
            err = "unknown weekday \"" + wd->get<std::string>() + "\"";
            return false;
        }
        d.wday = static_cast<std::int8_t>(hit - std::begin(kWeekdays));
    } else if (wd != v.end() && !JsonWhole(*wd, d.wday)) {
        err = "a weekday is a name or a number";
        return false;
    }
    int hour = 0;
    int minute = 0;
    const std::string time = v.value("time", std::string("00:00"));
    // The minutes are optional, so "2" means 02:00. The hour and minute only have to fit in an
    // int8_t.
    if (std::sscanf(time.c_str(), "%d:%d", &hour, &minute) < 1 || !FitsIn<std::int8_t>(hour) ||
        !FitsIn<std::int8_t>(minute)) {
        err = "switching time \"" + time + "\" is not hh:mm";
        return false;
    }
    d.hour = static_cast<std::int8_t>(hour);
    d.minute = static_cast<std::int8_t>(minute);
    d.year = static_cast<std::int16_t>(automatic ? (year | VLK_DTT_AUTOMATIC) : year);
    return true;
}

// The same rule as the European one in record form: the first Sunday on or
// after the 25th of March and of October.
TzdlRecord EuropeanRecord(int standard, const char* name, const char* dstName, int beginHour,
                          int endHour) {
    // Value-initialisation leaves `wday` at 0 (Sunday) and the minutes at 0; the rule described
    // above depends on both.
    TzdlRecord r{};
    r.standardOffset = standard;
    r.dstExtraOffset = 3600;
    for (DeviceDateTime* d : {&r.dstBegin, &r.dstEnd}) {
        // Both switches are flagged as calculated, with 2007 as the reference year, the same
        // default ReadSwitch uses.
        d->year = static_cast<std::int16_t>(2007 | VLK_DTT_AUTOMATIC);
        d->mday = 25;
    }
    r.dstBegin.month = 3;
    r.dstBegin.hour = static_cast<std::int8_t>(beginHour);
    r.dstEnd.month = 10;
    r.dstEnd.hour = static_cast<std::int8_t>(endHour);
    vlk_strncpy(r.nameNoDst, name, sizeof r.nameNoDst);
    vlk_strncpy(r.nameDst, dstName, sizeof r.nameDst);
    return r;
}

bool PresetZone(const std::string& name, TzdlRecord& r) {
    if (name == "CET/CEST") {
        // For CET/CEST: standard offset 3600, one extra hour, the switch on at 02:00 near 25 March
        // and off at 03:00 near 25 October. The names are padded with spaces to five characters.
        r = EuropeanRecord(3600, "CET  ", "CEST ", 2, 3);
    } else if (name == "EET/EEST") {
        r = EuropeanRecord(7200, "EET  ", "EEST ", 3, 4);
    } else if (name == "GMT/BST") {
        r = EuropeanRecord(0, "GMT  ", "BST  ", 1, 2);
    } else if (name == "UTC") {
        // UTC has both offsets at zero; its switches sit on 1 January only so that they are
        // well-formed dates.
        r = TzdlRecord{};
        for (DeviceDateTime* d : {&r.dstBegin, &r.dstEnd}) {
            d->year = static_cast<std::int16_t>(2007 | VLK_DTT_AUTOMATIC);
            d->month = 1;
            d->mday = 1;
        }
        vlk_strncpy(r.nameNoDst, "UTC  ", sizeof r.nameNoDst);
        vlk_strncpy(r.nameDst, "UTC  ", sizeof r.nameDst);
    } else {
        return false;
    }
    return true;
}

// Accepts either a preset name or an object with offset, dstOffset, rule, begin, end, name and
// dstName. The object is built in `z` and copied to `r` only at the end, so any error leaves the
// previous record untouched.
void ParseZone(const json& v, TzdlRecord& r, std::string& err) {
    if (v.is_string()) {
        if (!PresetZone(v.get<std::string>(), r)) {
            err = "unknown zone \"" + v.get<std::string>() + "\"";
        }
        return;
    }
    if (!v.is_object()) {
        err = "\"zone\" must be a zone name or an object";
        return;
    }
    TzdlRecord z{};
    int standard = 0;
    if (v.contains("offset") && !ReadOffset(v["offset"], standard)) {
        err = "zone \"offset\" must be [+-]hh:mm or seconds";
        return;
    }
    // "dstOffset" is the total offset in summer, not the extra part, and it defaults to the
    // standard offset. For example "+01:00" and "+02:00" give standardOffset 3600 and
    // dstExtraOffset 3600.
    int total = standard;
    if (v.contains("dstOffset") && !ReadOffset(v["dstOffset"], total)) {
        err = "zone \"dstOffset\" must be [+-]hh:mm or seconds";
        return;
    }
    z.standardOffset = standard;
    z.dstExtraOffset = total - standard;
    const std::string rule = v.value("rule", std::string("calculated"));
    if (rule != "calculated" && rule != "fixed") {
        err = "zone \"rule\" is \"calculated\" or \"fixed\"";
        return;
    }
    const bool automatic = rule == "calculated";
    // A switch that is not given stays all zero from `z{}`: year 0, without the automatic flag.
    if (v.contains("begin") && !ReadSwitch(v["begin"], automatic, z.dstBegin, err)) {
        return;
    }
    if (v.contains("end") && !ReadSwitch(v["end"], automatic, z.dstEnd, err)) {
        return;
    }
    // Missing names become empty, and longer names are cut to the size of the record field.
    vlk_strncpy(z.nameNoDst, v.value("name", std::string()).c_str(), sizeof z.nameNoDst);
    vlk_strncpy(z.nameDst, v.value("dstName", std::string()).c_str(), sizeof z.nameDst);
    r = z;
}

// Clears the list before parsing, so on a bad entry the model keeps only the dates read before it.
void ParseLeapSeconds(const json& v, BoardModel& model, std::string& err) {
    if (!v.is_array()) {
        err = "\"leapSeconds\" must be a list of dates";
        return;
    }
    model.leapSeconds.clear();
    for (const auto& item : v) {
        int y = 0;
        int m = 0;
        int d = 0;
        if (!item.is_string() ||
            std::sscanf(item.get<std::string>().c_str(), "%d-%d-%d", &y, &m, &d) != 3 ||
            !IsValidDateTime(y, m, d, 0, 0, 0)) {
            err = "a leap second is given by its date, \"YYYY-MM-DD\"";
            return;
        }
        // The second is inserted at the end of that day (UTC).
        model.leapSeconds.push_back(MicrosFromCivil(y, m, d, 0, 0, 0) / kMicrosPerSecond + 86400);
    }
    // Sorting makes the order in the file irrelevant; duplicate dates are kept.
    std::sort(model.leapSeconds.begin(), model.leapSeconds.end());
}

}  // namespace

// The interval must lie between 0 and kCenturySeconds; on a bad value the model keeps its previous
// interval.
void ParseClockKeys(const json& board, BoardModel& model, std::string& err) {
    if (board.contains("zone")) {
        ParseZone(board["zone"], model.records.tzdl, err);
    }
    const auto interval = board.find("syncIntervalSec");
    if (interval != board.end()) {
        long long sec = -1;
        if (!JsonWhole(*interval, sec) || sec < 0 || sec > kCenturySeconds) {
            err = "\"syncIntervalSec\" must be a number of seconds";
        } else {
            model.syncIntervalSec = sec;
        }
    }
    if (board.contains("leapSeconds")) {
        ParseLeapSeconds(board["leapSeconds"], model, err);
    }
}

}  // namespace vlksim
