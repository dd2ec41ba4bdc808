#include "platform/SystemRandom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// Reference values were computed independently with this Python model of the
// generator (32-bit wrap-around emulated by w):
//
//   MBIG=2147483647; MSEED=161803398
//   def w(x): x&=0xffffffff; return x-(1<<32) if x&0x80000000 else x
//   seed: sub = MBIG if seed==-2**31 else abs(seed); a=[0]*56; mj=w(MSEED-sub); a[55]=mj; mk=1
//         for i in 1..54: ii=(21*i)%55; a[ii]=mk; mk=w(mj-mk); mk+=MBIG if mk<0; mj=a[ii]
//         4 times, for i in 1..55: a[i]=w(a[i]-a[1+(i+30)%55]); a[i]=w(a[i]+MBIG) if a[i]<0
//         inext=0; inextp=21
//   raw:  inext,inextp += 1 (56 wraps to 1); r=w(a[inext]-a[inextp]); r-=1 if r==MBIG;
//         r=w(r+MBIG) if r<0; a[inext]=r
//   sample = raw*(1.0/MBIG); next(lo,hi): rng=hi-lo; if rng<=MBIG: int(sample*rng)+lo
//         else r=raw; r=-r if raw%2==0; int((r+2147483646.0)/(2.0*MBIG-1)*rng)+lo

std::vector<int32_t> Raw(SystemRandom r, int n)
{
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.Next());
    return out;
}

TEST(SystemRandomTest, ReferenceSequences)
{
    const std::vector<int32_t> seed5 = {726643700, 610783965, 564707973, 1342984399, 995276750};
    EXPECT_EQ(Raw(SystemRandom(5), 5), seed5);
    // The sign of the seed is dropped.
    EXPECT_EQ(Raw(SystemRandom(-5), 5), seed5);
    const std::vector<int32_t> seedMax = {1559595546, 1755192844, 1649316172};
    EXPECT_EQ(Raw(SystemRandom(2147483647), 3), seedMax);
    EXPECT_EQ(Raw(SystemRandom(INT32_MIN), 3), seedMax);
}

TEST(SystemRandomTest, RangeMapping)
{
    SystemRandom a(0);
    SystemRandom b(0);
    const int32_t expected[] = {7, 8, 7, 5, 2, 5, 9, 4, 9, 2};
    for (int32_t e : expected) {
        EXPECT_EQ(a.Next(10), e);
        EXPECT_EQ(b.Next(0, 10), e);
    }

    SystemRandom d(42);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.6681064659115423);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.14090729837348093);

    SystemRandom small(123);
    for (int32_t e : {9, 8, 4, 6, 4, -10, -10, -8})
        EXPECT_EQ(small.Next(-10, 10), e);

    // A range wider than 2^31 - 1 takes two raw draws per value.
    SystemRandom wide(42);
    for (int32_t e : {1434747709, -269548476, -361709744, 1555655116})
        EXPECT_EQ(wide.Next(INT32_MIN, INT32_MAX), e);
}

TEST(SystemRandomTest, BoundsAndErrors)
{
    SystemRandom r(7);
    EXPECT_EQ(r.Next(3, 3), 3);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    EXPECT_THROW(r.Next(5, 4), std::invalid_argument);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = r.Next(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        const double x = r.NextDouble();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(SystemRandomTest, SharedGeneratorReseeds)
{
    SharedRandom::Seed(5);
    EXPECT_EQ(SharedRandom::Next(), 726643700);
    EXPECT_EQ(SharedRandom::Next(), 610783965);
    SharedRandom::Seed(0);
    EXPECT_EQ(SharedRandom::Next(10), 7);
    EXPECT_EQ(SharedRandom::Next(0, 10), 8);
    SharedRandom::Seed(42);
    EXPECT_DOUBLE_EQ(SharedRandom::NextDouble(), 0.6681064659115423);
    EXPECT_THROW(SharedRandom::Next(2, 1), std::invalid_argument);
}

} // namespace
} // namespace platform
