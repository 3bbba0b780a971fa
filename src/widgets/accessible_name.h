// Names that screen readers read for controls that show no text of their own.
// An image button's only words are its tooltip; the toolkit does not pass that
// on to the accessibility layer, so the name is set here and has to follow
// every language switch together with the tooltip.
#pragma once

#include <wx/string.h>

class wxWindow;

void SetAccessibleName(wxWindow* window, const wxString& name);
// The name the accessibility layer reports for the window ("" when none).
wxString AccessibleName(const wxWindow* window);

// Gives every image button below `root` (root included) its tooltip text as
// accessible name. Call after tooltips were set in a new language.
void NameImageButtonsByTooltip(wxWindow* root);
