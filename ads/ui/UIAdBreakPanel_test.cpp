#include <gtest/gtest.h>

#include "ads/ui/UIAdBreakPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "testing/EngineFixture.h"

namespace ad_break_panel_test {

class UIAdBreakPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("AdBreakPanel");
    group = go->AddComponent<engine::ui::CanvasGroup>();
    panel = go->AddComponent<UIAdBreakPanel>();
    panel->myCanvasGroup = group;
  }
  int32_t FramesUntil(float alpha, int32_t limit = 200) {
    for (int32_t frames = 0; frames < limit; ++frames) {
      if (group->alpha() == alpha && !panel->Fading()) return frames;
      Step(0.1);
    }
    return -1;
  }
  engine::ui::CanvasGroup* group = nullptr;
  UIAdBreakPanel* panel = nullptr;
};

TEST_F(UIAdBreakPanelTest, FadesTakeTheirSecondsAndOnlyAWholeOneFadesIn) {
  group->SetAlpha(0.0f);
  panel->fadeInSeconds = 1.0f;
  Step(0.1);  // the fade's first step is the frame it starts in
  bool called = false;
  panel->Fade(1.0f, [&called] { called = true; }, false);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  // A second of 0.1 s frames, give or take the rounding of the sum.
  const int32_t frames = FramesUntil(1.0f);
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
  EXPECT_TRUE(called);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_TRUE(group->interactable());

  // Half a target is not a whole one: the panel fades out, at once by default.
  called = false;
  panel->Fade(0.5f, [&called] { called = true; }, false);
  EXPECT_EQ(FramesUntil(0.0f), 1);
  EXPECT_TRUE(called);
  EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(UIAdBreakPanelTest, ANewFadeReplacesTheRunningOneAndAWaitDelaysTheCallback) {
  group->SetAlpha(0.0f);
  panel->fadeInSeconds = 2.0f;
  panel->waitSeconds = 1.0f;
  int32_t first = 0, second = 0;
  panel->Fade(1.0f, [&first] { ++first; }, false);
  StepFrames(5, 0.1);
  panel->Fade(1.0f, [&second] { ++second; }, true);
  StepFrames(60, 0.1);
  EXPECT_EQ(first, 0) << "the replaced fade never calls back";
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(UIAdBreakPanelTest, HidingThePanelMidFadeEndsTheFadeWithoutItsCallback) {
  group->SetAlpha(0.0f);
  panel->fadeInSeconds = 2.0f;
  int32_t calls = 0;
  panel->Fade(1.0f, [&calls] { ++calls; }, false);
  StepFrames(3, 0.1);
  ASSERT_TRUE(panel->Fading());
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(panel->Fading());
  panel->gameObject()->SetActive(true);
  StepFrames(40, 0.1);
  EXPECT_EQ(calls, 0);
  // Shown again, the next fade runs to its end.
  panel->Fade(1.0f, [&calls] { ++calls; }, false);
  StepFrames(40, 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace ad_break_panel_test
