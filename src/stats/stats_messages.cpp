/*
 * Holds the two-language table of graph-panel messages and maps a shown message, in either
 * language, to the same message in a chosen language. A panel's RelabelMessage looks up the text
 * it currently shows and replaces it with the translation for the current language. Texts that
 * match no entry stay as they are.
 */
#include "stats/stats_messages.h"

#include "lang/language.h"
#include "stats/sgp_base.h"

const std::vector<StatsMessageText>& StatsMessageTexts() {
    // Built once, on the first call, and shared by every caller after that; its last entry is the
    // externally declared service log note.
    static const std::vector<StatsMessageText> texts = {
        {"No files found, select manually!",
         "Keine Dateien gefunden, wählen Sie eine Datei manuell aus!"},
        {"The file does not exist!", "Die Datei existiert nicht!"},
        {"The thread to read the file could not be started!",
         "Der Thread zum Lesen der Datei konnte nicht gestartet werden!"},
        {"The file could not be opened!", "Die Datei konnte nicht geöffnet werden"},
        {"The data for this range includes less than 2 values!",
         "In diesem Bereich liegen weniger als 2 Werte!"},
        {"Invalid Data!", "Ungültige Daten!"},
        {"Unknown error!", "Unbekannter Fehler!"},
        {"The graph could only be zoomed horizontally because there is no data in the chosen "
         "range",
         "Der Graph wurde nur horizontal gezoomt, da im Bereich keine Daten lagen"},
        {"There is no data in the selected zoom range",
         "Es gibt keine Daten in dem gewählten Zoom Bereich"},
        kVlkAdjtmNoFileNote,
    };
    return texts;
}

std::string TranslateStatsMessage(const std::string& text, int languageIndex) {
    for (const StatsMessageText& t : StatsMessageTexts()) {
        // Matching both columns lets a German text be found again after a switch to English, and
        // the reverse; the first matching entry wins.
        if (text == t.english || text == t.german)
            return languageIndex == 1 ? t.german : t.english;
    }
    return {};
}

void vlksgpBase::RelabelMessage() {
    const std::string now =
        TranslateStatsMessage(std::string(message_.utf8_str()), Lang().languageIndex);
    // An empty result means the shown text is no known message, so it is kept unchanged rather
    // than cleared.
    if (!now.empty())
        message_ = wxString::FromUTF8(now.c_str());
}
