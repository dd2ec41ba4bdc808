/*
 * Pins the wire format of the advert messages: tags, wire types, enumeration numbers and defaults.
 * The first two tests are tables handed to shared helpers, one row for each message or enumeration
 * field. The last works by hand, reading one byte string as two different answers to show what a
 * mix-up between them yields. A changed tag or enumeration number in the schema has to be matched
 * here, since the expected bytes are written out literally.
 */
#include "protocol/adverts.pb.h"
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
TEST(AdvertsTest, MessagesSitAtTheirTags) {
    // Each row gives a message name, its fields in protobuf text format and the expected bytes.
    // The name matters, because the bytes do not carry it: three token messages share 0a 02 74 6b.
    // A tag is the field number times 8 plus the wire type, so 2a is field 5 with a length. In
    // video_ads_response, cooldown -1 takes ten bytes, as negative int varints are extended to 64
    // bits; with its tag that makes 0b (11), and the enclosing record 0d (13). Fields set to zero
    // are still written (18 00), and an empty record that is present becomes 1a 00.
    const WireSample samples[] = {
        {"video_ads_token_request",
         R"pb(sid: "u1_openTimedBag_prov_2" provider: "prov")pb",
         "0a 16 75 31 5f 6f 70 65 6e 54 69 6d 65 64 42 61 67 5f 70 72 6f 76 5f 32"
         " 12 04 70 72 6f 76"},
        {"video_ads_token_response",
         R"pb(token: "tk")pb",
         "0a 02 74 6b"},
        {"video_ads_end_request",
         R"pb(token: "tk")pb",
         "0a 02 74 6b"},
        {"video_ads_response",
         R"pb(result: GenericError placement: timedBagReduceTime video_ads_data { )pb"
         R"pb(video_open_timed_bag_data { cooldown: -1 } } indexed_prizes_result { items_id: 5001 )pb"
         R"pb(quantity: 2 } user_timed_bags_result { slot: 2 status: Ready })pb",
         "08 06 10 06 1a 0d 12 0b 08 ff ff ff ff ff ff ff ff ff 01 22 05 08 89 27 10 02"
         " 2a 04 08 02 10 04"},
        {"video_ads_reset_progressive_request",
         R"pb(placement: progressiveReward)pb",
         "08 01"},
        {"video_ads_reset_progressive_response",
         R"pb(result: GenericError placement: Unknown video_ads_data { })pb",
         "08 05 10 02 1a 00"},
        {"video_ads",
         R"pb(video_progressive_reward_data { prize_index: 1 } video_open_timed_bag_data { )pb"
         R"pb(cooldown: 30 } video_cup_event_data { timestamp: 5 } video_interstitial_data { )pb"
         R"pb(num_sessions_to_skip: 1 max_per_session: 2 match_rate: 3 } )pb"
         R"pb(video_indexed_bag_common_card_data { counter: 4 } )pb"
         R"pb(video_indexed_timed_bag_reduce_time_data { cooldown: 60 counter: 0 })pb",
         "0a 02 18 01 12 02 08 1e 1a 02 10 05 22 06 08 01 10 02 18 03 2a 02 18 04"
         " 32 04 08 3c 18 00"},
        {"video_cooldown",
         R"pb(cooldown: -1 timestamp: 1798000000)pb",
         "08 ff ff ff ff ff ff ff ff ff 01 10 80 9b ad d9 06"},
        {"video_indexed",
         R"pb(cooldown: 120 timestamp: 1798000000 counter: 3 indexes: 0 indexes: 2 )pb"
         R"pb(timed_bag_reduce_time_config_data { common_reduce_time: 1 premium_reduce_time: 2 )pb"
         R"pb(vip_reduce_time: 3 })pb",
         "08 78 10 80 9b ad d9 06 18 03 20 00 20 02 2a 06 08 01 10 02 18 03"},
        {"video_interstitial",
         R"pb(num_sessions_to_skip: 3 max_per_session: 5 match_rate: 2)pb",
         "08 03 10 05 18 02"},
        {"video_progressive",
         R"pb(cooldown: 0 timestamp: 9 prize_index: 2 prize_list { type: "coins" items_id: 8000 )pb"
         R"pb(quantity: 100 } prize_list { type: "bag" items_id: 9001 quantity: 1 } given_items { )pb"
         R"pb(items_id: 5001 quantity: 2 })pb",
         "08 00 10 09 18 02"
         " 22 0c 0a 05 63 6f 69 6e 73 10 c0 3e 18 64 22 0a 0a 03 62 61 67 10 a9 46 18 01"
         " 2a 05 08 89 27 10 02"},
        {"video_ads_timeout",
         R"pb(token: "tk")pb",
         "0a 02 74 6b"},
        {"ads_reward_token_origin",
         R"pb(origin: Career)pb",
         "08 02"},
        {"ads_reward_token",
         R"pb(token: "tk" reward { type: Product amount: 1 product_id: 9001 } result: NotEligible )pb"
         R"pb(origin { origin: FreeCoins })pb",
         "0a 02 74 6b 12 07 08 03 10 01 18 a9 46 18 02 22 02 08 01"},
        {"ads_reward",
         R"pb(type: Cash amount: 5)pb",
         "08 02 10 05"},
        {"user_info_update",
         R"pb(type: AdsRewardCoins delta_amount: 50 final_amount: 1050 origin: AdsReward ads_origin { )pb"
         R"pb(origin: Career })pb",
         "08 05 10 32 18 9a 08 28 02 3a 02 08 02"},
    };
    ExpectWireSamples(samples);
}

TEST(AdvertsTest, UnsetEnumerationsReadTheirListedDefaults) {
    // Each row holds message, field, expected value name and its number. An unset field reads as
    // its default although it is not present, so the getter alone cannot tell an omitted result
    // from a real Success.
    const EnumDefault defaults[] = {
        {"ads_reward", "type", "Coins", 1},
        {"ads_reward_token", "result", "Success", 1},
        {"video_ads_reset_progressive_request", "placement", "progressiveReward", 1},
        {"video_ads_reset_progressive_response", "result", "Success", 1},
        {"video_ads_reset_progressive_response", "placement", "progressiveReward", 1},
        {"video_ads_response", "result", "Success", 1},
        {"video_ads_response", "placement", "progressiveReward", 1},
        {"ads_reward_token_origin", "origin", "FreeCoins", 1},
    };
    ExpectEnumDefaults(defaults);
}

// The reward answer and the reset answer number their results and placements
// apart: GenericError is 6 in one and 5 in the other.
TEST(AdvertsTest, ResultListsAreNotInterchangeable) {
    using protocol::video_ads_reset_progressive_response;
    using protocol::video_ads_response;
    EXPECT_EQ(video_ads_response::GenericError, 6);
    EXPECT_EQ(video_ads_reset_progressive_response::GenericError, 5);
    // The placement lists are shifted too: 2 is openTimedBag in the reward answer but Unknown in
    // the reset answer, so a number must not be carried from one type to the other.
    EXPECT_EQ(video_ads_response::Unknown, 3);
    EXPECT_EQ(video_ads_reset_progressive_response::Unknown, 2);

    // result 6, placement 2, read as each answer
    const std::string bytes = Unhex("08 06 10 02");
    video_ads_response reward;
    // Both numbers are listed for this answer, so the full parse, which also checks required
    // fields, succeeds.
    ASSERT_TRUE(reward.ParseFromString(bytes));
    EXPECT_EQ(reward.result(), video_ads_response::GenericError);
    EXPECT_EQ(reward.placement(), video_ads_response::openTimedBag);

    video_ads_reset_progressive_response reset;
    // The partial parse skips the check for required fields, so it succeeds even though result
    // ends up unset.
    ASSERT_TRUE(reset.ParsePartialFromString(bytes));
    // The reset answer has no result 6, so the value goes to the unknown fields. Calling result()
    // here would return the default, Success, for bytes that meant GenericError; has_result() is
    // what tells them apart.
    EXPECT_FALSE(reset.has_result());
    EXPECT_EQ(reset.placement(), video_ads_reset_progressive_response::Unknown);
    // Nothing is lost when the answer is written again, but the order changes: known fields come
    // first, so placement (10 02) now precedes the unknown result (08 06).
    EXPECT_EQ(Hex(reset.SerializePartialAsString()), "10 02 08 06");
}

} // namespace
