#include <gtest/gtest.h>

#include "System.h"

namespace {

enum class Color { Red, Green, Blue };
using Colors = vcl::Set<Color, uint16_t>;

TEST(SystemSet, UnionDifferenceAndIntersectionUseOrdinalBits) {
    Colors rg{Color::Red, Color::Green};
    EXPECT_EQ(rg.ToBits(), 0x3);
    EXPECT_TRUE((rg - Color::Red).Contains(Color::Green));
    EXPECT_FALSE((rg - Color::Red).Contains(Color::Red));
    EXPECT_EQ((rg * Colors{Color::Green, Color::Blue}).ToBits(), 0x2);
    EXPECT_EQ((rg + Color::Blue).ToBits(), 0x7);
    EXPECT_TRUE(Colors{Color::Red} <= rg);
    EXPECT_FALSE(Colors{Color::Blue} <= rg);
}

} // namespace
