// Images compiled into the program, looked up by the names the program has
// always used for them. An unknown name gives an empty (invalid) image.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/string.h>

// The statistics graphs' watermark has no historical path name; this is the
// name to look it up by (204 x 55 pixels).
inline constexpr const char kWatermarkImageName[] = "../graphics/vlksgp_watermark.png";

// The picture at its normal size; `scale` 2 gives the version drawn at twice
// the size for screens with a scale factor of 2.
wxImage GetNamedImage(const wxString& name, int scale = 1);

// Both sizes of the picture, so that the toolkit takes the one drawn for the
// screen's scale factor instead of stretching the small one. Empty for an
// unknown name.
wxBitmapBundle GetNamedBitmap(const wxString& name);

class wxTopLevelWindow;
// Gives the window the named image as its icon, in both sizes; nothing
// happens for an unknown name.
void SetNamedIcon(wxTopLevelWindow& window, const wxString& name);
