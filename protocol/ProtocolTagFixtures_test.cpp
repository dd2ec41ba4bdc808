// Wire fixtures written by hand from the field tables: each row gives a
// field's number, its name and the bytes of one occurrence. Parsing the bytes
// must put the value in the field of that name, and writing the message must
// give the same bytes back; a field number or wire type that is wrong in a
// .proto fails here, where a round trip through the generated code would not.

#include "protocol/match.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using protocol_test::Hex;
using protocol_test::Unhex;

// ---- the wire, by hand ----

enum WireType : uint32_t { kVarint = 0, kFixed64 = 1, kLength = 2 };

// Writes seven bits per byte, lowest group first, with the high bit set on each byte that has
// another after it. For 412 the low seven bits are 0x1c and the rest is 3, giving 9c 03.
std::string Varint(uint64_t value) {
    std::string out;
    // The body runs before the test, so zero still produces its one byte, 00.
    do {
        uint8_t byte = value & 0x7f;
        value >>= 7;
        // Tested after the shift: what is left of the value decides whether this byte announces
        // another.
        if (value != 0)
            byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (value != 0);
    return out;
}

// One expected occurrence of a field. The tag and the name are what the descriptor is checked
// against; the bytes are what the parser is fed.
struct Row {
    uint32_t tag;
    std::string name;
    std::string bytes;  // key and value
};

// The field number sits above the three bits of the wire type: field 1 as a varint gives 08, field
// 3 with a length gives 1a, and field 26 as a varint needs two bytes, d0 01. Widening to 64 bits
// first keeps the shift from losing high bits.
std::string Key(uint32_t tag, WireType type) { return Varint((static_cast<uint64_t>(tag) << 3) | type); }

// Integers, enumerations and booleans; a negative value is its 64-bit two's
// complement, ten bytes long.
Row Int(uint32_t tag, std::string name, int64_t value) {
    // The cast to unsigned makes the shifts in Varint bring in zeros. For -1 that gives nine bytes
    // of ff and a final 01.
    return {tag, std::move(name), Key(tag, kVarint) + Varint(static_cast<uint64_t>(value))};
}
// A boolean shares the varint wire type, so true is a single 01 after the key.
Row Bool(uint32_t tag, std::string name, bool value) { return Int(tag, std::move(name), value ? 1 : 0); }
Row Double(uint32_t tag, std::string name, double value) {
    // Copying the bits gives the IEEE pattern without converting the value.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string little;
    // Written lowest byte first whatever the byte order of the machine: 1.5 is 0x3ff8000000000000
    // and becomes 00 00 00 00 00 00 f8 3f.
    for (int i = 0; i < 8; ++i)
        little.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    return {tag, std::move(name), Key(tag, kFixed64) + little};
}
// Strings and nested messages.
Row Bytes(uint32_t tag, std::string name, const std::string& payload) {
    // The length counts the payload alone, without the key. "u-77" in field 3 becomes 1a 04 and
    // then its four characters. A payload of size zero still gives a key and a 00, so the field
    // counts as present.
    return {tag, std::move(name), Key(tag, kLength) + Varint(payload.size()) + payload};
}

// Keeps the order of the rows, which matters because the result is later compared byte for byte
// with what protobuf writes.
std::string Join(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows)
        out += row.bytes;
    return out;
}

// `vector` (x 1, y 2, z 3) and `position` (x 1, y 2), as nested payloads.
std::string Vec(double x, double y, double z) {
    // Always 27 bytes, a one-byte key and eight bytes for each coordinate. A coordinate of zero is
    // written out like any other.
    return Join({Double(1, "x", x), Double(2, "y", y), Double(3, "z", z)});
}
// The two-coordinate counterpart, 18 bytes long.
std::string Pos(double x, double y) { return Join({Double(1, "x", x), Double(2, "y", y)}); }

// ---- the checks ----

// The message holding only the field of that name.
std::string OnlyField(const Message& full, const std::string& name) {
    // New() gives an empty message of the same concrete type, owned here, so the caller's message
    // is left as it was.
    std::unique_ptr<Message> only(full.New());
    only->CopyFrom(full);
    const auto* descriptor = only->GetDescriptor();
    const auto* reflection = only->GetReflection();
    // Clearing the other fields works alike for numbers, records and repeated fields, whereas
    // copying one field out would need a case for each type.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (descriptor->field(i)->name() != name)
            reflection->ClearField(only.get(), descriptor->field(i));
    }
    // ClearField does not reach unknown fields. Left in place, they would be written after the
    // wanted field and spoil the comparison.
    reflection->MutableUnknownFields(only.get())->Clear();
    // The partial form is needed because required fields may just have been cleared.
    return only->SerializePartialAsString();
}

// Rows of fields whose message family is not defined yet stay unknown fields
// under their number until it is; once defined they are checked like any.
void ExpectRowsAtTheirTags(const Message& prototype, const std::vector<Row>& rows) {
    const auto* descriptor = prototype.GetDescriptor();
    // Rows whose name the descriptor has; they are parsed together further down, in the order
    // given.
    std::vector<Row> known;
    for (const Row& row : rows) {
        // The lookup is by exact name, so a misspelt row lands in the branch for undefined fields.
        if (descriptor->FindFieldByName(row.name) != nullptr) {
            known.push_back(row);
            continue;
        }
        SCOPED_TRACE(row.name + " (not defined yet)");
        // A new message for each row, so that its unknown fields can come from this row alone.
        std::unique_ptr<Message> alone(prototype.New());
        ASSERT_TRUE(alone->ParsePartialFromString(row.bytes));
        const auto& unknown = alone->GetReflection()->GetUnknownFields(*alone);
        // Fatal, since the next line reads entry 0. The count is 0 when a field of another name
        // already takes this number with the same wire type.
        ASSERT_EQ(unknown.field_count(), 1);
        EXPECT_EQ(unknown.field(0).number(), static_cast<int>(row.tag));
        // Closes the remaining gap: a field of another name but a different wire type would also
        // leave the bytes unknown under this number and satisfy the two checks above.
        EXPECT_EQ(descriptor->FindFieldByNumber(static_cast<int>(row.tag)), nullptr);
    }

    const std::string wire = Join(known);
    std::unique_ptr<Message> parsed(prototype.New());
    ASSERT_TRUE(parsed->ParsePartialFromString(wire));
    // Nothing may be left aside: that would mean a number with no field, a wire type the field
    // does not accept or an enumeration value that is not defined.
    EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
    for (const Row& row : known) {
        SCOPED_TRACE(row.name);
        // Every row of that name, in order: a repeated field writes one occurrence each.
        std::string expected;
        // For the two "achievements" rows, 101 and 205, both passes expect the bytes of both rows,
        // because the parsed field holds the two values together.
        for (const Row& same : known) {
            if (same.name == row.name)
                expected += same.bytes;
        }
        // This catches what the whole-message comparison cannot: if "user_xp" and "user_level" had
        // swapped numbers, the complete bytes would still match, but the field picked by name
        // would carry the other key. Hex on both sides keeps a failure readable.
        EXPECT_EQ(Hex(OnlyField(*parsed, row.name)), Hex(expected));
        EXPECT_EQ(descriptor->FindFieldByName(row.name)->number(), static_cast<int>(row.tag));
    }
    // The generated writer puts fields out by rising number, so a fixture has to list its rows in
    // that order, with the rows of a repeated field next to each other.
    EXPECT_EQ(Hex(parsed->SerializePartialAsString()), Hex(wire));
}

// ---- session_state ----

TEST(ProtocolTagFixturesTest, SessionStateFieldsSitAtTheirTags) {
    // Some values are chosen by size. 1 << 40 in "user_coins" and 5000000000 in "user_bucks" do
    // not fit in 32 bits, so a field declared too narrow would write back other bytes. The -1 in
    // "secs_until_next_free_bonus_spin" does the same for the sign: an unsigned 32-bit field would
    // return five bytes instead of ten.
    const std::vector<Row> rows = {
        Int(1, "latest_configuration", 412),
        Int(2, "current_game_state", 5),  // WaitingOpponentShot
        Bytes(3, "user_id", "u-77"),
        Bytes(4, "user_display_name", "Ada"),
        Int(5, "user_coins", int64_t{1} << 40),
        Int(6, "user_xp", 1234),
        Int(7, "user_level", 12),
        Bytes(17, "authentication_token", "auth"),
        Bytes(20, "free_coins_bonus", ""),
        Int(21, "games_won", 30),
        Int(22, "tournaments_won", 2),
        Int(23, "goals_scored", 99),
        Int(24, "win_streak", 3),
        Int(25, "loss_streak", 1),
        Int(26, "achievements", 101),
        Int(26, "achievements", 205),
        Bytes(27, "products", ""),
        Bytes(28, "tier_population", ""),
        Bytes(29, "tournament_tier_population", ""),
        Int(35, "user_bucks", 5000000000),
        Bool(38, "is_paying_customer", true),
        Int(39, "setting_accept_challenges", 1),
        Bytes(40, "facebook_bonus", ""),
        Bytes(41, "upgrade_bonus", ""),
        Bool(42, "is_client_update_available", true),
        Bytes(43, "facebook_referral_rewards", ""),
        Int(44, "facebook_referrals_remaining", 4),
        Bytes(45, "ongoing_missions", ""),
        Bytes(46, "mobile_bonus", ""),
        Bool(47, "is_upgrade_bonus_already_paid", true),
        Bytes(48, "comeback_bonus", ""),
        Bytes(50, "bonuses_handed_out", ""),
        Bytes(52, "ongoing_game", ""),
        Bytes(53, "ongoing_tournament", ""),
        Int(54, "secs_until_next_free_bonus_spin", -1),
        Bytes(55, "last_sent_gifts", ""),
        Bytes(56, "last_sent_gift_requests", ""),
        Bytes(57, "last_received_gifts", ""),
        Bytes(58, "last_received_gift_requests", ""),
        Bytes(59, "equipped_items", ""),
        Bytes(60, "new_items", "1,2"),
        Int(61, "daily_bonus_type", 2),  // Cash
        Int(62, "daily_bonus_quantity", 50),
        Bytes(63, "tutorial_data", ""),
        Bytes(65, "leaderboard_result_data", ""),
        Int(66, "seconds_to_competition_end", 86400),
        Int(67, "competition_id", 8),
        Int(68, "current_league", 3),
        Int(69, "session_id", int64_t{1} << 50),
        Int(70, "best_win_streak", 9),
        Bytes(71, "best_ad", "ad"),
        Bytes(72, "best_shots", "shots"),
        Bytes(73, "user_abtests", ""),
        Bool(74, "is_first_login_ever", true),
        Bytes(75, "purchase_history", ""),
        Bytes(76, "settings", ""),
        Bytes(77, "career_status", ""),
        Bytes(78, "back_writing", ""),
        Bytes(79, "user_timed_bags", ""),
        Bytes(80, "shop_card_data", ""),
        Bytes(81, "server_props", "{\"a\":\"1\"}"),
        Int(82, "achievements_to_collect", 7),
        Bytes(83, "cup_event_status", ""),
        Int(84, "server_timestamp", 1700000000123),
        Bytes(85, "seasonal_leaderboard_result_data", ""),
        Bytes(86, "seasonal_leaderboard_registration_data", ""),
        Int(87, "seasonal_leaderboard_timestamp", 1700000000456),
        Bytes(88, "cup_event_visibility", ""),
        Bytes(89, "subsystem_auth_token_data", ""),
        Bytes(90, "country_code", "ES"),
        Bytes(91, "video_ads_status", ""),
        Bool(92, "rate_it_enabled", true),
        Bytes(93, "user_kv_map", ""),
        Bytes(94, "alternate_token", "alt"),
        Bool(95, "using_alternate_token", true),
        Bytes(96, "content_management_system", ""),
        Bytes(97, "cup_event_status_list", ""),
        Bytes(98, "lucky_shot_status", ""),
        Bytes(99, "welcome_bonus_data", ""),
        Bytes(107, "new_shop_deal_status", ""),
        Bytes(108, "equipment_selected_slots", "0,2"),
        Bytes(109, "promo_updates", ""),
        Bytes(110, "promo_rewards", ""),
        Int(111, "session_counter", 17),
        Bytes(112, "available_boosts", ""),
        Bytes(113, "leaderboard_tag", "tag"),
        Bytes(114, "refresh_token", "refresh"),
        Bytes(115, "stadium_override_trigger_data", ""),
        Bool(116, "career_unlocked", true),
        Bytes(117, "piggy_points", ""),
        Bytes(118, "new_league_info_data", ""),
        Bytes(119, "club_id", "club-1"),
        Bytes(120, "streetsoccer_schedule_data", ""),
        Bytes(121, "club_settings_data", ""),
    };
    // The default instance serves as a read-only prototype: it supplies the descriptor and New(),
    // and the parsing happens in fresh messages.
    ExpectRowsAtTheirTags(protocol::session_state::default_instance(), rows);
}

// The complement of the rows above: together they account for each number from 1 to 121, 93 in use
// and 28 free. A field that takes one of these numbers needs a row there and has to leave this
// list.
TEST(ProtocolTagFixturesTest, SessionStateLeavesItsUnusedTagsFree) {
    std::vector<int> unused = {18, 19, 36, 37, 49, 51, 64};
    // The bounds of these loops are inclusive, here 8 to 16.
    for (int tag = 8; tag <= 16; ++tag)
        unused.push_back(tag);
    for (int tag = 30; tag <= 34; ++tag)
        unused.push_back(tag);
    for (int tag = 100; tag <= 106; ++tag)
        unused.push_back(tag);
    const auto* descriptor = protocol::session_state::descriptor();
    for (int tag : unused) {
        SCOPED_TRACE(tag);
        // Null is the descriptor's answer for a number that no field uses.
        EXPECT_EQ(descriptor->FindFieldByNumber(tag), nullptr);
    }
}

// ---- shot and keeper messages ----

TEST(ProtocolTagFixturesTest, CoordinateRecordsAreExactBytes) {
    // The bytes are spelled out instead of coming from the helpers, so the helpers can be measured
    // against them at the end.
    protocol::vector v;
    // The keys 09, 11 and 19 are fields 1, 2 and 3 with eight bytes each. The values end in f8 3f
    // for 1.5 and 00 c0 for -2.0, and the third is all zeros. Unlike the partial form,
    // ParseFromString also fails when a required field is absent.
    ASSERT_TRUE(v.ParseFromString(Unhex("09 00 00 00 00 00 00 f8 3f 11 00 00 00 00 00 00 00 c0 19 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(v.x(), 1.5);
    EXPECT_EQ(v.y(), -2.0);
    // The value 0.0 would look the same if the field had been skipped, so its presence is what
    // gets checked.
    EXPECT_TRUE(v.has_z());
    protocol::position p;
    // 2.5 ends in 04 40 and 0.5 in e0 3f.
    ASSERT_TRUE(p.ParseFromString(Unhex("09 00 00 00 00 00 00 04 40 11 00 00 00 00 00 00 e0 3f")));
    EXPECT_EQ(p.x(), 2.5);
    EXPECT_EQ(p.y(), 0.5);
    // Ties the helpers to the generated writer. The coordinate payloads in the fixtures below are
    // made by these two, so a mistake in them would otherwise appear as many unrelated failures.
    EXPECT_EQ(Hex(Vec(1.5, -2.0, 0.0)), Hex(v.SerializeAsString()));
    EXPECT_EQ(Hex(Pos(2.5, 0.5)), Hex(p.SerializeAsString()));
}

TEST(ProtocolTagFixturesTest, ShotTakenFieldsSitAtTheirTags) {
    // Covers 1 to 44 without a gap. Names such as "flyingTime", "directShot" and "myResult" have
    // to keep this exact spelling, since the lookup is case-sensitive: a tidied name would count
    // as undefined and then fail because its number is taken. The "shot_id" of 0 is a real
    // occurrence, 10 00, and must be written back.
    const std::vector<Row> rows = {
        Bytes(1, "player_id", "shooter-1"),
        Int(2, "shot_id", 0),
        Bytes(3, "start", Vec(0.0, 0.11, -20.0)),
        Bytes(4, "target", Vec(1.5, 1.2, 0.0)),
        Bytes(5, "final_target", Vec(1.6, 1.1, 0.0)),
        Bytes(6, "lateral_force", Vec(-0.5, 0.0, 0.0)),
        Double(7, "flyingTime", 0.85),
        Double(8, "exitAngle", 12.5),
        Double(9, "strength", 0.75),
        Bool(10, "directShot", true),
        Double(11, "timestamp", 31.25),
        Double(12, "input_lag", 0.12),
        Double(13, "time_multiplier", 0.98),
        Int(14, "position_index", 3),
        Int(15, "distance", 2),  // Far
        Double(16, "animation_duration", 1.0),
        Bool(17, "fireball_active", true),
        Bool(18, "luckyball_active", true),
        Int(19, "animation_id", 4),
        Bool(20, "will_hit_target", true),
        Bool(21, "will_hit_wall", true),
        Int(22, "speed", 96),
        Int(23, "compute_hit_wall", 1),
        Bytes(24, "input_start_pos", Vec(200.0, 100.0, 0.0)),
        Bytes(25, "input_end_pos", Vec(260.0, 700.0, 0.0)),
        Double(26, "input_duration", 0.25),
        Double(27, "input_length", 603.0),
        Double(28, "input_speed", 2412.0),
        Double(29, "lateral_input", 0.3),
        Bytes(30, "screen_size", Vec(1080.0, 1920.0, 0.0)),
        Double(31, "screen_inches", 6.1),
        Double(32, "adjust_y_val", 0.02),
        Double(33, "screen_to_units", 0.004),
        Bytes(34, "last_destination", Vec(1.4, 1.0, 0.0)),
        Int(35, "game_type", 1),  // PenaltyKicks
        Int(36, "ball_id", 8002),
        Int(37, "ball_level", 5),
        Bytes(38, "auto_aim_offset", Vec(0.1, 0.0, 0.0)),
        Bytes(39, "myResult", Vec(1.6, 1.1, 0.0)),
        Double(40, "lateral_error", 0.05),
        Double(41, "vertical_error", 0.07),
        Int(42, "lateral_sign", -1),
        Int(43, "vertical_sign", 1),
        Bytes(44, "ball_to_start", Vec(0.0, 0.0, 0.5)),
    };
    ExpectRowsAtTheirTags(protocol::shot_taken::default_instance(), rows);
}

TEST(ProtocolTagFixturesTest, ShotOutcomeFieldsSitAtTheirTags) {
    // The tags jump from 4 to 6, from 6 to 9 and from 9 to 14, and this test claims nothing about
    // the numbers between. "shot_type" carries -1 to show that the field is signed, and
    // "extra_time_start" needs more than 32 bits.
    const std::vector<Row> rows = {
        Int(1, "type", 5),  // ExtraTime
        Bytes(2, "next_player_id", "False"),
        Bytes(3, "winner_id", "draw"),
        Bytes(4, "scoring_player_id", "1"),
        Int(6, "shot_id", 0),
        Int(9, "shot_type", -1),
        Int(14, "shot_points", 150),
        Int(15, "total_points", 900),
        Int(16, "final_player_points", 1200),
        Int(17, "final_opponent_points", 1100),
        Int(18, "target_id", 42),
        Int(19, "target_type", 6),  // MovableBullseye
        Int(20, "target_part", 2),  // Outer
        Double(21, "fireball_percentage", 0.4),
        Bool(22, "lucky_ball_active", true),
        Bytes(23, "init_pos", Vec(0.0, 0.0, -18.0)),
        Bool(24, "use_opp_positions", true),
        Int(25, "extra_time_start", 1700000004000),
    };
    ExpectRowsAtTheirTags(protocol::shot_outcome::default_instance(), rows);
}

TEST(ProtocolTagFixturesTest, GoalkeeperOutcomeFieldsSitAtTheirTags) {
    // Covers 1 to 26 without a gap. "last_shot_final_target" and "perfect_plunge_target" hold the
    // same coordinates, so their keys alone tell them apart: a2 01 for field 20 and c2 01 for
    // field 24.
    const std::vector<Row> rows = {
        Bytes(1, "target", Vec(-2.5, 1.25, 0.0)),
        Bool(2, "ball_saved", true),
        Double(3, "timestamp", 12.75),
        Int(4, "animation_id", -1),
        Bytes(5, "delta_movement", Vec(0.5, -0.25, 0.0)),
        Double(6, "speed", 3.5),
        Bool(7, "mirrored", true),
        Int(8, "hitbox_id", 4),
        Bytes(9, "player_id", "keeper-7"),
        Bytes(10, "start_pos", Vec(100.0, 200.0, 0.0)),
        Bytes(11, "end_pos", Vec(300.0, 250.0, 0.0)),
        Double(12, "duration", 0.2),
        Double(13, "length", 206.0),
        Bytes(14, "pt_start", Vec(0.0, 1.0, 0.0)),
        Bytes(15, "pt_end", Vec(-2.0, 1.3, 0.0)),
        Double(16, "ball_eta", 0.375),
        Double(17, "time", 0.31),
        Double(18, "extra_time", 0.05),
        Double(19, "last_shot_strength", 0.8),
        Bytes(20, "last_shot_final_target", Vec(-2.4, 1.2, 0.0)),
        Int(21, "last_shot_pos_index", 2),
        Int(22, "last_shot_trick_index", 1),
        Bytes(23, "goalkeeper_pos", Vec(0.0, 0.0, 0.3)),
        Bytes(24, "perfect_plunge_target", Vec(-2.4, 1.2, 0.0)),
        Bytes(25, "local_plunge_target", Vec(2.5, 1.25, 0.0)),
        Bytes(26, "local_perfect_plunge_target", Vec(2.4, 1.2, 0.0)),
    };
    ExpectRowsAtTheirTags(protocol::goalkeeper_outcome::default_instance(), rows);
}

TEST(ProtocolTagFixturesTest, TargetWallLuckyBallAndShotSetupFieldsSitAtTheirTags) {
    // Small messages share one table. The pointers refer to default instances, which protobuf owns
    // and keeps for the life of the program. The three "configuration" rows, 1, 0 and 2, show that
    // a repeated field keeps its order and its zero.
    const std::vector<std::pair<const Message*, std::vector<Row>>> messages = {
        {&protocol::target::default_instance(),
         {Int(1, "id", 17), Int(2, "type", 4) /* topRightAngle */, Int(3, "category", 2) /* Movable */,
          Bytes(4, "pos", Pos(-1.5, 0.8)), Bytes(5, "end_pos", Pos(1.5, 0.8)), Double(6, "speed", 0.6),
          Int(7, "spawn_time", 2500), Int(8, "grid_idx", 0)}},
        {&protocol::wall_configuration::default_instance(),
         {Int(1, "position", 3), Int(2, "configuration", 1), Int(2, "configuration", 0), Int(2, "configuration", 2),
          Double(3, "speed", 1.5), Int(4, "spawn_time", 300), Double(5, "displacement", 0.75)}},
        {&protocol::lucky_ball::default_instance(), {Bool(1, "is_player", true)}},
        {&protocol::shot_setup::default_instance(),
         {Int(1, "placement_id", 4), Int(2, "shot_distance_id", 2), Int(3, "current_game_time", 45000),
          Bool(4, "fireball_active", true), Bool(5, "luckyball_active", true), Bytes(6, "delta", Pos(0.25, -0.5))}},
    };
    for (const auto& [prototype, rows] : messages) {
        // Names the message in a failure, as the row names alone ("speed", "type") occur in more
        // than one of them.
        SCOPED_TRACE(prototype->GetTypeName());
        // A fatal assertion inside the helper leaves the helper and not this loop, so the
        // remaining messages are still checked.
        ExpectRowsAtTheirTags(*prototype, rows);
    }
}

// ---- enumerations and defaults ----

TEST(ProtocolTagFixturesTest, EnumerationValuesTravelAsTheirNumbers) {
    // One enumeration field with the number and name pairs it has to accept. The prototype is
    // borrowed, not owned.
    struct EnumField {
        const Message* prototype;
        std::string field;
        std::vector<std::pair<int, std::string>> values;
    };
    // Similar names do not share numbers. The "type" of a target starts with Bullseye at 0, while
    // the "target_type" of a shot outcome has NoneType there and the rest one higher: 4 is
    // topRightAngle in the first and TopLeftAngle in the second. A number cannot be carried from
    // one to the other unchanged.
    const std::vector<EnumField> fields = {
        {&protocol::session_state::default_instance(), "current_game_state",
         {{1, "NotStarted"}, {2, "WaitingRack"}, {3, "WaitingPlayerShot"}, {4, "WaitingPlayerResult"},
          {5, "WaitingOpponentShot"}, {6, "WaitingShotOutcome"}, {7, "WaitingGameStarted"}}},
        {&protocol::session_state::default_instance(), "daily_bonus_type", {{1, "Coins"}, {2, "Cash"}}},
        {&protocol::shot_taken::default_instance(), "distance", {{0, "Near"}, {1, "Mid"}, {2, "Far"}}},
        {&protocol::shot_outcome::default_instance(), "type",
         {{0, "GiveTurn"}, {1, "GameOver"}, {2, "GameScored"}, {3, "TurnTimeout"}, {4, "GameTimeout"}, {5, "ExtraTime"}}},
        {&protocol::shot_outcome::default_instance(), "target_type",
         {{0, "NoneType"}, {1, "Bullseye"}, {2, "HalfBullseyeTop"}, {3, "HalfBullseyeBottom"}, {4, "TopLeftAngle"},
          {5, "TopRightAngle"}, {6, "MovableBullseye"}}},
        {&protocol::shot_outcome::default_instance(), "target_part", {{0, "NonePart"}, {1, "Inner"}, {2, "Outer"}}},
        {&protocol::target::default_instance(), "type",
         {{0, "Bullseye"}, {1, "halfBullseyeTop"}, {2, "halfBullseyeBottom"}, {3, "topLeftAngle"}, {4, "topRightAngle"},
          {5, "movableBullseye"}}},
        {&protocol::target::default_instance(), "category", {{0, "Fix"}, {1, "Placeable"}, {2, "Movable"}}},
    };
    for (const EnumField& e : fields) {
        const FieldDescriptor* field = e.prototype->GetDescriptor()->FindFieldByName(e.field);
        // Fatal, because the pointer is dereferenced for each value below.
        ASSERT_NE(field, nullptr) << e.field;
        for (const auto& [number, name] : e.values) {
            SCOPED_TRACE(e.prototype->GetTypeName() + "." + e.field + " " + name);
            // A new message for each value, so that neither an earlier value nor an earlier
            // unknown field can affect the checks.
            std::unique_ptr<Message> parsed(e.prototype->New());
            // The key uses the number the descriptor reports, so this test is about the values
            // alone; the tags are pinned by the row fixtures.
            ASSERT_TRUE(parsed->ParsePartialFromString(Int(static_cast<uint32_t>(field->number()), e.field, number).bytes));
            // An unknown number would be kept aside instead of set.
            EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
            // GetEnum returns the descriptor of the value, whose name is compared exactly,
            // capitals included.
            EXPECT_EQ(parsed->GetReflection()->GetEnum(*parsed, field)->name(), name);
        }
    }
}

// Reads messages that nothing was parsed into, so each getter returns the default declared for its
// field.
TEST(ProtocolTagFixturesTest, AbsentFieldsReadTheirTableDefaults) {
    const protocol::session_state session;
    // The two enumerations of session_state are listed above from 1 upwards, so an absent field
    // reads as number 1 here, and code must not expect 0.
    EXPECT_EQ(session.current_game_state(), protocol::session_state::NotStarted);
    EXPECT_EQ(session.daily_bonus_type(), protocol::session_state::Coins);
    const protocol::shot_taken shot;
    // Not 0: a shot without a game type names none.
    EXPECT_EQ(shot.game_type(), -1);
    // Near is number 0, so the value alone cannot tell a near shot from one that sent no distance.
    EXPECT_EQ(shot.distance(), protocol::shot_taken::Near);
    EXPECT_EQ(shot.speed(), 0);
    EXPECT_EQ(shot.compute_hit_wall(), 0);
    const protocol::shot_outcome outcome;
    // The same holds for the outcome: an absent type reads as GiveTurn, a real result, whereas the
    // two target fields have a value of their own for none.
    EXPECT_EQ(outcome.type(), protocol::shot_outcome::GiveTurn);
    EXPECT_EQ(outcome.target_type(), protocol::shot_outcome::NoneType);
    EXPECT_EQ(outcome.target_part(), protocol::shot_outcome::NonePart);
    const protocol::target target;
    // A target has no such neutral value: without a type it reads as Bullseye, and without a
    // category as number 0 of that list.
    EXPECT_EQ(target.type(), protocol::target::Bullseye);
    EXPECT_EQ(target.category(), protocol::target::Fix);
}

}  // namespace
