#include "core/qrt/Json.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using QRT::JSON::Json;

TEST(QrtJsonTest, WritesTheCompactByteForms) {
  Json::Object object;
  object.Set("name", "caf\xC3\xA9");
  object.Set("f", 0.1f);
  object.Set("i", static_cast<int64_t>(-5));
  object.Set("u", static_cast<uint64_t>(18446744073709551615ull));
  object.Set("d", 2.5);
  object.Set("ok", true);
  object.Set("none", nullptr);
  object.Set("list", Json::List{1, "a/b", Json::List{}});
  EXPECT_EQ(Json::Serialize(object),
            "{\"name\":\"caf\\u00e9\",\"f\":0.1,\"i\":-5,\"u\":18446744073709551615,\"d\":2.5,\"ok\":true,"
            "\"none\":null,\"list\":[1,\"a/b\",[]]}");
}

TEST(QrtJsonTest, StringEscapes) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases{
      {"quote\" back\\ slash/", "\"quote\\\" back\\\\ slash/\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x01\x7F", 2), "\"\\u0001\\u007f\""},
      {"\xE2\x82\xAC", "\"\\u20ac\""},
      {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Json::Serialize(c.text), c.written) << c.written;
    Json::Value back = Json::Deserialize(c.written);
    ASSERT_TRUE(back.IsString()) << c.written;
    EXPECT_EQ(*back.AsString(), c.text) << c.written;
  }
}

TEST(QrtJsonTest, NumberForms) {
  struct Case {
    Json::Value value;
    std::string text;
  };
  const std::vector<Case> cases{
      {0.1f, "0.1"},          {1.0f, "1"},          {-2.5f, "-2.5"},   {16777216.0f, "1.6777216E+07"},
      {1234567.0f, "1234567"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},         {0.1, "0.1"},      {1.0 / 3.0, "0.3333333333333333"},
      {static_cast<int64_t>(INT64_MIN), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.text);
}

TEST(QrtJsonTest, ReadsIntegersAndFloatsByTheDecimalPoint) {
  EXPECT_EQ(Json::Deserialize("42"), Json::Value(static_cast<int64_t>(42)));
  EXPECT_EQ(Json::Deserialize("-7"), Json::Value(static_cast<int64_t>(-7)));
  // No decimal point: an integer, and "1e5" is not one.
  EXPECT_EQ(Json::Deserialize("1e5"), Json::Value(static_cast<int64_t>(0)));
  EXPECT_EQ(Json::Deserialize("1.0e5"), Json::Value(100000.0));
  EXPECT_EQ(Json::Deserialize("99999999999999999999"), Json::Value(static_cast<int64_t>(0)));
  EXPECT_EQ(Json::Deserialize("-"), Json::Value(static_cast<int64_t>(0)));
}

TEST(QrtJsonTest, ObjectsKeepFirstInsertionOrderAndTheLastValue) {
  Json::Value v = Json::Deserialize(" {\"k\": 1, \"z\": \"x\", \"k\": 2.5} trailing");
  ASSERT_TRUE(v.IsObject());
  const Json::Object& o = *v.AsObject();
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o.members()[0].first, "k");
  EXPECT_EQ(*o.Find("k"), Json::Value(2.5));
  EXPECT_EQ(Json::Serialize(v), "{\"k\":2.5,\"z\":\"x\"}");
}

TEST(QrtJsonTest, LargeWholeDoublesComeBackAsZeroIntegers) {
  // The writer gives 1E+20 for 1e20 and the reader takes a word without "."
  // as an integer: stored records must not rely on such values.
  EXPECT_EQ(Json::Serialize(1e20), "1E+20");
  EXPECT_EQ(Json::Deserialize("1E+20"), Json::Value(static_cast<int64_t>(0)));
}

TEST(QrtJsonTest, MalformedTextReadsAsNull) {
  const std::vector<std::string> bad{"", "   ", "[1, 2", "{\"a\": 1", "{1: 2}", "nope", "[1, nope]", "{\"a\" 1}", "]"};
  for (const std::string& text : bad) EXPECT_TRUE(Json::Deserialize(text).IsNull()) << text;
  EXPECT_TRUE(Json::Deserialize(std::nullopt).IsNull());
}

TEST(QrtJsonTest, LenientForms) {
  // Repeated or trailing commas are skipped.
  EXPECT_EQ(Json::Serialize(Json::Deserialize("[1,,2,]")), "[1,2]");
  EXPECT_EQ(Json::Serialize(Json::Deserialize("{,\"a\":true,,}")), "{\"a\":true}");
  // A member value that is no value reads as null.
  EXPECT_EQ(Json::Serialize(Json::Deserialize("{\"a\":bogus,\"b\":1}")), "{\"a\":null,\"b\":1}");
  // An unterminated string stops at the end of the text; unknown escapes drop out.
  EXPECT_EQ(*Json::Deserialize("\"abc").AsString(), "abc");
  EXPECT_EQ(*Json::Deserialize("\"a\\qb\"").AsString(), "ab");
  // Non-breaking space counts as white space.
  EXPECT_EQ(Json::Deserialize("\xC2\xA0 true"), Json::Value(true));
}

TEST(QrtJsonTest, RoundTripOfANestedRecord) {
  const std::string text =
      "{\"en\":{\"title\":\"Gol!\",\"n\":[1,-2,3.25,true,null]},\"ids\":[\"\\u00e9t\\u00e9\"],\"x\":1.5E+20}";
  Json::Value v = Json::Deserialize(text);
  ASSERT_TRUE(v.IsObject());
  EXPECT_EQ(Json::Serialize(v), text);
  EXPECT_EQ(Json::Deserialize(Json::Serialize(v)), v);
}

TEST(QrtJsonTest, NestingPastTheBoundReadsAsNull) {
  // Hostile text nested a million deep would take a stack frame per level.
  auto nested = [](size_t depth, char open, char close, const std::string& inner) {
    return std::string(depth, open) + inner + std::string(depth, close);
  };
  const size_t limit = Json::kMaxDepth;
  EXPECT_TRUE(Json::Deserialize(nested(limit, '[', ']', "1")).IsList());
  EXPECT_TRUE(Json::Deserialize(nested(limit + 1, '[', ']', "1")).IsNull());
  EXPECT_TRUE(Json::Deserialize(nested(1000000, '[', ']', "")).IsNull());
  // An object member too deep spoils the object rather than reading as null.
  EXPECT_TRUE(Json::Deserialize("{\"a\":" + nested(limit, '[', ']', "") + ",\"b\":1}").IsNull());
  EXPECT_TRUE(Json::Deserialize("{\"a\":" + nested(limit - 1, '[', ']', "") + ",\"b\":1}").IsObject());
  std::string objects;
  for (size_t i = 0; i < 100000; ++i) objects += "{\"k\":";
  EXPECT_TRUE(Json::Deserialize(objects).IsNull());
}

}  // namespace

namespace {

// Server text may nest without end; past the bound the whole text is invalid
// (and reads as null) instead of exhausting the stack.
TEST(QrtJsonTest, NestingPastTheBoundIsInvalidAsAWhole) {
  using QRT::JSON::Json;
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_FALSE(Json::Deserialize(nested(256)).IsNull());
  EXPECT_TRUE(Json::Deserialize(nested(257)).IsNull());
  EXPECT_TRUE(Json::Deserialize(nested(10000)).IsNull());
  EXPECT_TRUE(Json::Deserialize(R"({"a": 1, "b": )" + nested(10000) + "}").IsNull());
  EXPECT_TRUE(Json::Deserialize(std::string(10000, '{')).IsNull());
}

}  // namespace
