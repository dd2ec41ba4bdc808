#include "protocol/club_records.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ClubRecordsTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"club_info",
         R"pb(id: "c1" name: "Lions" avatar_id: 70000 description: "Roar" location: "PT" )pb"
         R"pb(type: ClubTypeInviteOnly winnings_required: 5000000000 creator: "u1" club_tier: 4 )pb"
         R"pb(members { user_id: "m1" role: 4 application_member_data { )pb"
         R"pb([protocol.application_member_data.level]: 12 } } banned_members { user_id: "b1" )pb"
         R"pb(ban_end_timestamp: 7 } weekly_winnings: 1500 total_winnings: 90000 chat_info { host: "h" )pb"
         R"pb(port: 80 path: "/" token: "t" room_id: "r" } league: 3)pb",
         "0a 02 63 31 12 05 4c 69 6f 6e 73 18 f0 a2 04 22 04 52 6f 61 72 2a 02 50 54 30 02"
         " 38 80 e4 97 d0 12 42 02 75 31 48 04 5a 0a 0a 02 6d 31 10 04 1a 02 28 0c"
         " 62 06 0a 02 62 31 10 07 68 dc 0b 70 90 bf 05"
         " 7a 0e 0a 01 68 10 50 1a 01 2f 22 01 74 2a 01 72 80 01 03"},
        {"club_member",
         R"pb(user_id: "m1" role: 3 application_member_data { )pb"
         R"pb([protocol.application_member_data.rank]: 3 )pb"
         R"pb([protocol.application_member_data.display_name]: "Ana" )pb"
         R"pb([protocol.application_member_data.country_code]: "PT" )pb"
         R"pb([protocol.application_member_data.winnings]: 900 )pb"
         R"pb([protocol.application_member_data.level]: 12 )pb"
         R"pb([protocol.application_member_data.league]: 2 })pb",
         "0a 02 6d 31 10 03 1a 12 08 03 12 03 41 6e 61 1a 02 50 54 20 84 07 28 0c 30 02"},
        {"application_member_data",
         R"pb([protocol.application_member_data.rank]: 3 )pb"
         R"pb([protocol.application_member_data.display_name]: "Ana" )pb"
         R"pb([protocol.application_member_data.country_code]: "PT" )pb"
         R"pb([protocol.application_member_data.winnings]: 900 )pb"
         R"pb([protocol.application_member_data.level]: 12 )pb"
         R"pb([protocol.application_member_data.league]: 2)pb",
         "08 03 12 03 41 6e 61 1a 02 50 54 20 84 07 28 0c 30 02"},
        {"club_members",
         R"pb(members { user_id: "a" role: 1 } members { user_id: "b" role: 4 })pb",
         "0a 05 0a 01 61 10 01 0a 05 0a 01 62 10 04"},
        {"banned_club_member",
         R"pb(user_id: "b1" ban_end_timestamp: 1798000000)pb",
         "0a 02 62 31 10 80 9b ad d9 06"},
        {"short_club_info",
         R"pb(id: "c1" name: "Lions" avatar_id: -2)pb",
         "0a 02 63 31 12 05 4c 69 6f 6e 73 18 fe ff ff ff ff ff ff ff ff 01"},
        {"club_settings",
         R"pb(default_search { filter { league { from: 1 to: 5 } members { from: 0 to: 50 } } n: 50 } )pb"
         R"pb(enable_winnings: true)pb",
         "0a 10 0a 0c 1a 04 08 01 10 05 22 04 08 00 10 32 18 32 10 01"},
        {"search_club",
         R"pb(search_club_fetch_request { n: 20 cursor: "next" })pb",
         "12 08 08 14 12 04 6e 65 78 74"},
        {"search_club_start",
         R"pb(filter { league { from: 1 } members { from: 2 } } sort { random: true } n: 50)pb",
         "0a 08 1a 02 08 01 22 02 08 02 12 02 20 01 18 32"},
        {"search_club_filter",
         R"pb(name: "Li" location: "PT" league { from: 1 to: 3 } members { from: 10 to: 50 } level { )pb"
         R"pb(from: 1 } types: ClubTypeClosed types: ClubTypeOpen winnings { from: 1000 to: 5000 })pb",
         "0a 02 4c 69 12 02 50 54 1a 04 08 01 10 03 22 04 08 0a 10 32 2a 02 08 01 30 03 30 01"
         " 3a 06 08 e8 07 10 88 27"},
        {"search_club_sort",
         R"pb(level { from: 2 to: 4 } members { from: 5 to: 30 } location: "BR" random: false)pb",
         "0a 04 08 02 10 04 12 04 08 05 10 1e 1a 02 42 52 20 00"},
        {"search_range",
         R"pb(from: 0 to: 7)pb",
         "08 00 10 07"},
        {"search_club_fetch",
         R"pb(n: 20 cursor: "abc")pb",
         "08 14 12 03 61 62 63"},
        {"search_club_response",
         R"pb(results { id: "c1" name: "L" members: 12 league: 2 avatar_id: 9 type: ClubTypeClosed )pb"
         R"pb(winnings_required: 300 } cursor: "c2")pb",
         "0a 12 0a 02 63 31 12 01 4c 18 0c 20 02 28 09 30 03 38 ac 02 12 02 63 32"},
        {"search_club_result",
         R"pb(id: "c1" name: "Lions" members: 30 league: 5 avatar_id: 70000 type: ClubTypeOpen )pb"
         R"pb(winnings_required: 4000000000)pb",
         "0a 02 63 31 12 05 4c 69 6f 6e 73 18 1e 20 05 28 f0 a2 04 30 01 38 80 d0 ac f3 0e"},
    };
    ExpectWireSamples(samples);
}

TEST(ClubRecordsTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"club_info", "type", "ClubTypeOpen", 1},
        {"search_club_result", "type", "ClubTypeOpen", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
