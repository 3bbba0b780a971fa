// Filling a choice with the entries a board supports, and finding an entry's
// index back from the choice's text.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

class wxChoice;

// Name of entry i (a fixed text, a text of the current language, or one made from i).
using EntryName = std::function<wxString(int index)>;

// Indexes below n whose bit is set in the mask, in index order.
std::vector<int> ListedEntries(std::uint32_t supportedMask, int n);

// Position within `listed` to select: the current index's position, else 0;
// -1 when nothing is listed.
int SelectionFor(const std::vector<int>& listed, int currentIndex);

// Clears the choice and appends the name of every supported entry below n;
// selects the current index's entry, or the first one when the current index
// is not listed, or nothing when nothing is listed.
void FillChoiceFromMask(wxChoice* choice, std::uint32_t supportedMask, int n, const EntryName& name,
                        int currentIndex);

// Index of the first entry below n whose name equals `text` exactly; -1 when none.
int EntryIndexOf(const wxString& text, int n, const EntryName& name);

// EntryIndexOf for the choice's selected text.
int ChosenEntryIndex(const wxChoice* choice, int n, const EntryName& name);
