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

// The one instance for the whole process.
LanguageState& Lang();

// Sets Lang() from a language code; touches no window.
void SetLanguageState(int code);

// Start language from a locale name such as "de_DE", "de_AT.UTF-8" or "en_GB":
// 49 for German as spoken in Germany, 1 (English, US dates) for everything else.
int StartLanguageCode(const std::string& localeName);

// t[index] when t0..t[index] are all present (non-null); t0 otherwise.
const char* PickText(int index, std::initializer_list<const char*> texts);

// Entry k of a pair table (English at 2k, German at 2k+1).
const char* PickPair(const char* const* table, int k, int languageIndex);

// Row r of a table with n variants per row.
const char* PickRow(const char* const* table, int n, int r, int languageIndex);

// "DD.MM.YYYY", "MM-DD-YYYY", "DD/MM/YYYY" by the current state.
std::string DateText(int day, int month, int year);

// "HH:MM:SS.hh".
std::string TimeText(int hour, int minute, int second, int hundredths);

// "Su".."Sa" / "So".."Sa" for 0..6, "--" otherwise.
const char* WeekdayAbbrev(int index);
