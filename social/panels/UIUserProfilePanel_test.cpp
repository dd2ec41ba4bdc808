/*
 * Drives the profile panel without its scene: the fixture shows a bare panel, and a test adds only
 * the header or content it needs. The back tests press back twice, so the first press shows what
 * holds the panel open and the second shows that it then closes. The others check the ball id
 * handed to the hook and the results of the two static helpers.
 */
#include "social/panels/UIUserProfilePanel.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace user_profile_panel_test {

class UserProfilePanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    panel = CreateWith<UIUserProfilePanel>("UserProfile");
    // The flag is static, so a value left by an earlier test would carry over into this one.
    UIUserProfilePanel::panelStillOpened = false;
    panel->OnShow();
    Step();
  }
  UIUserProfilePanel* panel = nullptr;
};

TEST_F(UserProfilePanelTest, TheBackKeyWaitsWhileTheAchievementsMenuIsOpen) {
  UIUserProfilePanel::panelStillOpened = true;
  panel->OnBackButtonAction();
  EXPECT_FALSE(panel->exiting);
  UIUserProfilePanel::panelStillOpened = false;
  panel->OnBackButtonAction();
  EXPECT_TRUE(panel->exiting);
}

TEST_F(UserProfilePanelTest, ClosingWithTheZoomedPictureOpenClosesOnlyThePicture) {
  auto* header = CreateObject("Header")->AddComponent<UIUserDataHeader>();
  header->zoomedImageRoot = CreateObject("Zoom");
  panel->userDataHeader = header;
  Step();
  header->Signal_OnZoomReleased();
  ASSERT_TRUE(header->ZoomedImageOpen());
  Step();
  panel->OnBackButtonAction();
  EXPECT_FALSE(header->ZoomedImageOpen());
  EXPECT_FALSE(panel->exiting);
  panel->OnBackButtonAction();
  EXPECT_TRUE(panel->exiting);
}

TEST_F(UserProfilePanelTest, TheBallsButtonOpensTheBallPageOnTheShownBall) {
  std::vector<int32_t> opened;
  UIUserProfilePanel::hooks().goToBallPage = [&](int32_t ballId) { opened.push_back(ballId); };
  auto* content = CreateObject("Content")->AddComponent<UIUserDataContent>();
  panel->userDataContent = content;
  // The content holds -1 when no ball is shown; the ball page is then expected to be opened with
  // 0, not with -1.
  for (const int32_t shown : {5042, -1}) {
    panel->exiting = false;
    content->BallId = shown;
    Step();
    panel->Signal_OnBallsRelease();
  }
  EXPECT_EQ(opened, (std::vector<int32_t>{5042, 0}));
}

TEST(UserProfileBadgeTest, TheBadgeCountsNineAtMostAndTheLineColoursTheCompleted) {
  EXPECT_EQ(UIUserProfilePanel::CollectableBadge(12), 9);
  EXPECT_EQ(UIUserProfilePanel::CollectableBadge(4), 4);
  EXPECT_EQ(UIUserProfilePanel::CollectableBadge(0), 0);
  EXPECT_EQ(UIUserProfilePanel::AchievementsTotalText(3, 20), "<color=#FEFE01>3</color> / <color=#FFFFFF>20</color>");
}

}  // namespace user_profile_panel_test
