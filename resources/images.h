// Images compiled into the program, looked up by the names the program has
// always used for them. An unknown name gives an empty (invalid) image.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

wxImage GetNamedImage(const wxString& name);
