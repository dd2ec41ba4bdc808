#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The engine's one shared generator (xorshift128), used from the main thread.
//
// Seeding from an int: s0 = seed, then s[i] = s[i-1] * 1812433253 + 1 (unsigned 32-bit)
// for s1..s3. This never gives the all-zero state. The process starts as if
// InitState(kDefaultSeed) had been called, and ResetForTests() returns to that.
class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    static constexpr int kDefaultSeed = 0;

    static void InitState(int seed);
    static State state();
    static void setState(const State& s);
    // Back to the start-up state; hooked into the engine reset.
    static void ResetForTests();

    // [0, 1], both ends included.
    static float value();
    // [a, b) for a < b; a when a == b; (b, a] when a > b.
    static int Range(int a, int b);
    // Between a and b, both included, in either order.
    static float Range(float a, float b);

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();

    // Next raw 32-bit output.
    static uint32_t NextUInt();
};

}  // namespace engine
