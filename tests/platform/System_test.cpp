/*
 * Checks the bit layout of the set template, the name-based class hierarchy and the rectangle
 * helpers against worked values. The hierarchy tests first register child and parent names, and
 * the lookups then walk from name to name. Nothing here undoes a registration, so each test uses
 * class names of its own.
 */
#include <gtest/gtest.h>

#include "System.Classes.h"
#include "System.Types.h"
#include "System.h"

namespace {

enum class Color { Red, Green, Blue };
using Colors = vcl::Set<Color, uint16_t>;

TEST(SystemSet, UnionDifferenceAndIntersectionUseOrdinalBits) {
    Colors rg{Color::Red, Color::Green};
    // Red is ordinal 0 and Green ordinal 1, so the bits are 1 + 2 = 3; adding Blue's 4 gives 7
    // below.
    EXPECT_EQ(rg.ToBits(), 0x3);
    EXPECT_TRUE((rg - Color::Red).Contains(Color::Green));
    EXPECT_FALSE((rg - Color::Red).Contains(Color::Red));
    EXPECT_EQ((rg * Colors{Color::Green, Color::Blue}).ToBits(), 0x2);
    EXPECT_EQ((rg + Color::Blue).ToBits(), 0x7);
    // The operator means "is a subset of", not a numeric comparison.
    EXPECT_TRUE(Colors{Color::Red} <= rg);
    EXPECT_FALSE(Colors{Color::Blue} <= rg);
}

class TSampleControl : public vcl::TComponent {
public:
    using TComponent::TComponent;
    // InheritsFrom starts from this name, so it must match the registered one.
    vcl::String ClassName() const override { return "TSampleControl"; }
};

TEST(SystemObject, InheritsFromWalksTheRegisteredHierarchyIgnoringCase) {
    vcl::RegisterClassParent("TSampleControl", "TComponent");
    TSampleControl control(nullptr);
    EXPECT_TRUE(control.InheritsFrom("TSampleControl"));
    EXPECT_TRUE(control.InheritsFrom("tcomponent"));
    EXPECT_TRUE(control.InheritsFrom("TPersistent"));
    EXPECT_TRUE(control.InheritsFrom("TObject"));
    EXPECT_FALSE(control.InheritsFrom("TCollection"));
    EXPECT_EQ(vcl::ClassParentName("TSampleControl"), "TComponent");
    EXPECT_EQ(vcl::ClassParentName("TUnknownThing"), "");
}

TEST(SystemObject, AHierarchyCycleEndsTheWalk) {
    vcl::RegisterClassParent("TCycleA", "TCycleB");
    vcl::RegisterClassParent("TCycleB", "TCycleA");
    // The walk goes TCycleA, TCycleB, TCycleA and must then give up instead of looping.
    EXPECT_FALSE(vcl::ClassInheritsFrom("TCycleA", "TComponent"));
    EXPECT_TRUE(vcl::ClassInheritsFrom("TCycleA", "TCycleB"));
}

TEST(SystemTypes, RectangleGeometry) {
    // Bounds takes a width and height: 10 + 30 = 40 and 20 + 40 = 60.
    vcl::TRect r = vcl::Bounds(10, 20, 30, 40);
    EXPECT_EQ(r, vcl::Rect(10, 20, 40, 60));
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.Contains(vcl::Point(10, 20)));
    EXPECT_FALSE(r.Contains(vcl::Point(40, 20)));   // right edge is outside
    EXPECT_FALSE(vcl::PtInRect(r, vcl::Point(10, 60)));
    EXPECT_TRUE(vcl::Rect(5, 5, 5, 9).IsEmpty());

    vcl::TRect inflated = r;
    vcl::InflateRect(inflated, 2, 3);
    EXPECT_EQ(inflated, vcl::Rect(8, 17, 42, 63));
    vcl::OffsetRect(inflated, -8, -17);
    EXPECT_EQ(inflated.TopLeft(), vcl::Point(0, 0));
}

TEST(SystemTypes, IntersectionAndUnion) {
    vcl::TRect dest;
    EXPECT_TRUE(vcl::IntersectRect(dest, vcl::Rect(0, 0, 10, 10), vcl::Rect(5, 5, 20, 20)));
    EXPECT_EQ(dest, vcl::Rect(5, 5, 10, 10));
    // A failed intersection also resets dest, which still holds the previous result.
    EXPECT_FALSE(vcl::IntersectRect(dest, vcl::Rect(0, 0, 10, 10), vcl::Rect(10, 0, 20, 10)));
    EXPECT_EQ(dest, vcl::TRect());   // touching edges do not overlap

    EXPECT_TRUE(vcl::UnionRect(dest, vcl::Rect(0, 0, 10, 10), vcl::Rect(5, 5, 20, 30)));
    EXPECT_EQ(dest, vcl::Rect(0, 0, 20, 30));
    // An empty rectangle adds nothing to a union.
    EXPECT_TRUE(vcl::UnionRect(dest, vcl::TRect(), vcl::Rect(3, 4, 5, 6)));
    EXPECT_EQ(dest, vcl::Rect(3, 4, 5, 6));
}

} // namespace
