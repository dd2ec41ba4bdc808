// Flying reward icons from the test scene's feedback (a canvas the size of the screen).
#include "ui/widgets/UIAnimatedIconFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/WidgetsBindings.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "economy/UICoinsFeedback.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;
using IconType = UIAnimatedIcon::IconType;

// Loads a scene holding a feedback object and keeps a pointer to it for the tests.
class UIAnimatedIconFeedbackTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The icons' speeds come from the coin feedback, as the composition root binds it.
    freekick::app::UnwiredList waiting;
    // Bound before any icon is spawned, because Setup reads the speeds only once.
    freekick::app::BindWidgets(waiting);
    engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/animated_icons"));
    feedback_ = UIAnimatedIconFeedback::Get();
    ASSERT_NE(feedback_, nullptr);
  }
  int32_t Flying(IconType type) {
    int32_t n = 0;
    // Released icons are inactive, so the active items of a pool are the ones in flight.
    for (const auto& icon : feedback_->PoolOf(type)->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  UIAnimatedIconFeedback* feedback_ = nullptr;
};

TEST_F(UIAnimatedIconFeedbackTest, HowManyIconsABurstHas) {
  struct Case {
    IconType type;
    int32_t amount, icons;
  };
  // Mission points take a third of the amount, kept within 2 to 8; stars stop at 3 and ball perks
  // at 5.
  for (const Case& c : {Case{IconType::MissionPoint, 1, 2}, Case{IconType::MissionPoint, 30, 8},
                        Case{IconType::MissionPoint, 12, 4}, Case{IconType::StarsIcon, 1, 1},
                        Case{IconType::StarsIcon, 7, 3}, Case{IconType::BallPerkCommonIcon, 12, 5}}) {
    EXPECT_EQ(UIAnimatedIconFeedback::IconsToSpawn(c.type, c.amount), c.icons) << c.amount;
  }
  // The enum has a fixed underlying type, so 7 is a valid value to cast although no enumerator has
  // it.
  EXPECT_THROW(UIAnimatedIconFeedback::IconsToSpawn(static_cast<IconType>(7), 3), std::out_of_range);
  // Ball perk icons have a spawn method of their own.
  EXPECT_THROW(feedback_->SpawnIcon(IconType::BallPerkCommonIcon, Vector3::zero(), Vector3::zero()), std::out_of_range);
}

// An amount of 30 gives eight icons, spawned at 0, 0.05 and so on up to 0.35 seconds.
TEST_F(UIAnimatedIconFeedbackTest, ABurstOfEightSpreadsOverThirtyFiveHundredths) {
  feedback_->SpawnIcons(IconType::MissionPoint, Vector3{100, 100, 0}, Vector3{700, 500, 0}, 30);
  // The first icon is there as soon as the call returns.
  EXPECT_EQ(Flying(IconType::MissionPoint), 1);
  StepSeconds(0.34, 0.01);
  // At 0.34 seconds the seventh icon, due at 0.30, is out and the eighth is not.
  EXPECT_EQ(Flying(IconType::MissionPoint), 7);
  StepSeconds(0.02, 0.01);
  EXPECT_EQ(Flying(IconType::MissionPoint), 8);
  feedback_->SpawnIcons(IconType::MissionPoint, Vector3::zero(), Vector3::zero(), 0);  // nothing
  feedback_->SpawnBallPerkIcons(2, Vector3{100, 100, 0}, Vector3{700, 500, 0}, 12);
  // Five icons need 0.2 seconds, so the burst is complete by now.
  StepSeconds(0.3, 0.01);
  EXPECT_EQ(Flying(IconType::BallPerkCommonIcon), 5);
}

TEST_F(UIAnimatedIconFeedbackTest, IconsWaitThenFlyAndGoBackOnceOnArrival) {
  UIAnimatedIcon* icon = feedback_->SpawnIcon(IconType::MissionPoint, Vector3{100, 100, 0}, Vector3{600, 400, 0});
  ASSERT_NE(icon, nullptr);
  const UICoinsFeedback* coins = UICoinsFeedback::Instance();
  // The speed is drawn between the limits that the coin feedback supplies through the hook.
  EXPECT_GE(icon->Speed(), coins->CoinSpeedMin);
  EXPECT_LE(icon->Speed(), coins->CoinSpeedMax);
  EXPECT_LE(icon->SpeedCurrent(), 0.0f);
  const Vector3 start = icon->transform()->position();
  // With default settings the random reach is at most 10 on each axis.
  EXPECT_LE(std::fabs(start.x - 100.0f), 10.0f);  // spread about the start
  Step(0.01);
  EXPECT_EQ(icon->transform()->position(), start);  // still waiting: its speed starts below 0
  // Counted while the icon is out, so its return has to add exactly one.
  const size_t freeBefore = feedback_->PoolOf(IconType::MissionPoint)->freeCount();
  // The frame limit keeps the test from hanging if the icon never arrives.
  for (int32_t i = 0; i < 600 && icon->gameObject()->activeSelf(); ++i) Step();
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_EQ(feedback_->PoolOf(IconType::MissionPoint)->freeCount(), freeBefore + 1);  // returned once
  // Further frames must not release the icon again.
  StepFrames(3);
  EXPECT_EQ(feedback_->PoolOf(IconType::MissionPoint)->freeCount(), freeBefore + 1);
}

TEST_F(UIAnimatedIconFeedbackTest, StarsOffTheCareerPageVanish) {
  UIAnimatedIcon* star = feedback_->SpawnIcon(IconType::StarsIcon, Vector3{50, 50, 0}, Vector3{400, 300, 0});
  ASSERT_NE(star, nullptr);
  EXPECT_FLOAT_EQ(star->transform()->localScale().x, 0.5f);  // grows from half size
  // The scene is not on the career page, so the first Update releases the star far from its
  // destination.
  Step();
  EXPECT_FALSE(star->gameObject()->activeSelf());
}

TEST_F(UIAnimatedIconFeedbackTest, BallPerkIconsShowTheCategoryAndKeepItForOthers) {
  // Category 1 selects the premium sprite; the cast is needed to reach the sprite fields.
  auto* perk = dynamic_cast<UIAnimatedIconMultiple*>(feedback_->SpawnBallPerkIcon(1, Vector3{50, 50, 0}, Vector3{400, 300, 0}));
  ASSERT_NE(perk, nullptr);
  EXPECT_EQ(perk->icon->sprite(), perk->premiumSprite);
  // No case handles 3, so the premium sprite has to stay.
  perk->SetIcon(3);  // legendary
  EXPECT_EQ(perk->icon->sprite(), perk->premiumSprite);
  const engine::Quaternion before = perk->transform()->rotation();
  // One frame is enough, since the icon turns by a fixed angle in each Update.
  Step();
  EXPECT_NE(perk->transform()->rotation(), before);
}

}  // namespace
