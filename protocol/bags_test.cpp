/*
 * Pins the wire format of the bag, spin and booster messages, then the way sparse or unexpected
 * answers are read. Two tables cover tags, wire types and enumeration defaults through shared
 * helpers. The remaining tests parse short hex strings directly, to show that an unlisted field
 * survives a round trip and that missing parts read as empty or as defaults. Each test builds its
 * own messages, so none depends on another.
 */
#include "protocol/bags.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::Hex;
using protocol_test::Unhex;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(BagsTest, MessagesSitAtTheirTags) {
    // Rows hold the message name, its text form and the expected bytes. The user_timed_bag row has
    // the same 27 bytes that start_timed_bag_for_slot_response nests behind 12 1b (field 2, length
    // 27), so a change to that record affects both. Varints put the low seven bits first: id 301
    // is ad 02, or 45 + 2 * 128. The same result name can have different numbers: TimedBagNotReady
    // is 2 when opening for a slot and 5 when opening for a product. In the slot opening answer
    // the tags go from 08 to 1a, skipping field 2.
    const WireSample samples[] = {
        {"bag_request",
         R"pb(type: Vip page: Skill)pb",
         "08 02 10 00"},
        {"bag_response",
         R"pb(items_won { items_id: 5001 quantity: 1 duplicate_id: 5002 } products { id: 9001 )pb"
         R"pb(quantity: 0 } vip_items_won { items_id: 8001 quantity: 10 })pb",
         "0a 08 08 89 27 10 01 18 8a 27 12 05 08 a9 46 10 00 1a 05 08 c1 3e 10 0a"},
        {"start_timed_bag_for_slot_request",
         R"pb(slot: 4)pb",
         "08 04"},
        {"start_timed_bag_for_slot_response",
         R"pb(result: TimedBagBeingOpened user_timed_bags { slot: 2 status: Waiting id: 301 )pb"
         R"pb(expiration_time: 1798003600 category: "premium" tier_id: 4 seconds_remaining: 3599 })pb",
         "08 03"
         " 12 1b 08 02 10 03 18 ad 02 20 90 b7 ad d9 06 2a 07 70 72 65 6d 69 75 6d 30 04 38 8f 1c"},
        {"open_timed_bag_for_slot_request",
         R"pb(slot: 1)pb",
         "08 01"},
        {"open_timed_bag_for_slot_response",
         R"pb(result: TimedBagNotReady items_won { items_id: 5001 quantity: 2 } user_timed_bags { )pb"
         R"pb(slot: 1 status: Empty } video_card_available: true)pb",
         "08 02 1a 05 08 89 27 10 02 22 04 08 01 10 01 28 01"},
        {"open_timed_bag_for_product_request",
         R"pb(slot: 3)pb",
         "08 03"},
        {"open_timed_bag_for_product_response",
         R"pb(result: TimedBagNotReady)pb",
         "08 05"},
        {"spin_result",
         R"pb(result: NotEligible spins_left: 0 prize { type: TimedBag delta_amount: 1 final_amount: 1 )pb"
         R"pb(} secs_until_next_free_bonus_spin: 86400 is_gold: true timed_bag_id: 301 items_won { )pb"
         R"pb(items_id: 5001 quantity: 2 })pb",
         "08 02 10 00 1a 06 08 07 10 01 18 01 20 80 a3 05 28 01 30 ad 02 3a 05 08 89 27 10 02"},
        {"booster_request",
         R"pb(type: "bag_boost")pb",
         "0a 09 62 61 67 5f 62 6f 6f 73 74"},
        {"booster_response",
         R"pb(type: "bag_boost" available_boosts { type: "season_boost" timer: 1798000000 } )pb"
         R"pb(result: "success" booster_extra_data { user_timed_bags_update { slot: 1 } })pb",
         "0a 09 62 61 67 5f 62 6f 6f 73 74"
         " 12 14 0a 0c 73 65 61 73 6f 6e 5f 62 6f 6f 73 74 10 80 9b ad d9 06"
         " 1a 07 73 75 63 63 65 73 73 22 04 0a 02 08 01"},
        {"booster_update",
         R"pb(available_boosts { type: "bag_boost" } user_timed_bags_update { slot: 3 status: Ready })pb",
         "0a 0b 0a 09 62 61 67 5f 62 6f 6f 73 74 12 04 08 03 10 04"},
        {"booster_extra",
         R"pb(user_timed_bags_update { slot: 2 } user_timed_bags_update { slot: 4 })pb",
         "0a 02 08 02 0a 02 08 04"},
        {"boost",
         R"pb(type: "season_boost" timer: 1798086400)pb",
         "0a 0c 73 65 61 73 6f 6e 5f 62 6f 6f 73 74 10 80 be b2 d9 06"},
        {"user_timed_bag",
         R"pb(slot: 2 status: Waiting id: 301 expiration_time: 1798003600 category: "premium" )pb"
         R"pb(tier_id: 4 seconds_remaining: 3599)pb",
         "08 02 10 03 18 ad 02 20 90 b7 ad d9 06 2a 07 70 72 65 6d 69 75 6d 30 04 38 8f 1c"},
        {"timed_bag_info",
         R"pb(new_user_timed_bag { slot: 1 status: Collected id: 301 } would_have_won_timed_bag: false)pb",
         "0a 07 08 01 10 02 18 ad 02 10 00"},
        {"timed_bag_reduce_time_config",
         R"pb(common_reduce_time: 600 premium_reduce_time: 1800 vip_reduce_time: -1)pb",
         "08 d8 04 10 88 0e 18 ff ff ff ff ff ff ff ff ff 01"},
    };
    ExpectWireSamples(samples);
}

TEST(BagsTest, UnsetEnumerationsReadTheirListedDefaults) {
    // The two bag_request fields default to 0 and the other five to 1, so zero cannot be taken as
    // the default, or even as a listed value, across the family.
    const EnumDefault defaults[] = {
        {"bag_request", "type", "Common", 0},
        {"bag_request", "page", "Skill", 0},
        {"open_timed_bag_for_product_response", "result", "Success", 1},
        {"open_timed_bag_for_slot_response", "result", "Success", 1},
        {"spin_result", "result", "Success", 1},
        {"start_timed_bag_for_slot_response", "result", "Success", 1},
        {"user_timed_bag", "status", "Empty", 1},
    };
    ExpectEnumDefaults(defaults);
}

// Field 2 of the slot opening answer is not used: one that arrives is kept
// aside and written again after the known fields.
TEST(BagsTest, SlotOpeningAnswerKeepsFieldTwoAside) {
    // The input holds result 1, then field 2 with the value 7, then a four-byte item with id 1 and
    // quantity 1.
    protocol::open_timed_bag_for_slot_response answer;
    ASSERT_TRUE(answer.ParseFromString(Unhex("08 01 10 07 1a 04 08 01 10 01")));
    EXPECT_EQ(answer.result(), protocol::open_timed_bag_for_slot_response::Success);
    // The size is asserted first because items_won(0) needs an element to exist; the unknown field
    // count below guards field(0) in the same way.
    ASSERT_EQ(answer.items_won_size(), 1);
    EXPECT_EQ(answer.items_won(0).items_id(), 1);
    ASSERT_EQ(answer.unknown_fields().field_count(), 1);
    EXPECT_EQ(answer.unknown_fields().field(0).number(), 2);
    // The value 7 is preserved, but 10 07 moves from the middle to the end, so a round trip keeps
    // the content and not the byte order.
    EXPECT_EQ(Hex(answer.SerializeAsString()), "08 01 1a 04 08 01 10 01 10 07");
}

// Lean answers read as empty lists and absent values, which their readers test
// before they use them.
TEST(BagsTest, LeanAnswersReadEmptyOrAbsent) {
    protocol::start_timed_bag_for_slot_response started;
    // The full parse accepts a lone result, so Success does not promise a bag in the list. A
    // reader has to check the size before taking the first element.
    ASSERT_TRUE(started.ParseFromString(Unhex("08 01")));
    EXPECT_EQ(started.result(), protocol::start_timed_bag_for_slot_response::Success);
    EXPECT_EQ(started.user_timed_bags_size(), 0);

    // slot 1, Waiting, no seconds_remaining
    protocol::user_timed_bag waiting;
    // The partial parse accepts the record whether or not required fields are missing.
    ASSERT_TRUE(waiting.ParsePartialFromString(Unhex("08 01 10 03")));
    EXPECT_EQ(waiting.status(), protocol::user_timed_bag::Waiting);
    EXPECT_FALSE(waiting.has_seconds_remaining());
    // The getter returns 0 for an absent count, the same as for a countdown that has run out; only
    // has_seconds_remaining() separates the two.
    EXPECT_EQ(waiting.seconds_remaining(), 0u);

    protocol::boost untimed;
    ASSERT_TRUE(untimed.ParseFromString(Unhex("0a 09 62 61 67 5f 62 6f 6f 73 74")));
    EXPECT_FALSE(untimed.has_timer());
    // Likewise, a boost without a timer reads as 0, which taken as a time would look long past.
    EXPECT_EQ(untimed.timer(), 0u);

    protocol::booster_response consumed;
    // These are the bytes parsed as a boost above: both messages carry type as a string in field
    // 1, so the bytes alone do not show which one was sent.
    ASSERT_TRUE(consumed.ParseFromString(Unhex("0a 09 62 61 67 5f 62 6f 6f 73 74")));
    EXPECT_FALSE(consumed.has_result());
    // The result here is a string, not an enumeration, so when absent it reads as empty rather
    // than as a success value. Comparing it with "success" would treat this answer as a failure.
    EXPECT_EQ(consumed.result(), "");
    EXPECT_FALSE(consumed.has_booster_extra_data());
}

} // namespace
