// The like panel as its template builds it: the like mark is set once the
// opening animation has ended and cleared by every way out, and a lost
// network is reported every frame from one second after opening.

#include "social/panels/UILikeFbPanel.h"

#include <string>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "social/ReroraFacebook.h"
#include "testing/EngineFixture.h"

namespace like_panel_test {

class LikeFbPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    facebook = CreateWith<ReroraFacebook>("Facebook");
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    UILikeFbPanel::hooks().serverCanSend = [this] { return serverUp; };
    UILikeFbPanel::hooks().networkNotReachable = [this] { ++unreachable; };
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UILikeFbPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UILikeFbPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(go->activeSelf());
  }
  // Shown, and frames until the opening has ended (bounded).
  bool Opened() {
    panel->gameObject()->SetActive(true);
    for (int i = 0; i < 300 && !panel->isNeedToCheckUIElements; ++i) Step();
    return panel->isNeedToCheckUIElements;
  }

  ReroraFacebook* facebook = nullptr;
  bool serverUp = true;
  int32_t unreachable = 0;
  engine::ui::testsupport::TestCanvas canvas;
  UILikeFbPanel* panel = nullptr;
};

TEST_F(LikeFbPanelTest, TheMarkIsSetOnceOpenAndEveryWayOutClearsItAndHidesThePanel) {
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->tfTitle->text(), "fb_like_title");
  EXPECT_EQ(panel->tfDescr->text(), "fb_like_descr");
  EXPECT_FALSE(facebook->LikeIsVisible) << "not while opening";
  ASSERT_TRUE(Opened());
  EXPECT_TRUE(facebook->LikeIsVisible);

  // The like button: once, and not again while the exit plays.
  Step();
  panel->Signal_OnLikeRelease();
  EXPECT_TRUE(panel->exiting);
  EXPECT_FALSE(facebook->LikeIsVisible);
  EXPECT_FALSE(panel->likeBtn->interactable());
  Step();
  panel->Signal_OnCloseRelease();
  for (int i = 0; i < 300 && panel->gameObject()->activeSelf(); ++i) Step();
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "gone once the exit has run";
  EXPECT_EQ(panel->hiddenCount, 1);

  // Opened again: fresh, and the back key is a way out too.
  ASSERT_TRUE(Opened());
  EXPECT_TRUE(panel->likeBtn->interactable());
  EXPECT_TRUE(facebook->LikeIsVisible);
  Step();
  panel->OnBackButtonAction();
  EXPECT_FALSE(facebook->LikeIsVisible);
  for (int i = 0; i < 300 && panel->gameObject()->activeSelf(); ++i) Step();
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  // Hidden from outside while fully shown.
  ASSERT_TRUE(Opened());
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(facebook->LikeIsVisible);
  EXPECT_FALSE(panel->isNeedToCheckUIElements);
}

TEST_F(LikeFbPanelTest, InputInTheSameInstantAsTheLastIsIgnored) {
  ASSERT_TRUE(Opened());
  Step();
  panel->Signal_OnCloseRelease();
  ASSERT_TRUE(panel->exiting);
  panel->exiting = false;  // as if the exit were over, within the same instant
  panel->Signal_OnLikeRelease();
  EXPECT_TRUE(panel->likeBtn->interactable());
}

TEST_F(LikeFbPanelTest, WithoutNetworkTheLossIsReportedEveryFrameFromOneSecondUntilItIsBack) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  panel->gameObject()->SetActive(true);
  StepSeconds(0.9);
  EXPECT_EQ(unreachable, 0);
  StepSeconds(0.2);
  const int32_t afterOneSecond = unreachable;
  EXPECT_GE(afterOneSecond, 1);
  StepFrames(5);
  EXPECT_EQ(unreachable, afterOneSecond + 5);

  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  serverUp = false;  // the device has it, the server connection does not
  StepFrames(3);
  EXPECT_EQ(unreachable, afterOneSecond + 8);
  serverUp = true;
  StepFrames(3);
  EXPECT_EQ(unreachable, afterOneSecond + 8);
}

}  // namespace like_panel_test
