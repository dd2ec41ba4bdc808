// The cycling components' shared bookkeeping: the cooldown read from a stored
// close time, and offers and displays that must stay side by side.

#include "promotions/engine/OfferCycling.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"

namespace offer_cycling_test {

using namespace Quillon::PromoSystem;

class Warnings {
 public:
  Warnings() {
    previous_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& message) {
      if (level == engine::LogLevel::Warning) seen.push_back(message);
    });
  }
  ~Warnings() { engine::Debug::SetSink(previous_); }
  std::vector<std::string> seen;

 private:
  engine::Debug::Sink previous_;
};

TEST(OfferCyclingTest, CooldownLeftFromTheStoredCloseTime) {
  struct Case {
    const char* stored;
    uint32_t cooldown;
    int64_t now;
    int64_t left;
    bool warned;
  };
  const Case cases[] = {
      {"1000", 60, 1030, 30, false},   // still cooling down
      {"1000", 60, 1060, 0, false},    // ends exactly now
      {"1000", 60, 2000, -940, false}, // long over
      {"1000", 0, 900, 100, false},    // a close stored ahead of the clock still holds back
      {"-5", 10, 0, 5, false},
      {"", 60, 0, 0, true},            // unreadable times hold nothing back
      {"12x", 60, 0, 0, true},
      {" 12", 60, 0, 0, true},
      {"99999999999999999999", 60, 0, 0, true},
  };
  for (const Case& c : cases) {
    Warnings warnings;
    EXPECT_EQ(OfferCycling::CooldownSecondsLeft(c.stored, "Family", c.cooldown, c.now), c.left) << c.stored;
    ASSERT_EQ(warnings.seen.size(), c.warned ? 1u : 0u) << c.stored;
    if (c.warned) {
      EXPECT_NE(warnings.seen[0].find("'Family'"), std::string::npos);
    }
  }
}

TEST(OfferCyclingTest, TheKeyIsTheFamilyWhenThereIsOne) {
  EXPECT_EQ(OfferCycling::CyclingStateKey("Table", "Shop"), "Shop");
  EXPECT_EQ(OfferCycling::CyclingStateKey("Table", ""), "Table");
}

TEST(OfferCyclingTest, OffersAndDisplaysGoTogether) {
  Offer* const a = reinterpret_cast<Offer*>(0x10);
  Offer* const b = reinterpret_cast<Offer*>(0x20);
  Offer* const c = reinterpret_cast<Offer*>(0x30);
  std::vector<Offer*> offers{a, b, c};
  std::vector<PromotionDisplay> displays;
  OfferCycling::InsertDisplayAt(displays, 5, {0, "c", false});  // past the end: appended
  OfferCycling::InsertDisplayAt(displays, 0, {0, "a", false});
  OfferCycling::InsertDisplayAt(displays, 1, {0, "b", false});
  ASSERT_EQ(displays.size(), 3u);
  EXPECT_EQ(displays[0].layoutName + displays[1].layoutName + displays[2].layoutName, "abc");

  OfferCycling::EraseOfferAt(offers, displays, 1);
  EXPECT_EQ(offers, (std::vector<Offer*>{a, c}));
  EXPECT_EQ(displays[0].layoutName + displays[1].layoutName, "ac");

  // A display list that fell short loses nothing it does not have.
  displays.pop_back();
  OfferCycling::EraseOfferAt(offers, displays, 1);
  EXPECT_EQ(offers, (std::vector<Offer*>{a}));
  EXPECT_EQ(displays.size(), 1u);
  OfferCycling::EraseOfferAt(offers, displays, -1);
  OfferCycling::EraseOfferAt(offers, displays, 3);
  EXPECT_EQ(offers.size(), 1u);
  EXPECT_EQ(displays.size(), 1u);
}

TEST(OfferCyclingTest, AnAutomaticIndexGoesOnce) {
  std::vector<int32_t> indexes{2, 0, 2};
  OfferCycling::EraseAutoDisplayIndex(indexes, 2);
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 2}));
  OfferCycling::EraseAutoDisplayIndex(indexes, 7);
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 2}));
}

}  // namespace offer_cycling_test
