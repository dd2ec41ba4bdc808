#include "protocol/club_invitations.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ClubInvitationsTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"invite_users",
         R"pb(club_id: "c1" user_ids: "u2" user_ids: "u3" on_behalf_of: "u1" notify_ids: "u4")pb",
         "0a 02 63 31 12 02 75 32 12 02 75 33 1a 02 75 31 22 02 75 34"},
        {"invite_users_response",
         R"pb(club_data { id: "c1" } users_not_invited: "u3")pb",
         "0a 04 0a 02 63 31 12 02 75 33"},
        {"accept_invitation",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"accept_invitation_response",
         R"pb(club_data { id: "c1" } ban_timestamp: 1798000000)pb",
         "0a 04 0a 02 63 31 10 80 9b ad d9 06"},
        {"dismiss_invitation",
         R"pb(club_id: "c1" user_id: "u9")pb",
         "0a 02 63 31 12 02 75 39"},
        {"dismiss_invitation_response",
         "",
         ""},
        {"recall_invitation",
         R"pb(club_id: "c1" user_id: "u2" on_behalf_of: "u1")pb",
         "0a 02 63 31 12 02 75 32 1a 02 75 31"},
        {"recall_invitation_response",
         "",
         ""},
        {"admit_users",
         R"pb(club_id: "c1" user_ids: "u5")pb",
         "0a 02 63 31 12 02 75 35"},
        {"admit_users_response",
         R"pb(club_data { id: "c1" } users_not_admitted: "u6")pb",
         "0a 04 0a 02 63 31 12 02 75 36"},
        {"reject_application",
         R"pb(club_id: "c1" user_id: "u5")pb",
         "0a 02 63 31 12 02 75 35"},
        {"reject_application_response",
         "",
         ""},
        {"delete_application",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"delete_application_response",
         "",
         ""},
        {"list_invites_and_applications_for_user",
         "",
         ""},
        {"list_invites_and_applications_for_user_response",
         R"pb(invites_list { user_from_id: "u2" user_to_id: "u1" club_id: "c1" sent_time: 5 } )pb"
         R"pb(applications_list { user_id: "u1" club_id: "c2" sent_time: 6 } member_infos { )pb"
         R"pb(user_id: "u2" display_name: "Bo" level: 7 } club_infos { id: "c1" name: "L" avatar_id: 3 )pb"
         R"pb(})pb",
         "0a 0e 0a 02 75 32 12 02 75 31 1a 02 63 31 20 05 12 0a 0a 02 75 31 12 02 63 32 18 06"
         " 1a 0a 0a 02 75 32 12 02 42 6f 18 07 22 09 0a 02 63 31 12 01 4c 18 03"},
        {"list_apply_to_for_club_enriched",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"list_apply_to_for_club_enriched_response",
         R"pb(applications_list { user_id: "u5" club_id: "c1" sent_time: 1 } member_infos { )pb"
         R"pb(user_id: "u5" display_name: "Cy" level: 30 club_region_id: "eu" })pb",
         "0a 0a 0a 02 75 35 12 02 63 31 18 01 12 0e 0a 02 75 35 12 02 43 79 18 1e 22 02 65 75"},
        {"list_invites_for_user",
         R"pb(user_id: "u1")pb",
         "0a 02 75 31"},
        {"list_invites_for_user_response",
         R"pb(invites_list { user_from_id: "a" user_to_id: "b" club_id: "c" sent_time: 0 })pb",
         "0a 0b 0a 01 61 12 01 62 1a 01 63 20 00"},
        {"list_apply_to_for_club",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"list_apply_to_for_club_response",
         R"pb(applications_list { user_id: "u" club_id: "c" sent_time: 2 })pb",
         "0a 08 0a 01 75 12 01 63 18 02"},
        {"user_invitation",
         R"pb(user_from_id: "u2" user_to_id: "u1" club_id: "c1" sent_time: 1798000000123)pb",
         "0a 02 75 32 12 02 75 31 1a 02 63 31 20 fb f8 9a 89 aa 34"},
        {"member_application",
         R"pb(user_id: "u1" club_id: "c1" sent_time: 1798000000123)pb",
         "0a 02 75 31 12 02 63 31 18 fb f8 9a 89 aa 34"},
        {"short_member_info",
         R"pb(user_id: "u2" display_name: "Bo" level: 41 club_region_id: "sa")pb",
         "0a 02 75 32 12 02 42 6f 18 29 22 02 73 61"},
        {"club_user_info",
         R"pb(invitations_inbox { club_id: "c1" } applications_receipts { club_id: "c2" })pb",
         "12 04 1a 02 63 31 1a 04 12 02 63 32"},
    };
    ExpectWireSamples(samples);
}

} // namespace
