#include "lobby/UIUserPanel.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Mask.h"
#include "testing/EngineFixture.h"

namespace user_panel_test {

// The packaged panel on its own, with no player, configuration or shell.
class UserPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::shared_ptr<engine::Template> source = engine::Template::Load("ui/UIUserPanel");
    ASSERT_NE(source, nullptr);
    engine::GameObject* go = engine::Instantiate(*source, nullptr);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponentInChildren<UIUserPanel>(true);
    ASSERT_NE(panel, nullptr);
    Step();
    balloon = panel->baloonComingSoon.get();
    ASSERT_NE(balloon, nullptr);
    group = balloon->GetComponent<engine::ui::CanvasGroup>();
    animation = balloon->GetComponent<engine::Animation>();
    ASSERT_TRUE(group != nullptr && animation != nullptr);
  }

  UIUserPanel* panel = nullptr;
  engine::GameObject* balloon = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  engine::Animation* animation = nullptr;
};

// The balloon plays its 0.5 s clip, stays a second more, then fades over 0.3 s.
TEST_F(UserPanelTest, TheComingSoonBalloonStaysPastItsAnimationThenFadesOut) {
  EXPECT_FALSE(balloon->activeSelf());
  panel->StartRoutine(panel->ShowingComingSoon());
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(animation->isPlaying());
  StepSeconds(1.4);
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  StepSeconds(0.25);
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  StepSeconds(0.3);
  EXPECT_FALSE(balloon->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(animation->isPlaying());
}

// A set-up puts the balloon away, full and still, even in the middle of its fade.
TEST_F(UserPanelTest, ASetUpPutsTheBalloonAwayMidFade) {
  panel->StartRoutine(panel->ShowingComingSoon());
  StepSeconds(1.6);
  ASSERT_LT(group->alpha(), 1.0f);
  panel->SetupUserPanel(false);
  EXPECT_FALSE(balloon->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace user_panel_test
