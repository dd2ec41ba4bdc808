#include "protocol/friends.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(FriendsTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"friend_info",
         R"pb(user_id: "f1" facebook_id: "fb9" display_name: "Bo" level: 17 total_winnings: 4000000000 )pb"
         R"pb(challengeable: true is_online: false country_code: "BR")pb",
         "0a 02 66 31 12 03 66 62 39 1a 02 42 6f 20 11 28 80 d0 ac f3 0e 30 01 38 00"
         " 42 02 42 52"},
        {"friend_online",
         R"pb(user_id: "f1" display_name: "Bo")pb",
         "0a 02 66 31 12 02 42 6f"},
        {"friends_activity",
         R"pb(friend_online_activity_data { user_id: "f1" } friend_online_activity_data { )pb"
         R"pb(user_id: "f2" display_name: "Cy" })pb",
         "0a 04 0a 02 66 31 0a 08 0a 02 66 32 12 02 43 79"},
        {"friend_progress",
         R"pb(user_id: "f1" stage: 0)pb",
         "0a 02 66 31 10 00"},
        {"gift_action",
         R"pb(type: ConsumeGift other_party { user_id: "f1" display_name: "Bo" } amount: 25)pb",
         "08 03 12 08 0a 02 66 31 12 02 42 6f 18 19"},
        {"gift_action_result",
         R"pb(status: InternalError type: ConsumeGiftRequest other_party { user_id: "f2" } ttl: 86400)pb",
         "08 64 10 04 1a 04 0a 02 66 32 20 80 a3 05"},
        {"gifting_exchange",
         R"pb(other_party { user_id: "free_gift" } ttl_next: 0 amount: 10)pb",
         "0a 0b 0a 09 66 72 65 65 5f 67 69 66 74 10 00 18 0a"},
        {"gifting_exchange_party",
         R"pb(user_id: "f3" display_name: "")pb",
         "0a 02 66 33 12 00"},
    };
    ExpectWireSamples(samples);
}

TEST(FriendsTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"gift_action", "type", "SendGift", 1},
        {"gift_action_result", "status", "Success", 1},
        {"gift_action_result", "type", "SendGift", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
