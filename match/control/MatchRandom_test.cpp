#include "match/control/MatchRandom.h"

#include <climits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

// Reference values come from an independent model of the generator written
// from its step-by-step description, with 32-bit wrap emulated:
//
//   MBIG, MSEED = 2147483647, 161803398
//   def w(x): x &= 0xffffffff; return x - (1 << 32) if x >= 1 << 31 else x
//   class G:
//     def __init__(s, seed):
//       sub = MBIG if seed == -2**31 else abs(seed)
//       a = [0]*56; mj = w(MSEED - sub); a[55] = mj; mk = 1
//       for i in range(1, 55):
//         ii = (21*i) % 55; a[ii] = mk; mk = w(mj - mk)
//         if mk < 0: mk = w(mk + MBIG)
//         mj = a[ii]
//       for _ in range(4):
//         for i in range(1, 56):
//           a[i] = w(a[i] - a[1 + (i+30) % 55])
//           if a[i] < 0: a[i] = w(a[i] + MBIG)
//       s.a, s.i, s.p = a, 0, 21
//     def raw(s):
//       s.i = 1 if s.i + 1 >= 56 else s.i + 1
//       s.p = 1 if s.p + 1 >= 56 else s.p + 1
//       r = w(s.a[s.i] - s.a[s.p])
//       if r == MBIG: r -= 1
//       if r < 0: r = w(r + MBIG)
//       s.a[s.i] = r; return r
//     def sample(s): return s.raw() * (1.0 / MBIG)
//     def range(s, lo, hi):
//       rng = hi - lo
//       if rng <= MBIG: return int(s.sample() * rng) + lo
//       r = s.raw()
//       if s.raw() % 2 == 0: r = -r
//       return int((r + 2147483646.0) / (2.0 * MBIG - 1) * rng) + lo

namespace {

std::vector<int32_t> Raw(Rerora::MatchRandom& r, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

TEST(MatchRandom, SeedFiveGivesTheReferenceSequence) {
  Rerora::MatchRandom r(5);
  EXPECT_EQ(Raw(r, 5), (std::vector<int32_t>{726643700, 610783965, 564707973, 1342984399, 995276750}));
}

TEST(MatchRandom, SignOfTheSeedDoesNotMatter) {
  Rerora::MatchRandom plus(5), minus(-5);
  EXPECT_EQ(Raw(plus, 20), Raw(minus, 20));
}

TEST(MatchRandom, MostNegativeSeedActsAsLargestSeed) {
  Rerora::MatchRandom lowest(INT32_MIN), largest(INT32_MAX);
  const auto a = Raw(lowest, 5);
  EXPECT_EQ(a, Raw(largest, 5));
  EXPECT_EQ(a, (std::vector<int32_t>{1559595546, 1755192844, 1649316172, 1198642031, 442452829}));
}

TEST(MatchRandom, SmallRangesFollowTheReference) {
  Rerora::MatchRandom zero(0), again(0);
  std::vector<int32_t> a, b;
  for (int i = 0; i < 10; ++i) {
    a.push_back(zero.Next(0, 10));
    b.push_back(again.Next(10));
  }
  EXPECT_EQ(a, (std::vector<int32_t>{7, 8, 7, 5, 2, 5, 9, 4, 9, 2}));
  EXPECT_EQ(a, b);

  Rerora::MatchRandom one(1);
  std::vector<int32_t> c;
  for (int i = 0; i < 5; ++i) c.push_back(one.Next(100, 200));
  EXPECT_EQ(c, (std::vector<int32_t>{124, 111, 146, 177, 165}));
}

TEST(MatchRandom, WideRangeUsesTwoDrawsPerNumber) {
  Rerora::MatchRandom r(42);
  std::vector<int32_t> wide;
  for (int i = 0; i < 5; ++i) wide.push_back(r.Next(INT32_MIN, INT32_MAX));
  EXPECT_EQ(wide, (std::vector<int32_t>{1434747709, -269548476, -361709744, 1555655116, -372913051}));
  // The wide branch consumed ten raw draws: the eleventh matches a fresh generator's.
  Rerora::MatchRandom fresh(42);
  for (int i = 0; i < 10; ++i) fresh.Next();
  EXPECT_EQ(r.Next(), fresh.Next());
}

TEST(MatchRandom, DoubleAndEdgeRanges) {
  Rerora::MatchRandom r(42);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 0.6681064659115423);
  EXPECT_EQ(r.Next(3, 3), 3);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_THROW(r.Next(4, 3), std::invalid_argument);
  EXPECT_THROW(r.Next(-1), std::invalid_argument);
  EXPECT_EQ(r.seed(), 42);
}

}  // namespace
