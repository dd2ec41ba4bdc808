// The chapter barrier: the medals it needs, and one completion event at the
// end of each unlock animation.

#include "career/panels/CareerChapterLockPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

// Loads the panel from its template, so the references and the unlock clip set up there are tested
// along with the code.
class CareerChapterLockPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/career/CareerChapterLockPanel"), nullptr);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<CareerChapterLockPanel>();
    ASSERT_NE(panel, nullptr);
    panel->OnUnlockAnimationCompleted.Subscribe([this](CareerChapterLockPanel* sender) {
      EXPECT_EQ(sender, panel);
      ++completed;
    });
  }
  CareerChapterLockPanel* panel = nullptr;
  int completed = 0;
};

TEST_F(CareerChapterLockPanelTest, SetupShowsTheMedalsOpaqueAndIdle) {
  // Dimmed first, so that full alpha afterwards can only come from Setup.
  panel->myCanvasGroup->SetAlpha(0.2f);
  panel->Setup(12);
  EXPECT_EQ(panel->RequiredMedalsText->text(), "x12");
  EXPECT_FLOAT_EQ(panel->myCanvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(panel->isAnimating);
  // Longer than the unlock takes, so a completion event wrongly raised while idle would be
  // counted.
  StepSeconds(3.0);
  EXPECT_EQ(completed, 0);
}

TEST_F(CareerChapterLockPanelTest, TheUnlockAnimationReportsItsEndOnce) {
  panel->Setup(3);
  panel->StartUnlockAnimation();
  EXPECT_TRUE(panel->isAnimating);
  StepSeconds(0.6);
  EXPECT_EQ(completed, 0) << "still playing";
  // Now 1.6 seconds in: the clip has to end between 0.6 and 1.6 seconds.
  StepSeconds(1.0);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(panel->isAnimating);
  // More frames after the end must not raise the event again, since Update returns early once
  // isAnimating is false.
  StepSeconds(2.0);
  EXPECT_EQ(completed, 1);
  // A second unlock after a new set-up reports again.
  panel->Setup(5);
  panel->StartUnlockAnimation();
  StepSeconds(2.0);
  EXPECT_EQ(completed, 2);
}

}  // namespace
