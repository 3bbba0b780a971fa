// Texts between the language layer, the board and the GUI toolkit. The
// language tables hold UTF-8; the board's texts are ISO 8859-1 bytes.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

// The current language's variant of an English/German pair (English when the
// German one is absent).
wxString Tr(const char* en, const char* de = nullptr);

// A UTF-8 text of the language tables as a wxString; nullptr gives "".
wxString FromUtf8(const char* text);

// A board text: at most `max` bytes, ending early at a NUL, each byte one
// ISO 8859-1 character.
wxString FromDevice(const char* bytes, std::size_t max);

// The text reduced to 8-bit ASCII for the board: every character above 0x7F
// becomes '_'.
std::string ToDeviceAscii(const wxString& text);

// ToDeviceAscii copied into a board record's text field of `size` bytes:
// truncated to size - 1 characters, NUL-terminated, the rest zero-filled.
void ToDevice(const wxString& text, char* dst, std::size_t size);
