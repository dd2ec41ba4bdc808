#include "protocol/botmatch.pb.h"
#include "protocol/lifecycle.pb.h"
#include "protocol/referee.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the bot-match family, each field at its tag with its wire type.
TEST(BotMatchTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"bot_match_start",
         R"pb(type: "hard" motivation: "no" career_stage: 3 match_id: "m1" weather_condition: "rain" )pb"
         R"pb(position_pattern: 2 m_user_info_data { user_id: "b" display_name: "Bo" level: 7 })pb",
         "0a 04 68 61 72 64 12 02 6e 6f 18 03 22 02 6d 31 2a 04 72 61 69 6e 30 02"
         " 3a 09 0a 01 62 12 02 42 6f 18 07"},
        {"bot_match_end",
         R"pb(player_wins: 3 player_points: 4 opponent_points: 2 pot: 900 quit_requested: false )pb"
         R"pb(player_shots: 4 player_points_for_best: 5 opponent_points_for_best: 1 career_stage: -1 )pb"
         R"pb(tier_id: 12 match_id: "abc")pb",
         "08 03 10 04 18 02 20 84 07 28 00 30 04 40 05 48 01 50 ff ff ff ff ff ff ff ff ff 01"
         " 58 0c 62 03 61 62 63"},
        {"bot_match_reward",
         R"pb(timed_bag_info { would_have_won_timed_bag: true } eligible_for_leaderboard_winnings: true)pb",
         "0a 02 10 01 10 01"},
        {"bot_timer_start", R"pb(timer_ref: 5)pb", "08 05"},
        {"career_sp_end", R"pb(player_wins: 1 career_stage: 40 match_duration: 95)pb", "08 01 10 28 18 5f"},
        {"career_sp_end_response", R"pb(match_id: "x")pb", "0a 01 78"},
        {"career_sp_request", R"pb(career_stage: 2)pb", "08 02"},
        {"lucky_shot",
         R"pb(setupId: 3 prizeId: 9 secs_until_next_free_lucky_shot: -5 already_won: 0 already_won: 1 )pb"
         R"pb(already_won: 0 delta_value: 0.5)pb",
         "08 03 10 09 18 fb ff ff ff ff ff ff ff ff 01 20 00 20 01 20 00 29 00 00 00 00 00 00 e0 3f"},
        {"minigame_result", R"pb(result: -1 secondary_id: 1 light_value: 0.001)pb",
         "08 ff ff ff ff ff ff ff ff ff 01 11 00 00 00 00 00 00 f0 3f 19 fc a9 f1 d2 4d 62 50 3f"},
        {"minigame_response",
         R"pb(result: NotEligible attempts_left: 2 prize {} secs_until_next_free_bonus: 60 is_gold: false )pb"
         R"pb(timed_bag_id: 301 items_won { items_id: 7 quantity: 1 })pb",
         "08 02 10 02 1a 00 20 3c 28 00 30 ad 02 3a 04 08 07 10 01"},
        {"lucky_shot_consolation", R"pb(result: NotEligible consolation_prize {})pb", "08 02 12 00"},
    };
    ExpectWireSamples(samples);
}

TEST(BotMatchTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"minigame_response", "result", "Success", 1},
        {"lucky_shot_consolation", "result", "Success", 1},
        {"game_metadata", "game_type", "Normal", 1},
        {"game_metadata", "tournament_progress", "Finals", 1},
        {"enter_game_queue_request", "game_type", "Normal", 0},
        {"enter_game_queue_result", "result", "Success", 1},
        {"referee_request", "distance", "Near", 0},
    };
    ExpectEnumDefaults(defaults);
    EXPECT_EQ(protocol::game_metadata().fireball_decrease_multiplier(), 0.0);
}

// The records a bot match carries besides its own family: the fake server's
// queue copy, and the referee's two kinds of answer.
TEST(BotMatchTest, QueueCopyAndRefereeAnswersOnTheWire) {
    const WireSample samples[] = {
        // Required fields are written at their defaults; a career stage of -1 is written, an unset one not.
        {"enter_game_queue_request",
         R"pb(tier_id: -1 is_rematch: false use_cash_conversion: true game_type: Normal player_customization {} )pb"
         R"pb(player_back_writing {} disable_bot_logics: false last_career_stage: -1)pb",
         "08 ff ff ff ff ff ff ff ff ff 01 28 00 30 01 38 00 4a 00 52 00 60 00 70 ff ff ff ff ff ff ff ff ff 01"},
        {"enter_game_queue_request",
         R"pb(tier_id: 2 is_rematch: false use_cash_conversion: true game_type: Normal player_customization {} )pb"
         R"pb(player_back_writing {} disable_bot_logics: false)pb",
         "08 02 28 00 30 01 38 00 4a 00 52 00 60 00"},
        // A save's answer carries its verdict also when it is false, and no point.
        {"referee_response", R"pb(player_id: "p" result_goalkeeper: false)pb", "0a 01 70 18 00"},
        {"referee_response", R"pb(player_id: "p" result { x: 1 y: 0 z: 0 })pb",
         "0a 01 70 12 1b 09 00 00 00 00 00 00 f0 3f 11 00 00 00 00 00 00 00 00 19 00 00 00 00 00 00 00 00"},
    };
    ExpectWireSamples(samples);
}

}  // namespace
