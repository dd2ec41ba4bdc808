/*
 * Produces a repeatable number sequence from a 32-bit seed and maps it onto integer ranges or
 * fractions. The constructor fills slots 1 to 55 of the table, and InternalSample draws from them
 * while rewriting one slot per draw; the public methods build on that draw. Because each draw
 * advances the state, the number and order of calls decide all later values. SharedRandom puts one
 * such generator behind a mutex.
 */
#include "platform/SystemRandom.h"

#include "platform/Stopwatch.h"

#include <memory>
#include <stdexcept>

namespace platform {

namespace {

constexpr int32_t MBIG = 2147483647;
constexpr int32_t MSEED = 161803398;

// The generator's arithmetic is 32-bit two's complement with wrap-around;
// doing it in 64 bits and narrowing keeps that defined in C++.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

} // namespace

SystemRandom::SystemRandom(int32_t seed)
{
    // Negating INT32_MIN would overflow, so that seed is treated as MBIG.
    const int32_t subtraction = seed == INT32_MIN ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - subtraction;
    SeedArray[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each slot from 1 to 54 once, starting
        // 21, 42, 8. Slot 0 is never used.
        const int32_t ii = (21 * i) % 55;
        SeedArray[ii] = mk;
        mk = Wrap(static_cast<int64_t>(mj) - mk);
        if (mk < 0)
            mk += MBIG;
        mj = SeedArray[ii];
    }
    // The passes work in place: from i = 25 on, the second operand is a slot already updated in
    // the same pass (i = 25 reads slot 1), so the loop direction affects the result.
    for (int32_t k = 1; k < 5; ++k) {
        for (int32_t i = 1; i < 56; ++i) {
            int32_t value = Wrap(static_cast<int64_t>(SeedArray[i]) - SeedArray[1 + (i + 30) % 55]);
            if (value < 0)
                value = Wrap(static_cast<int64_t>(value) + MBIG);
            SeedArray[i] = value;
        }
    }
    // Both indices are advanced before use, so the first draw subtracts slot 22 from slot 1.
    inext_ = 0;
    inextp_ = 21;
}

int32_t SystemRandom::InternalSample()
{
    int32_t locINext = inext_ + 1;
    if (locINext >= 56)
        locINext = 1;
    int32_t locINextp = inextp_ + 1;
    if (locINextp >= 56)
        locINextp = 1;
    int32_t retVal = Wrap(static_cast<int64_t>(SeedArray[locINext]) - SeedArray[locINextp]);
    // Lowering MBIG by one keeps Sample, which scales by 1/MBIG, below 1.
    if (retVal == MBIG)
        retVal--;
    if (retVal < 0)
        retVal = Wrap(static_cast<int64_t>(retVal) + MBIG);
    SeedArray[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

double SystemRandom::GetSampleForLargeRange()
{
    int32_t result = InternalSample();
    // The sign comes from a second draw; the order of the two draws matters.
    const bool negative = InternalSample() % 2 == 0;
    if (negative)
        result = -result;
    double d = result;
    // The signed draw reaches at most 2147483646 either way. Shifting gives 0 to 4294967292, and
    // dividing by 4294967293 keeps the result below 1.
    d += (MBIG - 1);
    d /= 2.0 * static_cast<uint32_t>(MBIG) - 1;
    return d;
}

int32_t SystemRandom::Next() { return InternalSample(); }

int32_t SystemRandom::Next(int32_t maxValue)
{
    if (maxValue < 0)
        throw std::invalid_argument("SystemRandom::Next: maxValue must not be negative");
    // The cast drops the fraction: a sample of 0.668 with maxValue 10 gives 6. A maxValue of 0
    // still uses up one draw.
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        throw std::invalid_argument("SystemRandom::Next: minValue must not exceed maxValue");
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    // Ranges up to MBIG cost one draw and wider ones two, so moving this limit would shift every
    // later number.
    if (range <= MBIG)
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

std::mutex& SharedRandom::Mutex()
{
    static std::mutex mutex;
    return mutex;
}

SystemRandom& SharedRandom::Instance()
{
    // Held under Mutex() by every caller.
    static std::unique_ptr<SystemRandom> instance;
    if (!instance)
        instance = std::make_unique<SystemRandom>(TickCount());
    return *instance;
}

void SharedRandom::Seed(int32_t seed)
{
    std::lock_guard lock(Mutex());
    // Replaces the table and both indices. If this is the first use, Instance() first builds a
    // tick-seeded generator, which is then overwritten.
    Instance() = SystemRandom(seed);
}

int32_t SharedRandom::Next()
{
    std::lock_guard lock(Mutex());
    return Instance().Next();
}

int32_t SharedRandom::Next(int32_t maxValue)
{
    std::lock_guard lock(Mutex());
    return Instance().Next(maxValue);
}

int32_t SharedRandom::Next(int32_t minValue, int32_t maxValue)
{
    std::lock_guard lock(Mutex());
    return Instance().Next(minValue, maxValue);
}

double SharedRandom::NextDouble()
{
    std::lock_guard lock(Mutex());
    return Instance().NextDouble();
}

} // namespace platform
