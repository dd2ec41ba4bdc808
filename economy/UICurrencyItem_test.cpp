// A coins or cash prize in a reward card: the amount counts down while its
// receiving animation plays, and ends on the full amount in its finished look.

#include "economy/UICurrencyItem.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace currency_item_test {

// Differs from the white that the colour fields start with, so a match shows that the finished
// look was really applied.
const engine::Color kFinished{1.0f, 0.9f, 0.5f, 1.0f};

// Builds an item by hand with the parts the tests look at. The animation sits on the icon's object
// because Setup looks for it there.
class CurrencyItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* root = CreateObject("CurrencyItem");
    item = root->AddComponent<UICurrencyItem>();
    engine::GameObject* iconGo = CreateObject("Icon", root);
    item->icon = iconGo->AddComponent<engine::ui::Image>();
    auto* clip = iconGo->AddComponent<engine::Animation>();
    auto receive = std::make_shared<engine::AnimationClip>("receive", 1.0f, true);
    // The clip lasts 1 s, but counting goes on only while it plays; looping keeps it playing
    // through the 5 s that the coins test steps.
    receive->wrapMode = engine::WrapMode::Loop;
    clip->AddClip(receive);
    clip->SetClip(receive);
    engine::GameObject* textGo = CreateObject("Quantity", root);
    text = textGo->AddComponent<engine::ui::Text>();
    outline = textGo->AddComponent<engine::ui::Outline>();
    item->quantity = text;
    item->glow = CreateObject("Glow", root)->AddComponent<engine::ui::Image>();
    item->shine = CreateObject("Shine", root);
    item->finishedAnimTextColor = kFinished;
    item->glowColorHard = engine::Color(0.3f, 0.85f, 0.4f, 1.0f);
  }
  // Setup comes first because it finds the animation that the toggle then plays.
  void Receive(bool cash, int32_t quantity) {
    item->Setup(PlayerData::CurrencyPrize{quantity, cash});
    item->TogglePrizeRecivingAnim(true);
  }
  int32_t Shown() const { return std::stoi(text->text()); }

  UICurrencyItem* item = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Outline* outline = nullptr;
};

// 5 and 6 are the two sides of the small-prize limit, and 20 shows that larger prizes keep the
// same pace as 6.
TEST_F(CurrencyItemTest, CashCountsDownOneUnitPerStepSlowerForSmallPrizes) {
  struct Case {
    int32_t quantity;
    int32_t minDrop, maxDrop;  // after 0.3 s of 10 ms frames
  };
  // 0.05 s a unit above 5 cash (5 or 6 units in 0.3 s), 0.15 s a unit up to 5 (1 or 2 units).
  for (const Case& c : {Case{6, 5, 6}, Case{5, 1, 2}, Case{20, 5, 6}}) {
    SCOPED_TRACE(c.quantity);
    Receive(true, c.quantity);
    EXPECT_EQ(text->text(), std::to_string(c.quantity));
    EXPECT_EQ(item->glow->color(), item->glowColorHard);
    StepSeconds(0.3, 0.01);
    // The drop is read from currentQuantity and not from the text, since a prize of 6 may reach 0
    // within the 0.3 s and would then show its full amount again. The range allows for frame times
    // that add up to just under a step.
    const int32_t drop = c.quantity - item->currentQuantity;
    EXPECT_GE(drop, c.minDrop);
    EXPECT_LE(drop, c.maxDrop);
  }
}

TEST_F(CurrencyItemTest, CoinsEaseTowardsZeroAndEndOnTheFullAmountInTheFinishedLook) {
  // Nothing counts before the receiving animation plays.
  item->Setup(PlayerData::CurrencyPrize{1000, false});
  StepFrames(3, 0.125);
  EXPECT_EQ(text->text(), "1000");

  item->TogglePrizeRecivingAnim(true);
  Step(0.125);  // 1000 * (1 - 3 * 0.125)
  EXPECT_EQ(Shown(), 625);
  // 625 * 0.625 is 390.625, cut to 390.
  Step(0.125);
  EXPECT_EQ(Shown(), 390);
  // Five more seconds take the amount to 0, after which the text must be back at 1000.
  StepFrames(40, 0.125);
  EXPECT_LE(item->currentQuantity, 0);
  EXPECT_EQ(text->text(), "1000");
  EXPECT_EQ(text->color(), kFinished);
  EXPECT_FALSE(outline->enabled());
}

// At 0.05 s a unit, 0.2 s takes a few units off the 30, so the count is still midway when it is
// switched off.
TEST_F(CurrencyItemTest, SwitchingTheAnimationOffShowsTheFullAmountAndHidesTheGlow) {
  Receive(true, 30);
  StepSeconds(0.2, 0.01);
  ASSERT_LT(item->currentQuantity, 30);
  item->TogglePrizeRecivingAnim(false);
  EXPECT_FALSE(item->anim->isPlaying());
  EXPECT_EQ(text->text(), "30");
  EXPECT_EQ(text->color(), kFinished);
  EXPECT_FALSE(outline->enabled());
  EXPECT_FALSE(item->glow->gameObject()->activeSelf());
  EXPECT_FALSE(item->shine->activeSelf());
  // Stopped: the amount stays.
  StepSeconds(0.2, 0.01);
  EXPECT_EQ(text->text(), "30");
}

}  // namespace currency_item_test
