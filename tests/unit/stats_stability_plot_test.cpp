// The decades of the stability plot's log axes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "stats/stability_plot.h"

TEST(StabilityPlot, DecadeRangeHoldsEveryValueInWholeDecades) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> values;
        bool found;
        int lo, hi;
    } cases[] = {
        {{64, 128, 256, 16384}, true, 1, 5},
        {{1e-9}, true, -9, -8},                            // an exact power: one decade from it
        {{1e-9, 1e-6}, true, -9, -6},                      // exact powers at both ends stay ends
        {{2.5e-10, nan, 0.0, -1.0, 7e-8}, true, -10, -7},  // no value not positive
        {{3.0, 4.0}, true, 0, 1},
        {{}, false, 0, 0},
        {{nan, 0.0}, false, 0, 0},
    };
    for (const auto& c : cases) {
        int lo = 0, hi = 0;
        ASSERT_EQ(DecadeRange(c.values, lo, hi), c.found) << c.values.size();
        if (c.found) {
            EXPECT_EQ(lo, c.lo) << c.values.front();
            EXPECT_EQ(hi, c.hi) << c.values.front();
        }
    }
}
