// Which control of a window is shown at a point of the screen.
//
// The toolkit-independent lookup (wxFindWindowAtPoint) places every child by
// its GetPosition() in its parent's client area. Under GTK that misplaces the
// pages of a notebook: a click on an empty part of a device page is taken for
// a click on the notebook. It also looks into the pages that are not on
// display. This lookup asks GTK where each mapped widget is, so only what is
// on screen counts, and a control without a window of its own (a static
// text) is found as well.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The deepest shown window below `top` (a top-level window) that contains
// `screenPoint`; `top` itself when no child does; nullptr when the point lies
// outside `top`.
wxWindow* FindShownWindowAt(wxWindow* top, const wxPoint& screenPoint);
