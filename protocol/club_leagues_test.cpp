#include "protocol/club_leagues.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ClubLeaguesTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"club_leagues_request",
         R"pb(week: LastWeek)pb",
         "08 02"},
        {"club_leagues_response",
         R"pb(result: NoEntry leagues { end_timestamp: 99 } week: ThisWeek)pb",
         "08 03 12 02 10 63 18 01"},
        {"club_leagues",
         R"pb(boards { type: ClubLeague } boards { type: ClubWorld } end_timestamp: 1798000000)pb",
         "0a 02 08 03 0a 02 08 02 10 80 9b ad d9 06"},
        {"club_leagues_board_info",
         R"pb(type: ClubLeague prizes { type: Cash amount: 50 } top_entries { id: "a" } top_entries { )pb"
         R"pb(id: "b" } club_entry { id: "c1" } country: "PT" league: 4)pb",
         "08 03 12 04 08 02 10 32 1a 03 0a 01 61 1a 03 0a 01 62 22 04 0a 02 63 31 2a 02 50 54"
         " 30 04"},
        {"club_leagues_entry",
         R"pb(id: "c1" name: "L" avatar_id: 3 rank: 1 winnings: 900 members: 20 country_code: "PT" )pb"
         R"pb(league: 2)pb",
         "0a 02 63 31 12 01 4c 18 03 20 01 28 84 07 30 14 3a 02 50 54 40 02"},
        {"club_leagues_prize",
         R"pb(type: Coins amount: 6000000000)pb",
         "08 01 10 80 f8 82 ad 16"},
        {"club_leagues_entry_request",
         R"pb(club_id: "c1" type: ClubLeague)pb",
         "0a 02 63 31 10 03"},
        {"club_leagues_entry_response",
         R"pb(result: Failure board_type: ClubCountry entry { id: "c1" rank: 1 } end_timestamp: 12)pb",
         "08 02 10 01 1a 06 0a 02 63 31 20 01 20 0c"},
        {"system_message_club_league",
         R"pb(type: ClubLeagueChanged)pb",
         "08 02"},
        {"system_message",
         R"pb(id: "sm-1" timestamp: 10 system_message_club_league_data { type: ClubLeagueAward })pb",
         "0a 04 73 6d 2d 31 10 0a 22 02 08 01"},
        {"club_leagues_claim_request",
         R"pb(claim_ids: "sm-1" claim_ids: "sm-2")pb",
         "0a 04 73 6d 2d 31 0a 04 73 6d 2d 32"},
        {"club_leagues_claim_response",
         R"pb(awards { club_id: "c1" } league_changes { club_id: "c1" } balance_updates { type: Coins )pb"
         R"pb(delta_amount: 500 final_amount: 1500 })pb",
         "0a 04 0a 02 63 31 12 04 0a 02 63 31 1a 08 08 01 10 f4 03 18 dc 0b"},
        {"club_leagues_award",
         R"pb(club_id: "c1" type: ClubLeague league: 3 country: "PT" club_rank: 2 )pb"
         R"pb(clubs_winnings: 80000 user_rank: 5 user_prize { type: Cash amount: 50 } )pb"
         R"pb(timestamp: 1798000000)pb",
         "0a 02 63 31 10 03 18 03 22 02 50 54 28 02 30 80 f1 04 38 05 42 04 08 02 10 32"
         " 48 80 9b ad d9 06"},
        {"club_leagues_league_change",
         R"pb(club_id: "c1" previous_league: 2 next_league: 3 top_prize { type: Coins amount: 1000 } )pb"
         R"pb(timestamp: 1798000001)pb",
         "0a 02 63 31 10 02 18 03 22 05 08 01 10 e8 07 28 81 9b ad d9 06"},
        {"new_league_info",
         R"pb(prev_league: 4 current_league: 5)pb",
         "08 04 10 05"},
        {"request_club_gift",
         R"pb(club_id: "c1")pb",
         "0a 02 63 31"},
        {"request_club_gift_response",
         R"pb(gift_id: "g1" gift_type: 2 cooldown: 3600)pb",
         "0a 02 67 31 10 02 18 90 1c"},
        {"send_club_gift",
         R"pb(club_id: "c1" gift_id: "g1" user_id: "u2")pb",
         "0a 02 63 31 12 02 67 31 22 02 75 32"},
        {"send_club_gift_response",
         R"pb(gift_id: "g1" current_pieces: 4 cooldown: 60)pb",
         "0a 02 67 31 10 04 18 3c"},
        {"open_club_gift",
         R"pb(club_id: "c1" gift_id: "g1")pb",
         "0a 02 63 31 12 02 67 31"},
        {"open_club_gift_response",
         R"pb(gift_id: "g1")pb",
         "12 02 67 31"},
        {"get_club_gifts",
         R"pb(user_id: "u1")pb",
         "0a 02 75 31"},
        {"get_club_gifts_response",
         R"pb(request_cooldown: 30 gifts { id: "g1" type: 1 pieces: 2 required_pieces: 5 donors: "u2" )pb"
         R"pb(donors: "u3" })pb",
         "10 1e 1a 12 0a 02 67 31 10 01 18 02 20 05 2a 02 75 32 2a 02 75 33"},
        {"club_gift_box",
         R"pb(id: "g2" type: 3 pieces: 5 required_pieces: 5 donors: "u4")pb",
         "0a 02 67 32 10 03 18 05 20 05 2a 02 75 34"},
        {"club_friendly_game",
         R"pb(club_id: "c1" tier_id: 4)pb",
         "0a 02 63 31 18 04"},
        {"club_recall_friendly_game",
         R"pb(club_id: "c2" tier_id: 5)pb",
         "0a 02 63 32 18 05"},
    };
    ExpectWireSamples(samples);
}

TEST(ClubLeaguesTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"club_leagues_award", "type", "ClubCountry", 1},
        {"club_leagues_board_info", "type", "ClubCountry", 1},
        {"club_leagues_entry_request", "type", "ClubCountry", 1},
        {"club_leagues_entry_response", "result", "Success", 1},
        {"club_leagues_entry_response", "board_type", "ClubCountry", 1},
        {"club_leagues_prize", "type", "Coins", 1},
        {"club_leagues_request", "week", "ThisWeek", 1},
        {"club_leagues_response", "result", "Success", 1},
        {"club_leagues_response", "week", "ThisWeek", 1},
        {"system_message_club_league", "type", "ClubLeagueAward", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
