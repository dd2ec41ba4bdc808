/*
 * Checks the JSON helpers through two nested types: member order on writing, defaults for absent
 * members, and an empty result for unusable input. Offer holds a vector of Reward, so one round
 * trip also covers nested conversion.
 */
#include "platform/JsonSerialize.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Reward {
    std::string id;
    int32_t amount = 0;
    FREEKICK_JSON_FIELDS(Reward, id, amount)
    bool operator==(const Reward&) const = default;
};

struct Offer {
    // The non-empty defaults here and on active let a test tell a kept default from a
    // value-initialised field.
    std::string zeta = "z";
    double price = 0;
    bool active = true;
    std::vector<Reward> rewards;
    FREEKICK_JSON_FIELDS(Offer, zeta, price, active, rewards)
    bool operator==(const Offer&) const = default;
};

TEST(JsonSerializeTest, WritesFieldsInDeclarationOrder)
{
    const Offer offer{"first", 1.99, false, {{"coins", 100}, {"gems", 5}}};
    EXPECT_EQ(JsonSerialize::ToJson(offer),
              R"({"zeta":"first","price":1.99,"active":false,"rewards":[{"id":"coins","amount":100},{"id":"gems","amount":5}]})");
    EXPECT_EQ(JsonSerialize::FromJson<Offer>(JsonSerialize::ToJson(offer)), offer);
    EXPECT_EQ(JsonSerialize::ToJson(Reward{"a", 1}, true), "{\n    \"id\": \"a\",\n    \"amount\": 1\n}");
}

TEST(JsonSerializeTest, MissingMembersKeepDefaults)
{
    // The integer 3 converts to the double field, and the member with no matching field is
    // ignored.
    const auto offer = JsonSerialize::FromJson<Offer>(R"({"price": 3, "unknown": [1]})");
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->zeta, "z");
    EXPECT_DOUBLE_EQ(offer->price, 3.0);
    EXPECT_TRUE(offer->active);
    EXPECT_TRUE(offer->rewards.empty());
}

TEST(JsonSerializeTest, BadTextOrTypesGiveNothing)
{
    EXPECT_FALSE(JsonSerialize::FromJson<Offer>("{not json").has_value());
    EXPECT_FALSE(JsonSerialize::FromJson<Offer>("").has_value());
    EXPECT_FALSE(JsonSerialize::FromJson<Offer>(R"({"price": "cheap"})").has_value());
    // This is valid JSON, so Parse succeeds; reading named members from an array then throws, and
    // FromJson turns that into nullopt.
    EXPECT_FALSE(JsonSerialize::FromJson<Offer>("[1,2]").has_value());
    EXPECT_FALSE(JsonSerialize::Parse("{} trailing").has_value());
    // An alphabetically sorted object would print a before b.
    EXPECT_EQ(JsonSerialize::Parse(R"({"b":1,"a":2})")->dump(), R"({"b":1,"a":2})");
    // Invalid UTF-8 inside a string is replaced, not thrown.
    EXPECT_EQ(JsonSerialize::ToJson(Reward{"\xff", 0}), "{\"id\":\"\xEF\xBF\xBD\",\"amount\":0}");
}

} // namespace
} // namespace platform
