// Another player's profile and its club row in the shipped client, against the
// loopback game server's club directory: the row follows the player's club and
// the shown one's, and its buttons send what the clubs send from their pages.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "protocol/req.pb.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "social/profile/UIUserDataContent.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace profile_clubs_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using Q = protocol::clubs_wrapper_request;

class ProfileClubsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::FeatureTrafficTable table = freekick::testing::SampleFeatureTraffic();
    table.clubs[0].members.push_back({"u-club", 1, "Clubber", "GB", 6000, 12});
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-club");
    ReturningGuest("u-club", "club-token", 12, [](protocol::session_state& s) {
      s.set_club_id("club-1");
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
    });
    // Each shown player is in the club the test names for them.
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        const std::string& asked = request.user_info_request_data();
        protocol::req reply = freekick::testing::UserInfoAnswer(asked, asked == "u-club" ? 12 : 20);
        protocol::user_data* user = reply.mutable_user_info_response_data()->mutable_user_data();
        user->set_display_name(asked + "_77");
        if (asked == "u-alba") user->set_club_id("club-1");
        if (asked == "u-dara") user->set_club_id("club-2");
        replies.push_back(reply);
      }
      answers_->Answer(request, replies);
    });
  }

  CorvellClubManager* SignedInWithTheirClub() {
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr || !RunUntil([manager] { return manager->UserIsInAClub(); })) return nullptr;
    return manager;
  }

  void LeaveTheClub(CorvellClubManager& manager) {
    manager.GameServerModule()->RequestLeaveClub("club-1");
    ASSERT_TRUE(RunUntil([&] { return !manager.UserIsInAClub(); }));
  }

  static UIUserDataPanel* Popup() {
    engine::GameObject* go = UIRoot::Instance()->userDataPanel.get();
    return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIUserDataPanel>() : nullptr;
  }

  UIUserDataPanel* ProfileOf(const std::string& userId) {
    UIRoot::ShowUserInfoPanelForUserId(userId, true, false);
    if (!RunUntil([] { return Popup() != nullptr && Popup()->Filled(); })) return nullptr;
    // The popup's buttons take one tap a frame.
    StepFrames(2);
    return Popup();
  }

  // Which of the club section's looks and buttons show: another club, the player's
  // club, join, request to join, invite.
  static std::vector<bool> ClubButtons(const UIUserDataPanel& popup) {
    const UIUserDataContent& content = *popup.userDataContent;
    auto on = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); };
    auto shown = [](const engine::Ref<engine::ui::Button>& bt) { return bt && bt->gameObject()->activeInHierarchy(); };
    return {on(content.inAClubGO), on(content.inMyClubGO), shown(content.joinClubBt), shown(content.requestJoinClubBt),
            shown(content.inviteToClubBt)};
  }

  std::vector<protocol::clubs_wrapper_request> ClubRequests(Q::inner_type_request_enum type) const {
    std::vector<protocol::clubs_wrapper_request> out;
    for (const protocol::req& r : peer_->Received())
      if (r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type)
        out.push_back(r.clubs_wrapper_request_data());
    return out;
  }

  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ProfileClubsJourneyTest, APlayerInAClubInvitesAClublessPlayerFromTheirProfile) {
  ASSERT_NE(SignedInWithTheirClub(), nullptr);
  UIUserDataPanel* popup = ProfileOf("u-newbie");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ClubButtons(*popup), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(popup->userDataContent->notInAClubGO->activeInHierarchy());

  popup->Signal_OnClubInviteUserRelease();
  ASSERT_TRUE(RunUntil([&] { return !ClubRequests(Q::ReqInviteUsers).empty(); }));
  const auto invites = ClubRequests(Q::ReqInviteUsers);
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0].invite_users_request().user_ids(0), "u-newbie");
}

TEST_F(ProfileClubsJourneyTest, TheProfileOfAClubmateShowsOnlyTheClubsInformation) {
  ASSERT_NE(SignedInWithTheirClub(), nullptr);
  UIUserDataPanel* popup = ProfileOf("u-alba");
  ASSERT_NE(popup, nullptr);
  // The clubmate's club is the player's: their place among the members and no join.
  ASSERT_TRUE(RunUntil([popup] { return popup->userDataContent->inMyClubGO->activeInHierarchy(); }));
  EXPECT_EQ(ClubButtons(*popup), (std::vector<bool>{false, true, false, false, false}));
  const UIUserDataContent& content = *popup->userDataContent;
  EXPECT_TRUE(content.badgeHolder->activeInHierarchy());
  int shownMarks = 0;
  for (const auto& mark : content.badges) shownMarks += mark->activeSelf() ? 1 : 0;
  EXPECT_EQ(shownMarks, 1);
  // A plain member sees no member-management buttons.
  EXPECT_FALSE(content.kickBt->gameObject()->activeInHierarchy());
  EXPECT_FALSE(content.promoteToViceCaptainBt->gameObject()->activeInHierarchy());
}

// The player's own profile shows their club in the in-a-club look with their own
// place among its members, and offers no join, invite or application.
TEST_F(ProfileClubsJourneyTest, TheOwnProfileShowsThePlayersClubAndTheirPlace) {
  ASSERT_NE(SignedInWithTheirClub(), nullptr);
  UIRoot::ShowUserProfile();
  UIScenePanel* scene = UIRoot::Instance()->UserProfilePanel.get();
  ASSERT_NE(scene, nullptr);
  UIUserProfilePanel* panel = scene->gameObject()->GetComponent<UIUserProfilePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return panel->userDataContent && panel->userDataContent->inAClubGO->activeInHierarchy(); }));
  const UIUserDataContent& content = *panel->userDataContent;
  EXPECT_FALSE(content.inMyClubGO->activeInHierarchy());
  EXPECT_FALSE(content.notInAClubGO->activeInHierarchy());
  EXPECT_TRUE(content.badgeHolder->activeInHierarchy());
  int shownMarks = 0;
  for (const auto& mark : content.badges) shownMarks += mark->activeSelf() ? 1 : 0;
  EXPECT_EQ(shownMarks, 1) << "the player's own place";
  EXPECT_FALSE(content.tfClubName->text().empty());
}

TEST_F(ProfileClubsJourneyTest, AClublessPlayerJoinsAnOpenClubAndAppliesToAnInvitationOnlyOneFromProfiles) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  LeaveTheClub(*manager);

  // An invitation-only club takes an application; the club's record is asked first.
  UIUserDataPanel* popup = ProfileOf("u-dara");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([popup] { return popup->userDataContent->inAClubGO->activeInHierarchy(); }));
  EXPECT_EQ(ClubButtons(*popup), (std::vector<bool>{true, false, false, true, false}));
  int applied = 0;
  manager->onApplySuccessful.Subscribe([&] { ++applied; });
  popup->Signal_OnRequestJoinRelease();
  ASSERT_TRUE(RunUntil([&] { return applied == 1; }));
  ASSERT_FALSE(ClubRequests(Q::ReqGetClubData).empty());
  const auto applications = ClubRequests(Q::ReqApplyToClub);
  ASSERT_EQ(applications.size(), 1u);
  EXPECT_EQ(applications[0].apply_to_club_request().club_id(), "club-2");
  EXPECT_FALSE(manager->UserIsInAClub());
  EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; })) << "the application's answer closes the profile";
  StepFrames(2);

  // An open club takes the player at once.
  popup = ProfileOf("u-alba");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([popup] { return popup->userDataContent->inAClubGO->activeInHierarchy(); }));
  EXPECT_EQ(ClubButtons(*popup), (std::vector<bool>{true, false, true, false, false}));
  popup->Signal_OnClubJoinRequestRelease();
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  const auto joins = ClubRequests(Q::ReqJoinClub);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].join_club_request().club_id(), "club-1");
  EXPECT_EQ(manager->UserClub()->Id, "club-1");
  EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; })) << "the join's answer closes the profile";
}

}  // namespace profile_clubs_journey
