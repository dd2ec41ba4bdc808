/*
 * Checks the shared generator's bounds, seeding and geometric draws. The fixture reseeds around
 * each test, so the loops see the same sequence on every run and their statistical checks do not
 * flicker. Exact end values are reached by setting a handmade state instead of waiting for a rare
 * draw.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace engine {
namespace {

class RandomTest : public testing::Test {
protected:
    // Resetting before and after keeps state left by other tests out, and state set here from
    // leaking into them.
    void SetUp() override { Random::ResetForTests(); }
    void TearDown() override { Random::ResetForTests(); }
};

TEST_F(RandomTest, IntRangeExcludesUpperBoundAndCoversAll) {
    struct Case {
        int a, b;
    };
    // The range {10, 11} has a span of 1 and can only give 10; {-100, 100} has 200 values, about
    // 25 draws for each.
    const Case cases[] = {{0, 6}, {-3, 2}, {10, 11}, {-100, 100}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<size_t>(c.b - c.a), seen.size()) << c.a << ".." << c.b;
    }
}

TEST_F(RandomTest, IntRangeEqualAndReversedBounds) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(7, Random::Range(7, 7));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Computed as 5 minus a remainder of 0 to 3, which gives 5 down to 2.
        int v = Random::Range(5, 1);  // (1, 5]
        ASSERT_GT(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ((std::set<int>{2, 3, 4, 5}), seen);
    // The whole int span does not overflow.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(lo, hi);
        ASSERT_LT(v, hi);
        int w = Random::Range(hi, lo);
        ASSERT_GT(w, lo);
    }
}

TEST_F(RandomTest, FloatRangeAndValueStayInsideBothEnds) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-5.0f, 5.0f}, {3.0f, -2.0f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 5000; ++i) {
            float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, ValueReachesBothEndsExactly) {
    // Next output is s3 ^ (s3 >> 19) ^ t ^ (t >> 8) with t from s0; with s0 = 0 that is
    // 0x7FFFFF for s3 = 0x7FFFF0: all 23 mantissa bits set.
    Random::setState({0u, 1u, 2u, 0x7FFFF0u});
    // 0x7FFFF0 >> 19 is 0xF, which fills the four low bits and gives 0x7FFFFF, so the division
    // yields exactly 1.
    EXPECT_EQ(1.0f, Random::value());
    // The draw above shifted the state, so it must be set again to get t = 1 once more.
    Random::setState({0u, 1u, 2u, 0x7FFFF0u});
    EXPECT_EQ(0.3f, Random::Range(0.1f, 0.3f));
    Random::setState({0u, 1u, 2u, 0u});
    EXPECT_EQ(0.0f, Random::value());
    Random::setState({0u, 1u, 2u, 0u});
    EXPECT_EQ(0.1f, Random::Range(0.1f, 0.3f));
}

TEST_F(RandomTest, SeedingIsReproducibleAndStateResumes) {
    Random::InitState(42);
    const Random::State start = Random::state();
    EXPECT_EQ(42u, start.s0);
    EXPECT_EQ(42u * 1812433253u + 1u, start.s1);
    std::vector<uint32_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::NextUInt());

    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first[static_cast<size_t>(i)], Random::NextUInt());
    const Random::State middle = Random::state();
    Random::InitState(7);
    // Shows that the other seed has really left the first sequence before the saved state resumes
    // it at index 5.
    EXPECT_NE(first[5], Random::NextUInt());
    Random::setState(middle);
    for (int i = 5; i < 10; ++i) EXPECT_EQ(first[static_cast<size_t>(i)], Random::NextUInt());

    Random::ResetForTests();
    const Random::State reset = Random::state();
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(reset, Random::state());
}

TEST_F(RandomTest, GeometricDraws) {
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(1.0f, Random::onUnitSphere().magnitude(), 1e-4f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-4f);
    }
    // Spread over the whole sphere, not one side of it.
    Vector3 sum;
    for (int i = 0; i < 4000; ++i) sum += Random::onUnitSphere();
    // The mean of 4000 even directions has a length of around 1 / sqrt(4000), or 0.016, while
    // draws from one hemisphere would average about 0.5.
    EXPECT_LT((sum / 4000.0f).magnitude(), 0.1f);
}

}  // namespace
}  // namespace engine
