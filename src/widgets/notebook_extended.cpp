/*
 * Keeps a list of page window ids in the order each page was first added, and finds pages by
 * comparing window ids with those of the pages currently in the notebook. Taking a page out leaves
 * its id in that list. ShowPage can then put the page back: InsertPositionFor counts the listed
 * ids still present before the hidden one, and that count is the index given to InsertPage.
 * Lookups scan the current pages one by one.
 */
#include "widgets/notebook_extended.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxNotebookExtended, wxNotebook);

bool wxNotebookExtended::AddPage(wxWindow* page, const wxString& text, bool select, int imageId) {
    // The id is recorded only after the base class accepts the page, so a refused page never
    // enters the order.
    if (!wxNotebook::AddPage(page, text, select, imageId))
        return false;
    // A page put back by AddPage keeps its first place: a second entry would
    // count it twice when finding insert positions.
    if (std::find(pageIds_.begin(), pageIds_.end(), page->GetId()) == pageIds_.end()) {
        pageIds_.push_back(page->GetId());
    }
    return true;
}

// Ids are compared rather than pointers, so when two pages share a window id the one at the lower
// index is found.
int wxNotebookExtended::FindPageById(wxWindowID id) const {
    const size_t count = GetPageCount();
    for (size_t i = 0; i < count; ++i) {
        if (GetPage(i)->GetId() == id)
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

// Overrides the base lookup so that it too goes by window id; a null page counts as absent and is
// not dereferenced.
int wxNotebookExtended::FindPage(const wxWindow* page) const {
    if (page == nullptr)
        return wxNOT_FOUND;
    return FindPageById(page->GetId());
}

bool wxNotebookExtended::RemovePageWindow(wxWindow* page) {
    const int index = FindPage(page);
    // The short-circuit keeps -1 from ever reaching RemovePage, which detaches the page without
    // destroying it.
    return index != wxNOT_FOUND && RemovePage(index);
}

bool wxNotebookExtended::RemovePageById(wxWindowID id) {
    const int index = FindPageById(id);
    return index != wxNOT_FOUND && RemovePage(index);
}

// Index 0 is removed as many times as there were pages at the start, so shifting indices do not
// matter; pageIds_ is left as it is, so the pages can be shown again in their order.
void wxNotebookExtended::RemoveAllPages() {
    for (size_t count = GetPageCount(); count > 0; --count)
        RemovePage(0);
}

bool wxNotebookExtended::SetPageTextFor(const wxWindow* page, const wxString& text) {
    const int index = FindPage(page);
    return index != wxNOT_FOUND && SetPageText(index, text);
}

bool wxNotebookExtended::SetPageTextById(wxWindowID id, const wxString& text) {
    const int index = FindPageById(id);
    return index != wxNOT_FOUND && SetPageText(index, text);
}

int wxNotebookExtended::SelectPageFor(const wxWindow* page) {
    const int index = FindPage(page);
    return index == wxNOT_FOUND ? wxNOT_FOUND : SetSelection(index);
}

int wxNotebookExtended::SelectPageById(wxWindowID id) {
    const int index = FindPageById(id);
    return index == wxNOT_FOUND ? wxNOT_FOUND : SetSelection(index);
}

int wxNotebookExtended::GetCurrentPageId() const {
    const wxWindow* page = GetCurrentPage();
    return page ? page->GetId() : wxNOT_FOUND;
}

int wxNotebookExtended::GetCurrentPageIndex() const {
    return GetSelection();
}

// Example: the order is [A, B, C], with A and C present and B hidden. A raises the count to 1, B
// matches and 1 is returned, so B goes back between A and C. A present id only ever raises the
// count, so the loop ends with -1.
int wxNotebookExtended::InsertPositionFor(wxWindowID id) const {
    int presentBefore = 0;
    for (wxWindowID listed : pageIds_) {
        if (HasPageId(listed)) {
            ++presentBefore;
        } else if (listed == id) {
            return presentBefore;
        }
    }
    return wxNOT_FOUND;
}

// Showing refuses a page that is already present or was never added with AddPage. The page is put
// back without being selected, and its tab text is the window's own label, not the text it had
// before.
bool wxNotebookExtended::ShowPage(wxWindow* page, bool show) {
    if (page == nullptr)
        return false;
    if (!show)
        return RemovePageWindow(page);
    if (HasPage(page))
        return false;
    const int position = InsertPositionFor(page->GetId());
    if (position == wxNOT_FOUND)
        return false;
    return InsertPage(position, page, page->GetLabel(), false, NO_IMAGE);
}
