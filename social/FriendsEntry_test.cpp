/*
 * Runs EnterFriends over a table of login and permission states, comparing the outcome and the
 * permissions the two callbacks were handed.
 */
#include "social/FriendsEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using social::FriendsEntry;

class FriendsEntryTest : public EngineFixture {};

// The login comes first, then the permission; only both open the page.
TEST_F(FriendsEntryTest, TheLoginThenThePermissionDecideWhetherTheFriendsPageOpens) {
  // EnterFriends finds the player through PlayerData::Instance(), so without this component the
  // Facebook rows would end at the login.
  PlayerData* player = CreateObject("PlayerData")->AddComponent<PlayerData>();
  struct Case {
    PlayerData::Realm realm;
    bool granted;
    FriendsEntry expected;
    bool asked;
  };
  // The guest row has the permission granted, which shows that the login outranks it.
  const Case cases[] = {
      {PlayerData::Realm::Guest, true, FriendsEntry::LoginInvited, false},
      {PlayerData::Realm::Facebook, true, FriendsEntry::Open, false},
      {PlayerData::Realm::Facebook, false, FriendsEntry::PermissionRequested, true},
  };
  for (const Case& c : cases) {
    player->loginData.realm = c.realm;
    // Fresh per row, so a repeated check or request would show up as a second entry.
    std::vector<std::string> checked, requested;
    const FriendsEntry entry = social::EnterFriends(
        [&](const std::string& p) {
          checked.push_back(p);
          return c.granted;
        },
        [&](const std::string& p) { requested.push_back(p); });
    EXPECT_EQ(entry, c.expected) << static_cast<int>(c.realm);
    EXPECT_EQ(requested, c.asked ? std::vector<std::string>{"user_friends"} : std::vector<std::string>{});
    if (c.realm == PlayerData::Realm::Facebook) { EXPECT_EQ(checked, std::vector<std::string>{"user_friends"}); }
  }
}

}  // namespace
