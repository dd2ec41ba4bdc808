/*
 * Drives PlayWithFriendsManager through hooks that two gtest fixtures fill with lambdas, so clock,
 * page, activity and social dialog are plain fields a test can change between calls. The first
 * fixture feeds friend lists and online events in, steps game time frame by frame, and checks the
 * manager's answers, the stored preferences and the notices that reach the queue. The second
 * stands in for the social network's invitation dialogs and records the titles, ids, time-out
 * switches, events and callbacks that result. Preferences must be ready for the user before the
 * friend tests run, because stamps and cooldowns are kept there.
 */
#include "social/PlayWithFriendsManager.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <set>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "missions/invite.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/notifications/NotificationsManager.h"
#include "social/friends/FriendData.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/FriendPresence.h"
#include "testing/EngineFixture.h"
#include "testing/HeardGameEvents.h"

namespace friends_manager_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using ReroraNotification::NotificationsManager;

// Defaults give an offline friend without a social id. Level 5 and winnings of 100 are read back
// by the record copy test, so changing them here breaks it.
protocol::friend_info Friend(const std::string& userId, const std::string& name, bool online = false,
                             const std::string& facebookId = "") {
  protocol::friend_info f;
  f.set_user_id(userId);
  f.set_facebook_id(facebookId);
  f.set_display_name(name);
  f.set_level(5);
  f.set_total_winnings(100);
  f.set_is_online(online);
  f.set_country_code("ES");
  return f;
}

protocol::friend_online Online(const std::string& userId, const std::string& name) {
  protocol::friend_online o;
  o.set_user_id(userId);
  o.set_display_name(name);
  return o;
}

class PlayWithFriendsManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Pumps preferences until the condition holds, for at most 5000 rounds with a sleep of 1 ms
    // each. The condition is asked once more at the end, so running out of rounds returns false
    // and the ASSERT around it stops the set-up.
    auto pump = [](const std::function<bool()>& done) {
      for (int i = 0; i < 5000 && !done(); ++i) {
        Prefs::OnUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done();
    };
    Prefs::Initialize();
    ASSERT_TRUE(pump([] { return Prefs::IsInitialized(); }));
    // User data is opened only after the general initialization has been confirmed; each stage is
    // waited for separately.
    Prefs::InitializeUser("u-me");
    ASSERT_TRUE(pump([] { return Prefs::IsUserDataInitialized(); }));

    // The lambdas read the fixture's fields at the moment of the call, so a test can turn the
    // match, page or news switch over halfway without installing the hooks again.
    PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
    h.gameTime = [this] { return gameTime; };
    h.localNow = [this] { return localNow; };
    h.isOffgame = [this] { return offgame; };
    h.activePage = [this] { return page; };
    h.friendsNewsEnabled = [this] { return newsOn; };
    h.friendsOnlineChanged = [this] { ++footerRefreshes; };
    // Gives null until a test sets hasActivity, which lets a test choose whether the activity is
    // known before or after the friend list arrives.
    h.activity = [this]() -> const protocol::friends_activity* { return hasActivity ? &activity : nullptr; };
    h.sendRequest = [this](const protocol::req&) { ++sent; return true; };
    queue = CreateWith<NotificationsManager>("Notices");
  }

  PlayWithFriendsManager& M() { return PlayWithFriendsManager::Instance(); }
  // Goes through the full exchange, request then response, so the manager is no longer waiting for
  // a list when a test continues. An open request would hold the notices back.
  void ListOf(const std::vector<protocol::friend_info>& list) {
    M().SendFriendsRequest();
    M().FriendsResponseReceived(list);
  }
  // Looks at what has left the manager for the notification queue, as opposed to
  // FriendsOnlineToNotify, which holds what is still waiting. Notices of another type are skipped
  // by the cast.
  std::vector<std::string> QueuedNoticeNames() const {
    std::vector<std::string> names;
    for (const auto& n : queue->Queued()) {
      if (const auto* online = dynamic_cast<const ReroraNotification::FirendOnlineNotifData*>(n.get())) {
        names.push_back(online->data.display_name());
      }
    }
    return names;
  }
  // Runs the manager's frame pass `frames` times, `dt` of game time apart.
  void Frames(int32_t frames, float dt) {
    for (int32_t i = 0; i < frames; ++i) {
      // Time moves before the pass, so the first Update already sees dt elapsed: four frames of
      // 0.25 let a full second go by.
      gameTime += dt;
      M().Update();
    }
  }

  float gameTime = 100.0f;
  // The stamps written out in the recently online test are measured against this 10:00, so moving
  // it changes which of them are within the hour.
  platform::DateTime localNow{2026, 12, 30, 10, 0, 0, platform::DateTimeKind::Local};
  // Off-game on the main page with news on is the state in which notices may come out; tests close
  // one of these gates at a time.
  bool offgame = true;
  bool newsOn = true;
  bool hasActivity = false;
  std::string page = "MainPage";
  int32_t footerRefreshes = 0;
  int32_t sent = 0;
  protocol::friends_activity activity;
  NotificationsManager* queue = nullptr;
};

// Four records go in and three stay. "Nobody" has neither id, so it is kept in the list but has no
// key, which is why the empty id must not find it.
TEST_F(PlayWithFriendsManagerTest, TheListIsIndexedByUserIdElseBySocialIdAndTheFirstDuplicateWins) {
  EXPECT_FALSE(M().IsFriend("u-a"));
  // Before the first list the count is -1, which keeps "not known yet" apart from a list with
  // nobody online.
  EXPECT_EQ(M().GetFriendsOnlineNumber(), -1);
  ListOf({Friend("u-a", "First", true), Friend("u-a", "Second", true), Friend("", "Social only", false, "fb-9"),
          Friend("", "Nobody")});
  // The second "u-a" is left out of the list the pages show, not only out of the index.
  ASSERT_EQ(M().GetFriendsList()->size(), 3u);
  EXPECT_EQ((*M().GetFriendsList())[0].display_name(), "First");
  EXPECT_EQ((*M().GetFriendsList())[1].display_name(), "Social only");
  EXPECT_EQ((*M().GetFriendsList())[2].display_name(), "Nobody");
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "friendsListDictionary already contains userId: u-a"), 1u);
  EXPECT_EQ(M().GetFriend("u-a")->display_name(), "First");
  EXPECT_EQ(M().GetFriend("fb-9")->display_name(), "Social only");
  EXPECT_TRUE(M().IsFriend("fb-9"));
  EXPECT_FALSE(M().IsFriend(""));
  // Both "u-a" records were online, so a count of 1 shows that the dropped duplicate is not
  // counted either.
  EXPECT_EQ(M().GetFriendsOnlineNumber(), 1);
  // The record is found by its social id but carries no user id, so the answer is empty.
  EXPECT_EQ(M().GetUserIdFromFbId("fb-9"), "");
  EXPECT_FALSE(M().IsFriendsRequesting);
}

// The gifts code's copy of a friend: read from the manager's list, none or
// empty before it has one, and a copy that owns its details.
TEST_F(PlayWithFriendsManagerTest, FriendRecordsAreReadFromTheListAndCopiedWhole) {
  EXPECT_EQ(FriendData::GetAllFriendsCount(), 0);
  EXPECT_TRUE(FriendData::GetAllFriends().empty());
  EXPECT_FALSE(FriendData::GetFriendById("u-a").has_value());

  protocol::friend_info challengeable = Friend("u-a", "Ann", true, "fb-1");
  challengeable.set_challengeable(true);
  ListOf({challengeable, Friend("", "Social only", false, "fb-9")});
  EXPECT_EQ(FriendData::GetAllFriendsCount(), 2);
  const std::vector<FriendData> all = FriendData::GetAllFriends();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].CoreDetails.DisplayName, "Social only");
  EXPECT_FALSE(all[1].StatusDetails.IsInSameDataCenter) << "no game user id";

  const std::optional<FriendData> ann = FriendData::GetFriendById("u-a");
  ASSERT_TRUE(ann.has_value());
  EXPECT_EQ(ann->Level, 5);
  EXPECT_EQ(ann->TotalWinnings, 100u);
  // Pins the layout: user id, name and social id first, then the three flags spelled True, each
  // line with its own prefix and no line break at the end.
  EXPECT_EQ(ann->ToString(), "### u-a\n### Ann\n### fb-1\n### IsInSameDataCenter: True\n### IsChallengable: True\n### IsOnline: True");
  // Both a text and a flag in the nested details are changed on the clone, and the original must
  // keep its values; a clone sharing those details would fail here.
  FriendData copy = ann->Clone();
  copy.CoreDetails.DisplayName = "Changed";
  copy.StatusDetails.IsOnline = false;
  EXPECT_EQ(ann->CoreDetails.DisplayName, "Ann");
  EXPECT_TRUE(ann->StatusDetails.IsOnline);
  EXPECT_FALSE(FriendData::GetFriendById("u-nobody").has_value());
}

TEST_F(PlayWithFriendsManagerTest, OnlineNewsQueuesOneNoticePerFriendAndNothingWhenTurnedOff) {
  ListOf({Friend("u-a", "Ana"), Friend("u-b", "Bo")});
  // Three events lead to one waiting notice: the repeat for "u-a" adds nothing, and "u-stranger"
  // is not in the list.
  M().FriendOnline(Online("u-a", "Ana"), false);
  M().FriendOnline(Online("u-a", "Ana"), false);
  M().FriendOnline(Online("u-stranger", "Who"), false);
  ASSERT_EQ(M().FriendsOnlineToNotify().size(), 1u);
  EXPECT_TRUE(M().GetFriend("u-a")->is_online());
  EXPECT_EQ(footerRefreshes, 2);

  // Turning the news off stops only the notice and the footer refresh. The record still goes
  // online and the stamp under the user id plus "_rec_online" is still saved, so later sorting and
  // recently online checks keep working.
  newsOn = false;
  footerRefreshes = 0;
  M().FriendOnline(Online("u-b", "Bo"), false);
  EXPECT_TRUE(M().GetFriend("u-b")->is_online());
  EXPECT_FALSE(Prefs::GetString("u-b_rec_online", "").empty());
  EXPECT_EQ(M().FriendsOnlineToNotify().size(), 1u);
  EXPECT_EQ(footerRefreshes, 0);
}

TEST_F(PlayWithFriendsManagerTest, NoticesWaitThroughAMatchThenComeOutOnePerSecond) {
  ListOf({Friend("u-a", "Ana"), Friend("u-b", "Bo"), Friend("u-c", "Cy")});
  // The events carry the id as display name, yet the queue later shows "Ana" and "Bo": the queued
  // name comes from the friend list and not from the event.
  for (const char* id : {"u-a", "u-b", "u-c"}) M().FriendOnline(Online(id, id), false);
  offgame = false;
  // 120 frames of 0.25 are 30 seconds of game time inside a match; all three notices must still be
  // waiting afterwards, neither sent nor dropped.
  Frames(120, 0.25f);
  EXPECT_TRUE(QueuedNoticeNames().empty());
  EXPECT_EQ(M().FriendsOnlineToNotify().size(), 3u);

  // Off-game: the first within a second, then one a second.
  offgame = true;
  // Stops at the frame that brings the first notice, at most four frames or one second, so the
  // spacing checked below is counted from that notice and not from the return to off-game.
  for (int32_t i = 0; i < 4 && QueuedNoticeNames().empty(); ++i) Frames(1, 0.25f);
  EXPECT_EQ(QueuedNoticeNames(), std::vector<std::string>{"Ana"});
  // Three frames are 0.75 seconds, too early for the next notice; the single frame after them
  // completes the second. Steps of 0.25 add up exactly in a float, so the boundary is not blurred
  // by rounding.
  Frames(3, 0.25f);
  EXPECT_EQ(QueuedNoticeNames().size(), 1u);
  Frames(1, 0.25f);
  EXPECT_EQ(QueuedNoticeNames(), (std::vector<std::string>{"Ana", "Bo"}));
  // The reward page holds them too.
  page = "RewardPage";
  // Five seconds would be enough for the third notice, but it stays held while this page is
  // active.
  Frames(20, 0.25f);
  EXPECT_EQ(QueuedNoticeNames().size(), 2u);
}

TEST_F(PlayWithFriendsManagerTest, AnUnansweredListHoldsNoticesOnlyUntilItsTimeOut) {
  ListOf({Friend("u-a", "Ana")});
  M().FriendOnline(Online("u-a", "Ana"), false);
  // A second request is left without an answer on purpose; the notice queued just before must wait
  // for it.
  M().SendFriendsRequest();
  // Ten seconds are still within the time-out, so the request has to be open and the queue empty.
  Frames(10, 1.0f);
  EXPECT_TRUE(M().IsFriendsRequesting);
  EXPECT_TRUE(QueuedNoticeNames().empty());
  // Adds the whole time-out to the ten seconds already spent, so the limit is passed whatever the
  // constant is, as long as it stays above ten for the check before.
  Frames(static_cast<int32_t>(PlayWithFriendsManager::friendsRequestTimeoutSeconds), 1.0f);
  EXPECT_FALSE(M().IsFriendsRequesting);
  EXPECT_EQ(QueuedNoticeNames(), std::vector<std::string>{"Ana"});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "did not arrive in time"));

  M().SendFriendsRequest();
  // A lost connection closes the request at once, with no frame pass or time-out needed.
  M().OnConnectionLost();
  EXPECT_FALSE(M().IsFriendsRequesting);
}

// Stamps are year, month, day, hour and minute joined by underscores, without leading zeros. With
// the clock at 10:00, 9_1 is 59 minutes old and counts, while 9_0 is exactly 60 and does not, so
// the hour is an exclusive limit.
TEST_F(PlayWithFriendsManagerTest, RecentlyOnlineStampsLastAnHourAndUnreadableOnesAreDropped) {
  const protocol::friend_info ana = Friend("u-a", "Ana");
  ListOf({ana});
  struct Case {
    const char* name;
    const char* stored;
    bool valid;
    bool keptAfter;
  };
  const Case cases[] = {
      {"59 minutes old", "2026_12_30_9_1", true, true},
      {"60 minutes old", "2026_12_30_9_0", false, false},
      {"not a stamp", "yesterday", false, false},
      {"a field out of range", "2026_13_30_9_30", false, false},
      {"trailing text", "2026_12_30_9_30_x", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SaveString("u-a_rec_online", std::string(c.stored));
    EXPECT_EQ(M().IsFriendRecentlyOnlineByPlayerPrefs(ana), c.valid);
    // Asking is not a pure read: a stamp found too old or unreadable is removed from the
    // preferences by the query itself, while a valid one stays for the next call.
    EXPECT_EQ(!Prefs::GetString("u-a_rec_online", "").empty(), c.keptAfter);
  }
  // An online friend has no "recently".
  Prefs::SaveString("u-a_rec_online", std::string("2026_12_30_9_50"));
  EXPECT_FALSE(M().IsFriendRecentlyOnlineByPlayerPrefs(Friend("u-a", "Ana", true)));
  // The index is the age in minutes, here from 9:50 to 10:00. A friend without a stamp gets 120,
  // beyond the 60 minutes a stamp can last, so the two groups do not mix.
  EXPECT_DOUBLE_EQ(M().GetSortIdxForRecentlyOnlineSorting(ana), 10.0);
  EXPECT_DOUBLE_EQ(M().GetSortIdxForRecentlyOnlineSorting(Friend("u-x", "X")), 120.0);
}

TEST_F(PlayWithFriendsManagerTest, CooldownsEndAndTheirStoredKeysGo) {
  // Set at 10:00:00 for 60 seconds; one second past the end, at 10:01:01, the friend is free
  // again.
  M().SetFriendCooldown("u-a", localNow.AddSeconds(60));
  EXPECT_FALSE(M().CanInteractWithFriend("u-a"));
  localNow = localNow.AddSeconds(61);
  EXPECT_TRUE(M().CanInteractWithFriend("u-a"));

  struct Case {
    const char* name;
    std::string stored;
    bool can;
    bool keptAfter;
  };
  // Built after the clock moved to 10:01:01, so the past end is 10:00:01 and the future one
  // 10:06:01. Text that cannot be read counts as no cooldown and is removed like an expired one,
  // so it cannot block a friend for good.
  const Case cases[] = {
      {"a past end", localNow.AddMinutes(-1).ToString("yyyy-MM-ddTHH:mm:ss"), true, false},
      {"a future end", localNow.AddMinutes(5).ToString("yyyy-MM-ddTHH:mm:ss"), false, true},
      {"unreadable", "soon", true, false},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A key the map has not seen: read from the store (as after a restart).
    const std::string id = "stored-" + std::to_string(n++);
    Prefs::SaveString(std::string("_cooldown_") + id, c.stored);
    EXPECT_EQ(M().CanInteractWithFriend(id), c.can);
    EXPECT_EQ(!Prefs::GetString(std::string("_cooldown_") + id, "").empty(), c.keptAfter);
  }
  // "stored-1" is the second case, the one still blocked until 10:06:01, so only the forced
  // release can explain the change.
  M().ForceCanInteractWithFriend("stored-1");
  EXPECT_TRUE(M().CanInteractWithFriend("stored-1"));
}

TEST_F(PlayWithFriendsManagerTest, TheSessionStartNoticeNamesAnOnlineFriendElseTheFirstRecentlyOnline) {
  // The activity must be there before the list, because the session-start notice is chosen while
  // the list response is handled.
  hasActivity = true;
  *activity.add_friend_online_activity_data() = Online("u-b", "Bo");
  ListOf({Friend("u-a", "Ana"), Friend("u-b", "Bo")});
  // Nobody online: the first of the activity, marked recently online.
  ASSERT_EQ(M().FriendsOnlineToNotify().size(), 1u);
  EXPECT_EQ(M().FriendsOnlineToNotify()[0].user_id(), "u-b");
  // Being picked for the notice must not turn the record online; "u-b" is only recently online.
  EXPECT_FALSE(M().GetFriend("u-b")->is_online());
  EXPECT_TRUE(M().WasFriendRecentlyOnline("u-b"));
  // Once per reset.
  M().RemoveAllFriendOnlineNotices();
  // With the notices emptied, a second check adds none. The reset below is what allows a new
  // choice.
  M().CheckForFriendRecentlyOnlineNotif();
  EXPECT_TRUE(M().FriendsOnlineToNotify().empty());

  M().ResetPlayWithFriendsData();
  // Now somebody is online, and "u-a" is chosen although the activity still names "u-b".
  ListOf({Friend("u-a", "Ana", true), Friend("u-b", "Bo")});
  ASSERT_EQ(M().FriendsOnlineToNotify().size(), 1u);
  EXPECT_EQ(M().FriendsOnlineToNotify()[0].user_id(), "u-a");
}

TEST_F(PlayWithFriendsManagerTest, OnlineCountsBadgesAndRecentlyOnlineAgreeOnEveryKindOfRecord) {
  protocol::friend_info unset = Friend("u-unset", "Cy");
  // Clears the flag that Friend() set, which leaves a record that says nothing about being online;
  // it has to read as offline everywhere.
  unset.clear_is_online();
  ListOf({Friend("u-on", "Ana", true), Friend("u-off", "Bo"), unset, Friend("u-quiet", "Di")});
  // The activity arrives after the list, so no session-start notice changes a record.
  hasActivity = true;
  for (const char* id : {"u-on", "u-off", "u-unset", "u-gone"}) *activity.add_friend_online_activity_data() = Online(id, id);
  struct Row {
    const char* userId;
    bool online;
    bool recentlyOnline;
  };
  const Row rows[] = {
      {"u-on", true, false},      // online now: not "recently"
      {"u-off", false, true},     // listed by the activity, offline now
      {"u-unset", false, true},   // no flag reads as offline
      {"u-quiet", false, false},  // offline, not listed
      {"u-gone", false, false},   // listed, but not (or no longer) a friend
  };
  // Every row asks two readers about the same id, so a change to how one of them treats a missing
  // flag or a missing friend shows up as a disagreement. The count at the end must then find only
  // "u-on".
  for (const Row& row : rows) {
    SCOPED_TRACE(row.userId);
    EXPECT_EQ(Rerora::Friends::IsOnline(M().GetFriend(row.userId)), row.online);
    EXPECT_EQ(M().WasFriendRecentlyOnline(row.userId), row.recentlyOnline);
  }
  EXPECT_EQ(M().GetFriendsOnlineNumber(), 1);
}

// The social network's invitation answers as the friends manager passes them on.
class FriendInvitesTest : public EngineFixture {
 protected:
  using Ids = std::optional<std::vector<std::string>>;
  // The ids are optional because no list and an empty list are different answers from the dialog,
  // and both have to be handled.
  struct Answer {
    bool success;
    std::string requestId;
    Ids ids;
  };

  void SetUp() override {
    EngineFixture::SetUp();
    // The event system has to be up before the listener for invite events is attached in the next
    // step.
    RYGameEvents::GameEventsSystem::Initialize();
    heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::invite));
    PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
    h.localizedText = [](const std::string& id) { return "<" + id + ">"; };
    // Each switch is kept in order, so {false, true} proves that the time-out went off for the
    // dialog and came back afterwards.
    h.connectionTimeout = [this](bool on) { timeouts.push_back(on); };
    h.facebookInviteSent = [this](int32_t count) { reported.push_back(count); };
    // Answers inside the call, so the callback, events and time-outs are complete as soon as the
    // send method returns. The answer is read from next at that moment, which lets each case set
    // its own.
    h.inviteFriends = [this](const std::string& title, const std::string& message, const std::vector<std::string>& ids,
                             const PlayWithFriendsManager::Hooks::InviteAnswer& answer) {
      asked.push_back(title + " " + message + " to " + std::to_string(ids.size()));
      askedIds.push_back(ids);
      EXPECT_TRUE(!timeouts.empty() && !timeouts.back()) << "the time-out is off while the dialog shows";
      answer(next.success, next.requestId, next.ids);
    };
    h.inviteFriendsByNativeSelector = [this](const std::string& title, const std::string& message,
                                             const PlayWithFriendsManager::Hooks::InviteAnswer& answer) {
      asked.push_back(title + " " + message + " by selector");
      answer(next.success, next.requestId, next.ids);
    };
  }
  // Stores each call instead of the last one only, so a callback run twice or not at all is
  // noticed by the size of told.
  PlayWithFriendsManager::InviteCallback Record() {
    return [this](bool success, const std::vector<std::string>& ids) { told.emplace_back(success, ids); };
  }

  Answer next{true, "req-1", std::vector<std::string>{"fb-1", "fb-2"}};
  std::shared_ptr<freekick::testing::HeardGameEvents> heard;
  std::vector<bool> timeouts;
  std::vector<int32_t> reported;
  std::vector<std::string> asked;
  std::vector<std::vector<std::string>> askedIds;
  std::vector<std::pair<bool, std::vector<std::string>>> told;
};

// An event goes out only for a success with at least one id. The count is that of the ids in the
// answer, not of those asked for: the second case counts 2 although one id is empty.
TEST_F(FriendInvitesTest, ChosenFriendsCountWhenTheInvitationSucceedsWithIds) {
  using V = std::vector<std::string>;
  struct Case {
    Answer answer;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {{true, "req-1", V{"fb-1", "fb-2"}}, {"friendsCount:2"}},
      {{true, "", V{"fb-1", ""}}, {"friendsCount:2"}},  // no request id and empty ids are not checked here
      {{true, "req-1", V{}}, {}},
      {{true, "req-1", std::nullopt}, {}},
      {{false, "req-1", V{"fb-1"}}, {}},
  };
  for (const Case& c : cases) {
    heard->data.clear();
    timeouts.clear();
    told.clear();
    next = c.answer;
    PlayWithFriendsManager::Instance().SendInviteRequest(V{"fb-1", "fb-2"}, Record());
    EXPECT_EQ(heard->data, c.events);
    EXPECT_EQ(timeouts, (std::vector<bool>{false, true}));
    ASSERT_EQ(told.size(), 1u);
    // The callback runs in failing cases too and then still gets the ids from the answer; a
    // missing list arrives as an empty one.
    EXPECT_EQ(told[0], std::make_pair(c.answer.success, c.answer.ids.value_or(V{})));
  }
  // The asked texts are not cleared between cases, so the front entry is the first case, with the
  // two ids that were chosen.
  EXPECT_EQ(asked.front(), "<facebook_invite_title> <facebook_invite_msg> to 2");
  EXPECT_TRUE(reported.empty()) << "only the selector reports to analytics";
  PlayWithFriendsManager::Instance().SendInviteRequest("fb-9");
  EXPECT_EQ(asked.back(), "<facebook_invite_title> <facebook_invite_msg> to 1");
}

// Here the answer is filtered before it is counted: "fb-1", "" and "fb-3" give 2. An empty request
// id or a failure means no count at all, yet the caller is still told the remaining ids.
TEST_F(FriendInvitesTest, TheSelectorDropsEmptyIdsAndCountsOnlyAnAcknowledgedRequest) {
  using V = std::vector<std::string>;
  struct Case {
    Answer answer;
    V toldIds;
    std::vector<int32_t> reported;
  };
  const Case cases[] = {
      {{true, "req-1", V{"fb-1", "", "fb-3"}}, V{"fb-1", "fb-3"}, {2}},
      {{true, "req-1", V{"", ""}}, V{}, {}},
      {{true, "req-1", std::nullopt}, V{}, {}},
      {{true, "", V{"fb-1"}}, V{"fb-1"}, {}},
      {{false, "req-1", V{"fb-1"}}, V{"fb-1"}, {}},
  };
  for (const Case& c : cases) {
    heard->data.clear();
    reported.clear();
    timeouts.clear();
    told.clear();
    next = c.answer;
    PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector(Record());
    EXPECT_EQ(reported, c.reported);
    // The game event and the analytics report must go together: one each, or neither.
    EXPECT_EQ(heard->data.size(), c.reported.size());
    if (!c.reported.empty()) { EXPECT_EQ(heard->data[0], "friendsCount:" + std::to_string(c.reported[0])); }
    EXPECT_EQ(timeouts, (std::vector<bool>{false, true}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(c.answer.success, c.toldIds));
  }
  EXPECT_EQ(asked.back(), "<facebook_invite_title> <facebook_invite_msg> by selector");
}

TEST_F(FriendInvitesTest, WithoutTheSocialNetworkTheInvitationFailsAndTheTimeOutComesBack) {
  PlayWithFriendsManager::hooks().inviteFriends = nullptr;
  PlayWithFriendsManager::hooks().inviteFriendsByNativeSelector = nullptr;
  PlayWithFriendsManager::Instance().SendInviteRequest("fb-1", Record());
  PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector(Record());
  PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector();  // no callback: nothing to tell
  EXPECT_EQ(told, (std::vector<std::pair<bool, std::vector<std::string>>>{{false, {}}, {false, {}}}));
  // Three calls, each switching the time-out off and on again, even though no dialog could be
  // opened.
  EXPECT_EQ(timeouts, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_TRUE(heard->data.empty());
}

TEST_F(FriendInvitesTest, ARandomInvitationPicksAtMostFiftyDistinctContactsOutOfTheirCooldown) {
  PlayWithFriendsManager& m = PlayWithFriendsManager::Instance();
  m.SendRandomInviteRequest(Record());
  EXPECT_TRUE(asked.empty() && told.empty()) << "no contacts are known before the first friend list";

  // An empty list is enough to open the random invitation; it does not need friends, only a first
  // response.
  m.FriendsResponseReceived({});
  std::set<std::string> eligible;
  // Of 122 contacts "fb-0" and "fb-1" will be on cooldown, which leaves 120 eligible, well above
  // the maximum, so the limit is really what cuts the selection.
  for (int i = 0; i < 122; ++i) {
    const std::string id = "fb-" + std::to_string(i);
    m.invitableList.push_back({id, "Contact " + std::to_string(i), ""});
    if (i >= 3) eligible.insert(id);
  }
  // Cooldowns of invitations are kept by id.
  m.SetFriendCooldown("fb-0", m.LocalNow().AddSeconds(600));
  m.SetFriendCooldown("fb-1", m.LocalNow().AddSeconds(600));
  // This cooldown is stored under the contact's name, so "fb-2" stays eligible and is put back
  // into the expected set.
  m.SetFriendCooldown("Contact 2", m.LocalNow().AddSeconds(600));  // a name is not an id
  eligible.insert("fb-2");
  m.SendRandomInviteRequest(Record());
  ASSERT_EQ(askedIds.size(), 1u);
  const std::vector<std::string>& picked = askedIds[0];
  EXPECT_EQ(picked.size(), PlayWithFriendsManager::kRandomInviteMax);
  // A set drops repeats, so equal sizes mean that no contact was picked twice.
  EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size()) << "each contact once";
  for (const std::string& id : picked) EXPECT_TRUE(eligible.count(id)) << id;
  EXPECT_EQ(m.GetFbIdsSpamInviteSent(), picked);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].first);

  // Everybody waiting out a cooldown: the invitation still goes out, to nobody.
  for (const PlayWithFriendsManager::InvitableFriend& c : m.invitableList)
    m.SetFriendCooldown(c.id, m.LocalNow().AddSeconds(600));
  // With no contact left the dialog is still asked, with an empty id list, and the callback still
  // runs. The remembered picks are replaced, not added to.
  m.SendRandomInviteRequest(Record());
  ASSERT_EQ(askedIds.size(), 2u);
  EXPECT_TRUE(askedIds[1].empty());
  EXPECT_TRUE(m.GetFbIdsSpamInviteSent().empty()) << "the last picks are forgotten";
  EXPECT_EQ(told.size(), 2u);
}

}  // namespace friends_manager_test
