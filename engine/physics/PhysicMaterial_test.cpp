/*
 * Checks with plain numbers how two surfaces combine, first for each mode and several mixed pairs,
 * then with one or both materials missing.
 */
#include "engine/physics/PhysicMaterial.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Mode = PhysicMaterialCombine;

TEST(PhysicMaterialCombine, EachModeAndItsPriority) {
    struct Case {
        Mode a, b;
        float expected;  // for values 0.2 and 0.6
    };
    // With 0.2 and 0.6 the average is (0.2 + 0.6) / 2 = 0.4 and the product 0.12.
    const Case cases[] = {
        {Mode::Average, Mode::Average, 0.4f},   {Mode::Multiply, Mode::Multiply, 0.12f},
        {Mode::Minimum, Mode::Minimum, 0.2f},   {Mode::Maximum, Mode::Maximum, 0.6f},
        // The higher priority wins: Average < Minimum < Multiply < Maximum.
        {Mode::Average, Mode::Minimum, 0.2f},   {Mode::Minimum, Mode::Multiply, 0.12f},
        {Mode::Multiply, Mode::Average, 0.12f}, {Mode::Average, Mode::Maximum, 0.6f},
        {Mode::Maximum, Mode::Minimum, 0.6f},
    };
    for (const Case& c : cases) {
        PhysicMaterial a, b;
        a.bounciness = 0.2f;
        b.bounciness = 0.6f;
        a.dynamicFriction = 0.2f;
        b.dynamicFriction = 0.6f;
        a.bounceCombine = a.frictionCombine = c.a;
        b.bounceCombine = b.frictionCombine = c.b;
        EXPECT_FLOAT_EQ(c.expected, PhysicMaterial::CombinedBounciness(&a, &b))
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
        // The arguments are swapped here, so the table also shows that the order of the two
        // materials does not matter.
        EXPECT_FLOAT_EQ(c.expected, PhysicMaterial::CombinedDynamicFriction(&b, &a));
    }
}

TEST(PhysicMaterialCombine, MissingMaterialIsTheDefaultSurface) {
    PhysicMaterial m;
    m.staticFriction = 1.0f;
    m.frictionCombine = Mode::Maximum;
    // The default friction 0.6 stands in for null, and Maximum outranks its Average: max(1.0, 0.6)
    // = 1.0, where an average would give 0.8.
    EXPECT_FLOAT_EQ(1.0f, PhysicMaterial::CombinedStaticFriction(&m, nullptr));
    EXPECT_FLOAT_EQ(0.6f, PhysicMaterial::CombinedDynamicFriction(nullptr, nullptr));
    EXPECT_FLOAT_EQ(0.0f, PhysicMaterial::CombinedBounciness(nullptr, nullptr));
}

}  // namespace
}  // namespace engine
