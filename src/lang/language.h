// Process-wide language state and the bilingual text pickers. No GUI toolkit
// here: everything is plain C++ so it can be tested without a display.
// Texts are kept as UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

struct LanguageState {
    std::uint8_t languageIndex = 0;  // 0 = English, 1 = German
    std::uint16_t languageCode = 1;  // 1 (US dates), 44 (UK dates), 49 (German)
    std::uint8_t dateOrder = 1;      // 0 = day, month, year; 1 = month, day, year
    char dateSeparator = '-';
    char timeSeparator = ':';
};

// The language codes offered by the Setup menu.
constexpr int kLanguageCodeUs = 1;
constexpr int kLanguageCodeUk = 44;
constexpr int kLanguageCodeGerman = 49;

// The one instance for the whole process.
LanguageState& Lang();

// Sets Lang() from a language code; touches no window. 1 and 44 are English,
// every other code is German (stored as 49).
void SetLanguageState(int code);

// Start language from a locale name such as "de_DE", "de_AT.UTF-8" or "en_GB":
// 49 for German as spoken in Germany, 1 (English, US dates) for everything else.
int StartLanguageCode(const std::string& localeName);

// t[index] when t0..t[index] are all present (non-null); t0 otherwise (also for
// a negative index or an index beyond the texts given).
const char* PickText(int index, std::initializer_list<const char*> texts);

// Entry k of a pair table (English at 2k, German at 2k+1): the variant of the
// language, or the English one when that variant is absent.
const char* PickPair(const char* const* table, int k, int languageIndex);

// Row r of a table with n variants per row: the variant of the language when
// the row has it, else the row's first (English) variant.
const char* PickRow(const char* const* table, int n, int r, int languageIndex);

// "DD.MM.YYYY", "MM-DD-YYYY", "DD/MM/YYYY" by the current state.
std::string DateText(int day, int month, int year);

// "HH:MM:SS.hh".
std::string TimeText(int hour, int minute, int second, int hundredths);

// "Su".."Sa" / "So".."Sa" for 0..6, "--" otherwise; the first form uses the
// current language.
const char* WeekdayAbbrev(int index);
const char* WeekdayAbbrev(int index, int languageIndex);

// Common short texts.
constexpr const char* kTextNotAvailable = "N/A";
constexpr const char* kTextUtc = "UTC";
const char* DstText(int languageIndex);  // "DST" / "Sommerzeit"

// The program's name as shown in the window title and the about dialog.
const char* ProgramTitle(int languageIndex);
constexpr const char* kProgramVersion = "3.99.0";

// Menu labels of the main window. Items are addressed by their window ids; the
// two menu titles have no window id and use these stand-ins.
constexpr int kSetupMenuTitleId = -1;
constexpr int kHelpMenuTitleId = -2;
// The label of menu item `id` (10004..10015, 10038, or a title stand-in) in the given
// language, or nullptr for an id that has no label.
const char* MenuLabel(int id, int languageIndex);

// Tab title of the device page with window id `pageId`, nullptr when unknown.
const char* TabTitle(int pageId, int languageIndex);

// Tab title of the statistics page 10001 or 10017, nullptr when unknown.
const char* StatisticsTabTitle(int pageId, int languageIndex);
