// A small square that shows a state by its colour (the modulation indicator
// of long-wave receivers flashes with every second mark).
//
// Under GTK, wxWindow::SetBackgroundColour installs a new CSS provider on the
// widget. GTK then recomputes the style and re-allocates the whole top-level
// window, every size allocation wakes wx's idle processing, and the window is
// redrawn: twice a second for a flashing indicator, far more than drawing the
// square itself. This window paints its own colour, so a change repaints
// only these few pixels.
#pragma once

#include <wx/colour.h>
#include <wx/window.h>

class Lamp : public wxWindow {
  public:
    Lamp(wxWindow* parent, wxWindowID id, const wxSize& size, long style = wxBORDER_RAISED);

    // The colour shown; an invalid colour shows the window's normal background.
    // Setting the colour already shown does nothing.
    void SetColour(const wxColour& colour);
    const wxColour& Colour() const { return colour_; }

  private:
    void OnPaint(wxPaintEvent& event);

    wxColour colour_;
};
