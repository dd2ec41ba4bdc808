#include "social/panels/UIUserDataPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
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

}  // namespace user_data_panel_test
