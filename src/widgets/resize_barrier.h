// Keeps size renegotiation that starts inside a window from spreading to the
// windows around it.
//
// A GTK label that changes its text asks for a new size, and the request
// travels up to the top-level window, which then allocates every container
// on the way again. A notebook redraws its whole area whenever it is
// allocated, so a clock label that changes every second would repaint the
// entire device notebook every second. Our windows are placed by sizers, not
// by the toolkit's size requests, so a device page can settle such requests
// itself at its current size.
#pragma once

class wxWindow;

void KeepResizesInside(wxWindow& window);
