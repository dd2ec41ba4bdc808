// The profile popup's club buttons through the client's own bindings,
// against a scripted club server.

#include "social/panels/UIUserDataPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LayerSocialBindings.h"
#include "app/UnwiredList.h"
#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubTestSupport.h"
#include "engine/GameObject.h"
#include "protocol/player.pb.h"
#include "social/profile/ProfileClub.h"
#include "social/profile/UIUserDataContent.h"
#include "testing/EngineFixture.h"

namespace user_data_panel_test {

// The popup's club buttons against a scripted club server.
class UserDataPanelClubTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindLayerSocial(waiting);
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
  // Another club's record arriving first (the player's own club refreshed) answers nothing.
  clubs->onClubInfoReceived(*club_test_support::MakeClub("club-9", "Own club"));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(panel->lastFeedback, UIUserDataPanel::LEVEL_TOO_LOW_ID);
  clubs->onClubInfoReceived(*club_test_support::MakeClub("club-2", "Other club"));
  EXPECT_EQ(Sent().back(), "apply club-2");
  // Only the first record answered the request.
  clubs->onClubInfoReceived(*club_test_support::MakeClub("club-2", "Other club"));
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(UserDataPanelClubTest, AnUnavailableClubShowsTheInvitedMarkAndSendsNothing) {
  auto* content = CreateObject("Content")->AddComponent<UIUserDataContent>();
  content->invitedInMyClubGO = CreateObject("Invited");
  content->invitedInMyClubGO->SetActive(false);
  content->notInAClubGO = CreateObject("NotInAClub");
  panel->userDataContent = content;
  panel->userData.set_club_id("unavailable");
  Tap(&UIUserDataPanel::Signal_OnClubInviteUserRelease);
  EXPECT_TRUE(content->invitedInMyClubGO->activeSelf());
  EXPECT_FALSE(content->notInAClubGO->activeSelf());
  EXPECT_TRUE(Sent().empty());
}

// Reopened for another user, the popup holds nothing of the last one while the
// new profile loads, nor after it never comes: no club look and no button that
// would act on the user shown before.
TEST_F(UserDataPanelClubTest, AReopeningActsOnNothingOfTheLastUser) {
  auto* content = CreateObject("Content")->AddComponent<UIUserDataContent>();
  content->clubsRoot = CreateObject("Clubs");
  panel->userDataContent = content;
  protocol::user_data first;
  first.set_user_id("u-first");
  first.set_display_name("First");
  first.set_club_id("club-2");
  panel->OnShow("u-first", false, false, false);
  Step();
  panel->OnDataReceived(first);
  Step();
  ASSERT_TRUE(panel->Filled());
  ASSERT_TRUE(content->clubsRoot->activeSelf());
  // The section asked for the first user's club record itself.
  const std::vector<std::string> before = Sent();

  panel->OnShow("u-second", false, false, false);
  Step();
  EXPECT_FALSE(content->clubsRoot->activeSelf()) << "the last user's club section stays while the next loads";
  Tap(&UIUserDataPanel::Signal_OnRequestJoinRelease);
  StepSeconds(10.5);
  ASSERT_FALSE(panel->Waiting());
  Tap(&UIUserDataPanel::Signal_OnRequestJoinRelease);
  Tap(&UIUserDataPanel::Signal_OnClubInviteUserRelease);
  EXPECT_EQ(Sent(), before) << "a button acted on the user shown before";
  EXPECT_FALSE(content->clubsRoot->activeSelf());
}

TEST_F(UserDataPanelClubTest, OnlyTheNotAvailableErrorShowsFeedback) {
  clubs->onRequestError(3);
  EXPECT_TRUE(panel->lastFeedback.empty());
  clubs->onRequestError(UIUserDataPanel::kClubInfoNotAvailable);
  EXPECT_EQ(panel->lastFeedback, "clubs_info_not_available");
}

TEST_F(UserDataPanelClubTest, AClubWithoutRequirementsIsRefusedAndTheNameIsPlainText) {
  // Even a player who meets every requirement is refused a club that names none.
  ProfileClubs::hooks().meetsRequirement = [](int32_t) { return true; };
  ProfileClub club;
  club.id = "club-2";
  club.invites = true;
  EXPECT_FALSE(UIUserDataPanel::RequirementsMet(club));
  club.requirementIds = {0};
  EXPECT_TRUE(UIUserDataPanel::RequirementsMet(club));
  panel->userData.set_display_name("<b>Eve</b>");
  const std::string text = panel->ConfirmationText("Kick $?");
  EXPECT_EQ(text.find("<b>"), std::string::npos);
  EXPECT_NE(text.find("Eve"), std::string::npos);
}

}  // namespace user_data_panel_test
