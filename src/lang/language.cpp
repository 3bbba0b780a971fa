/*
 * Holds the process's single LanguageState and the plain text helpers built on it.
 * SetLanguageState and StartLanguageCode set or choose the state, and the date, time and weekday
 * helpers read it. Id lookups scan small static tables of id, English and German triples and
 * return the first match. Helpers that go through EffectiveIndex treat every language index other
 * than 1 as English.
 */
#include "lang/language.h"

#include <cstdio>
#include <iterator>

namespace {

// Until SetLanguageState runs, the member defaults apply: English with month-first dates separated
// by '-'.
LanguageState theLanguageState;

int EffectiveIndex(int languageIndex) {
    return languageIndex == 1 ? 1 : 0;
}

struct IdPair {
    int id;
    const char* english;
    const char* german;
};

// This is a linear scan of the table. An id with no row gives nullptr, which callers receive
// unchanged from MenuLabel, TabTitle and StatisticsTabTitle.
const char* LookUp(const IdPair* first, const IdPair* last, int id, int languageIndex) {
    for (const IdPair* row = first; row != last; ++row) {
        if (row->id == id)
            return EffectiveIndex(languageIndex) == 1 ? row->german : row->english;
    }
    return nullptr;
}

constexpr IdPair kMenuLabels[] = {
    {kSetupMenuTitleId, "&Setup", "&Einstellungen"},
    {10004, "&Language", "&Sprache"},
    {10005, "English (Date Fmt: DD/MM/YYYY)", "Englisch (Datum Fmt: TT/MM/JJJJ)"},
    {10006, "English (Date Fmt: MM-DD-YYYY)", "Englisch (Datum Fmt: MM-TT-JJJJ)"},
    {10007, "German (Date Fmt: DD.MM.YYYY)", "Deutsch (Datum Fmt: TT.MM.JJJJ)"},
    {10010, "Set board time ...", "Funkuhrzeit setzen ..."},
    {10038, "&Notify on loss of synchronization", "Bei Synchronisationsverlust be&nachrichtigen"},
    {10012, "&Quit", "&Beenden"},
    {kHelpMenuTitleId, "&Help", "&Hilfe"},
    {10013, "&Help", "&Hilfe"},
    {10014, "&Context Sensitive Help", "Kontextsensitive Hilfe"},
    {10015, "&Info", "&Info"},
};

constexpr IdPair kDeviceTabTitles[] = {
    {10080, "Radio Clock", "Funkuhr"},
    {10149, "IRIG In", "IRIG Ein"},
    {10087, "Timezone", "Zeitzone"},
    {10112, "Timezone", "Zeitzone"},
    {10120, "COM Port", "COM Port"},
    {10228, "Antenna", "Antenne"},
    {10155, "IRIG Out", "IRIG Aus"},
    {10172, "Pulses", "Impulse"},
    {10206, "Synth", "Synth"},
    {10222, "Capture Events", "Capture-Ereignisse"},
    {10232, "Diagnostics", "Diagnose"},
    {10236, "Diagnostics", "Diagnose"},
    {10246, "Revision", "Version"},
    {10245, "PTP State", "PTP Status"},
    {10165, "PTP Settings", "PTP Einstellungen"},
    {10141, "Network", "Netzwerk"},
    {10016, "Raw IRIG Data", "IRIG Rohdaten"},
    {10247, "Error", "Fehler"},
};

constexpr IdPair kStatisticsTabTitles[] = {
    {10001, "Loopstats Statistics", "Loopstats Statistiken"},
    {10017, "Time Service Statistics", "Zeitservice Statistiken"},
};

// English and German alternate, Sunday first.
constexpr const char* kWeekdays[] = {"Su", "So", "Mo", "Mo", "Tu", "Di", "We",
                                     "Mi", "Th", "Do", "Fr", "Fr", "Sa", "Sa"};

}  // namespace

LanguageState& Lang() {
    return theLanguageState;
}

void SetLanguageState(int code) {
    LanguageState& state = Lang();
    // The time separator is the same for every code, so it is set before the branch.
    state.timeSeparator = ':';
    if (code == kLanguageCodeUs) {
        state.languageIndex = 0;
        state.languageCode = kLanguageCodeUs;
        state.dateOrder = 1;
        state.dateSeparator = '-';
    } else if (code == kLanguageCodeUk) {
        state.languageIndex = 0;
        state.languageCode = kLanguageCodeUk;
        state.dateOrder = 0;
        state.dateSeparator = '/';
    } else {
        state.languageIndex = 1;
        state.languageCode = kLanguageCodeGerman;
        state.dateOrder = 0;
        state.dateSeparator = '.';
    }
}

int StartLanguageCode(const std::string& localeName) {
    // Encoding ("de_DE.UTF-8") and modifier ("de_DE@euro") do not change the
    // country; "de-DE" is the same locale in tag notation.
    const std::string base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base == "de_DE" || base == "de-DE")
        return kLanguageCodeGerman;
    return kLanguageCodeUs;
}

const char* PickText(int index, std::initializer_list<const char*> texts) {
    // An empty list has no t[0] to fall back to, so it alone yields nullptr.
    if (texts.size() == 0)
        return nullptr;
    const char* const* t = texts.begin();
    if (index <= 0 || static_cast<std::size_t>(index) >= texts.size())
        return t[0];
    // A null anywhere from t[1] to t[index] falls back to t[0]. For example, {"a", nullptr, "c"}
    // with index 2 gives "a".
    for (int i = 1; i <= index; ++i) {
        if (t[i] == nullptr)
            return t[0];
    }
    return t[index];
}

const char* PickPair(const char* const* table, int k, int languageIndex) {
    const char* english = table[2 * k];
    // Any languageIndex other than 1 reads the English entry. The caller must pass a k that lies
    // within the table.
    if (languageIndex == 1 && table[2 * k + 1] != nullptr)
        return table[2 * k + 1];
    return english;
}

const char* PickRow(const char* const* table, int n, int r, int languageIndex) {
    // A negative index would reach into the previous row and an index past the
    // row's width into the next one, so both fall back to the row's first text.
    if (languageIndex >= 0 && languageIndex <= 1 && languageIndex < n &&
        table[r * n + languageIndex] != nullptr) {
        return table[r * n + languageIndex];
    }
    return table[r * n];
}

std::string DateText(int day, int month, int year) {
    const LanguageState& state = Lang();
    // dateOrder 1 puts the month first. Day 5, month 3 and year 1999 give "03-05-1999" for US,
    // "05/03/1999" for UK and "05.03.1999" for German.
    const int first = state.dateOrder == 1 ? month : day;
    const int second = state.dateOrder == 1 ? day : month;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", first, state.dateSeparator, second,
                  state.dateSeparator, year);
    return buffer;
}

std::string TimeText(int hour, int minute, int second, int hundredths) {
    const char sep = Lang().timeSeparator;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%02d.%02d", hour, sep, minute, sep, second,
                  hundredths);
    return buffer;
}

const char* WeekdayAbbrev(int index) {
    return WeekdayAbbrev(index, Lang().languageIndex);
}

const char* WeekdayAbbrev(int index, int languageIndex) {
    // The range is checked before the 2 * index arithmetic, so kWeekdays is read only at entries 0
    // to 13.
    if (index < 0 || index > 6)
        return "--";
    return kWeekdays[2 * index + EffectiveIndex(languageIndex)];
}

const char* DstText(int languageIndex) {
    return EffectiveIndex(languageIndex) == 1 ? "Sommerzeit" : "DST";
}

const char* ProgramTitle(int languageIndex) {
    return EffectiveIndex(languageIndex) == 1 ? "Valtrenk Funkuhren Monitor"
                                              : "Valtrenk Radio Clock Monitor";
}

const char* MenuLabel(int id, int languageIndex) {
    return LookUp(std::begin(kMenuLabels), std::end(kMenuLabels), id, languageIndex);
}

const char* TabTitle(int pageId, int languageIndex) {
    return LookUp(std::begin(kDeviceTabTitles), std::end(kDeviceTabTitles), pageId, languageIndex);
}

const char* StatisticsTabTitle(int pageId, int languageIndex) {
    return LookUp(std::begin(kStatisticsTabTitles), std::end(kStatisticsTabTitles), pageId,
                  languageIndex);
}
