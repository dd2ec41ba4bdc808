#include "social/panels/UIUserDataPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace user_data_panel_test {

class UserDataPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UIUserDataPanel::hooks().requestUserInfo = [this](const std::string& id) { asked.push_back(id); };
    panel = CreateWith<UIUserDataPanel>("UserDataPanel");
  }
  static protocol::user_data User(const std::string& id) {
    protocol::user_data u;
    u.set_user_id(id);
    return u;
  }
  UIUserDataPanel* panel = nullptr;
  std::vector<std::string> asked;
};

TEST_F(UserDataPanelTest, AnAnswerAfterTenSecondsNoLongerFillsThePopup) {
  panel->OnShow("u-late", true, false, false);
  Step();
  EXPECT_EQ(asked, std::vector<std::string>{"u-late"});
  StepSeconds(10.5);
  EXPECT_FALSE(panel->Waiting());
  panel->OnDataReceived(User("u-late"));
  Step();
  EXPECT_FALSE(panel->Filled());
}

TEST_F(UserDataPanelTest, OnlyItsOwnUsersAnswerFillsAndAReopeningAsksAgain) {
  panel->OnShow("u-a", true, false, false);
  Step();
  panel->OnDataReceived(User("u-b"));
  Step();
  EXPECT_FALSE(panel->Filled());
  panel->OnShow("u-a", true, false, false);
  Step();
  EXPECT_EQ(asked.size(), 2u);
  panel->OnDataReceived(User("u-a"));
  Step();
  EXPECT_TRUE(panel->Filled());
}


TEST_F(UserDataPanelTest, OpeningBWhileALoadsIgnoresAsLateAnswer) {
  panel->OnShow("u-a", false, false, false);
  Step();
  panel->OnShow("u-b", false, false, false);
  Step();
  panel->OnDataReceived(User("u-a"));
  Step();
  EXPECT_FALSE(panel->Filled());
  panel->OnDataReceived(User("u-b"));
  Step();
  EXPECT_TRUE(panel->Filled());
  EXPECT_EQ(panel->userData.user_id(), "u-b");
}

TEST_F(UserDataPanelTest, ClosingWithTheZoomedPictureOpenClosesOnlyThePicture) {
  auto* header = CreateObject("Header")->AddComponent<UIUserDataHeader>();
  header->zoomedImageRoot = CreateObject("Zoom");
  panel->userDataHeader = header;
  Step();
  header->Signal_OnZoomReleased();
  ASSERT_TRUE(header->ZoomedImageOpen());
  Step();
  panel->Signal_OnCloseRelease();
  EXPECT_FALSE(header->ZoomedImageOpen());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(UserDataPanelTest, ClosingLetsTheHeadersStripGo) {
  UIUserDataHeader::hooks().seasonBadge = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
    return UIUserDataHeader::Known{id, 0, false};
  };
  auto* header = CreateObject("Header")->AddComponent<UIUserDataHeader>();
  panel->userDataHeader = header;
  protocol::user_data user = User("u-badges");
  user.add_season_pass_badges()->set_id(10001);
  header->FillData(user, "u-badges", false, false, std::nullopt);
  ASSERT_EQ(header->allBadgeSliderData.size(), 1u);
  panel->OnHide();
  EXPECT_TRUE(header->allBadgeSliderData.empty());
}

}  // namespace user_data_panel_test
