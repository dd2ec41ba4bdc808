// The club badge and invitation notice through the client's start-up against
// the dev server's club traffic: a member of the dev club leaves it from the
// main page, the server pushes another club's invitation, and the notice
// names the inviter and his club for 5 s of game time, leaves in 0.6 s, and
// the footer's club badge counts the player's unseen invitations.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/badge/UIClubNotificationBadge.h"
#include "clubs/notice/ClubsInvitationNotifData.h"
#include "clubs/notice/UIClubsInvitationNotification.h"
#include "clubs/pages/ClubPageTexts.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "lobby/FooterManager.h"
#include "persistence/LocalizedText.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"
#include "ui/shell/UIManager.h"

namespace club_invitation_notice_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;

class ClubBadgeAndInvitationNoticeJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
    table.clubs[0].members.push_back({"u-member", 1, "Member", "GB", 6000, 12});
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-member");
    ReturningGuest("u-member", "member-token", 12, [](protocol::session_state& s) {
      s.set_club_id(freekick::testing::kDevServerClubId);
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
    });
  }

  static bool NoticeUp(UIClubsInvitationNotification* notice) {
    return notice != nullptr && notice->notifData != nullptr && notice->Content()->activeInHierarchy();
  }

  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ClubBadgeAndInvitationNoticeJourneyTest, AnInvitationPushedAfterLeavingTheClubShowsItsNoticeFiveSecondsAndTheBadgeCountsIt) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  RunSeconds(2.0);
  auto* notice = engine::FindObjectOfType<UIClubsInvitationNotification>(true);
  ASSERT_NE(notice, nullptr) << "no invitation notice in the interface";
  EXPECT_FALSE(NoticeUp(notice));
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  UIClubNotificationBadge* badge = footer->gameObject()->GetComponentInChildren<UIClubNotificationBadge>(true);
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->Shown()) << "nothing pending yet, shows '" << badge->Value() << "'";

  // The player leaves; the server answers, then pushes Dead Ball FC's invitation.
  ASSERT_NE(manager->GameServerModule(), nullptr);
  manager->GameServerModule()->RequestLeaveClub(freekick::testing::kDevServerClubId);
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub() && NoticeUp(notice); }, 1200))
      << "in a club: " << manager->UserIsInAClub();
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  ASSERT_TRUE(notice->invitationText);
  EXPECT_EQ(notice->invitationText->text(),
            clubs_pages::Text("clubs_invitation_notif", "Captain Dead Ball FC", "Dead Ball FC"));
  EXPECT_EQ(notice->notifData->fromClubName, "Dead Ball FC");
  // Its logo drawn as the game packs it: the same frame, colours, pattern and icon as the club list shows.
  ASSERT_TRUE(notice->clubLogo && notice->clubLogo->Shown());
  const RYClubs::ClubLogoData& drawn = *notice->clubLogo->Shown();
  const CorvellClubsLogoData sent(notice->notifData->logo);
  EXPECT_EQ(drawn.ToString(), sent.ToString());
  EXPECT_EQ(drawn.CreateServerId(), notice->notifData->logo);

  // Five seconds of game time on screen, then 0.6 s of exit.
  RunSeconds(4.8);
  EXPECT_TRUE(NoticeUp(notice));
  EXPECT_FALSE(notice->IsClosing());
  RunSeconds(0.4);
  EXPECT_TRUE(notice->IsClosing());
  RunSeconds(0.8);
  EXPECT_FALSE(notice->Content()->activeInHierarchy());

  // The badge counts the pushed invitation, unseen (the list of invitations is not asked for again).
  ASSERT_TRUE(RunUntil([&] { return badge->Shown() && badge->Value() == "1"; }, 600))
      << "badge shown " << badge->Shown() << " value '" << badge->Value() << "'";
  EXPECT_EQ(manager->GetAllUserInvites().size(), 1u);
  EXPECT_EQ(manager->GetUnseenInvites(), 1);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The footer stays lent to the main page while club news arrives: the
// player's club turns the friends button into the club's with its logo, and
// the chat's history and unread count set the club badge up again.
TEST_F(ClubBadgeAndInvitationNoticeJourneyTest, TheFooterOnTheMainPageFollowsTheClubAndChatNews) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  ASSERT_TRUE(footer->tfFriends);
  ASSERT_TRUE(footer->clubLogo);

  // The button as it read before the club was known.
  footer->SetupAbTest(true);
  ASSERT_EQ(footer->tfFriends->localizationId, "menu_friends");
  manager->onClubInfoReceived.Invoke(*manager->UserClub());
  EXPECT_EQ(footer->tfFriends->localizationId, "menu_clubs");
  EXPECT_TRUE(footer->clubLogo->activeSelf());
  EXPECT_FALSE(footer->friendsClubsIcon->gameObject()->activeSelf());

  std::vector<std::pair<bool, bool>> badgeSetUps;
  const auto bound = FooterManager::hooks().setupClubBadge;
  FooterManager::hooks().setupClubBadge = [&](bool forceHide, bool fromHistory) {
    badgeSetUps.emplace_back(forceHide, fromHistory);
    if (bound) bound(forceHide, fromHistory);
  };
  CorvellClubChatManager* chat = CorvellClubChatManager::Instance();
  ASSERT_NE(chat, nullptr);
  chat->OnChatHistoryRecieved.Invoke();
  chat->OnUnreadMessageCountChanged.Invoke();
  FooterManager::hooks().setupClubBadge = bound;
  EXPECT_EQ(badgeSetUps, (std::vector<std::pair<bool, bool>>{{false, true}, {false, false}}));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace club_invitation_notice_journey
