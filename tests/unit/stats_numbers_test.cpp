// The locale-independent number reading must agree with the C library's strtod
// and strtoll in the "C" locale, including where they stop and how they overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "stats/number_scan.h"

namespace {

// The reference reader uses a "C" numeric locale that is created once and kept for the whole run,
// so the process locale never changes what is expected.
double CDouble(const std::string& text) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, c);
}

// The bits are compared with memcmp, so -0.0 against 0.0 or a difference in the last bit counts as
// a mismatch. NaNs only need to be NaN, because their sign and payload may differ.
void ExpectSameDouble(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    const double expected = CDouble(text);
    const double actual = numscan::ToDouble(text.data(), text.data() + text.size());
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
    } else {
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
            << expected << " vs " << actual;
    }
}

TEST(StatsNumbers, DoublesAsStrtodReadsThem) {
    // The cases cover where reading stops (blank, newline, 'x', a second dot, a comma), signs, hex
    // forms, infinities and NaN, leading blanks and empty input. They also cover a value halfway
    // between two doubles, overflow to infinity and underflow towards zero.
    const char* const cases[] = {
        "0.000009394",
        "-12.346",
        "12.346 0.1",
        "6\n",
        "6 ",
        "6",
        "-0",
        "0.0",
        "1e-3",
        "1E+3",
        "-1.5e-7x",
        "0x10",
        "0X1p3",
        "+5",
        "+-5",
        "-+5",
        "inf",
        "-infinity",
        "nan",
        "-",
        ".5",
        "5.",
        "-.5e1",
        "00012.50",
        "123456789012345678901234",
        "0.12345678901234567890123",
        "9007199254740993",
        "1.7976931348623157e308",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "abc",
        " 7",
        "\t-3.5x",
        "1.2.3",
        "12,5",
        "",
        "999999999999999999",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
    };
    for (const char* text : cases)
        ExpectSameDouble(text);
}

// Found by fuzzing: a field too large for a double but longer than the copy
// buffer of the general path was cut short and read as a finite number.
TEST(StatsNumbers, OverlongFieldsAsStrtodReadsThem) {
    // 5 followed by 323 zeros is 5e323, above the largest double. The first two cases must
    // therefore give infinity and minus infinity. The third is 1e-401 and underflows to 0. The
    // last, 1e200 times 1e-150, is an ordinary 1e50 that needs the long mantissa and the exponent
    // combined.
    const std::string digits324 = "5" + std::string(323, '0');
    ExpectSameDouble(std::string(15, '0') + digits324);
    ExpectSameDouble("-" + digits324 + ".25");
    ExpectSameDouble("0." + std::string(400, '0') + "1");
    ExpectSameDouble("1" + std::string(200, '0') + "e-150");
}

TEST(StatsNumbers, RandomDecimalsAsStrtodReadsThem) {
    // The seed is fixed, so each run checks the same 20000 strings and any failure repeats.
    std::uint64_t state = 12345;
    auto next = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the top 31 bits of the 64-bit state; in this power-of-two congruential step the
        // low bits vary least.
        return state >> 33;
    };
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const int intDigits = static_cast<int>(next() % 8);
        const int fracDigits = static_cast<int>(next() % 16);
        // Each string is an optional minus, up to seven integer digits (a single 0 when none are
        // drawn), then up to fifteen fraction digits. That is at most 24 characters, well inside
        // text.
        std::string s = (next() & 1) ? "-" : "";
        for (int d = 0; d < intDigits; ++d)
            s += static_cast<char>('0' + next() % 10);
        if (intDigits == 0)
            s += '0';
        if (fracDigits > 0) {
            s += '.';
            for (int d = 0; d < fracDigits; ++d)
                s += static_cast<char>('0' + next() % 10);
        }
        std::snprintf(text, sizeof text, "%s", s.c_str());
        ExpectSameDouble(text);
    }
}

// strtoll in base 10 is the reference. Overflow must clamp to the same extremes, and reading must
// stop at the same '.', letter or end.
TEST(StatsNumbers, IntegersAsStrtollReadsThem) {
    const char* const cases[] = {
        "60310",
        "3600.5",
        "-42",
        "+7",
        " \t12",
        "x12",
        "",
        "-",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999999",
        "116444736000000000",
        "12abc",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::size_t n = std::strlen(text);
        EXPECT_EQ(numscan::ToLongLong(text, text + n), std::strtoll(text, nullptr, 10));
    }
}

TEST(StatsNumbers, StopPositionNeverSkipsABlank) {
    struct Case {
        const char* text;
        std::size_t stop;  // offset of the position handed back
    };
    // Otherwise the stop is the first character after the number: for "-1.25 x" it is 5. Leading
    // blanks, or no number at all, hand back the start. So "\t 5 6" stops at 0 just like "abc",
    // and a caller resumes at the blanks and sees them as a separator instead of stepping over
    // them.
    const Case cases[] = {
        {"123 4", 3}, {"-1.25 x", 5}, {"6\n", 1}, {"\t 5 6", 0}, {"abc", 0}, {"1e5 2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = c.text + std::strlen(c.text);
        const char* stop = nullptr;
        numscan::ToDouble(c.text, end, &stop);
        EXPECT_EQ(static_cast<std::size_t>(stop - c.text), c.stop);
    }
    const char* text = " 12 3";
    const char* stop = nullptr;
    numscan::ToLongLong(text, text + 5, &stop);
    EXPECT_EQ(stop, text);  // white space was skipped: search again from the start
}

}  // namespace
