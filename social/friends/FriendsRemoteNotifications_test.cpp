/*
 * Checks the launch notification in two stages: what Analyze keeps for each kind, and what
 * OnFriendsListReceived then makes of it. Both tests run a table of launches through the real
 * PluginsUtils and PlayWithFriendsManager. The notification fields, the stored launch and the
 * manager are shared by all cases, so each case sets its launch and analyzes it again before
 * checking anything. The fixture prepares the preferences and the manager's hooks first.
 */
#include "social/friends/FriendsRemoteNotifications.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace friends_remote_notifications_test {

using Launch = PluginsUtils::RemoteNotificationData;
using N = FriendsRemoteNotifications;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

class FriendsRemoteNotificationsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Drives the preferences by hand until the condition holds. It gives up after 5000 rounds of
    // at least 1 ms each, so a stuck initialisation fails after some five seconds or more rather
    // than hanging.
    auto pump = [](const std::function<bool()>& done) {
      for (int i = 0; i < 5000 && !done(); ++i) {
        Prefs::OnUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done();
    };
    Prefs::Initialize();
    // The store has to be ready before a user is initialised on it, and the assertion ends SetUp
    // here if it is not.
    ASSERT_TRUE(pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("u-me");
    ASSERT_TRUE(pump([] { return Prefs::IsUserDataInitialized(); }));
    PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
    // Reads the member at call time, so a test can switch the login state between cases without
    // setting the hook again.
    h.socialLoggedIn = [this] { return loggedIn; };
    h.tierKnown = [](int32_t tier) { return tier > 0; };
    h.friendsNewsEnabled = [] { return true; };
  }

  static protocol::friend_info Friend(const std::string& id, const std::string& name) {
    protocol::friend_info f;
    f.set_user_id(id);
    f.set_display_name(name);
    f.set_level(5);
    f.set_total_winnings(0);
    f.set_is_online(false);
    f.set_country_code("ES");
    return f;
  }

  bool loggedIn = true;
};

TEST_F(FriendsRemoteNotificationsTest, EachKindKeepsWhatItCarriesAndAnythingElseCountsAsNone) {
  struct Case {
    const char* name;
    std::optional<Launch> launch;
    N::Type type;
    std::string sender, senderName;
    int32_t tier;
    bool opened, giftAvailable;
  };
  // The launches carry more than their kind uses: the gift brings tier 7 but must end with -1, the
  // online launch brings a name that must stay empty, and the unknown kind must leave nothing at
  // all.
  const Case cases[] = {
      {"none", std::nullopt, N::Type::Unknown, "", "", -1, false, false},
      {"challenge", Launch{"challenge", "u-ana", "Ana", 7, true}, N::Type::Challenge, "u-ana", "Ana", 7, true, false},
      {"gift", Launch{"friends_gift", "u-ana", "Ana", 7, true}, N::Type::FriendsGift, "u-ana", "Ana", -1, true, true},
      {"gift without a sender", Launch{"friends_gift", "", "Ana", 0, true}, N::Type::FriendsGift, "", "Ana", -1, true, false},
      {"online", Launch{"friend_online", "u-ana", "Ana", 7, false}, N::Type::FriendOnline, "u-ana", "", -1, false, false},
      {"another kind", Launch{"news", "u-ana", "Ana", 7, true}, N::Type::Unknown, "", "", -1, false, false},
  };
  // A previous session's launch is not carried over.
  N::SenderUserId = "stale";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginsUtils::SetRemoteNotificationData(c.launch);
    N::Analyze();
    EXPECT_EQ(N::ReceivedType, c.type);
    // An unknown kind counts as no notification, even though PluginsUtils does hold data for it.
    EXPECT_EQ(N::DidReceiveNotification, c.type != N::Type::Unknown);
    EXPECT_EQ(N::SenderUserId, c.sender);
    EXPECT_EQ(N::SenderDisplayName, c.senderName);
    EXPECT_EQ(N::ReceivedTierId, c.tier);
    EXPECT_EQ(N::HasOpenedApp, c.opened);
    EXPECT_EQ(N::IsFriendsGiftNotificationAvailable(), c.giftAvailable);
  }
  // The last case of the table left the fields cleared, so a challenge is analyzed again to give
  // MatchData something to return.
  PluginsUtils::SetRemoteNotificationData(Launch{"challenge", "u-ana", "Ana", 7, true});
  N::Analyze();
  const MatchRequestData match = N::MatchData();
  EXPECT_EQ(match.TierId, 7);
  EXPECT_EQ(match.HostId, "u-ana");
  EXPECT_EQ(match.UserId, "u-ana");
  N::InvalidateData();
  // Invalidating has to reach the stored launch as well as the fields; otherwise the next Analyze
  // would read the same challenge again.
  EXPECT_FALSE(PluginsUtils::GetRemoteNotificationDataIsAvailable());
  EXPECT_FALSE(N::DidReceiveNotification);
}

TEST_F(FriendsRemoteNotificationsTest, OnceTheListIsInAChallengeOrAnOnlineFriendBecomesItsNoticeForASocialPlayer) {
  struct Case {
    const char* name;
    Launch launch;
    bool loggedIn;
    size_t challenges, onlineNotices;
    bool kept;
  };
  // A kept launch is one that was not acted on: no tier, no social login, or a gift. The stranger
  // is the odd one out, with no notice and yet nothing kept.
  const Case cases[] = {
      {"a friend's challenge", {"challenge", "u-ana", "Ana", 7, true}, true, 1, 0, false},
      {"a challenge without a tier", {"challenge", "u-ana", "Ana", 0, true}, true, 0, 0, true},
      {"not signed in socially", {"challenge", "u-ana", "Ana", 7, true}, false, 0, 0, true},
      {"a friend online", {"friend_online", "u-ana", "", 0, true}, true, 0, 1, false},
      {"a stranger online", {"friend_online", "u-who", "", 0, true}, true, 0, 0, false},
      {"a gift waits for the lobby", {"friends_gift", "u-ana", "Ana", 0, true}, true, 0, 0, true},
  };
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is a singleton, so challenges and notices of the previous case would otherwise
    // be counted in this one.
    friends.ResetPlayWithFriendsData();
    loggedIn = c.loggedIn;
    PluginsUtils::SetRemoteNotificationData(c.launch);
    N::Analyze();
    friends.SendFriendsRequest();
    // The list has to be filled before OnFriendsListReceived, which looks the online sender up in
    // it. u-ana is in it and u-who is not.
    friends.FriendsResponseReceived({Friend("u-ana", "Ana"), Friend("u-bo", "Bo")});
    N::OnFriendsListReceived();
    // Asserted rather than expected, because the block below indexes the first entry of the queue.
    ASSERT_EQ(friends.ChallengesQueue().size(), c.challenges);
    if (c.challenges > 0) {
      const protocol::match_request& request = *friends.ChallengesQueue()[0]->matchRequestData;
      EXPECT_EQ(request.opponent_id(), "u-ana");
      EXPECT_EQ(request.opponent_name(), "Ana");
      EXPECT_EQ(request.tier_id(), 7);
      EXPECT_FALSE(request.is_rematch());
    }
    ASSERT_EQ(friends.FriendsOnlineToNotify().size(), c.onlineNotices);
    // The launch itself carried an empty name, so "Ana" can only have come from the friend list.
    if (c.onlineNotices > 0) { EXPECT_EQ(friends.FriendsOnlineToNotify()[0].display_name(), "Ana"); }
    EXPECT_EQ(PluginsUtils::GetRemoteNotificationDataIsAvailable(), c.kept);
    EXPECT_EQ(N::DidReceiveNotification, c.kept);
    // A launch turned into its notice holds back the session's recently-online one.
    EXPECT_EQ(friends.CanShowFriendRecentlyOnlineNotice, c.challenges + c.onlineNotices == 0);
  }
}

}  // namespace friends_remote_notifications_test
