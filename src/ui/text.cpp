/*
 * Converts texts between the language tables (UTF-8), the board (single bytes) and wxString.
 */
#include "ui/text.h"

#include "lang/language.h"
#include "vlkutil.h"

wxString Tr(const char* en, const char* de) {
    // PickText chooses between the pair by the current language index.
    return FromUtf8(PickText(Lang().languageIndex, {en, de}));
}

wxString FromUtf8(const char* text) {
    if (text == nullptr)
        return wxString();
    return wxString::FromUTF8(text);
}

wxString FromDevice(const char* bytes, std::size_t max) {
    if (bytes == nullptr)
        return wxString();
    std::size_t length = 0;
    // Stops at the first NUL or after max bytes, so a field filled to max bytes with no NUL still
    // ends at max.
    while (length < max && bytes[length] != '\0')
        ++length;
    wxString text;
    text.reserve(length);
    // Byte by byte: ISO 8859-1 maps every byte to the code point of its value.
    for (std::size_t i = 0; i < length; ++i) {
        text += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

std::string ToDeviceAscii(const wxString& text) {
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 code = static_cast<wxUint32>((*it).GetValue());
        // Each character becomes exactly one byte, so "Größe" gives "Gr__e".
        bytes += code > 0x7F ? '_' : static_cast<char>(code);
    }
    return bytes;
}

void ToDevice(const wxString& text, char* dst, std::size_t size) {
    if (dst == nullptr || size == 0)
        return;
    vlk_strncpy(dst, ToDeviceAscii(text).c_str(), size);
}
