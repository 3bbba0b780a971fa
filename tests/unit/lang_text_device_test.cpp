/*
 * Checks ToDevice, which writes a wxString into a char field of the given size. Non-ASCII
 * characters become '_', and the text is cut to size minus one. The rest of the field up to size
 * is NUL-filled, and nothing past the field is touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "ui/text.h"

namespace {

TEST(ToDeviceTest, CopiesBoundedAndTerminated) {
    struct Case {
        const wchar_t* text;
        std::size_t size;
        const char* stored;
    };
    const Case cases[] = {
        {L"Berlin", 8, "Berlin"},
        {L"M\u00fcnchen", 8, "M_nchen"},
        {L"M\u00fcnchen", 4, "M_n"},
        {L"Stra\u00dfe", 1, ""},
    };
    for (const Case& c : cases) {
        char field[12];
        // Prefilling with 'x' shows any byte left unwritten and any byte written past size; 12
        // bytes leave room beyond the largest size, 8.
        std::fill(std::begin(field), std::end(field), 'x');
        ToDevice(wxString(c.text), field, c.size);
        EXPECT_STREQ(field, c.stored) << c.stored;
        // Every byte from the terminator up to size must be NUL, not just the first.
        for (std::size_t i = std::strlen(c.stored); i < c.size; ++i) {
            EXPECT_EQ(field[i], '\0') << "byte " << i << " of " << c.stored;
        }
        EXPECT_EQ(field[c.size], 'x') << "wrote past the field for " << c.stored;
    }
}

}  // namespace
