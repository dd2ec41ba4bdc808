/*
 * Exercises the scalar helpers with tables of hand-worked values and, for the damping and noise
 * functions, with loops that check properties over many steps. The damping loops feed each
 * returned value and the velocity into the next call, as a frame loop would. Many cases sit on
 * edges: ties, wrap-around, saturation, NaN and a zero time step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(MathfTest, LerpClampsAndUnclampedDoesNot) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // The third row has -0.5 of the way from 0 to 10: clamped that is 0, unclamped -5. The last
    // row runs downwards, 10 + (-20) * 0.25 = 5.
    const Case cases[] = {
        {0.0f, 10.0f, 0.5f, 5.0f, 5.0f},
        {0.0f, 10.0f, 1.5f, 10.0f, 15.0f},
        {0.0f, 10.0f, -0.5f, 0.0f, -5.0f},
        {10.0f, -10.0f, 0.25f, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.clamped, Mathf::Lerp(c.a, c.b, c.t)) << c.t;
        EXPECT_FLOAT_EQ(c.unclamped, Mathf::LerpUnclamped(c.a, c.b, c.t)) << c.t;
    }
    EXPECT_FLOAT_EQ(0.75f, Mathf::InverseLerp(10.0f, 20.0f, 17.5f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::InverseLerp(10.0f, 20.0f, 30.0f));
    // Equal ends would divide by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(0.0f, Mathf::InverseLerp(5.0f, 5.0f, 5.0f));
    EXPECT_FLOAT_EQ(0.5f, Mathf::SmoothStep(0.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::SmoothStep(0.0f, 1.0f, 2.0f));
    // The ease is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625, below the linear 0.25.
    EXPECT_FLOAT_EQ(0.15625f, Mathf::SmoothStep(0.0f, 1.0f, 0.25f));
}

TEST(MathfTest, SignOfZeroIsOne) {
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    // Negative zero compares equal to zero, so it counts as positive here too.
    EXPECT_EQ(1.0f, Mathf::Sign(-0.0f));
    EXPECT_EQ(1.0f, Mathf::Sign(3.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.001f));
}

TEST(MathfTest, RepeatPingPongDeltaAngle) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative input wraps upwards: -1 with length 3 gives -1 + 3 = 2. PingPong wraps over twice
    // the length and folds back, so 4 with length 3 gives 3 - |4 - 3| = 2, and 3 is the peak where
    // Repeat has already returned to 0.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},   {2.0f, 3.0f, 2.0f, 2.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},   {6.5f, 3.0f, 0.5f, 0.5f},  {-1.0f, 3.0f, 2.0f, 1.0f},
        {-4.0f, 3.0f, 2.0f, 2.0f},  {7.0f, 2.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.repeat, Mathf::Repeat(c.t, c.length), 1e-5f) << c.t << " mod " << c.length;
        EXPECT_NEAR(c.pingPong, Mathf::PingPong(c.t, c.length), 1e-5f) << c.t << " pingpong " << c.length;
    }
    struct Angle {
        float current, target, delta;
    };
    // A wrapped difference above 180 has 360 taken off: 10 to 350 is 340, hence -20. Exactly 180
    // stays positive, and whole turns drop out, so 720 to -30 gives -30.
    const Angle angles[] = {
        {0.0f, 90.0f, 90.0f},   {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {0.0f, 190.0f, -170.0f}, {720.0f, -30.0f, -30.0f},
        {-170.0f, 170.0f, -20.0f},
    };
    for (const Angle& a : angles) {
        EXPECT_NEAR(a.delta, Mathf::DeltaAngle(a.current, a.target), 1e-4f) << a.current << " -> " << a.target;
    }
    // The result is not wrapped back below 360: 350 plus half of the 20 degree difference is 360.
    EXPECT_NEAR(360.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 1e-4f);
    EXPECT_NEAR(10.0f, Mathf::LerpAngle(350.0f, 10.0f, 2.0f) - 360.0f, 1e-4f);
    EXPECT_NEAR(355.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 1e-4f);
    // The step of 50 covers the remaining 20 degrees, so the target comes back as it was passed
    // in, 10 and not 370.
    EXPECT_NEAR(10.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 1e-4f);
    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(0.0f, 10.0f, 3.0f));
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowards(9.0f, 10.0f, 3.0f));
    EXPECT_FLOAT_EQ(-3.0f, Mathf::MoveTowards(0.0f, -10.0f, 3.0f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    // From a smooth frame rate up to a step longer than the smoothing time of 0.3, where a plain
    // integration step could overshoot.
    const float dts[] = {1.0f / 60.0f, 0.1f, 0.5f};
    for (float dt : dts) {
        SCOPED_TRACE(dt);
        float value = 0.0f, velocity = 0.0f, previous = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
            ASSERT_LE(value, 10.0f);
            // The value may never move backwards either, so oscillation around the target fails
            // the test.
            ASSERT_GE(value, previous);
            previous = value;
        }
        EXPECT_NEAR(10.0f, value, 1e-3f);
    }
    // Coming in fast from the other side still stops at the target.
    float value = 0.0f, velocity = 100.0f;
    // The first step alone would overshoot: the velocity term is (100 - 10) / 60 = 1.5 against a
    // distance of 1, so the value is snapped to the target and the velocity reset to 0.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_NEAR(1.0f, value, 1e-3f);
    // A paused frame (deltaTime 0) at the target leaves a usable velocity.
    velocity = 0.0f;
    EXPECT_EQ(1.0f, Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.2f, 0.0f));
    EXPECT_EQ(0.0f, velocity);
    velocity = 2.0f;
    // With no time passed and the target not reached, both the value and the velocity must stay as
    // they were, so motion resumes after a pause.
    EXPECT_EQ(3.0f, Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.2f, 0.0f));
    EXPECT_EQ(2.0f, velocity);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f, velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) {
        float before = value;
        // The limit caps the distance the spring sees at 5 * 0.1 = 0.5, so the far target of 1000
        // pulls no harder than one 0.5 away. The factor 1.001 leaves room for float rounding.
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, dt);
        EXPECT_LE((value - before) / dt, 5.0f * 1.001f);
    }
    // Sixty steps make one second, so a speed of at most 5 covers about 5 units.
    EXPECT_LT(value, 6.0f);
    // Angles take the short way: 350 -> 10 passes through 360, not 180.
    float angle = 350.0f;
    velocity = 0.0f;
    // The target is recomputed as current plus the shortest difference, so the angle settles at
    // 350 + 20 = 370 without wrapping to 10.
    for (int i = 0; i < 600; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, dt);
    EXPECT_NEAR(370.0f, angle, 1e-2f);
}

TEST(MathfTest, RoundingIsBankersAndSaturates) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, also below zero: -2.5 has floor -3, which is odd, so the
    // result is -2, while -1.5 has the even floor -2 and stays there.
    const Case cases[] = {{2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {0.5f, 0},   {1.5f, 2},  {-1.5f, -2},
                          {2.4f, 2},   {2.6f, 3},   {-2.6f, -3}, {0.0f, 0},   {1e9f, 1000000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, Mathf::RoundToInt(c.in)) << c.in;
        EXPECT_EQ(static_cast<float>(c.out), Mathf::Round(c.in)) << c.in;
    }
    EXPECT_EQ(2, Mathf::FloorToInt(2.9f));
    EXPECT_EQ(-3, Mathf::FloorToInt(-2.1f));
    EXPECT_EQ(3, Mathf::CeilToInt(2.1f));
    // Results outside the int range saturate at its ends, infinity included, and NaN gives 0.
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::RoundToInt(1e20f));
    EXPECT_EQ(std::numeric_limits<int>::min(), Mathf::FloorToInt(-Mathf::Infinity));
    EXPECT_EQ(0, Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()));
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int in, next, closest;
        bool isPower;
    };
    // For 5 the neighbours are 4 and 8, and 4 is nearer. 3 and 6 lie exactly midway, and such ties
    // go to the larger power. Zero and negative values give 0 and are not powers of two.
    const Case cases[] = {{0, 0, 0, false},     {1, 1, 1, true},     {2, 2, 2, true},    {3, 4, 4, false},
                          {5, 8, 4, false},     {6, 8, 8, false},    {100, 128, 128, false}, {1024, 1024, 1024, true},
                          {-4, 0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.next, Mathf::NextPowerOfTwo(c.in)) << c.in;
        EXPECT_EQ(c.closest, Mathf::ClosestPowerOfTwo(c.in)) << c.in;
        EXPECT_EQ(c.isPower, Mathf::IsPowerOfTwo(c.in)) << c.in;
    }
    // The next power would be 2^31, one more than int can hold, so the result is held at int max.
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::NextPowerOfTwo(std::numeric_limits<int>::max()));
}

TEST(MathfTest, ApproximatelyAndClamp) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The tolerance grows with the larger magnitude: at 1e6 it is about 1, so a gap of 0.5 passes.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Near zero the tolerance shrinks as well, to about 1e-36 here, so even 1e-30 counts as
    // different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(5, Mathf::Clamp(7, 0, 5));
    EXPECT_EQ(0.0f, Mathf::Clamp01(-3.0f));
    EXPECT_EQ(-2.0f, Mathf::Min({3.0f, -2.0f, 1.0f}));
    EXPECT_EQ(0.0f, Mathf::Max({}));
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::Abs(std::numeric_limits<int>::min()));
    EXPECT_EQ(4, Mathf::Abs(-4));
}

TEST(MathfTest, PerlinNoiseIsBoundedSmoothAndRepeatable) {
    // The two start at opposite ends of the noise range, so the first sample replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 20; ++j) {
            // The grid covers x from -10 to about 24 and y from 3 to about 8.5, crossing many cell
            // borders and including negative coordinates.
            float x = i * 0.173f - 10.0f, y = j * 0.291f + 3.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
            // A tiny step in x may change the result only slightly, also where it crosses into the
            // next cell.
            EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.02f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    // A constant function would pass the checks above; the spread proves that the noise really
    // varies.
    EXPECT_GT(hi - lo, 0.3f);
}

}  // namespace
}  // namespace engine
