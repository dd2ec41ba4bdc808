#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace platform {

// Knuth's subtractive generator in the exact form of the class library's
// Random. Both devices of a match seed one with the match seed and must draw
// identical numbers, so seeding, drawing and range mapping are fixed; do not
// change the arithmetic.
class SystemRandom {
public:
    explicit SystemRandom(int32_t seed);

    // Raw draw in [0, 2147483646].
    int32_t Next();
    // [0, maxValue); throws std::invalid_argument when maxValue < 0.
    int32_t Next(int32_t maxValue);
    // [minValue, maxValue); minValue when they are equal; throws
    // std::invalid_argument when minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble();

private:
    int32_t InternalSample();
    double Sample();
    double GetSampleForLargeRange();

    std::array<int32_t, 56> SeedArray{};
    int32_t inext_ = 0;
    int32_t inextp_ = 0;
};

// The process-wide generator of the class library: seeded from the tick count at first use, re-seedable,
// safe to call from any thread. Draws are local to one device.
class SharedRandom {
public:
    static void Seed(int32_t seed);
    static int32_t Next();
    static int32_t Next(int32_t maxValue);
    static int32_t Next(int32_t minValue, int32_t maxValue);
    static double NextDouble();

private:
    static std::mutex& Mutex();
    static SystemRandom& Instance();
};

} // namespace platform
