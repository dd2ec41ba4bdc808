#include "protocol/envelope.pb.h"
#include "protocol/ProtocolTestSupport.h"
#include "protocol/req.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using protocol::req;
using protocol_test::Hex;
using protocol_test::Unhex;

struct WireCase {
    const char* name;
    std::function<std::string()> encode;
    const char* hex;
};

// Optional fields are written exactly when set, also when set to their default;
// repeated fields write one occurrence per element, unpacked, in list order.
TEST(ReqTest, PresenceAndRepetitionOnTheWire) {
    const WireCase cases[] = {
        {"rtt never set", [] {
             req r;
             r.set_type(req::Ping);
             return r.SerializeAsString();
         },
         "08 10"},
        {"rtt set to 0", [] {
             req r;
             r.set_type(req::Ping);
             r.set_rtt_data(0);
             return r.SerializeAsString();
         },
         "08 10 81 01 00 00 00 00 00 00 00 00"},
        {"kind without payload", [] {
             req r;
             r.set_type(req::QuitGame);
             return r.SerializeAsString();
         },
         "08 12"},
        {"prize request without a choice", [] {
             req r;
             r.set_type(req::PomPrizeRequest);
             r.set_pom_id("p1");
             return r.SerializeAsString();
         },
         "08 8e 01 a2 08 02 70 31"},
        {"prize request with a choice", [] {
             req r;
             r.set_type(req::PomPrizeRequest);
             r.set_pom_id("p1");
             r.add_pom_products_list(7);
             r.add_pom_products_list(300);
             return r.SerializeAsString();
         },
         "08 8e 01 a2 08 02 70 31 d0 08 07 d0 08 ac 02"},
        {"guest session without refresh token", [] {
             protocol::create_session s;
             s.set_realm(protocol::create_session::Guest);
             s.set_client_version(3);
             s.set_device_platform(1);
             s.set_device_name("A");
             s.set_authentication_token("t");
             return s.SerializeAsString();
         },
         "08 00 10 03 1a 01 74 40 01 4a 01 41"},
        {"empty refresh token that was set", [] {
             protocol::create_session s;
             s.set_refresh_token("");
             return s.SerializePartialAsString();
         },
         "82 01 00"},
        {"stat report before a match", [] {
             protocol::stat_report_request s;
             s.set_active(false);
             return s.SerializeAsString();
         },
         "08 00"},
        {"equipment slot without back writing", [] {
             protocol::equipment_update e;
             e.set_equipped_items_slot(2);
             e.set_equipped_items_data("1,2");
             return e.SerializeAsString();
         },
         "08 02 12 03 31 2c 32"},
        {"the one packed field", [] {
             protocol::user_data u;
             u.add_achievements_data(1);
             u.add_achievements_data(2);
             u.add_achievements_data(300);
             return u.SerializePartialAsString();
         },
         "aa 01 04 01 02 ac 02"},
        {"session achievements are not packed", [] {
             protocol::session_state s;
             s.add_achievements(1);
             s.add_achievements(2);
             return s.SerializePartialAsString();
         },
         "d0 01 01 d0 01 02"},
        {"bundle ids are not packed", [] {
             protocol::bundles_status b;
             b.add_downloaded(1);
             b.add_downloaded(2);
             return b.SerializeAsString();
         },
         "08 01 08 02"},
        {"settings in list order", [] {
             protocol::update_settings_request u;
             auto* hide = u.add_settings();
             hide->set_name(protocol::setting::HideOnlineStatus);
             hide->mutable_value()->set_bool_value(true);
             auto* quiet = u.add_settings();
             quiet->set_name(protocol::setting::DisableOnlineNotifications);
             quiet->mutable_value()->set_bool_value(false);
             return u.SerializeAsString();
         },
         "0a 06 08 01 12 02 08 01 0a 06 08 02 12 02 08 00"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(c.encode()), c.hex);
    }
}

TEST(ReqTest, UnsetFieldsReadAsTheirDefaults) {
    req r;
    EXPECT_EQ(r.type(), req::CreateSession);
    EXPECT_FALSE(r.has_rtt_data());
    EXPECT_EQ(r.rtt_data(), 0.0);
    EXPECT_EQ(r.pom_products_list_size(), 0);

    // Enumerations whose default is not their zero value, or that have none.
    const struct {
        const google::protobuf::Descriptor* message;
        const char* field;
        const char* defaultName;
    } cases[] = {
        {req::descriptor(), "type", "CreateSession"},
        {protocol::envelope::descriptor(), "compression_type", "Uncompressed"},
        {protocol::create_session::descriptor(), "realm", "Guest"},
        {protocol::login_context::descriptor(), "entry", "Standard"},
        {protocol::login_context::descriptor(), "type", "None"},
        {protocol::subsystem_auth_token::descriptor(), "type", "Tolvar"},
        {protocol::upgrade_guest_result::descriptor(), "result", "Success"},
        {protocol::disconnect::descriptor(), "reason", "NetworkError"},
        {protocol::setting::descriptor(), "name", "HideOnlineStatus"},
        {protocol::user_info_result::descriptor(), "result", "Success"},
        {protocol::user_info_update::descriptor(), "type", "Coins"},
        {protocol::user_info_update::descriptor(), "origin", "Purchase"},
        {protocol::prize::descriptor(), "type", "Coins"},
        {protocol::bonus_info::descriptor(), "origin", "Undef"},
        {protocol::bonus_info::descriptor(), "type", "Coins"},
        {protocol::session_state::descriptor(), "current_game_state", "NotStarted"},
        {protocol::session_state::descriptor(), "daily_bonus_type", "Coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message->name()) + "." + c.field);
        const auto* field = c.message->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->default_value_enum()->name(), c.defaultName);
    }

    // An update without origin reads as a purchase.
    protocol::user_info_update update;
    ASSERT_TRUE(update.ParsePartialFromString(Unhex("08 01 10 05 18 0a")));
    EXPECT_FALSE(update.has_origin());
    EXPECT_EQ(update.origin(), protocol::user_info_update::Purchase);
    protocol::item_won item;
    ASSERT_TRUE(item.ParseFromString(Unhex("08 e8 07 10 01")));
    EXPECT_EQ(item.duplicate_id(), 0);
}

TEST(ReqTest, UnknownFieldsAreKeptAndWrittenAgain) {
    // session_state with user_id "u" and a career record (77) that this build does not know.
    const std::string state = Unhex("1a 01 75 ea 04 02 08 01");
    // req SessionState, the state, a field that no kind uses (12) and a field from far in the future (5000).
    const std::string wire = Unhex("08 02 1a 08") + state + Unhex("62 02 08 01 c0 b8 02 07");
    req r;
    ASSERT_TRUE(r.ParsePartialFromString(wire));
    EXPECT_EQ(r.type(), req::SessionState);
    EXPECT_EQ(r.session_state_data().user_id(), "u");
    EXPECT_EQ(r.unknown_fields().field_count(), 2);
    EXPECT_EQ(r.session_state_data().unknown_fields().field_count(), 1);
    EXPECT_EQ(Hex(r.SerializePartialAsString()), Hex(wire));
}

TEST(ReqTest, MatchPayloadsAreKnownFields) {
    // A shot (9), a ping (14) and a pang (15) decode into their payloads, not aside.
    const struct {
        const char* name;
        const char* hex;
        std::function<bool(const req&)> present;
    } cases[] = {
        {"shot", "08 0b 4a 02 10 07", [](const req& r) { return r.shot_taken_data().shot_id() == 7; }},
        {"ping", "08 10 72 02 08 03", [](const req& r) { return r.ping_data().id() == 3; }},
        {"pang", "08 11 7a 02 08 03", [](const req& r) { return r.pang_data().id() == 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        req r;
        ASSERT_TRUE(r.ParsePartialFromString(Unhex(c.hex)));
        EXPECT_TRUE(c.present(r));
        EXPECT_EQ(r.unknown_fields().field_count(), 0);
        EXPECT_EQ(Hex(r.SerializePartialAsString()), c.hex);
    }
}

TEST(ReqTest, TypeOutsideTheEnumerationLeavesNoType) {
    req r;
    ASSERT_TRUE(r.ParsePartialFromString(Unhex("08 e7 07")));
    EXPECT_FALSE(r.has_type());
    EXPECT_FALSE(r.IsInitialized());
    // Kept aside, not lost.
    EXPECT_EQ(Hex(r.SerializePartialAsString()), "08 e7 07");
}

} // namespace
