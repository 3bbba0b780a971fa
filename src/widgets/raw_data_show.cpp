/*
 * Draws a strip of one-character cells with labelled boxes above it, either when a paint event
 * arrives or at once through Redraw. SetData copies the characters and redraws. AddScaleLabel
 * appends boxes by cell index and is refused while the data is shorter than the box's last cell,
 * so data must be set first. Both paths go through Draw, which clears to the background colour,
 * gives each cell the same width and centres the strip. Boxes marked twoRows span both label rows
 * and are drawn first; the others fill the lower row.
 */
#include "widgets/raw_data_show.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(vlkRawDataShow, wxPanel);

wxBEGIN_EVENT_TABLE(vlkRawDataShow, wxPanel)
    EVT_PAINT(vlkRawDataShow::OnPaint)
wxEND_EVENT_TABLE()

vlkRawDataShow::vlkRawDataShow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name) {
    Create(parent, id, pos, size, style, name);
}

bool vlkRawDataShow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                            long style, const wxString& name) {
    // The whole area is painted by us, so GTK must not clear it first (no flicker).
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxPanel::Create(parent, id, pos, size, style, name);
}

wxSize vlkRawDataShow::DoGetBestSize() const {
    // Room for two scale rows above the cell strip at the normal font.
    const int textHeight = GetCharHeight();
    // Example: a 13-pixel character height gives 22 + 2 * (13 + 11) + 4 = 74 pixels; 22 matches
    // the strip height that Draw centres on, and 11 is the padding Draw adds to each label row.
    return wxSize(100, 22 + 2 * (textHeight + 11) + 4);
}

void vlkRawDataShow::SetData(const char* chars, int count) {
    // A zero or negative count gives empty data, which Draw shows as plain background.
    data_.assign(chars, chars + (count > 0 ? count : 0));
    Redraw();
}

bool vlkRawDataShow::AddScaleLabel(int first, int last, const wxString& text, bool twoRows) {
    if (static_cast<int>(data_.size()) < last)
        return false;
    scale_.push_back({first, last, twoRows, text});
    return true;
}

void vlkRawDataShow::Redraw() {
    const wxSize size = GetClientSize();
    // Nothing is drawn while the control has no area or is not on screen; OnPaint draws it the
    // next time it is painted.
    if (size.x <= 0 || size.y <= 0 || !IsShownOnScreen())
        return;
    wxBitmap bitmap(size.x, size.y);
    {
        wxMemoryDC memory(bitmap);
        Draw(memory, size);
    }
    wxClientDC dc(this);
    dc.DrawBitmap(bitmap, 0, 0);
}

void vlkRawDataShow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc, GetClientSize());
}

void vlkRawDataShow::Draw(wxDC& dc, const wxSize& size) const {
    const int w = size.x;
    const int h = size.y;
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const int n = static_cast<int>(data_.size());
    if (n == 0)
        return;
    // Example: a width of 102 and 20 cells give a pitch of 5 pixels per cell; below 2 pixels per
    // cell only the background is drawn.
    const int pitch = (w - 2) / n;
    if (pitch < 2)
        return;

    dc.SetFont(*wxNORMAL_FONT);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    const wxPen light(wxColour(150, 150, 150), 1);
    const wxPen dark(wxColour(90, 90, 90), 1);
    const int rowHeight = dc.GetTextExtent("t").y + 11;

    bool anyTwoRows = false;
    for (const ScaleItem& item : scale_)
        anyTwoRows = anyTwoRows || item.twoRows;
    const int rows = anyTwoRows ? 2 : 1;
    // The strip is n cells wide plus 2 border pixels. Example: w 103, pitch 5, n 20 give total 102
    // and x0 0.
    const int total = pitch * n + 2;
    const int x0 = (w - total) / 2;
    // The label rows and the 22-pixel strip are centred vertically together.
    int y = (h - 22 - rows * rowHeight) / 2;

    // A box runs from the left edge of cell first to one pixel past the right edge of cell last;
    // its text is centred across it, 6 pixels below the top.
    auto box = [&](const ScaleItem& item, int height, const wxColour& fill) {
        const int left = x0 + item.first * pitch;
        const int right = x0 + (item.last + 1) * pitch + 1;
        dc.SetPen(light);
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(left, y, right - left, height);
        const wxSize extent = dc.GetTextExtent(item.text);
        dc.DrawText(item.text, left + (right - left - extent.x) / 2, y + 6);
    };
    for (const ScaleItem& item : scale_) {
        if (item.twoRows)
            box(item, 2 * rowHeight, wxColour(245, 245, 245));
    }
    // Single-row boxes go in the second row when any box spans two rows, otherwise in the only
    // row.
    if (rows == 2)
        y += rowHeight;
    for (const ScaleItem& item : scale_) {
        if (!item.twoRows)
            box(item, rowHeight, *wxWHITE);
    }
    if (!scale_.empty())
        y += rowHeight - 1;

    dc.SetPen(dark);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x0, y, total - 1, 21);
    dc.SetPen(light);
    // Each character is centred in its cell, and a light divider is drawn between cells but not
    // after the last one.
    for (int i = 0; i < n; ++i) {
        const wxString ch(static_cast<char>(data_[static_cast<std::size_t>(i)]));
        const wxSize extent = dc.GetTextExtent(ch);
        dc.DrawText(ch, x0 + i * pitch + (pitch - 1) / 2 - extent.x / 2, y + 11 - extent.y / 2);
        if (i + 1 < n)
            dc.DrawLine(x0 + (i + 1) * pitch, y + 1, x0 + (i + 1) * pitch, y + 21);
    }
}
