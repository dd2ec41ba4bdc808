#include "protocol/req.pb.h"

#include <gtest/gtest.h>

#include "testing/protocol/ProtocolTestSupport.h"

#include <string>

namespace {

using protocol::game_timeout_state;
using protocol::req;

TEST(LifecycleTest, TimeoutStateWritesOnlyItsTwoTags) {
    req r;
    r.set_type(req::GameTimeoutEvent);
    r.mutable_game_timeout_data()->set_timer_state(game_timeout_state::Off);
    r.mutable_game_timeout_data()->set_game_state(game_timeout_state::Interstitial);

    const std::string inner = r.game_timeout_data().SerializeAsString();
    // tag 5 varint 0, tag 6 varint 4
    EXPECT_EQ(inner, std::string("\x28\x00\x30\x04", 4));

    req back;
    ASSERT_TRUE(back.ParseFromString(r.SerializeAsString()));
    ASSERT_TRUE(back.has_game_timeout_data());
    EXPECT_EQ(back.game_timeout_data().timer_state(), game_timeout_state::Off);
    EXPECT_EQ(back.game_timeout_data().game_state(), game_timeout_state::Interstitial);
}

TEST(LifecycleTest, TimeoutStateDefaultsAndKeepsForeignLowTags) {
    const game_timeout_state fresh;
    EXPECT_EQ(fresh.timer_state(), game_timeout_state::Off);
    EXPECT_EQ(fresh.game_state(), game_timeout_state::Ingame);

    // Fields 1 to 4 do not exist: a peer that sends them has them kept aside.
    game_timeout_state parsed;
    ASSERT_TRUE(parsed.ParseFromString(std::string("\x08\x01\x28\x01\x30\x03", 6)));
    EXPECT_EQ(parsed.timer_state(), game_timeout_state::On);
    EXPECT_EQ(parsed.game_state(), game_timeout_state::Offgame);
    EXPECT_EQ(parsed.GetReflection()->GetUnknownFields(parsed).field_count(), 1);
}

TEST(LifecycleTest, QueueRequestWritesItsRequiredFieldsAndOnlyTheOptionalsSet) {
    protocol::enter_game_queue_request plain;
    plain.set_tier_id(3);
    plain.set_is_rematch(false);
    plain.set_use_cash_conversion(true);
    plain.set_game_type(protocol::enter_game_queue_request::Normal);
    plain.mutable_player_customization();
    plain.mutable_player_back_writing();
    plain.set_disable_bot_logics(false);
    // tier 3, is_rematch 0, cash 1, Normal 0, two empty looks, no bot logics 0: no optional field.
    EXPECT_EQ(protocol_test::Hex(plain.SerializeAsString()), "08 03 28 00 30 01 38 00 4a 00 52 00 60 00");

    protocol::enter_game_queue_request stage = plain;
    stage.set_last_career_stage(-1);
    EXPECT_EQ(protocol_test::Hex(stage.SerializeAsString()),
              "08 03 28 00 30 01 38 00 4a 00 52 00 60 00 70 ff ff ff ff ff ff ff ff ff 01");
}

TEST(LifecycleTest, PairingRecordsReadTheirDefaultsWhenAbsent) {
    const protocol::game_metadata metadata;
    EXPECT_EQ(metadata.game_type(), protocol::game_metadata::Normal);
    EXPECT_EQ(metadata.tournament_progress(), protocol::game_metadata::Finals);
    EXPECT_EQ(metadata.fireball_decrease_multiplier(), 0.0);
    EXPECT_FALSE(metadata.eligible_for_leaderboard_winnings());

    const protocol::game_starting starting;
    EXPECT_EQ(starting.opponent_id(), "");
    EXPECT_FALSE(starting.has_opponent_client_version());
    EXPECT_EQ(starting.opponent_client_version(), "");

    const protocol::game_ended ended;
    EXPECT_EQ(ended.type(), protocol::game_ended::Normal);
    EXPECT_EQ(ended.updated_mission_progress_list_size(), 0);
    const protocol::offline_game_report report;
    EXPECT_EQ(report.type(), protocol::offline_game_report::Hotseat);
}

TEST(LifecycleTest, ChallengeRecordsTravelInTheirContainers) {
    req r;
    r.set_type(req::FriendsActivity);
    protocol::friend_challenge* challenge = r.mutable_friends_activity_data()->add_friend_challenge_activity_data();
    challenge->set_user_id("f-1");
    challenge->set_tier_id(4);
    // friends_activity field 2 holding user_id "f-1" and tier 4.
    EXPECT_EQ(protocol_test::Hex(r.friends_activity_data().SerializeAsString()), "12 07 0a 03 66 2d 31 18 04");

    protocol::tournament_state bracket;
    bracket.set_tier_id(1);
    bracket.set_size(8);
    protocol::match_data* cell = bracket.add_match_data_list();
    cell->set_state(protocol::match_data::InProgress);
    cell->set_row(1);
    cell->set_column(2);
    protocol::tournament_state back;
    ASSERT_TRUE(back.ParseFromString(bracket.SerializeAsString()));
    ASSERT_EQ(back.match_data_list_size(), 1);
    EXPECT_EQ(back.match_data_list(0).state(), protocol::match_data::InProgress);
    EXPECT_EQ(back.GetReflection()->GetUnknownFields(back).field_count(), 0);
}

}  // namespace
