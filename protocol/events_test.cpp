#include "protocol/events.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(EventsTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"cup_event_status_data",
         R"pb(current_chapter_id: 12 current_stage_id: 3 secs_to_coming_soon: -1 secs_to_start: 0 )pb"
         R"pb(secs_to_end: 86400 secs_to_end_session: 3600 secs_to_last_continue: 60 )pb"
         R"pb(free_ticket_available: true lives: 2 is_playing: true max_stage_id: 5 )pb"
         R"pb(previous_stage_id: 2 allowed_tier_ids: 1 allowed_tier_ids: 3 custom_fee: 100 )pb"
         R"pb(custom_prize: 5000 attempt_count: 4 start_level: 22 winnings_count: 1 winnings_count: 0 )pb"
         R"pb(secs_to_ui_end: 90000 can_refill_life: false vip_winnings_count: 2 matches_metadata { )pb"
         R"pb(match_num: 1 user_id: "bot" level: 20 })pb",
         "08 0c 10 03 18 ff ff ff ff ff ff ff ff ff 01 20 00 28 80 a3 05 30 90 1c 38 3c 40 01"
         " 48 02 50 01 58 05 60 02 68 01 68 03 70 64 78 88 27 80 01 04 88 01 16"
         " 90 01 01 90 01 00 98 01 90 bf 05 a0 01 00 a8 01 02"
         " ba 01 09 08 01 12 03 62 6f 74 18 14"},
        {"cup_event_wrapped_data",
         R"pb(cup_event_type: "next" cup_event_status { current_chapter_id: 13 })pb",
         "0a 04 6e 65 78 74 12 02 08 0d"},
        {"cup_event_visible_data",
         R"pb(visible_chapter_id: 14 secs_to_end_visibility: 7200)pb",
         "08 0e 10 a0 38"},
        {"cup_event_knockout_metadata",
         R"pb(match_num: 2 user_id: "u9" level: 31)pb",
         "08 02 12 02 75 39 18 1f"},
        {"seasonal_leaderboard_response",
         R"pb(country_leaderboard { rank: 1 country_code: "BR" winnings: 9000000000 } )pb"
         R"pb(user_leaderboard { user_id: "u1" } top_countries_contributors { country_code: "BR" } )pb"
         R"pb(secs_to_next_update: 300 seasonal_leaderboard_registration_data { )pb"
         R"pb(seasonal_leaderboard_id: "wc1" country_code: "PT" })pb",
         "0a 0c 08 01 12 02 42 52 18 80 b4 c4 c3 21 12 04 0a 02 75 31 1a 04 12 02 42 52"
         " 20 ac 02 2a 09 0a 03 77 63 31 12 02 50 54"},
        {"seasonal_leaderboard_registration",
         R"pb(seasonal_leaderboard_id: "wc1" country_code: "PT")pb",
         "0a 03 77 63 31 12 02 50 54"},
        {"seasonal_leaderboard_country_result",
         R"pb(top_contributors { user_id: "u2" } top_contributors { user_id: "" } country_code: "PT")pb",
         "0a 04 0a 02 75 32 0a 02 0a 00 12 02 50 54"},
        {"seasonal_leaderboard_result",
         R"pb(country_leaderboard { rank: 3 } user_leaderboard { user_id: "u1" rank: 7 } award { )pb"
         R"pb(type: Cash amount: 50 })pb",
         "0a 02 08 03 12 06 0a 02 75 31 20 07 1a 04 08 02 10 32"},
        {"leaderboard_country_entry",
         R"pb(rank: 2 country_code: "PT" winnings: 5000000000)pb",
         "08 02 12 02 50 54 18 80 e4 97 d0 12"},
        {"leaderboard",
         R"pb(top_friends_leaderboard { user_id: "a" } user_friends_leaderboard { user_id: "b" } )pb"
         R"pb(top_country_leaderboard { user_id: "c" } user_country_leaderboard { user_id: "d" } )pb"
         R"pb(top_world_leaderboard { user_id: "e" } user_world_leaderboard { user_id: "f" } )pb"
         R"pb(top_league_leaderboard { user_id: "g" } user_league_leaderboard { user_id: "h" } )pb"
         R"pb(friends_award { amount: 1 } country_award { amount: 2 } world_award { amount: 3 } )pb"
         R"pb(league_award { amount: 4 } country: "PT" league: 3)pb",
         "0a 03 0a 01 61 12 03 0a 01 62 1a 03 0a 01 63 22 03 0a 01 64 2a 03 0a 01 65"
         " 32 03 0a 01 66 3a 03 0a 01 67 42 03 0a 01 68 4a 02 10 01 52 02 10 02 5a 02 10 03"
         " 62 02 10 04 6a 02 50 54 70 03"},
        {"leaderboard_entry",
         R"pb(user_id: "u1" display_name: "Ana" level: 30 rank: 4 winnings: 120000 facebook_id: "fb1" )pb"
         R"pb(country_code: "PT" league: 2)pb",
         "0a 02 75 31 12 03 41 6e 61 18 1e 20 04 28 c0 a9 07 32 03 66 62 31 3a 02 50 54 40 02"},
        {"leaderboard_result_info_list",
         R"pb(leaderboards { type: LeagueT league: 2 } winnings: 0)pb",
         "0a 04 08 04 30 02 10 00"},
        {"leaderboard_result",
         R"pb(type: CountryT rank: 12 award { type: Coins amount: 100 } award { type: Product )pb"
         R"pb(amount: 1 product_id: 9001 } country: "PT" top_players { user_id: "u3" } league: 0)pb",
         "08 02 10 0c 1a 04 08 01 10 64 1a 07 08 03 10 01 18 a9 46 22 02 50 54"
         " 2a 04 0a 02 75 33 30 00"},
        {"leaderboard_award",
         R"pb(type: Product amount: 1 product_id: 9001)pb",
         "08 03 10 01 18 a9 46"},
        {"tournament_state",
         R"pb(tier_id: 3 size: 8)pb",
         "08 03 10 08"},
        {"tournament_event",
         R"pb(row: 1 column: 2)pb",
         "08 01 10 02"},
        {"tournament_queue_progress",
         R"pb(current_size: 5 total_size: 8)pb",
         "08 05 10 08"},
        {"player_passed",
         R"pb(type: WorldT passed { user_id: "u1" display_name: "Ana" level: 30 rank: 4 )pb"
         R"pb(winnings: 120000 facebook_id: "fb1" country_code: "PT" league: 2 } player_new_rank: 3 )pb"
         R"pb(player_new_winnings: 125000)pb",
         "08 03"
         " 12 1c 0a 02 75 31 12 03 41 6e 61 18 1e 20 04 28 c0 a9 07 32 03 66 62 31 3a 02 50 54 40 02"
         " 18 03 20 c8 d0 07"},
    };
    ExpectWireSamples(samples);
}

TEST(EventsTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"leaderboard_award", "type", "Coins", 1},
        {"leaderboard_result", "type", "FriendsT", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
