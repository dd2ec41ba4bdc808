/*
 * Checks the waiting panel's delay, fade, immediate hide, page notices, background and spinning
 * icon. Each test shows the panel through the dynamic manager and then calls Setup, and the timed
 * ones step frames by hand so that alpha can be worked out from the frame length.
 */
#include "ui/panels/UIWaitingPanel.h"

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/shell/UIPage.h"

namespace {

// Records the notices the waiting panel sends to the active page.
class NoticeRecorder : public engine::MonoBehaviour {
 public:
  void OnWaitingPanelAppeared() { ++appeared; }
  void OnWaitingPanelRemoved() { ++removed; }
  int32_t appeared = 0;
  int32_t removed = 0;
  // The notices are sent by method name, so both handlers have to be listed here for the counters
  // to move.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(
        engine::MonoBehaviour::Messages(),
        {engine::Message("OnWaitingPanelAppeared", &NoticeRecorder::OnWaitingPanelAppeared),
         engine::Message("OnWaitingPanelRemoved", &NoticeRecorder::OnWaitingPanelRemoved)});
    return table;
  }
};

class UIWaitingPanelTest : public SystemPanelsTest {
 protected:
  UIWaitingPanel* ShowWaiting(float delay) {
    UIWaitingPanel* panel = Dynamic()->Show<UIWaitingPanel>();
    // ASSERT_NE would not compile here, because gtest's fatal assertions return without a value;
    // hence the separate null check before Setup.
    EXPECT_NE(panel, nullptr);
    if (panel != nullptr) panel->Setup("Please wait...", true, delay);
    return panel;
  }
  static float Alpha(const UIWaitingPanel* panel) { return panel->myCanvasGroup->alpha(); }
};

TEST_F(UIWaitingPanelTest, WaitsItsDelayThenFadesInOverAnEighthOfASecond) {
  UIWaitingPanel* panel = ShowWaiting(0.5f);
  ASSERT_TRUE(panel->myCanvasGroup);
  EXPECT_EQ(driver->TextOf("UIWaitingPanel/Title"), "");  // faded out, so not shown yet
  // About 0.01 s of the delay is left after this, so no fade step has run.
  StepSeconds(0.49, 0.01);
  EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
  // Two frames leave room for float rounding: the second may already add a fade step of 0.08. Six
  // more bring alpha to about 0.48 or 0.56, inside the bounds below.
  StepFrames(2, 0.01);  // the delay runs out
  StepFrames(6, 0.01);
  EXPECT_GT(Alpha(panel), 0.3f);
  EXPECT_LT(Alpha(panel), 1.0f);
  // Ten more steps add up to 0.8, which passes 1 and is capped there.
  StepFrames(10, 0.01);
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
  EXPECT_EQ(driver->TextOf("UIWaitingPanel/Title"), "Please wait...");
}

TEST_F(UIWaitingPanelTest, WithoutADelayItIsOpaqueAtOnceAndNeverAnimates) {
  UIWaitingPanel* panel = ShowWaiting(0.0f);
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
  EXPECT_TRUE(Up(panel));
  EXPECT_TRUE(sounds.empty()) << "no entrance sound";

  Dynamic()->Hide<UIWaitingPanel>(true);
  EXPECT_FALSE(Up(panel)) << "an animated hide still leaves at once";
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FLOAT_EQ(panel->visibilityDelay(), 0.0f);
}

TEST_F(UIWaitingPanelTest, TellsTheActivePageWhenItComesAndGoes) {
  // The recorder must sit on the active page's own object before the panel is shown, or the first
  // notice would be missed.
  auto* recorder = UIManager::Instance()->ActivePage()->gameObject()->AddComponent<NoticeRecorder>();
  UIWaitingPanel* panel = ShowWaiting(0.0f);
  EXPECT_EQ(recorder->appeared, 1);
  Dynamic()->Hide<UIWaitingPanel>(false);
  EXPECT_EQ(recorder->removed, 1);
  EXPECT_FALSE(Up(panel));
}

TEST_F(UIWaitingPanelTest, TheBackgroundFollowsSetupAndTheIconSpins) {
  UIWaitingPanel* panel = ShowWaiting(0.0f);
  EXPECT_TRUE(panel->BGObject->activeSelf());
  // Setup on a panel that is already up changes it in place, without another Show.
  panel->Setup("x", false, 0.0f);
  EXPECT_FALSE(panel->BGObject->activeSelf());
  const float before = panel->loadingIcon->transform()->localEulerAngles().z;
  StepFrames(5);
  EXPECT_NE(panel->loadingIcon->transform()->localEulerAngles().z, before);
}

}  // namespace
