/*
 * Checks how prizes are arranged on the wheel, which hidden sector takes a prize that is not on
 * it, and how many icons a sprite name asks for. The arrangement tests seed engine::Random before
 * they draw, build their rows with P and read the returned wheel through CountOf, FamilyNeighbours
 * or single sectors. They pass no sector count to RandomizePrizeList and expect ten sectors. The
 * rules they pass are not const, because the drawn quantities are written into them.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "rewards/panels/UIWheelPanel.h"
#include "testing/EngineFixture.h"

namespace wheel_layout_test {

using Prize = UIWheelPanel::Prize;
using Rules = UIWheelPanel::Rules;

Prize P(const std::string& type, int32_t amount, int32_t cat) {
  Prize p;
  p.type = type;
  p.amount = amount;
  p.cat = cat;
  return p;
}

// A rule that always gives `n`.
SpinAndWinData::SpinPrizeProbability Always(int32_t n) { return {n, n, 100, 0}; }

// An unfilled sector is a default Prize, so the empty type is checked to keep it out of the count
// whatever category it carries.
int32_t CountOf(const std::vector<Prize>& wheel, int32_t cat) {
  int32_t n = 0;
  for (const Prize& p : wheel) n += !p.type.empty() && p.cat == cat ? 1 : 0;
  return n;
}

// Looks only at the next sector, which covers each adjacent pair once; the modulo adds the pair of
// the last sector and sector 0.
bool FamilyNeighbours(const std::vector<Prize>& wheel, const std::string& family) {
  const size_t n = wheel.size();
  for (size_t i = 0; i < n; ++i) {
    if (wheel[i].type.rfind(family, 0) != 0) continue;
    if (wheel[(i + 1) % n].type.rfind(family, 0) == 0) return true;
  }
  return false;
}

// Each pair of type and amount occurs once, so comparing those two fields identifies the row.
const std::vector<Prize> kRows = {P("coins", 100, 0), P("coins", 200, 0), P("coins", 300, 0), P("coins", 400, 0),
                                  P("coins", 500, 0), P("cash", 2, 1),    P("cash", 3, 1),    P("coins", 900, 1),
                                  P("bag_premium", 1, 2), P("cash", 10, 2)};

// Coins only: no neighbour rule moves or drops them.
const std::vector<Prize> kCoinRows = {P("coins", 100, 0), P("coins", 200, 0), P("coins", 300, 0), P("coins", 400, 0),
                                      P("coins", 500, 0), P("coins", 600, 1), P("coins", 700, 1), P("coins", 900, 1),
                                      P("coins", 1000, 2), P("coins", 2000, 2)};

class UIWheelPanelLayoutTest : public EngineFixture {};

TEST_F(UIWheelPanelLayoutTest, OneSeedGivesOneArrangement) {
  auto draw = [](int seed) {
    engine::Random::InitState(seed);
    Rules rules = {{0, {3, 4, 60, 0}}, {1, {2, 3, 70, 0}}, {2, Always(1)}};
    return UIWheelPanel::RandomizePrizeList(kRows, rules, 2, 2, 3);
  };
  const std::vector<Prize> a = draw(11), b = draw(11);
  ASSERT_EQ(a.size(), 10u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].type, b[i].type) << i;
    EXPECT_EQ(a[i].amount, b[i].amount) << i;
  }
}

TEST_F(UIWheelPanelLayoutTest, QuantityRulesPlaceThatManyOfACategoryAndMarkTheHighestImportant) {
  // In the second case 1 + 1 + 3 prizes are placed first, then the fill adds two of category 0,
  // two of category 1 and one of category 2, which makes ten. In the third the pool places all
  // five, and their removal from the category's list leaves the fill nothing to repeat.
  struct Case {
    const char* name;
    Rules rules;
    std::map<int32_t, int32_t> expected;
  } cases[] = {
      {"quantity 0 never fills; category 1 places two and the fill its third",
       {{0, Always(0)}, {1, Always(2)}, {2, Always(0)}},
       {{0, 0}, {1, 3}, {2, 0}}},
      {"one of each upper first; the fill takes categories from 0 up until the highest places one",
       {{0, Always(3)}, {1, Always(1)}, {2, Always(1)}},
       {{0, 5}, {1, 3}, {2, 2}}},
      {"the pool sends a category's prizes, quantity rules the rest", {{0, Always(-1)}, {1, Always(0)}, {2, Always(0)}},
       {{0, 5}, {1, 0}, {2, 0}}},
  };
  for (Case& c : cases) {
    for (int seed : {1, 2, 3, 4}) {
      engine::Random::InitState(seed);
      // The rules are reused from seed to seed: each draw overwrites quantity before the fill
      // reads it.
      const std::vector<Prize> wheel = UIWheelPanel::RandomizePrizeList(kCoinRows, c.rules, 2, 2, 3);
      for (const auto& [cat, n] : c.expected) EXPECT_EQ(CountOf(wheel, cat), n) << c.name << " seed " << seed << " cat " << cat;
      for (const Prize& p : wheel) {
        if (!p.type.empty()) { EXPECT_EQ(p.importantPrize, p.cat == 2) << c.name; }
      }
    }
  }
}

// The quantities equal the row counts, 5, 3 and 2, so each prize gets its one try under the
// neighbour rule and none is left for the pass that ignores it.
TEST_F(UIWheelPanelLayoutTest, BagsAndCashStayOffNeighboursOfTheirKindWhenThereIsRoom) {
  const std::vector<Prize> rows = {P("cash", 1, 1), P("cash", 2, 1), P("cash", 3, 1), P("bag_common", 1, 2),
                                   P("bag_vip", 1, 2), P("coins", 1, 0), P("coins", 2, 0), P("coins", 3, 0),
                                   P("coins", 4, 0), P("coins", 5, 0)};
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    Rules rules = {{0, Always(5)}, {1, Always(3)}, {2, Always(2)}};
    const std::vector<Prize> wheel = UIWheelPanel::RandomizePrizeList(rows, rules, 2, 2, 3);
    EXPECT_FALSE(FamilyNeighbours(wheel, "bag")) << seed;
    EXPECT_FALSE(FamilyNeighbours(wheel, "cash")) << seed;
  }
}

// Coins have no family, so CheckNeighbour never moves them: the three draws cover indices 0 to 4,
// 0 to 3 and 0 to 2, all within sectors 8, 9, 0, 1 and 2. Quantity 0 keeps the category 0 row out
// of the fill.
TEST_F(UIWheelPanelLayoutTest, TheFirstSectionBudgetPutsUpperPrizesOnTheTopHalf) {
  const std::vector<Prize> rows = {P("coins", 900, 1), P("coins", 950, 1), P("coins", 990, 1), P("coins", 1, 0)};
  for (int seed = 0; seed < 10; ++seed) {
    engine::Random::InitState(seed);
    Rules rules = {{0, Always(0)}, {1, Always(3)}};
    const std::vector<Prize> wheel = UIWheelPanel::RandomizePrizeList(rows, rules, 1, 3, 3);
    for (int32_t sector : {3, 4, 5, 6, 7}) EXPECT_TRUE(wheel[static_cast<size_t>(sector)].type.empty()) << seed << " " << sector;
    EXPECT_EQ(CountOf(wheel, 1), 3) << seed;
  }
}

// Each odd sector lies between two bags, so CheckNeighbour goes through the whole free list and
// gives up. The prize leaves byCat before that search, while the free list is shortened only on
// success.
TEST_F(UIWheelPanelLayoutTest, ABagWithEveryFreePositionBesideABagIsNotPlaced) {
  std::vector<Prize> wheel(10);
  for (int32_t s : {0, 2, 4, 6, 8}) wheel[static_cast<size_t>(s)] = P("bag_common", 1, 1);
  std::vector<int32_t> free = {1, 3, 5, 7, 9};
  std::map<int32_t, std::vector<Prize>> byCat = {{2, {P("bag_vip", 1, 2)}}};
  engine::Random::InitState(5);
  EXPECT_FALSE(UIWheelPanel::AssignPrizeItem(2, false, byCat, free, wheel, 5, true));
  EXPECT_TRUE(byCat[2].empty()) << "the drawn bag is gone for this arrangement";
  EXPECT_EQ(free.size(), 5u);
  int32_t j = 0, s = 1;
  EXPECT_FALSE(UIWheelPanel::CheckNeighbour("coins", free, wheel, j, s)) << "coins never conflict";
  EXPECT_EQ(s, 1);
}

TEST_F(UIWheelPanelLayoutTest, MissingRulesRowsAndAnOversizedFirstSectionAreSettledAndLogged) {
  // Category 1 has no rule; category 2 goes to the pool without rows; the first section asks for 8.
  const std::vector<Prize> rows = {P("coins", 1, 0), P("coins", 2, 0), P("cash", 5, 1)};
  for (int seed = 0; seed < 10; ++seed) {
    engine::Random::InitState(seed);
    Rules rules = {{0, Always(2)}, {2, Always(-1)}};
    // Only category 0 is placed here, and it is never held to the first section, so the oversized
    // budget gets its own direct call below.
    const std::vector<Prize> wheel = UIWheelPanel::RandomizePrizeList(rows, rules, 2, 8, 8);
    EXPECT_EQ(CountOf(wheel, 0), 2);
    EXPECT_EQ(CountOf(wheel, 1), 0) << "a missing rule counts 0";
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no quantity rule for wheel category 1"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "category 2 goes to the pool but has no rows"));
  // A budget above the top half keeps the first-section index at 0 or more.
  std::vector<Prize> wheel(10);
  std::vector<int32_t> free = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7};
  std::map<int32_t, std::vector<Prize>> byCat = {{1, {P("coins", 7, 1)}}};
  // 4 - 7 gives -3, raised to 0, so index 0 is the only choice whatever the seed, and free[0] is
  // sector 8.
  EXPECT_TRUE(UIWheelPanel::AssignPrizeItem(1, true, byCat, free, wheel, 7, true));
  EXPECT_EQ(wheel[8].amount, 7) << "held at the first free position";
}

// A sector is judged by what lies beside it, not by what it holds, which is why cash may take
// sector 5. The expected values start the search four sectors on from the current one: 4 from 0, 6
// from 2.
TEST(UIWheelPanelHiddenSector, APrizeNotOnTheWheelGoesBelowOutOfSightAwayFromItsKind) {
  std::vector<Prize> wheel(10, P("coins", 1, 0));
  wheel[5] = P("cash", 2, 1);
  wheel[7] = P("bag_common", 1, 2);
  struct Case {
    const char* type;
    int32_t current, sector;
  } cases[] = {
      {"coins", 0, 4},  // coins take the first hidden sector
      {"coins", 10, 4},  // 10 stands for sector 0
      {"cash", 0, 5},  // sector 4 is beside the cash at 5; 5 itself is not
      {"bag_vip", 2, 7},  // sector 6 is beside the bag at 7
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIWheelPanel::HiddenSectorFor(c.type, wheel, c.current), c.sector) << c.type << " from " << c.current;
}

// Digits are joined across the name: cash_1_2 reads as 12 and is capped. An empty name gives 3, a
// name without digits 0.
TEST(UIWheelPanelFlyingIcons, TheSpriteNameSaysHowManyCappedAtTen) {
  struct Case {
    const char* name;
    int32_t icons;
  } cases[] = {{"", 3}, {"icon_coins", 0}, {"icon_coins_3", 3}, {"cash_1_2", 10}, {"coins_9999999999", 10}};
  for (const Case& c : cases) EXPECT_EQ(UIWheelPanel::FlyingIconsFor(c.name), c.icons) << c.name;
}

// The quantities and the highest category come from the downloaded
// configuration: huge ones draw the same wheel as the prizes there are, at once.
TEST_F(UIWheelPanelLayoutTest, HugeQuantitiesAndHighestCategoryDrawTheWheelThePrizesAllow) {
  constexpr int32_t kHuge = 2'000'000'000;
  for (int seed : {1, 2, 3}) {
    engine::Random::InitState(seed);
    Rules sane = {{0, Always(5)}, {1, Always(3)}, {2, Always(2)}};
    const std::vector<Prize> expected = UIWheelPanel::RandomizePrizeList(kCoinRows, sane, 2, 2, 3);
    engine::Random::InitState(seed);
    // Tries are limited by the rows of each category, so both rule sets make the same random draws
    // and one seed gives the same sectors.
    Rules huge = {{0, Always(kHuge)}, {1, Always(kHuge)}, {2, Always(kHuge)}};
    const std::vector<Prize> wheel = UIWheelPanel::RandomizePrizeList(kCoinRows, huge, 2, 2, 3);
    ASSERT_EQ(wheel.size(), expected.size());
    for (size_t i = 0; i < wheel.size(); ++i) EXPECT_EQ(wheel[i].amount, expected[i].amount) << seed << " sector " << i;
    engine::Random::InitState(seed);
    // The walk starts at category 2, the last with a rule, and not at two billion.
    const std::vector<Prize> high = UIWheelPanel::RandomizePrizeList(kCoinRows, huge, kHuge, 2, 3);
    EXPECT_EQ(CountOf(high, 0) + CountOf(high, 1) + CountOf(high, 2), 10) << seed;
  }
}

}  // namespace wheel_layout_test
