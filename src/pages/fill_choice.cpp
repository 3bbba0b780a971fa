/*
 * Fills a choice with the entries whose bits are set in a board's support mask, and maps the
 * selected text back to an entry index. Once any bit below n is clear, choice positions differ
 * from entry indexes, so the index is recovered by matching names rather than by position.
 */
#include "pages/fill_choice.h"

#include <algorithm>

#include <wx/choice.h>

std::vector<int> ListedEntries(std::uint32_t supportedMask, int n) {
    std::vector<int> listed;
    // Stops at bit 31 because the mask has 32 bits. Example: mask 0b1010 with n 4 gives {1, 3}, so
    // entry 3 sits at position 1.
    for (int i = 0; i < n && i < 32; ++i) {
        if (supportedMask & (std::uint32_t{1} << i))
            listed.push_back(i);
    }
    return listed;
}

int SelectionFor(const std::vector<int>& listed, int currentIndex) {
    if (listed.empty())
        return -1;
    const auto found = std::find(listed.begin(), listed.end(), currentIndex);
    return found == listed.end() ? 0 : static_cast<int>(found - listed.begin());
}

void FillChoiceFromMask(wxChoice* choice, std::uint32_t supportedMask, int n, const EntryName& name,
                        int currentIndex) {
    choice->Clear();
    const std::vector<int> listed = ListedEntries(supportedMask, n);
    for (int index : listed)
        choice->Append(name(index));
    const int selection = SelectionFor(listed, currentIndex);
    if (selection >= 0)
        choice->SetSelection(selection);
}

int EntryIndexOf(const wxString& text, int n, const EntryName& name) {
    for (int i = 0; i < n; ++i) {
        if (name(i) == text)
            return i;
    }
    return -1;
}

int ChosenEntryIndex(const wxChoice* choice, int n, const EntryName& name) {
    return EntryIndexOf(choice->GetStringSelection(), n, name);
}
