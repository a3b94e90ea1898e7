#include "game/NumberUtils.h"

#include <gtest/gtest.h>

TEST(NumberUtilsTest, FormatKmbShortensLargeNumbers) {
    // The unit is chosen before rounding: 999999 is 999.999K, shown as 1000K, not 1M.
    const std::pair<int64_t, const char*> cases[] = {
        {999, "999"},       {1000, "1K"},      {1500, "1.5K"},  {1234, "1.23K"},
        {12345, "12.35K"},  {999999, "1000K"}, {1000000, "1M"}, {2500000, "2.5M"},
        {1000000000, "1B"}, {-5, "-5"},        {0, "0"},        {4200000000, "4.2B"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Game::NumberUtils::FormatKmb(value), expected) << value;
    }
}
