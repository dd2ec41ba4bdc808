// Another player's profile in the shipped client: opened by user id it asks
// the game server and fills from its answer (an answer for someone else does
// not fill it); opened for a computer opponent it fills at once with the
// profile made up on the device.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "career/UICareer3DPage.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "protocol/RequiredFields.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIUserDataPanel.h"
#include "core/state/AppStateManager.h"
#include "ui/widgets/UICustomBalloon.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"

namespace profile_journey_test {

using freekick::testing::ClientFixture;
using protocol::req;

constexpr const char* kRival = "u-rival";

req RivalAnswer() {
  req reply = freekick::testing::UserInfoAnswer(kRival, 14);
  protocol::user_data* user = reply.mutable_user_info_response_data()->mutable_user_data();
  user->set_display_name("Rival_5521");
  user->set_games_played(8);
  user->set_games_won(5);
  user->set_best_rank_global(7);
  user->set_best_rank_country(-1);
  user->set_total_winnings(1234567);
  user->set_equipped_ball("5000");
  user->set_equipped_ball_level(3);
  return reply;
}

class ProfileJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-viewer", "viewer-token", 9);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() != req::UserInfoRequest) return;
      const std::string& asked = request.user_info_request_data();
      // Someone else's answer comes first: the popup waits for its own.
      if (asked == kRival) replies.push_back(freekick::testing::UserInfoAnswer("u-someone-else", 3));
      replies.push_back(asked == kRival ? RivalAnswer() : freekick::testing::UserInfoAnswer(asked, 9));
    });
  }

  static UIUserDataPanel* Popup() {
    engine::GameObject* go = UIRoot::Instance()->userDataPanel.get();
    return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIUserDataPanel>() : nullptr;
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "<none>"; }

  void InTheLobby() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  }
};

TEST_F(ProfileJourneyTest, APopupOpenedByUserIdFillsFromTheServersAnswer) {
  InTheLobby();
  UIRoot::ShowUserInfoPanelForUserId(kRival, true, false);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_TRUE(RunUntil([] { return Popup() != nullptr && Popup()->Filled(); }));
  const UIUserDataPanel& popup = *Popup();
  EXPECT_EQ(popup.userData.user_id(), kRival);
  EXPECT_EQ(Text(popup.userDataHeader->tfName), "Rival");
  EXPECT_EQ(Text(popup.userDataHeader->tfLevel), "14");
  EXPECT_NE(Text(popup.userDataHeader->tfUserId).find("id: u-rival"), std::string::npos);
  EXPECT_NE(Text(popup.userDataContent->tfWinRate).find("62% (5 of 8)"), std::string::npos);
  EXPECT_NE(Text(popup.userDataContent->tfWorldRank).find("#7"), std::string::npos);
  EXPECT_NE(Text(popup.userDataContent->tfTotalWinningsValue).find("1,234,567"), std::string::npos);
  EXPECT_TRUE(Reached("profile: Rival_5521, level 14, from the server"));
  // The rival's ball with its level, and the club section (the rival has no club).
  EXPECT_EQ(popup.userDataContent->BallId, 5000);
  EXPECT_TRUE(popup.userDataContent->BallRoot->activeInHierarchy());
  EXPECT_NE(Text(popup.userDataContent->tfBallDescription).find(" 3</color>"), std::string::npos)
      << Text(popup.userDataContent->tfBallDescription);
  EXPECT_FALSE(popup.userDataContent->loadingBall->activeInHierarchy());

  // The strip's information opens over the header from its button and leaves after its exit.
  PageDriver driver(harness());
  engine::Transform* header = popup.userDataHeader->transform();
  engine::Transform* infoButton = header->Find("Cups/InfoButton");
  engine::Transform* closeButton = header->Find("CupInfo/Close");
  ASSERT_NE(infoButton, nullptr);
  ASSERT_NE(closeButton, nullptr);
  StepFrames(2);
  ASSERT_TRUE(driver.Tap(infoButton->gameObject())) << driver.lastError();
  ASSERT_TRUE(popup.userDataHeader->cupInformationRoot->activeInHierarchy());
  StepFrames(30);
  ASSERT_TRUE(driver.Tap(closeButton->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([&popup] { return !popup.userDataHeader->cupInformationRoot->activeInHierarchy(); }));

  // The close button plays the exit, during which a second close does nothing; the state the popup
  // entered is left, and the popup goes once its exit has begun.
  StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get();
  EXPECT_EQ(states->CurrentMinor(), std::optional<std::string>("UserProfilePopup"));
  EXPECT_FALSE(popup.feedbackBalloon->IsBalloonInUse());
  UIUserDataPanel* open = Popup();
  open->Signal_OnCloseRelease();
  EXPECT_TRUE(open->exiting);
  EXPECT_NE(states->CurrentMinor(), std::optional<std::string>("UserProfilePopup"));
  open->OnBackButtonAction();
  EXPECT_TRUE(open->exiting);
  EXPECT_NE(Popup(), nullptr);
  ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }));
  EXPECT_FALSE(open->exiting);
}

TEST_F(ProfileJourneyTest, InCareerModeTheMapTakesNoTapWhileThePopupIsUpAndTakesThemAgainAfter) {
  InTheLobby();
  GameManager::isInCareerMode = true;
  UICareer3DPage::canTap = true;
  UIRoot::ShowUserInfoPanelForUserId(kRival, true, false);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(UICareer3DPage::canTap);
  // A friend's panel waits too while the map takes no taps.
  ASSERT_TRUE(PlayWithFriendsManager::hooks().careerMapAcceptsTaps);
  EXPECT_FALSE(PlayWithFriendsManager::hooks().careerMapAcceptsTaps());
  Popup()->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }));
  EXPECT_TRUE(UICareer3DPage::canTap);
  EXPECT_TRUE(PlayWithFriendsManager::hooks().careerMapAcceptsTaps());
  // Outside career mode the map is left as it is.
  GameManager::isInCareerMode = false;
  UICareer3DPage::canTap = false;
  UIRoot::ShowUserInfoPanelForUserId(kRival, true, false);
  EXPECT_FALSE(UICareer3DPage::canTap);
  Popup()->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }));
  EXPECT_FALSE(UICareer3DPage::canTap);
}

TEST_F(ProfileJourneyTest, TheLastComputerOpponentsProfileIsMadeUpOnTheDeviceAtOnce) {
  InTheLobby();
  OtherUserDataStorage::Instance().SetBotOpponent("", "Guest_4711", 3, "medium", 0);
  const size_t requestsBefore = peer_->Received().size();
  UIRoot::ShowUserInfoPanelForOpponent(true, true);
  ASSERT_TRUE(RunUntil([] { return Popup() != nullptr && Popup()->Filled(); }, 3));
  const UIUserDataPanel& popup = *Popup();
  EXPECT_TRUE(Reached("opponent profile: " + popup.userData.display_name() + ", level " +
                      std::to_string(popup.userData.level()) + ", made up on the device"));
  EXPECT_EQ(Text(popup.userDataHeader->tfName), popup.userData.display_name());
  size_t userInfoRequests = 0;
  const std::vector<req> received = peer_->Received();
  for (size_t i = requestsBefore; i < received.size(); ++i)
    if (received[i].type() == req::UserInfoRequest) ++userInfoRequests;
  EXPECT_EQ(userInfoRequests, 0u);
}

// A real opponent who borrows another profile: the server is asked by its own id with the
// borrowed one beside it, and only the borrowed profile's answer fills the popup, adjusted
// for the match as a computer's would be.
TEST_F(ProfileJourneyTest, TheLastRealOpponentsBorrowedProfileIsAskedByBothIdsAndTakenOnlyForTheBorrowedOne) {
  InTheLobby();
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    // The opponent's own record first: it is not the one awaited.
    replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 30));
    if (!request.user_info_additional_data().empty())
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_additional_data(), 12));
  });
  OtherUserDataStorage::Instance().SetRealOpponent("u-real", std::string("u-borrowed"), "Real_1", std::string("Borrowed"), 12);
  const size_t requestsBefore = peer_->Received().size();
  UIRoot::ShowUserInfoPanelForOpponent(true, true);
  ASSERT_TRUE(RunUntil([] { return Popup() != nullptr && Popup()->Filled(); }));
  std::vector<std::pair<std::string, std::string>> asked;
  const std::vector<req> received = peer_->Received();
  for (size_t i = requestsBefore; i < received.size(); ++i)
    if (received[i].type() == req::UserInfoRequest)
      asked.emplace_back(received[i].user_info_request_data(), received[i].user_info_additional_data());
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"u-real", "u-borrowed"}}));
  const UIUserDataPanel& popup = *Popup();
  EXPECT_EQ(popup.userData.user_id(), "u-borrowed");
  EXPECT_EQ(popup.userData.level(), 12);
  // No win for the player: the borrowed profile shows the opponent on a streak.
  EXPECT_EQ(popup.userData.win_streak(), 1);
  EXPECT_TRUE(Reached("opponent profile: " + popup.userData.display_name() + ", level 12, from the server"));
}

}  // namespace profile_journey_test
