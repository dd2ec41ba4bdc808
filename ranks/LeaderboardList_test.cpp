// The leaderboard list's helpers: zone markers of the league board, the
// friends board's merge, the rows' winnings and names, the best-prize tabs'
// placements text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/UIChallengeTiersPage.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "ranks/LeaderboardListAdapter.h"
#include "ranks/UILeaderboardItem.h"
#include "ranks/UILeaderboardPage.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace {

// Entries u1 to uN with ranks 1 to N, so the entry at index i has rank i + 1. The ids are never
// empty, which lets Markers recognise the added rows.
std::vector<protocol::leaderboard_entry> Board(int32_t count) {
  std::vector<protocol::leaderboard_entry> entries;
  for (int32_t i = 1; i <= count; ++i) {
    protocol::leaderboard_entry e;
    e.set_user_id("u" + std::to_string(i));
    e.set_rank(static_cast<uint32_t>(i));
    entries.push_back(e);
  }
  return entries;
}

// Indices of the marker rows (no user id) in the list.
std::vector<size_t> Markers(const std::vector<protocol::leaderboard_entry>& rows) {
  std::vector<size_t> at;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].user_id().empty()) at.push_back(i);
  return at;
}

TEST(LeaderboardZones, MarkersStandBeforeTheEntriesAtTheirBoundaries) {
  using Zones = LeaderboardListAdapter::Zones;
  struct Case {
    const char* what;
    int32_t entries;
    Zones zones;
    std::vector<size_t> markers;
  };
  // The expected indices are those of the output. With 5, 5 and 30 the relegation line is 30 - 5 =
  // 25, and the promotion marker ahead of it pushes it to 26; with promotion off it stays at 25. A
  // board of 25 entries ends at index 24, so that line is never reached. With 10, 20 and 30 both
  // lines fall on 10 and a single marker is added.
  const Case cases[] = {
      {"both zones of 30", 30, {5, 5, 30, true, true}, {5, 26}},
      {"no entry after the relegation line", 25, {5, 5, 30, true, true}, {5}},
      {"promotion switched off", 30, {5, 5, 30, false, true}, {25}},
      {"one line for both", 30, {10, 20, 30, true, true}, {10}},
      {"none active", 30, {5, 5, 30, false, false}, {}},
  };
  for (const Case& c : cases) {
    const auto rows = LeaderboardListAdapter::WithZoneMarkers(Board(c.entries), 2, c.zones);
    EXPECT_EQ(Markers(rows), c.markers) << c.what;
    // Markers carry the league passed in, while the entries from Board have none set.
    for (size_t at : Markers(rows)) EXPECT_EQ(rows[at].league(), 2u) << c.what;
  }
  const auto rows = LeaderboardListAdapter::WithZoneMarkers(Board(30), 2, {5, 5, 30, true, true});
  // A marker's rank is its boundary index, not its row in the output: the second one sits in row
  // 26 but has rank 25.
  EXPECT_EQ(rows[5].rank(), 5u);
  EXPECT_EQ(rows[26].rank(), 25u);
}

TEST(LeaderboardFriends, FriendsJoinTheTopListOnceKeyedByTheirIds) {
  std::vector<protocol::leaderboard_entry> top = Board(2);
  std::vector<protocol::friend_info> friends(3);
  friends[0].set_user_id("u2");  // already on the board
  friends[1].set_user_id("");
  friends[1].set_facebook_id("10001");
  friends[1].set_display_name("Anna Maria");
  friends[2].set_user_id("");
  friends[2].set_facebook_id("10001");  // the same friend again
  const auto merged = UILeaderboardPage::MergeFriends(top, friends);
  // Two board entries plus one friend: u2 is matched by user id, and the second 10001 by its
  // Facebook id because its user id is empty.
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[2].facebook_id(), "10001");
  // A friend who was not on the board is added with rank 0, meaning no placement.
  EXPECT_EQ(merged[2].rank(), 0u);
  EXPECT_EQ(merged[2].display_name(), "Anna Maria");
}

TEST(LeaderboardRows, WinningsAreGroupedThenAbbreviated) {
  // The last value still written out in full; one more switches to the short form. There
  // 12,345,678 is 12.345678 million, rounded to two decimals as 12.35.
  EXPECT_EQ(UILeaderboardItem::FormatWinnings(9999998), "9,999,998");
  EXPECT_EQ(UILeaderboardItem::FormatWinnings(9999999), "10,00M");
  EXPECT_EQ(UILeaderboardItem::FormatWinnings(12345678), "12.35M");
  EXPECT_EQ(UILeaderboardItem::FormatWinnings(0), "0");
}

TEST(LeaderboardRows, NamesAreCutAtTheSeparatorButNotGuestsOrFriendsSurnames) {
  struct Case {
    const char* name;
    bool friends;
    const char* shown;
  };
  // Only the full two-character separator cuts a name, so the single underscore in Bob_Smith
  // stays. With the friends flag set, the name is cut at the space instead.
  for (const Case& c : {Case{"Bob_#1234", false, "Bob"}, Case{"Bob_Smith_#1", false, "Bob_Smith"},
                        Case{"Guest12345", false, "Guest12345"}, Case{"Anna Maria", true, "Anna"},
                        Case{"Plain", false, "Plain"}})
    EXPECT_EQ(UILeaderboardItem::ShownName(c.name, c.friends, "_#"), c.shown) << c.name;
}

TEST(LeaderboardPrizes, PlacementsShowOneNumberOrARange) {
  // Differing bounds are joined by a hyphen, while equal ones collapse to a single number.
  EXPECT_EQ(UILeaderboardPage::PlacementText(4, 10), "4-10");
  EXPECT_EQ(UILeaderboardPage::PlacementText(1, 1), "1");
}

// A friend challenged a moment ago cannot be challenged again until the
// friends manager's cooldown ends; the row polls once a second for that.
class LeaderboardChallengeTest : public EngineFixture {};

TEST_F(LeaderboardChallengeTest, AFriendInCooldownReadsSentUntilTheCooldownEnds) {
  TimeManager::Instance();
  StepSeconds(1.0);  // the game clock is past 0, where polling stays off
  platform::DateTime now = platform::DateTime::Now();
  // The hook captures now by reference, so assigning to now later moves the friends manager's
  // clock without any real waiting.
  PlayWithFriendsManager::hooks().localNow = [&now] { return now; };
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // Ends five minutes after the frozen time, so the six-minute jump further down is past it.
  friends.SetFriendCooldown("f1", now.AddMinutes(5));

  engine::GameObject* root = CreateObject("row");
  auto* row = root->AddComponent<UILeaderboardItem>();
  // The row is put together by hand with just the parts this test reads: the button group, the
  // button and its label.
  row->challengeBtnsGroup = CreateObject("challengeBtnsGroup", root);
  engine::GameObject* challenge = CreateObject("btChallenge", row->challengeBtnsGroup.get());
  row->btChallenge = challenge->AddComponent<engine::ui::Button>();
  row->tfChallenge = CreateObject("tfChallenge", challenge)->AddComponent<engine::ui::Text>();

  protocol::friend_info f1;
  f1.set_user_id("f1");
  f1.set_challengeable(true);
  // Marks f1 as the friend being challenged; the update below is expected to use this up and leave
  // it empty.
  UIChallengeTiersPage::ChallengingFriendInfo = f1;
  row->UpdateFriendStatus(f1);
  EXPECT_TRUE(challenge->activeSelf());
  // The button stays visible during the cooldown; it just cannot be pressed, and its label
  // changes.
  EXPECT_FALSE(row->btChallenge->IsInteractable());
  EXPECT_EQ(row->tfChallenge->text(), "friends_button_sent");
  EXPECT_FALSE(UIChallengeTiersPage::ChallengingFriendInfo.has_value());

  // Only engine time advances here. The manager's clock stands still, so the whole five minutes
  // remain, and the positive timer shows that polling goes on.
  StepSeconds(3.0);  // polled, still cooling down
  EXPECT_FALSE(row->btChallenge->IsInteractable());
  EXPECT_GT(row->updateCanInteractWithFriendTimer, 0.0f);

  now = now.AddMinutes(6);
  // Longer than the one-second polling interval, so at least one poll sees the moved clock.
  StepSeconds(1.5);
  EXPECT_TRUE(row->btChallenge->IsInteractable());
  EXPECT_EQ(row->tfChallenge->text(), "friends_challenge");
  // At -1 the timer is idle: once the friend can be challenged again, the row stops polling.
  EXPECT_EQ(row->updateCanInteractWithFriendTimer, -1.0f);

  // A friend with no cooldown can be challenged at once.
  protocol::friend_info f2;
  f2.set_user_id("f2");
  f2.set_challengeable(true);
  // Reuses the same row, as a recycled list would, to show that nothing of f1's state carries over
  // to f2.
  row->UpdateFriendStatus(f2);
  EXPECT_TRUE(row->btChallenge->IsInteractable());
  EXPECT_EQ(row->tfChallenge->text(), "friends_challenge");
}

}  // namespace
