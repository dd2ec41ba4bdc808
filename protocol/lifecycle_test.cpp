#include "protocol/req.pb.h"

#include <gtest/gtest.h>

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

}  // namespace
