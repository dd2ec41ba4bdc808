/*
 * Checks the cup prize panel on a hierarchy built in code, without loading a template. The fixture
 * wires up the panel with three card layouts, and each panel test feeds it rewards through
 * SetupWith, then reads which objects are active and what colours and texts they hold. Several
 * tests call Setup repeatedly on one panel, because leftovers of an earlier stage are a main thing
 * to catch. The last test calls the two static pickers directly.
 */
#include "events/cups/SpecialEventCupPrizeInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizedText.h"
#include "economy/panels/UIBagCardSection.h"
#include "economy/panels/UICardContainerElements.h"
#include "testing/EngineFixture.h"

namespace cup_prize_info_test {

using Type = SpecialEventReward::Type;
using engine::GameObject;
using engine::ui::Image;

// The id is a fixed 1, since the panel sorts rewards by type and does not look at the id.
SpecialEventReward Reward(Type type, int32_t quantity = 1) { return SpecialEventReward(type, "", quantity, 1); }

// Leaves the extra item parts and both card sprites unset, so the tests also run the panel's paths
// for missing references.
class CupPrizeInfoTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* root = CreateObject("PrizeInfo");
    root->AddComponent<engine::ui::RectTransform>();
    info = root->AddComponent<SpecialEventCupPrizeInfo>();
    cupBlock = Block("PlusCup", root);
    info->plusCupContainer = cupBlock;
    info->cupContainer = Block("Cup", cupBlock->gameObject());
    // The text gets a parent of its own because the panel shows and hides the parent of the wins
    // text, not the text.
    GameObject* winsLine = CreateObject("WinsLine", root);
    winsLine->AddComponent<engine::ui::RectTransform>();
    info->winsCountText = CreateObject("Wins", winsLine)->AddComponent<LocalizedText>();
    coinsBlock = Block("PlusCoins", root);
    info->plusCoinsContainer = coinsBlock;
    info->coinsAmount = CreateObject("Amount", coinsBlock->gameObject())->AddComponent<engine::ui::Text>();
    // Common parent of the three pictures; the panel switches it through the first picture's
    // parent.
    coinPictures = CreateObject("Coins", root);
    for (const char* name : {"Small", "Medium", "Large"})
      info->coinVariation.push_back(CreateObject(name, coinPictures)->AddComponent<Image>());
    // Layout n - 1 gets n slots, the order LayoutFor counts on: 1, 2 and 3 cards use layouts 0, 1
    // and 2.
    for (int n = 1; n <= 3; ++n) {
      SpecialEventCupPrizeInfo::TokenCombination layout;
      layout.parent = Block("Tokens" + std::to_string(n), root);
      for (int j = 0; j < n; ++j) layout.tokens.push_back(Card(layout.parent->gameObject()));
      info->tokensCombinations.push_back(layout);
    }
  }

  engine::ui::RectTransform* Block(const std::string& name, GameObject* parent) {
    return CreateObject(name, parent)->AddComponent<engine::ui::RectTransform>();
  }

  // Builds a slot with the two glows and the icon. In a cross-fade cardGlow takes the VIP colour
  // and secondCardGlow the premium one.
  UICardContainerElements* Card(GameObject* parent) {
    GameObject* go = CreateObject("Card", parent);
    go->AddComponent<engine::ui::RectTransform>();
    UICardContainerElements* card = go->AddComponent<UICardContainerElements>();
    card->cardGlow = CreateObject("Glow", go)->AddComponent<Image>();
    card->secondCardGlow = CreateObject("SecondGlow", go)->AddComponent<Image>();
    card->cardIcon = CreateObject("Icon", go)->AddComponent<Image>();
    return card;
  }

  bool LayoutShown(size_t i) const { return info->tokensCombinations[i].parent->gameObject()->activeSelf(); }
  UICardContainerElements& Slot(size_t layout, size_t j) const { return *info->tokensCombinations[layout].tokens[j]; }

  // The cup template is empty, so showCup only switches the cup blocks and no cup object is made.
  // The wins line is always asked for.
  void SetupWith(std::optional<std::vector<SpecialEventReward>> rewards, bool showCup, int32_t wins = 0) {
    info->Setup(rewards, "", "", 2, wins, nullptr, showCup, true, false, {});
  }

  SpecialEventCupPrizeInfo* info = nullptr;
  engine::ui::RectTransform* cupBlock = nullptr;
  engine::ui::RectTransform* coinsBlock = nullptr;
  GameObject* coinPictures = nullptr;
};

// One card takes layout 0, and 50,000 coins lie above the 49,000 bound, so picture 2 shows. Stage
// position 4 becomes 5 wins.
TEST_F(CupPrizeInfoTest, ARandomCardAndFiftyThousandCoinsShowTheOneCardLayoutTheLargeCoinsTheCupAndTheWins) {
  SetupWith(std::vector{Reward(Type::RandomCard), Reward(Type::Coins, 50000)}, true, 4);
  EXPECT_TRUE(LayoutShown(0));
  EXPECT_FALSE(LayoutShown(1));
  EXPECT_FALSE(LayoutShown(2));
  ASSERT_EQ(info->animatedCardsList.size(), 1u);
  // The list must hold the very slot of the shown layout, as a restart works from it alone.
  EXPECT_EQ(info->animatedCardsList[0].get(), &Slot(0, 0));
  EXPECT_TRUE(info->animating) << "the random card glows";
  EXPECT_TRUE(Slot(0, 0).secondCardGlow->gameObject()->activeSelf());
  EXPECT_TRUE(coinPictures->activeSelf());
  EXPECT_TRUE(coinsBlock->gameObject()->activeSelf());
  EXPECT_FALSE(info->coinVariation[0]->gameObject()->activeSelf());
  EXPECT_FALSE(info->coinVariation[1]->gameObject()->activeSelf());
  EXPECT_TRUE(info->coinVariation[2]->gameObject()->activeSelf());
  EXPECT_EQ(info->coinsAmount->text(), "50,000");
  EXPECT_TRUE(cupBlock->gameObject()->activeSelf());
  EXPECT_TRUE(info->cupContainer->gameObject()->activeSelf());
  EXPECT_TRUE(info->winsCountText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(info->winsCountText->localizationId, "special_event_info_wins");
  ASSERT_EQ(info->winsCountText->replacementConfs.size(), 1u);
  EXPECT_EQ(info->winsCountText->replacementConfs[0].newValue, "5") << "the stage position + 1";

  // The glow cross-fades towards the VIP colour over the fade time.
  StepSeconds(info->timeForFade / 2);
  // Halfway through a cubic ease-out about 0.875 of the change is done, so the VIP glow is well
  // above 0 and the premium glow well below its full alpha.
  const engine::Color glow = Slot(0, 0).cardGlow->color();
  EXPECT_GT(glow.a, 0.0f);
  EXPECT_LT(Slot(0, 0).secondCardGlow->color().a, UIBagCardSection::CardColor(1).a);
}

// The cases run one after another on the same panel, so each must also hide the layout the one
// before it left open.
TEST_F(CupPrizeInfoTest, CardsPickTheirLayoutByCountAndTakeTheirRarityLook) {
  struct Case {
    std::vector<SpecialEventReward> rewards;
    int shown;  // -1: none
  };
  // Only cards count: the second case has three rewards but two cards, and the fourth case has
  // none, which hides all three layouts.
  const Case cases[] = {
      {{Reward(Type::Premium), Reward(Type::Coins, 10)}, 0},
      {{Reward(Type::Common), Reward(Type::ExtraItem, 2), Reward(Type::Vip)}, 1},
      {{Reward(Type::Premium), Reward(Type::Vip), Reward(Type::Common), Reward(Type::Premium)}, 2},  // more than fit
      {{Reward(Type::Coins, 500), Reward(Type::ExtraItem, 1)}, -1},                                 // no card
  };
  for (const Case& c : cases) {
    SetupWith(c.rewards, false);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LayoutShown(i), static_cast<int>(i) == c.shown) << c.shown << " " << i;
  }
  // The two-card layout of the second case: a common card glows grey without particles, a VIP one gold.
  SetupWith(std::vector{Reward(Type::Common), Reward(Type::Vip)}, false);
  EXPECT_EQ(Slot(1, 0).cardGlow->color(), UIBagCardSection::CardColor(0));
  EXPECT_EQ(Slot(1, 1).cardGlow->color(), UIBagCardSection::CardColor(2));
  // A VIP card that is not random has a single glow; the second belongs to random cards.
  EXPECT_FALSE(Slot(1, 1).secondCardGlow->gameObject()->activeSelf());
  EXPECT_NE(Slot(1, 1).pulseEffect.get(), nullptr) << "a VIP card pulses";
  EXPECT_TRUE(info->animatedCardsList.empty());
  EXPECT_FALSE(info->animating);
}

TEST_F(CupPrizeInfoTest, WithoutTheCupNoEarlierCupRemainsAndAbsentRewardsLeaveTheLayouts) {
  SetupWith(std::vector{Reward(Type::Premium)}, true);
  // SetupWith creates no cup, so one is planted by hand in the place where the panel keeps its
  // own.
  info->instantiatedUICup = CreateObject("EarlierCup", info->cupContainer->gameObject());
  // A second handle, because the panel empties its own and could not show that the object itself
  // is gone.
  const engine::Ref<GameObject> earlier = info->instantiatedUICup;
  SetupWith(std::vector{Reward(Type::Premium), Reward(Type::Premium)}, false);
  // Gives the destroy a frame to take effect.
  StepFrames(1);
  EXPECT_EQ(earlier.get(), nullptr);
  EXPECT_EQ(info->instantiatedUICup.get(), nullptr);
  EXPECT_FALSE(cupBlock->gameObject()->activeSelf());
  EXPECT_FALSE(info->cupContainer->gameObject()->activeSelf());
  EXPECT_FALSE(coinPictures->activeSelf()) << "no coins";
  EXPECT_FALSE(coinsBlock->gameObject()->activeSelf());

  // With absent rewards SetupCards returns before it touches the layouts, so the two-card one from
  // the call above stays.
  SetupWith(std::nullopt, false);
  EXPECT_TRUE(LayoutShown(1)) << "absent rewards leave the layout as it was";
  EXPECT_FALSE(LayoutShown(0));
}

// Three cards open layout 2, with random cards in slots 0 and 2 and a premium card between them
// that must stay out of the restart.
TEST_F(CupPrizeInfoTest, RestartAfterStopGlowsEveryRandomCardAgainAndOnlyOnce) {
  SetupWith(std::vector{Reward(Type::RandomCard), Reward(Type::Premium), Reward(Type::RandomCard)}, false);
  ASSERT_EQ(info->animatedCardsList.size(), 2u);
  info->StopRoutines();
  EXPECT_FALSE(info->animating);
  // Switched off by hand, so only a newly started glow can turn them on again.
  for (size_t j : {0u, 2u}) Slot(2, j).secondCardGlow->gameObject()->SetActive(false);
  info->RestartAnimations();
  EXPECT_TRUE(info->animating);
  // No frame is stepped before this check, so a started routine must run up to its first wait at
  // once.
  for (size_t j : {0u, 2u}) EXPECT_TRUE(Slot(2, j).secondCardGlow->gameObject()->activeSelf()) << j;
  EXPECT_FALSE(Slot(2, 1).secondCardGlow->gameObject()->activeSelf()) << "the premium card is no random one";

  // A second restart while the glow runs starts nothing more.
  Slot(2, 0).secondCardGlow->gameObject()->SetActive(false);
  // The second glow of slot 0 was just switched off, so another start would show by turning it on.
  info->RestartAnimations();
  EXPECT_FALSE(Slot(2, 0).secondCardGlow->gameObject()->activeSelf());

  // A new setup whose cards are no longer random stops the old glows.
  SetupWith(std::vector{Reward(Type::Premium), Reward(Type::Premium), Reward(Type::Premium)}, false);
  // A glow that survived would have faded slot 0 towards the VIP colour by now; it must still have
  // the premium one.
  StepSeconds(info->timeForFade);
  EXPECT_EQ(Slot(2, 0).cardGlow->color(), UIBagCardSection::CardColor(1));
  EXPECT_FALSE(info->animating);
}

// Tries both sides of each coin bound, then no cards, a fitting number, more cards than layouts
// and no layouts at all.
TEST_F(CupPrizeInfoTest, CoinPictureByAmountAndLayoutByCount) {
  EXPECT_EQ(SpecialEventCupPrizeInfo::CoinVariation(18999), 0);
  EXPECT_EQ(SpecialEventCupPrizeInfo::CoinVariation(19000), 1);
  EXPECT_EQ(SpecialEventCupPrizeInfo::CoinVariation(48999), 1);
  EXPECT_EQ(SpecialEventCupPrizeInfo::CoinVariation(49000), 2);
  EXPECT_EQ(SpecialEventCupPrizeInfo::LayoutFor(0, 3), -1);
  EXPECT_EQ(SpecialEventCupPrizeInfo::LayoutFor(2, 3), 1);
  EXPECT_EQ(SpecialEventCupPrizeInfo::LayoutFor(5, 3), 2);
  EXPECT_EQ(SpecialEventCupPrizeInfo::LayoutFor(2, 0), -1);
}

}  // namespace cup_prize_info_test
