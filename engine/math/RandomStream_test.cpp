/*
 * Checks that a RandomStream yields the same numbers as the shared generator under the same seed,
 * and leaves the shared state untouched even when a draw throws.
 */
#include "engine/math/RandomStream.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomStreamTest, DrawsLikeTheSharedGeneratorWithoutMovingIt) {
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::state();
    engine::RandomStream stream(7);
    const float a = stream.Range(0.0f, 1.0f);
    const int b = stream.Range(0, 100);
    EXPECT_EQ(engine::Random::state(), before);

    // Replays both draws in the same order from seed 7, so exact equality is expected.
    engine::Random::InitState(7);
    EXPECT_EQ(a, engine::Random::Range(0.0f, 1.0f));
    EXPECT_EQ(b, engine::Random::Range(0, 100));
}

TEST(RandomStreamTest, AThrowingDrawStillRestoresTheSharedGenerator) {
    engine::Random::InitState(5);
    const engine::Random::State before = engine::Random::state();
    engine::RandomStream stream(1);
    // The lambda advances the generator before throwing, so the state check below depends on the
    // restore during unwinding.
    EXPECT_THROW(stream.Draw([]() -> int {
        engine::Random::value();
        throw std::runtime_error("draw");
    }),
                 std::runtime_error);
    EXPECT_EQ(engine::Random::state(), before);
}

}  // namespace
