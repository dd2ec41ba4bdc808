/*
 * Runs four record states through every form of the presence rule and through the offline-friend
 * test. Each row with a record gives the profile the same flag, so both message types are held to
 * the same answers.
 */
#include "social/friends/FriendPresence.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "protocol/friends.pb.h"
#include "protocol/player.pb.h"

namespace friend_presence_test {

using Rerora::Friends::IsOfflineFriend;
using Rerora::Friends::IsOnline;

// Unset leaves the field unwritten, whereas Off writes an explicit false; both must read as
// offline.
enum class Flag { Unset, Off, On };

TEST(FriendPresence, OnlyARecordThatSaysSoIsOnlineAndNoRecordIsNoFriend) {
  struct Row {
    std::string what;
    bool hasRecord;
    Flag flag;
    bool online;
    bool offlineFriend;
  };
  const Row rows[] = {
      {"no record", false, Flag::Unset, false, false},
      {"a record without the flag", true, Flag::Unset, false, true},
      {"a record saying offline", true, Flag::Off, false, true},
      {"a record saying online", true, Flag::On, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::optional<protocol::friend_info> record;
    protocol::user_data profile;
    if (row.hasRecord) {
      record.emplace();
      record->set_user_id("u-1");
      if (row.flag != Flag::Unset) {
        record->set_is_online(row.flag == Flag::On);
        profile.set_is_online(row.flag == Flag::On);
      }
    }
    EXPECT_EQ(IsOnline(record), row.online);
    EXPECT_EQ(IsOnline(record ? &*record : nullptr), row.online);
    // The reference forms need a record to look at, so the row without one checks only the
    // optional and pointer forms.
    if (record) {
      EXPECT_EQ(IsOnline(*record), row.online);
      EXPECT_EQ(IsOnline(profile), row.online);
    }
    EXPECT_EQ(IsOfflineFriend(record), row.offlineFriend);
  }
}

}  // namespace friend_presence_test
