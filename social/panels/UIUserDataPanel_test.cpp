#include "social/panels/UIUserDataPanel.h"

#include <gtest/gtest.h>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubTestSupport.h"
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
  header->zoomObject = CreateObject("Zoom");
  panel->userDataHeader = header;
  header->Signal_OnZoomObjectOpened();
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

// The popup's club buttons against a scripted club server.
class UserDataPanelClubTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clubs = CreateObject("Clubs")->AddComponent<club_test_support::ScriptedClubManager>();
    auto settings = std::make_shared<RYClubs::ClubConfigurationData>();
    settings->UnlockLevel = 15;
    settings->ClubMaxMemberCount = 20;
    clubs->FillClubConfigurationData(settings);
    clubs->level = 10;
    panel = CreateWith<UIUserDataPanel>("UserDataPanel");
    panel->userData.set_user_id("u-other");
    panel->userData.set_display_name("Other_#12");
    panel->userData.set_club_id("club-2");
    Step();
  }
  // Each tap in its own frame: the input throttle lets one through per frame.
  void Tap(void (UIUserDataPanel::*handler)()) {
    Step();
    (panel->*handler)();
  }
  std::vector<std::string>& Sent() { return clubs->server().sent; }
  club_test_support::ScriptedClubManager* clubs = nullptr;
  UIUserDataPanel* panel = nullptr;
};

TEST_F(UserDataPanelClubTest, JoinBelowTheUnlockLevelSendsNothingButRequestToJoinApplies) {
  Tap(&UIUserDataPanel::Signal_OnClubJoinRequestRelease);
  EXPECT_EQ(panel->lastFeedback, UIUserDataPanel::LEVEL_TOO_LOW_ID);
  EXPECT_TRUE(Sent().empty());
  Tap(&UIUserDataPanel::Signal_OnRequestJoinRelease);
  ASSERT_EQ(Sent(), std::vector<std::string>{"club club-2"});
  clubs->onClubInfoReceived(*club_test_support::MakeClub("club-2", "Other club"));
  EXPECT_EQ(Sent().back(), "apply club-2");
  // Only the first record answered the request.
  clubs->onClubInfoReceived(*club_test_support::MakeClub("club-2", "Other club"));
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(UserDataPanelClubTest, AnUnavailableClubShowsTheInvitedMarkAndSendsNothing) {
  auto* content = CreateObject("Content")->AddComponent<UIUserDataContent>();
  content->invitedFeedbackGo = CreateObject("Invited");
  content->invitedFeedbackGo->SetActive(false);
  panel->userDataContent = content;
  panel->userData.set_club_id("unavailable");
  Tap(&UIUserDataPanel::Signal_OnClubInviteUserRelease);
  EXPECT_TRUE(content->invitedFeedbackGo->activeSelf());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UserDataPanelClubTest, OnlyTheNotAvailableErrorShowsFeedback) {
  clubs->onRequestError(3);
  EXPECT_TRUE(panel->lastFeedback.empty());
  clubs->onRequestError(UIUserDataPanel::kClubInfoNotAvailable);
  EXPECT_EQ(panel->lastFeedback, "clubs_info_not_available");
}

TEST_F(UserDataPanelClubTest, AClubWithoutRequirementsIsRefusedAndTheNameIsPlainText) {
  auto club = club_test_support::MakeClub("club-2", "Other club");
  club->RequirementIds.clear();
  EXPECT_FALSE(UIUserDataPanel::RequirementsMet(*club, nullptr));
  panel->userData.set_display_name("<b>Eve</b>");
  const std::string text = panel->ConfirmationText("Kick $?");
  EXPECT_EQ(text.find("<b>"), std::string::npos);
  EXPECT_NE(text.find("Eve"), std::string::npos);
}

}  // namespace user_data_panel_test
