#include "protocol/chat.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ChatTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"chat_message",
         R"pb(user_id_to: "u1" message_type: 51 message_category: 22)pb",
         "0a 02 75 31 10 33 18 16"},
        {"chat_message_notification",
         R"pb(user_id_from: "bot" message_type: 100 message_category: 33)pb",
         "0a 03 62 6f 74 10 64 18 21"},
        {"chat_info",
         R"pb(host: "chat.example" port: 8443 path: "/ws" token: "t0k" room_id: "club-7")pb",
         "0a 0c 63 68 61 74 2e 65 78 61 6d 70 6c 65 10 fb 41 1a 03 2f 77 73 22 03 74 30 6b"
         " 2a 06 63 6c 75 62 2d 37"},
        {"club_chat_msg_reference",
         R"pb(msg_id: 1234567890123)pb",
         "08 cb 89 ec 8f f7 23"},
    };
    ExpectWireSamples(samples);
}

} // namespace
