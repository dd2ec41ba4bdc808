// The prize-card stack: hidden for no card, as many lit cards as asked for
// (up to its elements) in the rarity's colour, and the count.

#include "economy/dailydeals/UIRewardCardController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "economy/panels/UICardContainerElements.h"
#include "economy/panels/UIBagCardSection.h"
#include "testing/EngineFixture.h"

namespace reward_card_controller_test {

// Builds a stack of three card elements by hand for each test. Neither the second glow nor the
// second particles are assigned, so the calls for them run through their null checks.
class RewardCardControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* root = CreateObject("cards");
    stack = root->AddComponent<UIRewardCardController>();
    for (int32_t i = 0; i < 3; ++i) {
      // Each card hangs under the stack's root, yet activeSelf, which the tests read, reports the
      // card's own switch and not that of its parent.
      engine::GameObject* card = CreateObject("card" + std::to_string(i), root);
      auto* elements = card->AddComponent<UICardContainerElements>();
      elements->cardGlow = CreateObject("glow", card)->AddComponent<engine::ui::Image>();
      elements->cardParticles = CreateObject("particles", card)->AddComponent<engine::ParticleSystem>();
      stack->cards.emplace_back(elements);
    }
    stack->cardNumberText = CreateObject("count", root)->AddComponent<engine::ui::Text>();
  }

  UIRewardCardController* stack = nullptr;
};

// The count alone hides the stack: the type passed here is a valid premium one.
TEST_F(RewardCardControllerTest, NoCardHidesTheStack) {
  stack->Setup(0, 1);
  EXPECT_FALSE(stack->gameObject()->activeSelf());
}

// Two of three elements separate the cards that are lit from the one that must go dark.
TEST_F(RewardCardControllerTest, TwoPremiumCardsLightTwoOfThreeElements) {
  stack->Setup(2, static_cast<int32_t>(UIRewardCardController::CardType::premium));
  EXPECT_TRUE(stack->gameObject()->activeSelf());
  EXPECT_TRUE(stack->cards[0]->gameObject()->activeSelf());
  EXPECT_TRUE(stack->cards[1]->gameObject()->activeSelf());
  EXPECT_FALSE(stack->cards[2]->gameObject()->activeSelf());
  // The colour is read from the last lit card, which shows that the tint reaches beyond the first
  // element.
  EXPECT_EQ(stack->cards[1]->cardGlow->color(), UIBagCardSection::CardColor(1));
  EXPECT_TRUE(stack->cards[0]->cardParticles->gameObject()->activeSelf());
  EXPECT_EQ(stack->cardNumberText->text(), "x2");
}

// Five cards over three elements light all three, while the label still gives the number asked
// for.
TEST_F(RewardCardControllerTest, CommonCardsShowNoParticles) {
  stack->Setup(5, static_cast<int32_t>(UIRewardCardController::CardType::common));
  for (const auto& card : stack->cards) {
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_FALSE(card->cardParticles->gameObject()->activeSelf());
  }
  EXPECT_EQ(stack->cardNumberText->text(), "x5");
}

}  // namespace reward_card_controller_test
