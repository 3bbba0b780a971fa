// Kept apart from text.cpp so that programs using only the display texts do
// not need the utility library's copy routine.
#include "ui/text.h"

#include "vlkutil.h"

void ToDevice(const wxString& text, char* dst, std::size_t size) {
    if (dst == nullptr || size == 0)
        return;
    vlk_strncpy(dst, ToDeviceAscii(text).c_str(), size);
}
