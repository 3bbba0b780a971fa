// Images compiled into the program, looked up by the names the program has
// always used for them. An unknown name gives an empty (invalid) image.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

// The statistics graphs' watermark has no historical path name; this is the
// name to look it up by (204 x 55 pixels).
inline constexpr const char kWatermarkImageName[] = "../graphics/vlksgp_watermark.png";

wxImage GetNamedImage(const wxString& name);

class wxTopLevelWindow;
// Gives the window the named image as its icon; nothing happens for an unknown name.
void SetNamedIcon(wxTopLevelWindow& window, const wxString& name);
