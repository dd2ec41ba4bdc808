#include "protocol/club_membership.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ClubMembershipTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"create_club",
         R"pb(name: "Lions" avatar_id: 70000 description: "Roar" location: "PT" )pb"
         R"pb(type: ClubTypeInviteOnly winnings_required: 0)pb",
         "0a 05 4c 69 6f 6e 73 10 f0 a2 04 1a 04 52 6f 61 72 22 02 50 54 28 02 30 00"},
        {"create_club_response",
         R"pb(created_club_info { id: "c1" name: "Lions" })pb",
         "0a 0b 0a 02 63 31 12 05 4c 69 6f 6e 73"},
        {"edit_club",
         R"pb(club_id: "c1" name: "Lions" avatar_id: 1 description: "d" location: "BR" )pb"
         R"pb(type: ClubTypeClosed winnings_required: 2500)pb",
         "0a 02 63 31 12 05 4c 69 6f 6e 73 18 01 22 01 64 2a 02 42 52 30 03 38 c4 13"},
        {"edit_club_response",
         R"pb(edited_club_info { id: "c1" })pb",
         "0a 04 0a 02 63 31"},
        {"get_club_data",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"delete_club",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"join_club",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"apply_to_club",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"leave_club",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"get_club_data_for_user",
         R"pb(user_id: "u1")pb",
         "0a 02 75 31"},
        {"get_clubs_data",
         R"pb(club_ids: "c1" club_ids: "c2")pb",
         "0a 02 63 31 0a 02 63 32"},
        {"kick_users",
         R"pb(club_id: "c1" user_ids: "u2")pb",
         "0a 02 63 31 12 02 75 32"},
        {"ban_users",
         R"pb(club_id: "c1" user_ids: "u2" user_ids: "u3")pb",
         "0a 02 63 31 12 02 75 32 12 02 75 33"},
        {"unban_users",
         R"pb(club_id: "c1" user_ids: "u3")pb",
         "0a 02 63 31 12 02 75 33"},
        {"set_users_roles",
         R"pb(club_id: "c1" new_user_roles { user_id: "u2" role_id: 3 } new_user_roles { user_id: "u3" )pb"
         R"pb(role_id: 1 })pb",
         "0a 02 63 31 12 06 0a 02 75 32 10 03 12 06 0a 02 75 33 10 01"},
        {"user_role",
         R"pb(user_id: "u2" role_id: 3)pb",
         "0a 02 75 32 10 03"},
        {"transfer_leadership",
         R"pb(club_id: "c1" user_id: "u2")pb",
         "0a 02 63 31 12 02 75 32"},
        {"get_club_data_response",
         R"pb(club_data { id: "c1" })pb",
         "0a 04 0a 02 63 31"},
        {"leave_club_response",
         R"pb(club_data { id: "c2" })pb",
         "0a 04 0a 02 63 32"},
        {"transfer_leadership_response",
         R"pb(club_data { id: "c3" })pb",
         "0a 04 0a 02 63 33"},
        {"get_club_data_for_user_response",
         R"pb(club_data { id: "c1" } club_user_data { applications_receipts { club_id: "c9" } })pb",
         "0a 04 0a 02 63 31 12 06 1a 04 12 02 63 39"},
        {"get_clubs_data_response",
         R"pb(clubs_data { id: "c1" } clubs_data { id: "c2" })pb",
         "0a 04 0a 02 63 31 0a 04 0a 02 63 32"},
        {"delete_club_response",
         "",
         ""},
        {"join_club_response",
         R"pb(club_data { id: "c1" } ban_timestamp: 0)pb",
         "0a 04 0a 02 63 31 10 00"},
        {"apply_to_club_response",
         R"pb(ban_timestamp: 1798000000)pb",
         "10 80 9b ad d9 06"},
        {"kick_users_response",
         R"pb(club_data { id: "c1" } users_not_kicked: "u3")pb",
         "0a 04 0a 02 63 31 12 02 75 33"},
        {"set_users_roles_response",
         R"pb(club_data { id: "c1" } unchanged_users: "u2")pb",
         "0a 04 0a 02 63 31 12 02 75 32"},
        {"ban_users_response",
         R"pb(club_data { id: "c1" } users_not_banned: "u4")pb",
         "0a 04 0a 02 63 31 12 02 75 34"},
        {"unban_users_response",
         R"pb(club_data { id: "c1" } users_not_unbanned: "u5")pb",
         "0a 04 0a 02 63 31 12 02 75 35"},
    };
    ExpectWireSamples(samples);
}

TEST(ClubMembershipTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"create_club", "type", "ClubTypeOpen", 1},
        {"edit_club", "type", "ClubTypeOpen", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
