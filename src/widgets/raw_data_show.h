// A row of one-character cells with labelled scale boxes above them: the raw
// IRIG page shows a received frame bit by bit in two of these.
#pragma once

#include <string>
#include <vector>

#include <wx/panel.h>

class wxDC;

class vlkRawDataShow : public wxPanel {
  public:
    struct ScaleItem {
        int first = 0;
        int last = 0;
        bool twoRows = false;
        wxString text;
    };

    vlkRawDataShow() = default;
    vlkRawDataShow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = "vlkRawDataShow");
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "vlkRawDataShow");

    // Replaces the characters (an own copy) and redraws at once.
    void SetData(const char* chars, int count);
    // Adds a scale box over cells first..last; refused (false) while the
    // characters do not reach `last`.
    bool AddScaleLabel(int first, int last, const wxString& text, bool twoRows);
    void ClearScale() { scale_.clear(); }
    // Draws through an off-screen bitmap of the client size.
    void Redraw();

    // Draws the control into `dc` over a client area of `size`.
    void Draw(wxDC& dc, const wxSize& size) const;

    const std::string& Data() const { return data_; }
    const std::vector<ScaleItem>& Scale() const { return scale_; }
    wxSize DoGetBestSize() const override;

  private:
    void OnPaint(wxPaintEvent& event);

    std::string data_;
    std::vector<ScaleItem> scale_;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vlkRawDataShow);
};
