/*
 * Models the IRIG source a receiver is cabled to and parses its scenario settings. ParseIrigSource
 * fills an IrigSourceConfig. IrigSourceAt turns that config and the true time into one
 * IrigSourceSecond, with the source's clock error, zone, daylight saving state, announcement bits
 * and time quality. IrigFieldsFor turns such a second into frame fields for a code format.
 * Daylight saving and leap second announcements use the same window of kIrigAnnounceSeconds before
 * the event.
 */
#include "irig_source.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "json_whole.h"

namespace vlksim {
namespace {

constexpr std::int64_t kDay = 86400;

// Days that ended with an inserted leap second (30 June or 31 December UTC).
struct LeapDay {
    int year, month, day;
};
// These leap seconds apply to every source, beside those a scenario adds. IrigLeapPending turns
// each date into the midnight that ends it.
constexpr LeapDay kLeapHistory[] = {
    {1972, 6, 30},  {1972, 12, 31}, {1973, 12, 31}, {1974, 12, 31}, {1975, 12, 31}, {1976, 12, 31},
    {1977, 12, 31}, {1978, 12, 31}, {1979, 12, 31}, {1981, 6, 30},  {1982, 6, 30},  {1983, 6, 30},
    {1985, 6, 30},  {1987, 12, 31}, {1989, 12, 31}, {1990, 12, 31}, {1992, 6, 30},  {1993, 6, 30},
    {1994, 6, 30},  {1995, 12, 31}, {1997, 6, 30},  {1998, 12, 31}, {2005, 12, 31}, {2008, 12, 31},
    {2012, 6, 30},  {2015, 6, 30},  {2016, 12, 31},
};

// Weekday 0 = Sunday of a day count since 1970-01-01 (a Thursday).
int WeekdayOfDays(std::int64_t days) {
    // The double modulo keeps the result in 0 ... 6 for days before 1970, where % gives a negative
    // remainder.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// Day of month of the n-th Sunday (1-based) of a month.
int NthSunday(int year, int month, int n) {
    const int first = WeekdayOfDays(DaysFromCivil(year, month, 1));
    // Counts the days from the 1st to the first Sunday, then adds whole weeks. March 2024 starts
    // on a Friday (5), so the second Sunday is 1 + 2 + 7 = 10.
    return 1 + (7 - first) % 7 + 7 * (n - 1);
}

// US rule: from the second Sunday of March, 02:00 standard time, to the first
// Sunday of November, 02:00 daylight time (01:00 standard time).
bool UsDstInEffect(int offsetMinutes, std::int64_t utcSecond) {
    // Both switches are compared in local standard time, so the year and the switch instants are
    // those of the zone, not of UTC.
    const std::int64_t standardLocal = utcSecond + std::int64_t{offsetMinutes} * 60;
    const int year = CivilFromMicros(standardLocal * kMicrosPerSecond).year;
    const std::int64_t begin = DaysFromCivil(year, 3, NthSunday(year, 3, 2)) * kDay + 2 * 3600;
    // The end is 01:00 standard time because 02:00 daylight time is one hour later on the clock.
    const std::int64_t end = DaysFromCivil(year, 11, NthSunday(year, 11, 1)) * kDay + 1 * 3600;
    return standardLocal >= begin && standardLocal < end;
}

// The POSIX second at which a leap second takes effect: midnight after its day
// for an inserted one (23:59:60 lies just before it), 23:59:59 for a deleted
// one (that second never comes).
std::int64_t LeapInstant(const IrigLeapSecond& leap) {
    return leap.deleted ? leap.dayEndUtc - 1 : leap.dayEndUtc;
}

bool InAnnounceWindow(std::int64_t eventSecond, std::int64_t utcSecond) {
    // The window is the 59 seconds before the event, with the event second itself excluded. For an
    // event at second 1000 the window is 941 ... 999.
    return utcSecond < eventSecond && utcSecond >= eventSecond - kIrigAnnounceSeconds;
}

bool ParseDate(const std::string& text, std::int64_t& dayEndUtc) {
    int y = 0;
    int m = 0;
    int d = 0;
    char tail = 0;
    // The extra %c makes trailing text after the day fail the count of 3, so "2026-12-31x" is
    // refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 ||
        !IsValidDateTime(y, m, d, 0, 0, 0)) {
        return false;
    }
    // The date is stored as the midnight after the day, the instant an inserted leap second comes
    // just before.
    dayEndUtc = (DaysFromCivil(y, m, d) + 1) * kDay;
    return true;
}

void ParseLeap(const nlohmann::json& v, IrigSourceConfig& out, std::string& error) {
    IrigLeapSecond leap;
    std::string date;
    // A plain string is an inserted leap second. The object form also takes "delete", which is
    // false when absent. Any other form leaves the date empty and fails below.
    if (v.is_string()) {
        date = v.get<std::string>();
    } else if (v.is_object() && v.contains("date") && v["date"].is_string()) {
        date = v["date"].get<std::string>();
        leap.deleted = v.value("delete", false);
    }
    if (!ParseDate(date, leap.dayEndUtc)) {
        error =
            "source \"leapSecond\" takes a date \"YYYY-MM-DD\" or {\"date\": ..., \"delete\": "
            "true}";
        return;
    }
    // Only a parsed date is added. A bad one sets error and adds nothing.
    out.leapSeconds.push_back(leap);
}

// Minutes from a number or from "+hh:mm" / "-hh:mm".
bool ParseOffset(const nlohmann::json& v, int& minutes) {
    if (v.is_number()) {
        if (!JsonWhole(v, minutes)) {
            return false;
        }
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        int h = 0;
        int m = 0;
        char tail = 0;
        // The %c again refuses trailing text. The minutes part is checked here and the total
        // below.
        if (std::sscanf(s.c_str(), "%d:%d%c", &h, &m, &tail) != 2 || m < 0 || m > 59) {
            return false;
        }
        // The sign is taken from the text because "-00:30" reads as hour 0, which cannot carry a
        // sign. For example, "-05:30" gives 5 * 60 + 30 = 330, negated to -330.
        const bool negative = s.find('-') != std::string::npos;
        minutes = (std::abs(h) * 60 + m) * (negative ? -1 : 1);
    } else {
        return false;
    }
    // Both forms end at the same bound of +-930 minutes (15:30).
    return minutes >= -15 * 60 - 30 && minutes <= 15 * 60 + 30;
}

bool ParseQuality(const nlohmann::json& v, int& quality) {
    // The position of a name is its quality value: "locked" is 0, "1us" is 4 and "10s" is 11.
    static const char* const kNames[] = {"locked", "1ns", "10ns", "100ns", "1us", "10us",
                                         "100us",  "1ms", "10ms", "100ms", "1s",  "10s"};
    if (v.is_number()) {
        // Numbers may also give the values 12 ... 14, which have no name here.
        return JsonWhole(v, quality) && quality >= 0 && quality <= 15;
    }
    if (!v.is_string()) {
        return false;
    }
    const std::string s = v.get<std::string>();
    if (s == "fault") {
        quality = 15;
        return true;
    }
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
        if (s == kNames[i]) {
            quality = i;
            return true;
        }
    }
    return false;
}

}  // namespace

bool IrigDstInEffect(IrigDstRule rule, int offsetMinutes, std::int64_t utcSecond) {
    switch (rule) {
        case IrigDstRule::None:
            return false;
        case IrigDstRule::Always:
            return true;
        case IrigDstRule::Europe: {
            // The Europe rule ignores the offset and compares the UTC second with the switch
            // instants of the UTC year.
            const DstSwitches sw =
                EuropeanSwitches(CivilFromMicros(utcSecond * kMicrosPerSecond).year);
            return utcSecond >= sw.beginUtc && utcSecond < sw.endUtc;
        }
        case IrigDstRule::UnitedStates:
            return UsDstInEffect(offsetMinutes, utcSecond);
    }
    return false;
}

// deleted must point to a bool, since every path writes it. It is false unless a deleted extra
// leap second matched.
bool IrigLeapPending(const std::vector<IrigLeapSecond>& extra, std::int64_t utcSecond,
                     bool* deleted) {
    for (const LeapDay& d : kLeapHistory) {
        // Real history entries are always inserted seconds. Their day is turned into the following
        // midnight, as ParseDate does.
        const IrigLeapSecond leap{(DaysFromCivil(d.year, d.month, d.day) + 1) * kDay, false};
        // The real history is searched first, so when it and an extra leap second share a window,
        // the real entry decides the result.
        if (InAnnounceWindow(LeapInstant(leap), utcSecond)) {
            *deleted = false;
            return true;
        }
    }
    for (const IrigLeapSecond& leap : extra) {
        if (InAnnounceWindow(LeapInstant(leap), utcSecond)) {
            *deleted = leap.deleted;
            return true;
        }
    }
    *deleted = false;
    return false;
}

IrigSourceSecond IrigSourceAt(const IrigSourceConfig& source, std::int64_t trueUtcUs) {
    IrigSourceSecond s;
    // The source's clock error shifts everything the source sends, including the DST and leap
    // state, which follow the source's own second.
    const std::int64_t us = trueUtcUs + source.clockErrorUs;
    // FloorDiv keeps fractionUs in 0 ... 999999 for instants before 1970 too: -1.5 s gives second
    // -2 and fraction 500000.
    s.utcSecond = FloorDiv(us, kMicrosPerSecond);
    s.fractionUs = static_cast<int>(us - s.utcSecond * kMicrosPerSecond);
    s.dst = IrigDstInEffect(source.dst, source.offsetMinutes, s.utcSecond);
    // The pending bit covers the seconds before the switch, so it is set
    // exactly when the state 59 s ahead differs from the state now.
    s.dstPending =
        source.holdDstPending || IrigDstInEffect(source.dst, source.offsetMinutes,
                                                 s.utcSecond + kIrigAnnounceSeconds) != s.dst;
    // Daylight saving adds one hour to the standard offset.
    s.localMinusUtcMinutes = source.offsetMinutes + (s.dst ? 60 : 0);
    s.local = CivilFromMicros((s.utcSecond + std::int64_t{s.localMinusUtcMinutes} * 60) *
                              kMicrosPerSecond);
    bool deleted = false;
    s.leapPending = IrigLeapPending(source.leapSeconds, s.utcSecond, &deleted);
    s.leapDeleted = s.leapPending && deleted;
    // A held announcement sets only the pending bit. leapDeleted was computed before and stays
    // false when no real window is open.
    if (source.holdLeapPending && !s.leapPending) {
        s.leapPending = true;
    }
    s.timeQuality = source.timeQuality;
    return s;
}

IrigFrameFields IrigFieldsFor(const IrigSourceSecond& second, const IrigCodeFormat& format) {
    IrigFrameFields f;
    const CivilTime& c = second.local;
    f.year = c.year;
    f.dayOfYear = c.dayOfYear;
    f.month = c.month;
    f.dayOfMonth = c.day;
    f.dayOfWeek = c.weekday;
    f.hour = c.hour;
    f.minute = c.minute;
    f.second = c.second;
    f.leapSecondPending = second.leapPending;
    f.leapSecondDeleted = second.leapDeleted;
    f.dstPending = second.dstPending;
    f.dst = second.dst;
    // The offset field is encoded by IrigOffsetField under the format's convention, while the time
    // fields are copied as they are.
    f.offsetMinutes = IrigOffsetField(second.localMinusUtcMinutes, format.convention);
    f.timeQuality = second.timeQuality;
    f.content = format.content;
    f.layout = format.layout;
    return f;
}

void ParseIrigSource(const nlohmann::json& obj, IrigSourceConfig& out, std::string& error) {
    if (!obj.is_object()) {
        error = "\"source\" must be an object";
        return;
    }
    // Keys are read one after another, and a bad value does not stop the rest. error ends up with
    // the message of the last bad key.
    if (obj.contains("offset") && !ParseOffset(obj["offset"], out.offsetMinutes)) {
        error = "source \"offset\" takes minutes or \"+hh:mm\" within +-15:30";
    }
    if (obj.contains("dst")) {
        // A "dst" that is not a string becomes an empty name and falls to the error branch.
        const std::string rule = obj["dst"].is_string() ? obj["dst"].get<std::string>() : "";
        if (rule == "none") {
            out.dst = IrigDstRule::None;
        } else if (rule == "europe") {
            out.dst = IrigDstRule::Europe;
        } else if (rule == "usa") {
            out.dst = IrigDstRule::UnitedStates;
        } else if (rule == "always") {
            out.dst = IrigDstRule::Always;
        } else {
            error = "source \"dst\" takes \"none\", \"europe\", \"usa\" or \"always\"";
        }
    }
    if (obj.contains("quality") && !ParseQuality(obj["quality"], out.timeQuality)) {
        error = "source \"quality\" takes \"locked\", \"1ns\" ... \"10s\", \"fault\" or 0 ... 15";
    }
    if (obj.contains("clockOffsetSec")) {
        std::int64_t seconds = 0;
        // The value is limited to a century either way so that the microseconds below cannot
        // overflow.
        if (!JsonWhole(obj["clockOffsetSec"], seconds) || seconds < -kCenturySeconds ||
            seconds > kCenturySeconds) {
            error = "source \"clockOffsetSec\" takes whole seconds within a century";
        } else {
            out.clockErrorUs = seconds * kMicrosPerSecond;
        }
    }
    if (obj.contains("leapSecond")) {
        const nlohmann::json& v = obj["leapSecond"];
        // Each list item is parsed on its own, and good items are kept even when another item sets
        // error.
        if (v.is_array()) {
            for (const auto& item : v) {
                ParseLeap(item, out, error);
            }
        } else {
            ParseLeap(v, out, error);
        }
    }
    // Both flags share one check. The pointer in each pair says which config field gets the value.
    for (const auto& [key, field] : {std::pair{"leapSecondPending", &out.holdLeapPending},
                                     std::pair{"dstPending", &out.holdDstPending}}) {
        if (obj.contains(key)) {
            if (!obj[key].is_boolean()) {
                error = std::string("source \"") + key + "\" takes true or false";
            } else {
                *field = obj[key].get<bool>();
            }
        }
    }
}

}  // namespace vlksim
