/*
 * Draws a flat coloured rectangle that repaints only when its colour changes.
 */
#include "widgets/lamp.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

Lamp::Lamp(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxWindow(parent, id, wxDefaultPosition, size, style | wxFULL_REPAINT_ON_RESIZE) {
    SetMinSize(size);
    Bind(wxEVT_PAINT, &Lamp::OnPaint, this);
}

void Lamp::SetColour(const wxColour& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    // Refresh(false) leaves the background unerased, and OnPaint fills the whole client area
    // anyway.
    Refresh(false);
}

void Lamp::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxColour fill =
        colour_.IsOk() ? colour_ : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}
