// The messages and notices the statistics graph panels show over or instead of
// their graphs, in both languages. A panel keeps the text it shows; after a
// language switch the same message is shown again in the new language.
#pragma once

#include <string>
#include <vector>

struct StatsMessageText {
    const char* english;
    const char* german;
};

// Every message a graph panel can show (UTF-8).
const std::vector<StatsMessageText>& StatsMessageTexts();

// The service log page's note while it has no file.
extern const StatsMessageText kVlkAdjtmNoFileNote;

// `text` (one of the messages, in either language) in the language with the
// given index (0 English, 1 German); empty when `text` is none of them.
std::string TranslateStatsMessage(const std::string& text, int languageIndex);
