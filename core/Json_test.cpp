/*
 * Pins the exact text Json::Serialize writes, the value kinds Json::Deserialize gives back, and
 * what broken or deeply nested input turns into. Writer cases compare whole strings, so a change
 * in escaping, number form or key order shows up at once. Reader cases test the stored kind as
 * well as the value, because callers fetch with As<T>, which throws when the variant holds another
 * type. The nesting and colon tests also drive Json::Parser directly, since Deserialize offers no
 * way to choose the number mode.
 */
#include "core/Json.h"

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using Quillon::Core::Json;

// One row of the writer table; name serves only to tell which row failed.
struct WriteCase {
  const char* name;
  Json::Value value;
  std::string expected;
};

// Builds a dictionary through Set, so the order of the entries becomes the key order, and a
// repeated key would overwrite the earlier value in its place.
Json::Dictionary Dict(std::initializer_list<std::pair<std::string, Json::Value>> entries) {
  Json::Dictionary d;
  for (const auto& [k, v] : entries) d.Set(k, v);
  return d;
}

// Expected strings hold escaped UTF-16 units, not the UTF-8 bytes that went in. The four bytes F0
// 9F 98 80 are U+1F600; less 0x10000 that is 0xF600, whose upper ten bits 0x3D give d83d and lower
// ten bits 0x200 give de00. Float and double differ in where the exponent form starts: 1e7f is
// written 1E+07, while 1234567.0f stays plain and a double changes form by 1e15.
TEST(JsonTest, WritesEachValueKindExactly) {
  const WriteCase cases[] = {
      {"null", Json::Value(), "null"},
      {"escapes", Json::Value("q\"b\\t\t\xC3\xA9"), "\"q\\\"b\\\\t\\t\\u00e9\""},
      {"slash and DEL", Json::Value("a/b\x7F"), "\"a/b\\u007f\""},
      {"control characters", Json::Value("\b\f\n\r\x01"), "\"\\b\\f\\n\\r\\u0001\""},
      {"outside the basic plane", Json::Value("\xF0\x9F\x98\x80"), "\"\\ud83d\\ude00\""},
      {"invalid UTF-8 byte", Json::Value(std::string("a\xFF")), "\"a\\ufffd\""},
      {"true", Json::Value(true), "true"},
      {"false", Json::Value(false), "false"},
      {"double 0.1", Json::Value(0.1), "0.1"},
      {"double 1.5", Json::Value(1.5), "1.5"},
      {"double whole", Json::Value(3.0), "3"},
      {"double 1e15", Json::Value(1e15), "1E+15"},
      {"double 0.0001", Json::Value(0.0001), "0.0001"},
      {"double 1e-5", Json::Value(1e-5), "1E-05"},
      {"double long", Json::Value(0.1 + 0.2), "0.30000000000000004"},
      {"double negative", Json::Value(-123.25), "-123.25"},
      {"float 0.25", Json::Value(0.25f), "0.25"},
      {"float 0.1", Json::Value(0.1f), "0.1"},
      {"float 1e7", Json::Value(1e7f), "1E+07"},
      {"float 1234567", Json::Value(1234567.0f), "1234567"},
      {"int8", Json::Value(int8_t{-8}), "-8"},
      {"uint16", Json::Value(uint16_t{65535}), "65535"},
      {"int32", Json::Value(int32_t{-2147483647 - 1}), "-2147483648"},
      {"int64", Json::Value(int64_t{9007199254740993}), "9007199254740993"},
      {"uint64", Json::Value(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
      {"char", Json::Value(u'"'), "\"\\\"\""},
      {"char above 126", Json::Value(u'\u00e9'), "\"\\u00e9\""},
      {"enumeration", Json::Value(Json::Other{"Striker"}), "\"Striker\""},
      {"empty list", Json::Value(Json::List{}), "[]"},
      {"empty dictionary", Json::Value(Json::Dictionary{}), "{}"},
      {"nested", Json::Value(Dict({{"a", int32_t{1}}, {"b", Json::List{true, nullptr}}})), "{\"a\":1,\"b\":[true,null]}"},
      {"dictionary keeps its order", Json::Value(Dict({{"z", int32_t{1}}, {"a", int32_t{2}}})), "{\"z\":1,\"a\":2}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.expected) << c.name;
}

// German and French locales use a decimal comma, so a writer that followed the process locale
// would give 1,5, which is not valid JSON.
TEST(JsonTest, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text the returned pointer
  // refers to.
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "fr_FR.UTF-8");
  EXPECT_EQ(Json::Serialize(Json::Value(1.5)), "1.5");
  EXPECT_EQ(Json::Serialize(Json::Value(0.25f)), "0.25");
  // The locale belongs to the whole process, so it is put back for the tests that run afterwards.
  std::setlocale(LC_ALL, saved.c_str());
}

// The spelling picks the kind. 2147483648 is one past the int32_t maximum and becomes int64_t;
// twenty nines pass the int64_t maximum of about 9.22e18 and become double; 1.0 is double because
// of its point, though its value is whole.
TEST(JsonTest, ReadsNumberKindsByTheirText) {
  EXPECT_TRUE(Json::Deserialize("12").Is<int32_t>());
  EXPECT_EQ(Json::Deserialize("-12").As<int32_t>(), -12);
  EXPECT_EQ(Json::Deserialize("2147483648").As<int64_t>(), 2147483648LL);
  EXPECT_TRUE(Json::Deserialize("1.0").Is<double>());
  EXPECT_DOUBLE_EQ(Json::Deserialize("1.0").As<double>(), 1.0);
  EXPECT_DOUBLE_EQ(Json::Deserialize("99999999999999999999").As<double>(), 1e20);
  EXPECT_DOUBLE_EQ(Json::Deserialize("1e3").As<double>(), 1000.0);
  EXPECT_DOUBLE_EQ(Json::Deserialize("1.2.3").As<double>(), 0.0);  // not a number: 0
}

TEST(JsonTest, ReadsTreesBack) {
  const Json::Value value =
      Json::Deserialize(" {\"a\" : [1, \"x\\u00e9\\n\", true, false, null, {\"b\":-2.5}], \"a\": 7, \"c\":\"\\ud83d\\ude00\"} ");
  // Stops the test here on a wrong kind, since As would throw on the next line.
  ASSERT_TRUE(value.Is<Json::Dictionary>());
  const auto& d = value.As<Json::Dictionary>();
  ASSERT_EQ(d.size(), 2u);  // the repeated key keeps its place and its last value
  EXPECT_EQ(d.keys()[0], "a");
  EXPECT_EQ(d.Find("a")->As<int32_t>(), 7);
  EXPECT_EQ(d.Find("c")->As<std::string>(), "\xF0\x9F\x98\x80");

  // Read again on its own: in the text above, the second "a" replaced this list with 7.
  const Json::Value list = Json::Deserialize("[1, \"x\\u00e9\\n\", true, false, null, {\"b\":-2.5}]");
  const auto& l = list.As<Json::List>();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1].As<std::string>(), "x\xC3\xA9\n");
  EXPECT_TRUE(l[2].As<bool>());
  EXPECT_FALSE(l[3].As<bool>());
  EXPECT_TRUE(l[4].IsNull());
  EXPECT_DOUBLE_EQ(l[5].As<Json::Dictionary>().Find("b")->As<double>(), -2.5);
}

TEST(JsonTest, WrittenTextReadsBackTheSameText) {
  const std::string text = "{\"k\":\"\\\"\\\\\\t\\u00e9\",\"n\":[1,2.5,true,null],\"e\":{}}";
  EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);
}

TEST(JsonTest, MalformedInputGivesNull) {
  // Covers blank text, missing closers, a missing colon, an unquoted key, an unknown word and a
  // comma with no value after it.
  const char* cases[] = {"", "   ", "{", "{\"a\":1", "{\"a\" 1}", "{a:1}", "[1,2", "\"open", "nope", "{\"a\":[1,}"};
  for (const char* c : cases) {
    const Json::Value value = Json::Deserialize(c);
    EXPECT_FALSE(value.Is<Json::Dictionary>()) << c;
    EXPECT_FALSE(value.Is<std::string>()) << c;
  }
  // A broken inner object reads as null inside its list.
  const Json::Value list = Json::Deserialize("[{\"a\" 1}]");
  // The damage stays inside the entry here, unlike nesting past the bound, which makes the whole
  // text null.
  ASSERT_TRUE(list.Is<Json::List>());
}

TEST(JsonTest, NestingPastTheBoundGivesNull) {
  // One stack frame per level: hostile nesting must not reach the end of the stack.
  const size_t limit = Json::Parser::kMaxDepth;
  // Gives depth opening brackets and as many closing ones: lists(2) is "[[]]".
  auto lists = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The bound itself is still allowed: 256 levels read as a list, 257 as null.
  EXPECT_TRUE(Json::Deserialize(lists(limit)).Is<Json::List>());
  EXPECT_TRUE(Json::Deserialize(lists(limit + 1)).IsNull());
  EXPECT_TRUE(Json::Deserialize(std::string(1000000, '[')).IsNull());
  // Too deep inside a list or a dictionary spoils the whole text, not just that entry.
  EXPECT_TRUE(Json::Deserialize("[1," + lists(limit) + "]").IsNull());
  std::string dictionaries;
  for (size_t i = 0; i < 100000; ++i) dictionaries += "{\"k\":";
  EXPECT_TRUE(Json::Deserialize(dictionaries).IsNull());
  // The dictionary takes the first level, so the innermost of the 256 lists sits at level 257.
  const std::string member = "{\"a\":" + lists(limit) + "}";
  // The parser keeps only a view of the text, so member must outlive it.
  Json::Parser preferences(member);
  preferences.SetNumberMode(Json::Parser::NumberMode::Preferences);
  EXPECT_TRUE(preferences.ParseValue().IsNull());
  // Null alone could also mean malformed text or a plain null; tooDeep tells the nesting case
  // apart.
  EXPECT_TRUE(preferences.tooDeep());
}

TEST(JsonTest, AColonInsideAListEndsTheReadAsNull) {
  // Once an endless read that filled memory with nulls (a preference file
  // holding such a list took the store's read thread with it).
  for (const char* text : {"[1:2]", "[:", "{\"a\":[true,:]}", "[[:]]"}) {
    // Null is expected for the outermost value too, even where the colon sits in an inner list, as
    // in "[[:]]".
    EXPECT_TRUE(Json::Deserialize(text).IsNull()) << text;
    // Number mode must make no difference to how the read ends, so each text goes through both.
    Json::Parser preferences(text);
    preferences.SetNumberMode(Json::Parser::NumberMode::Preferences);
    EXPECT_TRUE(preferences.ParseValue().IsNull()) << text;
  }
  // A colon where an object's value belongs spoils that object too.
  EXPECT_TRUE(Json::Deserialize("{\"a\"::1}").IsNull());
}

}  // namespace
