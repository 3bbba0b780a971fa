// A notebook that remembers the order in which its pages were first added, so
// that pages can be taken out (without being destroyed) and put back between
// the same neighbours later, and that addresses pages by window id.
#pragma once

#include <vector>

#include <wx/notebook.h>

class wxNotebookExtended : public wxNotebook {
  public:
    wxNotebookExtended() = default;
    wxNotebookExtended(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = wxNotebookNameStr)
        : wxNotebook(parent, id, pos, size, style, name) {}

    // Adds the page at the end and records its id in the order of first addition.
    bool AddPage(wxWindow* page, const wxString& text, bool select = false,
                 int imageId = NO_IMAGE) override;

    // Index of the page with that window id (or of that window), -1 when absent.
    int FindPageById(wxWindowID id) const;
    int FindPage(const wxWindow* page) const override;
    bool HasPage(const wxWindow* page) const { return FindPage(page) != wxNOT_FOUND; }
    bool HasPageId(wxWindowID id) const { return FindPageById(id) != wxNOT_FOUND; }

    // Take a page out of the notebook without destroying it; false when absent.
    bool RemovePageWindow(wxWindow* page);
    bool RemovePageById(wxWindowID id);
    void RemoveAllPages();

    // Tab text of a page; false when the page is not in the notebook.
    bool SetPageTextFor(const wxWindow* page, const wxString& text);
    bool SetPageTextById(wxWindowID id, const wxString& text);

    // Selects the page; returns the previous selection, -1 when the page is absent.
    int SelectPageFor(const wxWindow* page);
    int SelectPageById(wxWindowID id);

    // Window id and index of the selected page, -1 when none.
    int GetCurrentPageId() const;
    int GetCurrentPageIndex() const;

    // Index at which the hidden page with this id goes back so that it lands
    // between its original neighbours; -1 for a page that is present or was
    // never added.
    int InsertPositionFor(wxWindowID id) const;

    // Puts a hidden page back at its place (show) or takes it out (hide).
    // False when there is nothing to do or the notebook refuses.
    bool ShowPage(wxWindow* page, bool show);

    // Ids in the order of first addition; never shrinks.
    const std::vector<wxWindowID>& PageIdOrder() const { return pageIds_; }

  private:
    std::vector<wxWindowID> pageIds_;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxNotebookExtended);
};
