// The shipped client of a player signed in through the social network: the
// session asks the game server for the friend list, the footer counts the
// friend online, and the online notice slides in once the lobby is up and
// leaves by itself. A guest never asks for friends.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using protocol::req;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;
constexpr const char* kFriendsNotice = "Interface/Canvas/UIRoot/UIFriendOnlineNotice";

class FriendsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-friendly", "friendly-token", 9);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      }
      FriendAnswers().Answer(request, replies);
    });
  }

  static void SignedInSocially() { engine::PlayerPrefs::SetString("backup_realm", "Facebook"); }

  static bool NoticeShowing() {
    const NotificationsManager* queue = NotificationsManager::Instance();
    return queue != nullptr && queue->IsShowingNotificationOfType(NotificationType::FriendOnline);
  }

  std::vector<protocol::create_session> CreateSessions() const {
    std::vector<protocol::create_session> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::CreateSession) out.push_back(r.create_session_data());
    return out;
  }
};

TEST_F(FriendsJourneyTest, ASocialPlayerGetsTheFriendListAndOneOnlineNotice) {
  SignedInSocially();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_FALSE(CreateSessions().empty());
  EXPECT_EQ(CreateSessions().back().realm(), protocol::create_session::Facebook);
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetFriendRequest, 1));

  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return !friends.IsFriendsRequesting && friends.GetFriendsList().has_value(); }));
  EXPECT_EQ(friends.GetFriendsList()->size(), 2u);
  EXPECT_TRUE(friends.IsFriend(FriendAnswers::kOnlineId));
  EXPECT_TRUE(friends.IsFriend(FriendAnswers::kOfflineId));
  EXPECT_EQ(friends.GetFriendsOnlineNumber(), 1);

  ASSERT_TRUE(RunUntil(NoticeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kFriendsNotice)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/UserName"), std::string(FriendAnswers::kOnlineName) + " is online");
  EXPECT_EQ(driver.TextOf("Content/btChallenge/Label"), "Challenge");
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("Content")));
  // The stamp of the friend seen coming online is in the player's store.
  EXPECT_FALSE(RYPlayerPref::PlayerPrefWrapper::GetString(std::string(FriendAnswers::kOnlineId) + "_rec_online", "").empty());

  // Left alone, it leaves after its time and its exit; no second notice follows.
  ASSERT_TRUE(RunUntil([] { return !NoticeShowing(); }, 4 * 60));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("Content")));
  RunSeconds(2.0);
  EXPECT_FALSE(NoticeShowing());
  EXPECT_EQ(peer_->CountOf(req::GetFriendRequest), 1u);
}

TEST_F(FriendsJourneyTest, AGuestNeverAsksForFriends) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.0);
  EXPECT_EQ(peer_->CountOf(req::GetFriendRequest), 0u);
  // The session of a new user empties the list; nobody fills it.
  ASSERT_TRUE(PlayWithFriendsManager::Instance().GetFriendsList().has_value());
  EXPECT_TRUE(PlayWithFriendsManager::Instance().GetFriendsList()->empty());
  EXPECT_EQ(PlayWithFriendsManager::Instance().GetFriendsOnlineNumber(), 0);
  EXPECT_FALSE(NoticeShowing());
}

}  // namespace
