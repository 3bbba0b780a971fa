#include "images.h"

wxImage GetNamedImage(const wxString&) { return wxImage(); }
