/*
 * Tests lang/language.h. SetLanguageState turns a country code into the process-wide Lang() record
 * of language index, date order and separators, and StartLanguageCode picks the starting code from
 * a locale string. The Pick helpers choose a text by language index with fallback to the English
 * or first entry. Fixed tables give date and time texts, weekday abbreviations, menu labels and
 * tab titles by numeric id. Index 0 is English and 1 German throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/language.h"

namespace {

// Lang() is process-wide: every test starts from and leaves the US setting.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { SetLanguageState(kLanguageCodeUs); }
    void TearDown() override { SetLanguageState(kLanguageCodeUs); }
};

TEST_F(LanguageTest, SetLanguageStateFromCode) {
    struct Case {
        int code;
        int index;
        int storedCode;
        int dateOrder;
        char dateSeparator;
    };
    // Code 1 is month first with '-', 44 day first with '/', and 49 German with '.'. Any other
    // code, including 0, negative and 4401, is stored as 49 with German settings. The time
    // separator is ':' in every case.
    const Case cases[] = {
        {1, 0, 1, 1, '-'},   {44, 0, 44, 0, '/'}, {49, 1, 49, 0, '.'},   {0, 1, 49, 0, '.'},
        {-1, 1, 49, 0, '.'}, {33, 1, 49, 0, '.'}, {4401, 1, 49, 0, '.'},
    };
    for (const Case& c : cases) {
        // Switching to 44 first proves each code overwrites the earlier state rather than leaving
        // parts of it.
        SetLanguageState(44);  // a different state before each case
        SetLanguageState(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Lang().languageIndex, c.index);
        EXPECT_EQ(Lang().languageCode, c.storedCode);
        EXPECT_EQ(Lang().dateOrder, c.dateOrder);
        EXPECT_EQ(Lang().dateSeparator, c.dateSeparator);
        EXPECT_EQ(Lang().timeSeparator, ':');
    }
}

TEST_F(LanguageTest, StartLanguageOnlyGermanForGermany) {
    // Only language de with territory DE gives 49, joined by '_' or '-' and optionally followed by
    // '.' or '@' and more. "de_DEX" fails because the territory must end there. Other German
    // territories, bare "de", C, POSIX and the empty string give 1.
    const std::pair<const char*, int> cases[] = {
        {"de_DE", 49},      {"de_DE.UTF-8", 49},
        {"de_DE@euro", 49}, {"de_DE.ISO-8859-1", 49},
        {"de-DE", 49},      {"de_AT", 1},
        {"de_CH.UTF-8", 1}, {"de_LU", 1},
        {"de", 1},          {"en_US", 1},
        {"en_GB.UTF-8", 1}, {"C", 1},
        {"POSIX", 1},       {"", 1},
        {"de_DEX", 1},      {"fr_DE", 1},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(StartLanguageCode(locale), code) << "locale '" << locale << "'";
    }
}

TEST_F(LanguageTest, PickTextFallsBackToFirstText) {
    const char* en = "COM Port";
    const char* de = "COM-Anschluss";
    const char* third = "third";
    // An index inside the list whose text exists returns that text, and anything else returns the
    // first.
    EXPECT_EQ(PickText(0, {en, de}), en);
    EXPECT_EQ(PickText(1, {en, de}), de);
    EXPECT_EQ(PickText(-1, {en, de}), en);
    EXPECT_EQ(PickText(1, {en, nullptr}), en);  // no German variant
    EXPECT_EQ(PickText(1, {en}), en);           // index beyond the texts given
    EXPECT_EQ(PickText(2, {en, de, third}), third);
    // A null entry before the index sends the lookup to the first text, even though the entry at
    // the index exists.
    EXPECT_EQ(PickText(2, {en, nullptr, third}), en);  // a gap before the index
    EXPECT_EQ(PickText(5, {en, de, third}), en);
    // An empty list is the only case that returns a null pointer.
    EXPECT_EQ(PickText(0, {}), nullptr);
}

TEST_F(LanguageTest, PickPairFallsBackToEnglish) {
    // Pairs of English and German texts lie side by side: pair k sits at 2k and 2k+1.
    const char* const table[] = {"Yes", "Ja", "Synth", nullptr, "No", "Nein"};
    struct Case {
        int k;
        int languageIndex;
        const char* expected;
    };
    // German comes back only for index 1 with a non-null entry. A null German entry and every
    // other index, such as 2, -1 or 7, give English.
    const Case cases[] = {
        {0, 0, "Yes"},  {0, 1, "Ja"}, {1, 0, "Synth"}, {1, 1, "Synth"},
        {2, 1, "Nein"}, {2, 2, "No"}, {2, -1, "No"},   {0, 7, "Yes"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(PickPair(table, c.k, c.languageIndex), c.expected)
            << "k=" << c.k << " L=" << c.languageIndex;
    }
}

TEST_F(LanguageTest, PickRowStaysInsideItsRow) {
    // Three variants per row; the third is never chosen by a language index.
    const char* const rows[] = {"off",  "aus",         "x0",  //
                                "on",   nullptr,       "x1",  //
                                "auto", "automatisch", "x2"};
    struct Case {
        int r;
        int languageIndex;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "off"},  {0, 1, "aus"}, {1, 1, "on"},    {2, 1, "automatisch"},
        {2, 2, "auto"}, {1, -1, "on"}, {2, -1, "auto"},
    };
    for (const Case& c : cases) {
        // The width argument sets how many entries form a row. Indexes 0 and 1 pick within the row
        // when present and non-null, and anything else falls back to the row's first entry.
        EXPECT_STREQ(PickRow(rows, 3, c.r, c.languageIndex), c.expected)
            << "r=" << c.r << " L=" << c.languageIndex;
    }
    // A one-variant table never reaches into the next row.
    const char* const single[] = {"COM1", "COM2"};
    // With width 1, index 1 would land on the next row's "COM2", but the row's own entry comes
    // back instead.
    EXPECT_STREQ(PickRow(single, 1, 0, 1), "COM1");
}

TEST_F(LanguageTest, DateAndTimeTextsForEachCode) {
    struct Case {
        int code;
        const char* christmas;
        const char* newYear;
    };
    // Each code fixes date order and separator. TimeText is the same in every language, with two
    // digits per field, hundredths after '.', and 60 seconds accepted.
    const Case cases[] = {
        {1, "12-24-2009", "01-02-1999"},
        {44, "24/12/2009", "02/01/1999"},
        {49, "24.12.2009", "02.01.1999"},
    };
    for (const Case& c : cases) {
        SetLanguageState(c.code);
        EXPECT_EQ(DateText(24, 12, 2009), c.christmas) << c.code;
        EXPECT_EQ(DateText(2, 1, 1999), c.newYear) << c.code;
        EXPECT_EQ(TimeText(14, 3, 7, 25), "14:03:07.25") << c.code;
        EXPECT_EQ(TimeText(0, 0, 0, 0), "00:00:00.00") << c.code;
        EXPECT_EQ(TimeText(23, 59, 60, 99), "23:59:60.99") << c.code;
    }
    SetLanguageState(49);
    // Years below 1000 are zero-padded to four digits.
    EXPECT_EQ(DateText(1, 1, 800), "01.01.0800");  // the year keeps four digits
}

TEST_F(LanguageTest, WeekdayAbbreviations) {
    const char* const english[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    const char* const german[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int i = 0; i < 7; ++i) {
        // Here day 0 is Sunday through 6 Saturday, unlike the board's 1..7 count where Sunday is
        // 7.
        EXPECT_STREQ(WeekdayAbbrev(i, 0), english[i]) << i;
        EXPECT_STREQ(WeekdayAbbrev(i, 1), german[i]) << i;
    }
    for (int i : {7, 8, 255, -1}) {
        // Any day outside 0..6 gives "--" in both languages.
        EXPECT_STREQ(WeekdayAbbrev(i, 0), "--") << i;
        EXPECT_STREQ(WeekdayAbbrev(i, 1), "--") << i;
    }
    SetLanguageState(49);
    // Without an index the current Lang() setting decides, so 49 gives German and 44 English.
    EXPECT_STREQ(WeekdayAbbrev(2), "Di");
    SetLanguageState(44);
    EXPECT_STREQ(WeekdayAbbrev(2), "Tu");
}

TEST_F(LanguageTest, CommonShortTexts) {
    EXPECT_STREQ(kTextNotAvailable, "N/A");
    EXPECT_STREQ(kTextUtc, "UTC");
    EXPECT_STREQ(DstText(0), "DST");
    EXPECT_STREQ(DstText(1), "Sommerzeit");
    EXPECT_STREQ(ProgramTitle(0), "Valtrenk Radio Clock Monitor");
    EXPECT_STREQ(ProgramTitle(1), "Valtrenk Funkuhren Monitor");
}

// One id with the English and German text its table must return.
struct TableRow {
    int id;
    const char* english;
    const char* german;
};

TEST_F(LanguageTest, MenuLabels) {
    const TableRow rows[] = {
        {kSetupMenuTitleId, "&Setup", "&Einstellungen"},
        {10004, "&Language", "&Sprache"},
        {10005, "English (Date Fmt: DD/MM/YYYY)", "Englisch (Datum Fmt: TT/MM/JJJJ)"},
        {10006, "English (Date Fmt: MM-DD-YYYY)", "Englisch (Datum Fmt: MM-TT-JJJJ)"},
        {10007, "German (Date Fmt: DD.MM.YYYY)", "Deutsch (Datum Fmt: TT.MM.JJJJ)"},
        {10010, "Set board time ...", "Funkuhrzeit setzen ..."},
        {10012, "&Quit", "&Beenden"},
        {kHelpMenuTitleId, "&Help", "&Hilfe"},
        {10013, "&Help", "&Hilfe"},
        {10014, "&Context Sensitive Help", "Kontextsensitive Hilfe"},
        {10015, "&Info", "&Info"},
    };
    for (const TableRow& row : rows) {
        EXPECT_STREQ(MenuLabel(row.id, 0), row.english) << row.id;
        EXPECT_STREQ(MenuLabel(row.id, 1), row.german) << row.id;
    }
    // Ids without a menu label, including a tab id and 0, give a null pointer.
    for (int id : {10008, 10011, 10080, 0})
        EXPECT_EQ(MenuLabel(id, 0), nullptr) << id;
}

TEST_F(LanguageTest, DeviceTabTitles) {
    // Several ids share a title, and some titles read the same in both languages.
    const TableRow rows[] = {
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
    for (const TableRow& row : rows) {
        EXPECT_STREQ(TabTitle(row.id, 0), row.english) << row.id;
        EXPECT_STREQ(TabTitle(row.id, 1), row.german) << row.id;
    }
    // The statistics tab ids are not among TabTitle's ids; StatisticsTabTitle covers them.
    for (int id : {10001, 10017, 10079, 0})
        EXPECT_EQ(TabTitle(id, 1), nullptr) << id;
}

TEST_F(LanguageTest, StatisticsTabTitles) {
    EXPECT_STREQ(StatisticsTabTitle(10001, 0), "Loopstats Statistics");
    EXPECT_STREQ(StatisticsTabTitle(10001, 1), "Loopstats Statistiken");
    EXPECT_STREQ(StatisticsTabTitle(10017, 0), "Time Service Statistics");
    EXPECT_STREQ(StatisticsTabTitle(10017, 1), "Zeitservice Statistiken");
    // Device tab ids are unknown here, so the two tables do not overlap.
    EXPECT_EQ(StatisticsTabTitle(10080, 0), nullptr);
}

}  // namespace
