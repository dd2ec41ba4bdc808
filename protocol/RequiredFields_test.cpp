#include "protocol/RequiredFields.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include "protocol/req.pb.h"

#include <gtest/gtest.h>

namespace {

using protocol::RequiredFields;
using protocol::req;
using protocol_test::Hex;
using protocol_test::Unhex;

TEST(RequiredFieldsTest, NewRequestIsWrittenAsCreateSession) {
    req r;
    EXPECT_EQ(r.SerializePartialAsString(), ""); // what protobuf alone would send
    RequiredFields::FillDefaults(r);
    EXPECT_EQ(Hex(r.SerializeAsString()), "08 01");
}

TEST(RequiredFieldsTest, FillsNestedRecordsAndLeavesTheRestAlone) {
    req r;
    r.set_type(req::SessionState);
    auto* state = r.mutable_session_state_data();
    state->set_user_id("u1");
    state->mutable_free_coins_bonus()->set_delta_amount(500);
    state->add_products()->set_id(9000);

    RequiredFields::FillDefaults(r);

    EXPECT_EQ(r.type(), req::SessionState);
    EXPECT_EQ(state->user_id(), "u1");
    EXPECT_TRUE(state->has_user_coins());
    EXPECT_TRUE(state->has_current_game_state());
    EXPECT_EQ(state->current_game_state(), protocol::session_state::NotStarted);
    EXPECT_EQ(state->daily_bonus_type(), protocol::session_state::Coins);
    EXPECT_TRUE(state->free_coins_bonus().has_interval_in_secs());
    EXPECT_EQ(state->free_coins_bonus().delta_amount(), 500);
    EXPECT_TRUE(state->products(0).has_quantity());
    EXPECT_EQ(state->products(0).id(), 9000);
    // Optional fields keep their absence; an absent required record stays absent.
    EXPECT_FALSE(state->has_authentication_token());
    EXPECT_FALSE(state->has_server_timestamp());
    EXPECT_FALSE(state->has_tutorial_data());
    EXPECT_FALSE(r.has_create_session_data());
    EXPECT_FALSE(r.IsInitialized());
    EXPECT_EQ(r.InitializationErrorString(),
              "session_state_data.tutorial_data, session_state_data.career_status, session_state_data.shop_card_data");
}

// A type value this build does not list was kept aside: it goes out alone, not
// behind a filled-in CreateSession that our own reader would take instead.
TEST(RequiredFieldsTest, ValueKeptAsideIsNotJoinedByADefault) {
    req r;
    ASSERT_TRUE(r.ParsePartialFromString(Unhex("08 e7 07")));
    RequiredFields::FillDefaults(r);
    EXPECT_FALSE(r.has_type());
    EXPECT_EQ(Hex(r.SerializePartialAsString()), "08 e7 07");
}

} // namespace
