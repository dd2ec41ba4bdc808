/*
 * Tests the plain progress panel's arithmetic and its prize item. The layout, lives and coin tests
 * call static functions with plain numbers and need no engine. The prize tests create packaged
 * templates and look at which cards, coin pictures and glows show after Setup.
 */
#include "events/panels/UISpecialEventProgressPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/panels/UICardContainerElements.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "testing/EngineFixture.h"

namespace {

using Slot = UISpecialEventProgressPanel::BarSlot;

// Gives n flags with the listed zero-based stages marked as prizes. The indices must be below n,
// as they aren't checked.
std::vector<bool> ProgressPanelPrizes(int n, std::vector<int> at) {
  std::vector<bool> prizes(static_cast<size_t>(n), false);
  for (int i : at) prizes[static_cast<size_t>(i)] = true;
  return prizes;
}

TEST(SpecialEventProgressPanelLayout, TenStagesGivePrizeSizesByNeighboursAndEqualPlainSteps) {
  const std::vector<Slot> slots = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(10, {2, 3, 9}), 900);
  ASSERT_EQ(slots.size(), 10u);
  // Stages 2 and 3 are neighbours, so both are 85 wide; the prize on the last stage has none
  // beside it and is 70.
  EXPECT_FLOAT_EQ(slots[2].width, 85);
  EXPECT_FLOAT_EQ(slots[3].width, 85);
  EXPECT_FLOAT_EQ(slots[9].width, 70);
  // The prize on the last stage leaves no end pad: 900 - 240 - 50 over seven plain steps.
  const float plain = (900.0f - 240.0f - 50.0f) / 7.0f;
  for (int i : {0, 1, 4, 5, 6, 7, 8}) EXPECT_FLOAT_EQ(slots[static_cast<size_t>(i)].width, plain) << i;
  // x is the slot's centre, so half a width is added to the leading gap of 5.
  EXPECT_FLOAT_EQ(slots[0].x, 5 + plain / 2);
  EXPECT_FLOAT_EQ(slots[9].x + slots[9].width / 2, 900) << "the bar is filled to its end";
}

TEST(SpecialEventProgressPanelLayout, FewStagesGiveTheFirstPlainStepRoomForTheStart) {
  const std::vector<Slot> slots = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(5, {2}), 600);
  EXPECT_FLOAT_EQ(slots[2].width, 60) << "no prize beside it";
  // One prize of 60, five gaps of 5 and an end pad of 5, since the last stage has no prize, leave
  // 510 for four steps.
  const float plain = (600.0f - 60.0f - 25.0f - 5.0f) / 4.0f;  // 127.5
  EXPECT_FLOAT_EQ(slots[0].width, 170);
  // The first step's extra 170 - 127.5 = 42.5 is taken evenly from the other three, about 14.17
  // from each, which leaves them 113.33. The four still add up to 510.
  for (int i : {1, 3, 4}) EXPECT_FLOAT_EQ(slots[static_cast<size_t>(i)].width, plain - (170 - plain) / 3) << i;
  EXPECT_NEAR(slots[4].x + slots[4].width / 2 + 5, 600, 1e-3) << "the steps share the whole bar";
}

// However wide the bar, a few stages end exactly at its end; the start's room comes only
// out of steps narrower than it.
TEST(SpecialEventProgressPanelLayout, FewStagesEndAtTheBarsEndWhateverItsWidth) {
  struct Case {
    const char* name;
    int stages;
    std::vector<int> prizes;
    float bar;
  };
  // Equal steps would be 407.5, 248.33, 127.5 and 218.75 wide in this order, so only the narrow
  // bar falls below 170 and has to take width from its later steps.
  const Case cases[] = {
      {"the packaged bar, last stage of three", 3, {2}, 900},
      {"the packaged bar, five stages", 5, {2, 4}, 900},
      {"a narrow bar", 5, {2}, 600},
      {"no prize at all", 4, {}, 900},
  };
  for (const Case& c : cases) {
    const std::vector<Slot> slots = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(c.stages, c.prizes), c.bar);
    ASSERT_EQ(slots.size(), static_cast<size_t>(c.stages)) << c.name;
    const Slot& last = slots.back();
    // A last stage without a prize is followed by a pad of 5; a last prize reaches the bar's end
    // itself.
    const float end = last.x + last.width / 2 + (last.prize ? 0.0f : 5.0f);
    EXPECT_NEAR(end, c.bar, 1e-3) << c.name;
    std::vector<float> plain;
    for (const Slot& slot : slots) {
      if (!slot.prize) plain.push_back(slot.width);
    }
    ASSERT_FALSE(plain.empty()) << c.name;
    EXPECT_GE(plain.front(), 170) << c.name;
    // Equal widths pass too, which is what the wide bars give when nothing has to be taken.
    for (size_t i = 1; i < plain.size(); ++i) EXPECT_LE(plain[i], plain.front()) << c.name << ": step " << i;
  }
}

TEST(SpecialEventProgressPanelLayout, PrizesOnEveryStageOrASinglePlainStepStayFinite) {
  // No plain step is left to share the rest, so dividing by their number would be a division by
  // zero.
  const std::vector<Slot> all = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(3, {0, 1, 2}), 300);
  for (const Slot& slot : all) {
    EXPECT_TRUE(slot.prize);
    EXPECT_TRUE(std::isfinite(slot.x));
  }
  // The last prize takes 70 and the two gaps 10, which leaves 220. There is no other plain step
  // from which width could be taken.
  const std::vector<Slot> one = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(2, {1}), 300);
  EXPECT_FLOAT_EQ(one[0].width, 300 - 70 - 10) << "a lone plain step keeps the rest";
  EXPECT_TRUE(UISpecialEventProgressPanel::LayoutBar({}, 300).empty());
}

TEST(SpecialEventProgressPanelLives, LostLivesAreTheRightmostAndExtraLivesShowAllAlive) {
  struct Case {
    // Icons are counted from the right end, so of three icons 0 is the last and 2 the first.
    int fromEnd, maxLifes;
    unsigned remaining;
    bool alive;
  };
  // With one life left of three, two are lost, so 0 and 1 from the end are dead and 2 is alive.
  // remaining is unsigned, and the rows with 7 lives catch a 3 - 7 that wraps round instead of
  // going negative.
  const Case cases[] = {
      {0, 3, 1, false}, {1, 3, 1, false}, {2, 3, 1, true},  // one left of three: only the first icon lives
      {0, 3, 3, true},  {2, 3, 3, true},  {2, 3, 0, false},
      {0, 3, 7, true},  {2, 3, 7, true},  // more lives than icons
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UISpecialEventProgressPanel::LifeAlive(c.fromEnd, c.maxLifes, c.remaining), c.alive)
        << c.fromEnd << " of " << c.maxLifes << " with " << c.remaining;
  }
}

// Tries the amounts on both sides of the two limits, 18999 with 19000 and 48999 with 49000. 20000
// is the amount the prize item cases below use.
TEST(SpecialEventProgressPanelPrize, CoinPictureByAmount) {
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(18999), 0);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(19000), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(20000), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(48999), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(49000), 2);
}

class ProgressPrizeItemTest : public EngineFixture {
 protected:
  SpecialEventProgressPrizeUI* MakeItem() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventProgressPrize"), nullptr);
    return made != nullptr ? made->GetComponent<SpecialEventProgressPrizeUI>() : nullptr;
  }
  // How many card slots of `layouts` show, layout by layout.
  static std::vector<int> ShownCards(const std::vector<SpecialEventProgressPrizeUI::TokenCombination>& layouts) {
    std::vector<int> shown;
    for (const auto& layout : layouts) {
      int n = 0;
      // activeInHierarchy looks at the parents too, so an active card inside a hidden layout
      // counts as 0.
      for (const auto& token : layout.tokens) n += token && token->gameObject()->activeInHierarchy() ? 1 : 0;
      shown.push_back(n);
    }
    return shown;
  }
};

// The packaged prize item lays out its cards by their number beside the cup or without it.
TEST_F(ProgressPrizeItemTest, CardsTakeTheLayoutOfTheirNumberBesideTheCupOrWithoutIt) {
  using Type = SpecialEventReward::Type;
  const SpecialEventReward coins(Type::Coins, "", 20000, SpecialEventReward::kCoinsId);
  const SpecialEventReward common(Type::Common, "", 1, 0);
  const SpecialEventReward random(Type::RandomCard, "", 1, 0);
  const SpecialEventReward extra(Type::ExtraItem, "", 3, 7);
  struct Case {
    const char* name;
    std::vector<SpecialEventReward> rewards;
    bool cup;
    // One count for each layout, in list order: {0, 2} means that the first layout shows no card
    // and the second shows two.
    std::vector<int> withCup, withoutCup;  // shown cards per layout
    int coinPicture;                       // -1: no coins
    bool extraShown;
  };
  // One card takes the first layout and two take the second; three also end in the second, with
  // two showing. Coins and extra items don't count as cards. 20000 coins lie between the limits
  // 19000 and 49000, hence picture 1.
  const Case cases[] = {
      {"one card and coins beside the cup", {coins, common}, true, {1, 0}, {0, 0}, 1, false},
      {"two random cards, no cup", {random, random, extra}, false, {0, 0}, {0, 2}, -1, true},
      {"more cards than layouts take the largest", {common, common, common}, false, {0, 0}, {0, 2}, -1, false},
      {"coins only: no card", {coins}, true, {0, 0}, {0, 0}, 1, false},
  };
  for (const Case& c : cases) {
    SpecialEventProgressPrizeUI* item = MakeItem();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->tokensCombinations.size(), 2u) << "the template's layouts";
    item->Setup("", "", 0, c.rewards, c.cup);
    EXPECT_EQ(item->contentWithCupGO->activeSelf(), c.cup) << c.name;
    // Both sets of layouts are checked in each case, so cards left showing on the unused side fail
    // the test too.
    EXPECT_EQ(ShownCards(item->tokensCombinations), c.withCup) << c.name;
    EXPECT_EQ(ShownCards(item->tokensCombinationsWithoutCup), c.withoutCup) << c.name;
    const auto& coinPictures = c.cup ? item->coinsVariations : item->coinsVariationsWithoutCup;
    for (size_t k = 0; k < coinPictures.size(); ++k) {
      // With coinPicture -1 no index matches, so every picture must be hidden.
      EXPECT_EQ(coinPictures[k]->gameObject()->activeInHierarchy(), static_cast<int>(k) == c.coinPicture) << c.name << " " << k;
    }
    EXPECT_EQ(item->extraItemContainerGO->activeSelf(), c.extraShown) << c.name;
    engine::DestroyImmediate(item->gameObject());
  }
}

// A random card cycles to the VIP glow and back while it shows; a plain card takes its kind's glow.
TEST_F(ProgressPrizeItemTest, ARandomCardGlowsInTurnsAndAPlainOneKeepsItsKindsColour) {
  using Type = SpecialEventReward::Type;
  SpecialEventProgressPrizeUI* item = MakeItem();
  ASSERT_NE(item, nullptr);
  // Two cards without a cup select the second layout, and its tokens follow the order of the
  // rewards: the random card first, the premium one second.
  item->Setup("", "", 0, std::vector<SpecialEventReward>{{Type::RandomCard, "", 1, 0}, {Type::Premium, "", 1, 0}}, false);
  UICardContainerElements* random = item->tokensCombinationsWithoutCup[1].tokens[0].get();
  UICardContainerElements* premium = item->tokensCombinationsWithoutCup[1].tokens[1].get();
  ASSERT_NE(random, nullptr);
  ASSERT_NE(premium, nullptr);
  EXPECT_TRUE(random->secondCardGlow->gameObject()->activeSelf()) << "the random card shows both glows";
  EXPECT_NE(random->cardIcon->sprite(), nullptr) << "the random card's picture, never an empty icon";
  EXPECT_FALSE(premium->secondCardGlow->gameObject()->activeSelf());
  // The first sample comes just after one fade's time. The second comes a pause and another fade
  // later, when the alpha must have moved away from the first.
  StepSeconds(item->timeForFade + 0.05);
  const float vipAlpha = random->cardGlow->color().a;
  StepSeconds(item->timeForFade + item->waitBeforeChangeColor + 0.05);
  EXPECT_NE(random->cardGlow->color().a, vipAlpha) << "and fades back";
  // Cleared for the next setup: no glow goes on recolouring.
  item->KillRoutines();
  const engine::Color held = random->cardGlow->color();
  StepSeconds(1.0);
  EXPECT_EQ(random->cardGlow->color(), held);
}

// The cup's prize panel, as packaged, draws its random cards with a picture too.
TEST_F(ProgressPrizeItemTest, ThePackagedCupPrizePanelHasARandomCardPicture) {
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventCupPrizeInfo"), nullptr);
  ASSERT_NE(made, nullptr);
  const auto* info = made->GetComponent<SpecialEventCupPrizeInfo>();
  ASSERT_NE(info, nullptr);
  // No Setup is called here, so the sprite has to come from the template itself.
  EXPECT_NE(info->randomCardSprite, nullptr);
}

}  // namespace
