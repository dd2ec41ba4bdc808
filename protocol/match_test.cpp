#include "protocol/req.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using protocol::req;
using protocol_test::Hex;

void SetVector(protocol::vector* v, double x, double y, double z) {
    v->set_x(x);
    v->set_y(y);
    v->set_z(z);
}

// A keeper dive with its referee record survives the trip through req intact,
// including a negative animation id and the nested points.
TEST(MatchTest, GoalkeeperOutcomeRoundTrip) {
    req sent;
    sent.set_type(req::GoalkeeperOutcome);
    auto* dive = sent.mutable_goalkeeper_outcome_data();
    SetVector(dive->mutable_target(), -2.5, 1.25, 11.0);
    dive->set_ball_saved(true);
    dive->set_timestamp(12.75);
    dive->set_animation_id(-1);
    SetVector(dive->mutable_delta_movement(), 0.5, -0.25, 0.0);
    dive->set_speed(3.5);
    dive->set_mirrored(true);
    dive->set_hitbox_id(4);
    dive->set_player_id("keeper-7");
    SetVector(dive->mutable_start_pos(), 100.0, 200.0, 0.0);
    dive->set_duration(0.0);
    dive->set_ball_eta(0.375);
    dive->set_last_shot_pos_index(2);
    SetVector(dive->mutable_local_perfect_plunge_target(), 1.0, 2.0, 3.0);
    ASSERT_TRUE(sent.IsInitialized());

    const std::string wire = sent.SerializeAsString();
    req received;
    ASSERT_TRUE(received.ParseFromString(wire));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(sent, received));
    EXPECT_EQ(received.unknown_fields().field_count(), 0);

    const auto& got = received.goalkeeper_outcome_data();
    EXPECT_EQ(got.animation_id(), -1);
    EXPECT_EQ(got.target().x(), -2.5);
    // Set to its default, still present; never set, absent.
    EXPECT_TRUE(got.has_duration());
    EXPECT_FALSE(got.has_length());
    EXPECT_FALSE(got.has_end_pos());
    EXPECT_EQ(Hex(received.SerializeAsString()), Hex(wire));
}

TEST(MatchTest, PayloadsSitAtTheirTags) {
    const struct {
        const char* name;
        req message;
        const char* hex;
    } cases[] = {
        {"turn ended by a block", [] {
             req r;
             r.set_type(req::TurnEnd);
             r.mutable_turn_end_data()->set_type(protocol::turn_end::None);
             return r;
         }(),
         "08 54 f2 04 02 08 01"},
        {"extra time", [] {
             req r;
             r.set_type(req::ExtraTimeEvent);
             r.mutable_extra_time_data()->set_time_extra(2500);
             return r;
         }(),
         "08 5b aa 05 03 08 c4 13"},
        {"lucky ball for the opponent", [] {
             req r;
             r.set_type(req::LuckyBall);
             r.mutable_lucky_ball_data()->set_is_player(false);
             return r;
         }(),
         "08 71 d2 06 02 08 00"},
        {"wall configuration unpacked", [] {
             protocol::wall_configuration w;
             w.set_position(3);
             w.add_configuration(1);
             w.add_configuration(2);
             w.set_speed(0);
             w.set_spawn_time(0);
             w.set_displacement(0);
             req r;
             r.set_type(req::UpdateState);
             auto* state = r.mutable_update_state_data();
             state->set_move_player(true);
             *state->mutable_walls() = w;
             return r;
         }(),
         "08 6e ba 06 1e 10 01 1a 1a 08 03 10 01 10 02 19 00 00 00 00 00 00 00 00 "
         "20 00 29 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(c.message.SerializeAsString()), c.hex);
    }
}

TEST(MatchTest, UnsetFieldsReadAsTheirDefaults) {
    // A shot without a game type is none of the game types.
    protocol::shot_taken shot;
    EXPECT_FALSE(shot.has_game_type());
    EXPECT_EQ(shot.game_type(), -1);
    EXPECT_EQ(shot.speed(), 0);
    EXPECT_EQ(shot.compute_hit_wall(), 0);

    // A stat without its kind is power, not 0.
    protocol::stat s;
    ASSERT_TRUE(s.ParseFromString(std::string("\x10\x05", 2)));
    EXPECT_EQ(s.t(), protocol::stat::Sp);
    EXPECT_EQ(s.l(), 5u);

    const struct {
        const google::protobuf::Descriptor* message;
        const char* field;
        const char* defaultName;
    } cases[] = {
        {protocol::turn_start::descriptor(), "role", "Attacker"},
        {protocol::turn_end::descriptor(), "type", "None"},
        {protocol::player_passed::descriptor(), "type", "FriendsT"},
        {protocol::stat::descriptor(), "t", "Sp"},
        {protocol::shot_taken::descriptor(), "distance", "Near"},
        {protocol::shot_outcome::descriptor(), "type", "GiveTurn"},
        {protocol::shot_outcome::descriptor(), "target_type", "NoneType"},
        {protocol::shot_outcome::descriptor(), "target_part", "NonePart"},
        {protocol::target::descriptor(), "type", "Bullseye"},
        {protocol::target::descriptor(), "category", "Fix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message->name()) + "." + c.field);
        const auto* field = c.message->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->default_value_enum()->name(), c.defaultName);
    }

    // The same target kinds are numbered one apart in the two lists.
    EXPECT_EQ(protocol::target::Bullseye, 0);
    EXPECT_EQ(protocol::shot_outcome::Bullseye, 1);
    EXPECT_EQ(protocol::target::topRightAngle, 4);
    EXPECT_EQ(protocol::shot_outcome::TopRightAngle, 5);
}

} // namespace
