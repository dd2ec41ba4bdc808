/*
 * Checks Rect's edge setters, its half-open containment and its strict overlap, with both normal
 * and inverted rectangles. The first test changes one rectangle step by step, so each expectation
 * there builds on the edits before it.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, EdgesAndMinMax) {
    Rect r = Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
    EXPECT_EQ(Rect(1.0f, 2.0f, 4.0f, 6.0f), r);
    EXPECT_EQ(5.0f, r.xMax());
    EXPECT_TRUE(r.center().ExactlyEquals({3.0f, 5.0f}));
    r.setXMin(0.0f);  // the right edge stays
    EXPECT_EQ(0.0f, r.x);
    EXPECT_EQ(5.0f, r.width);
    r.setYMax(10.0f);
    EXPECT_EQ(8.0f, r.height);
    // The size is now 5 by 8, so centering on the origin puts the min corner at (-2.5, -4).
    r.setCenter({0.0f, 0.0f});
    EXPECT_TRUE(r.min().ExactlyEquals({-2.5f, -4.0f}));
}

TEST(RectTest, ContainsIncludesMinExcludesMax) {
    const Rect r(0.0f, 0.0f, 10.0f, 5.0f);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0.0f, 0.0f}, true},  {{9.99f, 4.99f}, true}, {{10.0f, 2.0f}, false},
                          {{5.0f, 5.0f}, false}, {{-0.01f, 1.0f}, false}, {{5.0f, 2.5f}, true}};
    for (const Case& c : cases) EXPECT_EQ(c.inside, r.Contains(c.p)) << c.p.x << "," << c.p.y;

    // Spans 0 to 10 and 0 to 5, but starts from the far corner. With allowInverse the stored
    // corner (10, 5) is inside and the opposite one, (0, 0), is outside.
    const Rect inverted(10.0f, 5.0f, -10.0f, -5.0f);
    EXPECT_FALSE(inverted.Contains(Vector2{5.0f, 2.5f}));
    EXPECT_TRUE(inverted.Contains(Vector3{5.0f, 2.5f, 0.0f}, true));
    EXPECT_TRUE(inverted.Contains(Vector3{10.0f, 5.0f, 0.0f}, true));
    EXPECT_FALSE(inverted.Contains(Vector3{0.0f, 0.0f, 0.0f}, true));
}

TEST(RectTest, OverlapsIsStrict) {
    const Rect a(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(a.Overlaps(Rect(5.0f, 5.0f, 10.0f, 10.0f)));
    EXPECT_FALSE(a.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));  // touching edge
    EXPECT_FALSE(a.Overlaps(Rect(20.0f, 20.0f, 1.0f, 1.0f)));
    // Covers 5 to 15 once mirrored. Unmirrored, its x of 15 is not below a's right edge of 10, so
    // the plain overlap fails.
    const Rect inverted(15.0f, 15.0f, -10.0f, -10.0f);
    EXPECT_FALSE(a.Overlaps(inverted));
    EXPECT_TRUE(a.Overlaps(inverted, true));
}

}  // namespace
}  // namespace engine
