/*
 * Checks the order and the search filter of ListEntries against a real friends manager whose
 * server side is replaced by hooks. Two friends are fed in as a response, one richer and one
 * reported as having just come online, and the same call is then made with and without the
 * recently-online index.
 */
#include "social/pages/FriendsBigPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace friends_big_panel_test {

// The display name equals the id, so a search text matches a friend the same way whichever of the
// two is compared.
protocol::friend_info Friend(const std::string& id, uint64_t winnings) {
  protocol::friend_info f;
  f.set_user_id(id);
  f.set_display_name(id);
  f.set_total_winnings(winnings);
  f.set_is_online(false);
  return f;
}

class FriendsBigPanelTest : public EngineFixture {};

// The page puts a friend just seen coming online first; the lobby's panel keeps the plain order.
TEST_F(FriendsBigPanelTest, OnlyThePagesListTakesTheRecentlyOnlineIndex) {
  PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
  h.sendRequest = [](const protocol::req&) { return true; };
  protocol::friends_activity activity;
  bool listed = false;
  // Reports no activity until listed is set, so the friends are already in the manager when the
  // online event first becomes visible.
  h.activity = [&]() -> const protocol::friends_activity* { return listed ? &activity : nullptr; };
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  friends.SendFriendsRequest();
  friends.FriendsResponseReceived({Friend("rich", 900), Friend("seen", 100)});
  protocol::friend_online seen;
  seen.set_user_id("seen");
  *activity.add_friend_online_activity_data() = seen;
  listed = true;

  const auto ids = [](const std::vector<FriendsData::UIFriendData>& entries) {
    std::vector<std::string> out;
    // Entries without friend data are skipped, which leaves only friends to compare.
    for (const auto& e : entries)
      if (e.friendInfo) out.push_back(e.friendInfo->user_id());
    return out;
  };
  EXPECT_EQ(ids(FriendsBigPanel::ListEntries("", true, 0)), (std::vector<std::string>{"seen", "rich"}));
  EXPECT_EQ(ids(FriendsBigPanel::ListEntries("", false, 0)), (std::vector<std::string>{"rich", "seen"}));
  EXPECT_EQ(ids(FriendsBigPanel::ListEntries("ric", true, 0)), (std::vector<std::string>{"rich"}));
}

}  // namespace friends_big_panel_test
