/*
 * Checks curve evaluation, the presets, wrapping and key editing against values worked out by hand
 * or by a second Hermite formula. That formula repeats the arithmetic for one segment only, so a
 * mismatch points to either the choice of segment or the blend. Comparisons allow a small
 * tolerance where wrapping or a measured slope brings in rounding.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Reference cubic Hermite on one segment.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    // The two keys must have different times, because dt is a divisor.
    float dt = k1.time - k0.time;
    float s = (t - k0.time) / dt;
    return (2 * s * s * s - 3 * s * s + 1) * k0.value + (s * s * s - 2 * s * s + s) * dt * k0.outTangent +
           (-2 * s * s * s + 3 * s * s) * k1.value + (s * s * s - s * s) * dt * k1.inTangent;
}

TEST(AnimationCurveTest, HermiteBetweenKeysMatchesFormula) {
    // The inner keys arrive and leave with different slopes, such as 3 and -2, so using the
    // tangent from the wrong side would change the result.
    const Keyframe keys[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 4.0f, 3.0f, -2.0f}, {3.0f, 1.0f, 0.5f, 0.0f},
                             {5.0f, 1.0f, 0.0f, 0.0f}};
    AnimationCurve curve{keys[0], keys[1], keys[2], keys[3]};
    // Worked by hand: s = 0.5 gives 0.5*0 + 0.125*2*1 + 0.5*4 - 0.125*2*3.
    EXPECT_FLOAT_EQ(1.5f, curve.Evaluate(1.0f));
    for (int seg = 0; seg < 3; ++seg) {
        const Keyframe& k0 = keys[seg];
        const Keyframe& k1 = keys[seg + 1];
        for (float f : {0.25f, 0.5f, 0.75f}) {
            float t = k0.time + (k1.time - k0.time) * f;
            EXPECT_NEAR(Hermite(k0, k1, t), curve.Evaluate(t), 1e-5f) << "t=" << t;
        }
        // A time exactly on a key must give that key's value, whichever segment the search picks.
        EXPECT_FLOAT_EQ(k0.value, curve.Evaluate(k0.time));
    }
}

TEST(AnimationCurveTest, ClampedOutsideKeysByDefault) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_FLOAT_EQ(10.0f, curve.Evaluate(-100.0f));
    EXPECT_FLOAT_EQ(20.0f, curve.Evaluate(100.0f));
    EXPECT_FLOAT_EQ(15.0f, curve.Evaluate(2.0f));
    // The slope is (20 - 10) / (3 - 1) = 5, so half a second after the start gives 10 + 2.5.
    EXPECT_FLOAT_EQ(12.5f, curve.Evaluate(1.5f));
    EXPECT_FLOAT_EQ(0.0f, AnimationCurve().Evaluate(1.0f));
    EXPECT_FLOAT_EQ(7.0f, AnimationCurve{Keyframe(2.0f, 7.0f)}.Evaluate(-3.0f));
}

TEST(AnimationCurveTest, Presets) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(0.5f, ease.Evaluate(0.5f));
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(0.15625f, ease.Evaluate(0.25f));  // smoothstep
    AnimationCurve flat = AnimationCurve::Constant(0.0f, 2.0f, 3.5f);
    EXPECT_FLOAT_EQ(3.5f, flat.Evaluate(1.3f));
    // Start and end share a time, so the preset returns one key instead of dividing by zero.
    EXPECT_EQ(1, AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f).length());
}

TEST(AnimationCurveTest, InfiniteTangentSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the left key's outgoing tangent is infinite; the right key's finite one does not cancel
    // the step.
    AnimationCurve curve{Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)};
    EXPECT_FLOAT_EQ(1.0f, curve.Evaluate(0.99f));
    EXPECT_FLOAT_EQ(5.0f, curve.Evaluate(1.0f));
}

TEST(AnimationCurveTest, WrapModes) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    curve.postWrapMode = AnimationCurve::WrapMode::Loop;
    curve.preWrapMode = AnimationCurve::WrapMode::PingPong;
    // The keys span 2 seconds, so Loop takes off whole spans: 2.5 - 2 = 0.5 and 5.5 - 4 = 1.5.
    EXPECT_NEAR(0.5f, curve.Evaluate(2.5f), 1e-5f);
    EXPECT_NEAR(1.5f, curve.Evaluate(5.5f), 1e-5f);
    // Before the first key PingPong mirrors the time: -0.5 reads as 0.5, and -2.5 as 2.5, which
    // folds back to 1.5.
    EXPECT_NEAR(0.5f, curve.Evaluate(-0.5f), 1e-5f);
    EXPECT_NEAR(1.5f, curve.Evaluate(-2.5f), 1e-5f);
    curve.postWrapMode = AnimationCurve::WrapMode::PingPong;
    // PingPong repeats every 4 seconds here: 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is
    // on the way out again at 0.5.
    EXPECT_NEAR(1.5f, curve.Evaluate(2.5f), 1e-5f);
    EXPECT_NEAR(0.5f, curve.Evaluate(4.5f), 1e-5f);
}

TEST(AnimationCurveTest, EditingKeys) {
    AnimationCurve curve;
    EXPECT_EQ(0, curve.AddKey(1.0f, 10.0f));
    // The result is the sorted position, so a key earlier than the existing one also gets index 0
    // and pushes that one to index 1.
    EXPECT_EQ(0, curve.AddKey(0.0f, 0.0f));
    EXPECT_EQ(2, curve.AddKey(Keyframe(2.0f, 20.0f)));
    EXPECT_EQ(-1, curve.AddKey(1.0f, 99.0f));  // time taken
    ASSERT_EQ(3, curve.length());
    EXPECT_FLOAT_EQ(10.0f, curve[1].value);

    // Moving past a neighbour re-sorts.
    EXPECT_EQ(2, curve.MoveKey(0, Keyframe(3.0f, 30.0f)));
    EXPECT_FLOAT_EQ(1.0f, curve.keys()[0].time);
    EXPECT_FLOAT_EQ(3.0f, curve.keys()[2].time);
    // Onto another key's time: the old time is kept.
    EXPECT_EQ(0, curve.MoveKey(0, Keyframe(2.0f, 11.0f)));
    EXPECT_FLOAT_EQ(1.0f, curve[0].time);
    EXPECT_FLOAT_EQ(11.0f, curve[0].value);
    EXPECT_EQ(-1, curve.MoveKey(7, Keyframe(9.0f, 0.0f)));

    // Removes the key at time 2. The next two indices are out of range and must change nothing.
    curve.RemoveKey(1);
    curve.RemoveKey(-1);
    curve.RemoveKey(5);
    ASSERT_EQ(2, curve.length());
    EXPECT_FLOAT_EQ(3.0f, curve[1].time);

    // Given in the wrong order, to show that setKeys sorts.
    curve.setKeys({Keyframe(5.0f, 1.0f), Keyframe(4.0f, 2.0f)});
    EXPECT_FLOAT_EQ(4.0f, curve[0].time);
}

TEST(AnimationCurveTest, AddedKeyOnTheCurveKeepsItsShape) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The slope measured at 0.5 is about 1, so both halves stay straight. A flat key there would
    // bend them: the curve would read 0.3125 at 0.25.
    curve.AddKey(0.5f, curve.Evaluate(0.5f));
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) EXPECT_NEAR(t, curve.Evaluate(t), 1e-3f) << t;
}

}  // namespace
}  // namespace engine
