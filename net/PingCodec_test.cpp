#include "net/PingCodec.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include "protocol/req.pb.h"

namespace {

using protocol::req;
using protocol_test::Hex;

// The bytes the server reads: the payload at 14 (ping) or 15 (pang), inside it
// id as a varint and both doubles little-endian, all three written even at 0.
TEST(PingCodecTest, PingAndPangBytesOnTheWire) {
  const struct {
    const char* name;
    bool pang;
    int32_t id;
    double rtt;
    double timestamp;
    const char* hex;
  } cases[] = {
      {"ping", false, 5, 40.5, 1000.0,
       "08 10 72 14 08 05 11 00 00 00 00 00 40 44 40 19 00 00 00 00 00 40 8f 40"},
      {"first ping, nothing measured yet", false, 0, 0.0, 0.0,
       "08 10 72 14 08 00 11 00 00 00 00 00 00 00 00 19 00 00 00 00 00 00 00 00"},
      {"pang", true, 5, 40.5, 1000.0,
       "08 11 7a 14 08 05 11 00 00 00 00 00 40 44 40 19 00 00 00 00 00 40 8f 40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    req r;
    r.set_type(c.pang ? req::Pang : req::Ping);
    if (c.pang)
      net::PingCodec::WritePang(r, {c.id, c.rtt, c.timestamp});
    else
      net::PingCodec::WritePing(r, {c.id, c.rtt, c.timestamp});
    const std::string wire = r.SerializeAsString();
    EXPECT_EQ(Hex(wire), c.hex);

    req back;
    ASSERT_TRUE(back.ParseFromString(wire));
    if (c.pang) {
      auto p = net::PingCodec::ReadPang(back);
      ASSERT_TRUE(p.has_value());
      EXPECT_EQ(p->id, c.id);
      EXPECT_EQ(p->opponent_rtt, c.rtt);
      EXPECT_EQ(p->timestamp, c.timestamp);
      EXPECT_FALSE(net::PingCodec::ReadPing(back).has_value());
    } else {
      auto p = net::PingCodec::ReadPing(back);
      ASSERT_TRUE(p.has_value());
      EXPECT_EQ(p->id, c.id);
      EXPECT_EQ(p->player_rtt, c.rtt);
      EXPECT_EQ(p->timestamp, c.timestamp);
      EXPECT_FALSE(net::PingCodec::ReadPang(back).has_value());
    }
  }
}

TEST(PingCodecTest, LeanPangReadsNoTimestampRatherThanZero) {
  // An answer that carries only the id.
  req r;
  ASSERT_TRUE(r.ParseFromString(std::string("\x08\x11\x7a\x02\x08\x09", 6)));
  auto p = net::PingCodec::ReadPang(r);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->id, 9);
  EXPECT_EQ(p->opponent_rtt, 0.0);
  // Told apart from a timestamp of 0, so it cannot pass for a ping sent at the clock's start.
  EXPECT_FALSE(p->timestamp.has_value());
}

}  // namespace
