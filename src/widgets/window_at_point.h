// Which control of a window is shown at a point of the screen.
//
// The toolkit-independent lookup (wxFindWindowAtPoint) places every child by
// GetPosition() relative to its parent's client area, which under GTK is wrong
// for the pages of a notebook (their positions are counted from the window the
// notebook draws into, not from the notebook), and it treats every notebook
// page as shown. A click on an empty part of a device page then lands on the
// notebook, or on a control of a page that is not even on display. This
// lookup asks GTK itself where each mapped widget is, so a control that has no
// window of its own (a static text) is found as well.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The deepest shown window below `top` (a top-level window) that contains
// `screenPoint`; `top` itself when no child does; nullptr when the point lies
// outside `top`.
wxWindow* FindShownWindowAt(wxWindow* top, const wxPoint& screenPoint);
