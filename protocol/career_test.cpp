#include "protocol/career.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::Unhex;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(CareerTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"career_status_data",
         R"pb(lives: 3 max_lives: 5 secs_to_next_free_life: 1200 secs_to_infinite_match_end: -1 )pb"
         R"pb(stages { id: 101 status: 3 } stages { id: 102 status: 0 } stars: 42)pb",
         "08 03 10 05 18 b0 09 20 ff ff ff ff ff ff ff ff ff 01"
         " 2a 04 08 65 10 03 2a 04 08 66 10 00 30 2a"},
        {"career_stage",
         R"pb(id: 103 status: 2)pb",
         "08 67 10 02"},
        {"career_reward",
         R"pb(prize { type: Cash delta_amount: 10 final_amount: 110 } prize { type: Cash )pb"
         R"pb(delta_amount: -20 final_amount: 340 })pb",
         "0a 06 08 06 10 0a 18 6e 0a 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02"},
        {"career_friends_progress",
         R"pb(progress { user_id: "f1" stage: 0 } progress { user_id: "f2" stage: 12 })pb",
         "0a 06 0a 02 66 31 10 00 0a 06 0a 02 66 32 10 0c"},
        {"season_pass_prize",
         R"pb(type: Premium rank: 7 position: 2)pb",
         "08 02 10 07 18 02"},
        {"career_reward_track_prize",
         R"pb(type: Free rank: 3 position: 1)pb",
         "08 01 10 03 18 01"},
        {"streetsoccer_reward_track_prize",
         R"pb(type: Premium rank: 9 position: 1)pb",
         "08 02 10 09 18 01"},
        {"season_pass_prize_request",
         R"pb(prize { type: Premium rank: 7 position: 2 })pb",
         "0a 06 08 02 10 07 18 02"},
        {"career_reward_track_prize_request",
         R"pb(prize { type: Free rank: 3 position: 1 })pb",
         "0a 06 08 01 10 03 18 01"},
        {"streetsoccer_reward_track_prize_request",
         R"pb(prize { type: Free rank: 1 position: 1 })pb",
         "0a 06 08 01 10 01 18 01"},
        {"season_pass_prize_response",
         R"pb(status: NotEnoughPoints prizes { type: Cash delta_amount: -20 final_amount: 340 } )pb"
         R"pb(items_won { items_id: 5001 quantity: 2 })pb",
         "08 04 12 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 1a 05 08 89 27 10 02"},
        {"career_reward_track_prize_response",
         R"pb(status: AlreadyClaimed prizes { type: Cash delta_amount: -20 final_amount: 340 } )pb"
         R"pb(items_won { items_id: 5001 quantity: 2 })pb",
         "08 03 12 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 1a 05 08 89 27 10 02"},
        {"streetsoccer_reward_track_prize_response",
         R"pb(status: Failure prizes { type: Cash delta_amount: -20 final_amount: 340 } items_won { )pb"
         R"pb(items_id: 5001 quantity: 2 })pb",
         "08 05 12 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 1a 05 08 89 27 10 02"},
        {"career_reward_track_response",
         R"pb(state { points: 42 claimed_prizes { type: Free rank: 1 position: 1 } premium_user: false )pb"
         R"pb(} status: NotEligible)pb",
         "0a 0c 08 2a 12 06 08 01 10 01 18 01 18 00 10 02"},
        {"streetsoccer_reward_track_response",
         R"pb(state { points: 7 } status: Success)pb",
         "0a 02 08 07 10 01"},
        {"career_reward_track_state",
         R"pb(points: 4294967297 claimed_prizes { type: Premium rank: 2 position: 1 } )pb"
         R"pb(premium_user: true)pb",
         "08 81 80 80 80 10 12 06 08 02 10 02 18 01 18 01"},
        {"streetsoccer_reward_track_state",
         R"pb(points: 1500 claimed_prizes { type: Free rank: 1 position: 1 })pb",
         "08 dc 0b 12 06 08 01 10 01 18 01"},
        {"season_pass_response",
         R"pb(seasons { id: "s1" } status: ComingSoon seconds_to_next: 3600)pb",
         "0a 04 12 02 73 31 10 05 18 90 1c"},
        {"season_state",
         R"pb(status: Extended id: "s1" season_points: 1200 claimed_prizes { type: Premium rank: 4 )pb"
         R"pb(position: 2 } premium_user: true seconds_left: 86400 first_season_pass: false)pb",
         "08 02 12 02 73 31 18 b0 09 22 06 08 02 10 04 18 02 28 01 30 80 a3 05 38 00"},
        {"skip_rank_response",
         R"pb(status: Failure season_points: 1300)pb",
         "08 02 10 94 0a"},
        {"streetsoccer_schedule",
         R"pb(reward_track_id: "ts_1" start_date: 1798000000 end_date: 1798600000 )pb"
         R"pb(secs_until_next_free_attempt: -3)pb",
         "0a 04 74 73 5f 31 10 80 9b ad d9 06 18 c0 ea d1 d9 06"
         " 20 fd ff ff ff ff ff ff ff ff 01"},
        {"streetsoccer_score_request",
         R"pb(streetsoccer_score_data { trick_id: 1 qtev_id: 2 score: 150 } streetsoccer_score_data { )pb"
         R"pb(trick_id: 1 qtev_id: 3 score: 75 })pb",
         "0a 07 08 01 10 02 18 96 01 0a 06 08 01 10 03 18 4b"},
        {"streetsoccer_score",
         R"pb(trick_id: 4 qtev_id: 1 score: 300)pb",
         "08 04 10 01 18 ac 02"},
        {"streetsoccer_score_response",
         R"pb(status: NotEligible state { points: 10 } secs_until_next_free_attempt: 0)pb",
         "08 02 12 02 08 0a 18 00"},
    };
    ExpectWireSamples(samples);
}

TEST(CareerTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"career_reward_track_prize", "type", "Free", 1},
        {"career_reward_track_prize_response", "status", "Success", 1},
        {"career_reward_track_response", "status", "Success", 1},
        {"season_pass_prize", "type", "Free", 1},
        {"season_pass_prize_response", "status", "Success", 1},
        {"season_pass_response", "status", "Success", 1},
        {"season_state", "status", "Active", 1},
        {"skip_rank_response", "status", "Success", 1},
        {"streetsoccer_reward_track_prize", "type", "Free", 1},
        {"streetsoccer_reward_track_prize_response", "status", "Success", 1},
        {"streetsoccer_reward_track_response", "status", "Success", 1},
        {"streetsoccer_score_response", "status", "Success", 1},
    };
    ExpectEnumDefaults(defaults);
}

// A status answer without its status is a success: the getters read 1, not 0.
TEST(CareerTest, StatusAnswersWithoutStatusReadSuccess) {
    protocol::career_reward_track_response career;
    ASSERT_TRUE(career.ParsePartialFromString(Unhex("0a 02 08 2a")));
    EXPECT_FALSE(career.has_status());
    EXPECT_EQ(career.status(), protocol::career_reward_track_response::Success);
    EXPECT_EQ(career.state().points(), 42u);

    protocol::streetsoccer_reward_track_response streetsoccer;
    ASSERT_TRUE(streetsoccer.ParseFromString(""));
    EXPECT_EQ(streetsoccer.status(), 1);

    protocol::season_pass_response season;
    ASSERT_TRUE(season.ParseFromString(""));
    EXPECT_EQ(season.status(), 1);
}

// Success answers whose first entry the readers take are plain lists: a lean
// one reads empty, and the reader can tell before it reads.
TEST(CareerTest, LeanSuccessAnswersReadEmpty) {
    protocol::season_pass_prize_response claimed;
    ASSERT_TRUE(claimed.ParseFromString(Unhex("08 01")));
    EXPECT_EQ(claimed.status(), protocol::season_pass_prize_response::Success);
    EXPECT_EQ(claimed.prizes_size(), 0);

    protocol::season_pass_response season;
    ASSERT_TRUE(season.ParseFromString(Unhex("10 01")));
    EXPECT_EQ(season.seasons_size(), 0);

    protocol::career_reward reward;
    ASSERT_TRUE(reward.ParseFromString(""));
    EXPECT_EQ(reward.prize_size(), 0);
}

} // namespace
