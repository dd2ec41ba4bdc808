#include "platform/MsgPack.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

using MsgPack::Bytes;

struct Profile {
    std::string name;
    int32_t level = 0;
    std::vector<uint64_t> coins;
    MSGPACK_DEFINE(name, level, coins);
    bool operator==(const Profile&) const = default;
};

TEST(MsgPackTest, StandardEncodings)
{
    // Bytes from the MessagePack format: fixint, negative fixint, uint32, fixstr, bin 8, true, nil-free array.
    EXPECT_EQ(MsgPack::Serialize(int32_t{5}), (Bytes{0x05}));
    EXPECT_EQ(MsgPack::Serialize(int32_t{-1}), (Bytes{0xff}));
    EXPECT_EQ(MsgPack::Serialize(uint32_t{70000}), (Bytes{0xce, 0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(MsgPack::Serialize(std::string("hi")), (Bytes{0xa2, 'h', 'i'}));
    EXPECT_EQ(MsgPack::Serialize(Bytes{1, 2}), (Bytes{0xc4, 0x02, 1, 2}));
    EXPECT_EQ(MsgPack::Serialize(true), (Bytes{0xc3}));
    EXPECT_EQ(MsgPack::Serialize(std::vector<int>{1, 2}), (Bytes{0x92, 1, 2}));
    EXPECT_EQ(MsgPack::Serialize(1.5), (Bytes{0xcb, 0x3f, 0xf8, 0, 0, 0, 0, 0, 0}));
}

TEST(MsgPackTest, RoundTripsValues)
{
    const Profile p{"Ana", 12, {1, 18446744073709551615ull}};
    EXPECT_EQ(MsgPack::Deserialize<Profile>(MsgPack::Serialize(p)), p);
    EXPECT_EQ(MsgPack::Deserialize<std::string>(MsgPack::Serialize(std::string("ü"))), "ü");
    EXPECT_EQ(MsgPack::Deserialize<int64_t>(MsgPack::Serialize(int64_t{-5'000'000'000})), -5'000'000'000);
    const std::map<std::string, int> m{{"a", 1}, {"b", 2}};
    EXPECT_EQ((MsgPack::Deserialize<std::map<std::string, int>>(MsgPack::Serialize(m))), m);
}

TEST(MsgPackTest, WrongTypeOrDamagedBytesGiveNothing)
{
    EXPECT_FALSE(MsgPack::Deserialize<int32_t>(MsgPack::Serialize(std::string("x"))).has_value());
    EXPECT_FALSE(MsgPack::Deserialize<uint8_t>(MsgPack::Serialize(int32_t{300})).has_value());
    EXPECT_FALSE(MsgPack::Deserialize<int32_t>(Bytes{}).has_value());
    EXPECT_FALSE(MsgPack::Deserialize<std::string>(Bytes{0xa5, 'a'}).has_value());    // truncated
    EXPECT_FALSE(MsgPack::Deserialize<int32_t>(Bytes{0x01, 0x02}).has_value());       // trailing byte
    EXPECT_FALSE(MsgPack::Deserialize<int32_t>(Bytes{0xc1}).has_value());             // never used
    // An array header claiming four billion elements must not allocate them.
    EXPECT_FALSE(MsgPack::Deserialize<std::vector<int>>(Bytes{0xdd, 0xff, 0xff, 0xff, 0xff, 0x01}).has_value());
}

TEST(MsgPackTest, BinaryMapKeepsOrder)
{
    const MsgPack::BinaryMap map{{"z", {1}}, {"a", {}}, {"m", {0xff, 0x00}}};
    const Bytes encoded = MsgPack::SerializeMap(map);
    EXPECT_EQ(encoded[0], 0x83);           // fixmap of 3
    EXPECT_EQ(encoded[1], 0xa1);           // fixstr key
    EXPECT_EQ(encoded[3], 0xc4);           // bin 8 value
    EXPECT_EQ(MsgPack::DeserializeMap(encoded), map);
    EXPECT_EQ(MsgPack::DeserializeMap(MsgPack::SerializeMap({})), MsgPack::BinaryMap{});
    // A map whose values are not binaries, or no map at all, is rejected.
    EXPECT_FALSE(MsgPack::DeserializeMap(MsgPack::Serialize(std::map<std::string, int>{{"a", 1}})).has_value());
    EXPECT_FALSE(MsgPack::DeserializeMap(MsgPack::Serialize(7)).has_value());
}

TEST(MsgPackTest, BinaryMapOfAMillionEntriesDecodesWithLaterKeysReplacingEarlier)
{
    // A damaged or hostile domain file of a few megabytes holds this many
    // entries; reading it must not compare every key with every other.
    MsgPack::BinaryMap map;
    for (uint32_t i = 0; i < 1'000'000; ++i)
        map.emplace_back("k" + std::to_string(i), Bytes{static_cast<uint8_t>(i)});
    map.emplace_back("k0", Bytes{0xee});
    map.emplace_back("k999999", Bytes{});
    const std::optional<MsgPack::BinaryMap> decoded = MsgPack::DeserializeMap(MsgPack::SerializeMap(map));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1'000'000u);
    EXPECT_EQ((*decoded)[0], (std::pair<std::string, Bytes>{"k0", {0xee}}));
    EXPECT_EQ((*decoded)[1], (std::pair<std::string, Bytes>{"k1", {1}}));
    EXPECT_EQ(decoded->back(), (std::pair<std::string, Bytes>{"k999999", {}}));
}

} // namespace
} // namespace platform
