/*
 * Checks how JSON text becomes the values of C++ structs and back, through JsonFieldReader and
 * JsonFieldWriter. The structs name their members in a Fields() method, which serves reading and
 * writing alike, so a key has to agree there, in the JSON text and in the expected messages. One
 * full document feeds both the plain read and the round trip; smaller ones cover absent, unknown
 * and wrong members. The parsed document is a named local in each test because the reader keeps a
 * pointer to it.
 */
#include "engine/FieldsJson.h"

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace fieldtest {

// The declared values are 0 to 2; the round trip test relies on 9 having no name.
enum class Mode { Idle, Chase, Flee };

struct Reward {
  std::string item;
  int32_t count = 0;
  void Fields(engine::FieldVisitor& v) {
    v.Field("item", item);
    v.Field("count", count);
  }
};

// Takes in scalars, an enum, math types, a nested struct and vectors, nested ones too. A field
// added here also belongs in Fields() and in kFull, or the read and round trip tests don't cover
// it.
struct Everything {
  bool flag = false;
  int32_t small = 0;
  int64_t big = 0;
  uint64_t huge = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  Mode mode = Mode::Idle;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion rotation;
  engine::Color tint;
  engine::Rect area;
  Reward main;
  std::vector<Reward> rewards;
  std::vector<int32_t> numbers;
  // The elements of a std::vector<bool> are proxies, not bool objects, so a visitor can't bind a
  // bool& to one as it can with the other vectors.
  std::vector<bool> switches;
  std::vector<Mode> modes;
  std::vector<engine::Vector3> path;
  std::vector<std::vector<std::string>> grid;
  engine::AnimationCurve curve;

  void Fields(engine::FieldVisitor& v) {
    v.Field("flag", flag);
    v.Field("small", small);
    v.Field("big", big);
    v.Field("huge", huge);
    v.Field("ratio", ratio);
    v.Field("precise", precise);
    v.Field("text", text);
    v.Field("mode", mode);
    v.Field("v2", v2);
    v.Field("v3", v3);
    v.Field("v4", v4);
    v.Field("rotation", rotation);
    v.Field("tint", tint);
    v.Field("area", area);
    v.Field("main", main);
    v.Field("rewards", rewards);
    v.Field("numbers", numbers);
    v.Field("switches", switches);
    v.Field("modes", modes);
    v.Field("path", path);
    v.Field("grid", grid);
    v.Field("curve", curve);
  }
};

}  // namespace fieldtest

// Data picks modes by these names, and errors call the type plain "Mode", without its namespace.
ENGINE_REGISTER_ENUM(fieldtest::Mode, Idle, Chase, Flee);

namespace engine {
namespace {

using fieldtest::Everything;
using fieldtest::Mode;
using nlohmann::json;

// The integers sit where a wrong conversion shows: the lowest int32_t, 2^53 + 1 (the first whole
// number a double can't hold) and the highest uint64_t. The second reward has no count and the
// curve no preWrapMode, so that defaults are tested too.
const char* kFull = R"({
  "flag": true, "small": -2147483648, "big": 9007199254740993, "huge": 18446744073709551615,
  "ratio": 0.25, "precise": 0.1, "text": "héllo",
  "mode": "Flee",
  "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "rotation": [0, 0, 0.70710677, 0.70710677],
  "tint": [1, 0.5, 0, 1], "area": [10, 20, 300, 400],
  "main": {"item": "ball", "count": 3},
  "rewards": [{"item": "coin", "count": 10}, {"item": "gem"}],
  "numbers": [3, 1, 2], "switches": [true, false, true], "modes": ["Chase", "Idle"],
  "path": [[0, 0, 0], [1, 1, 1]], "grid": [["a", "b"], [], ["c"]],
  "curve": {"keys": [[0, 0, 0, 1], [1, 1, "Infinity", 0]], "postWrapMode": "Loop"}
})";

TEST(FieldsJson, ReadsEveryKindOfField) {
  Everything e;
  const json doc = json::parse(kFull);
  JsonFieldReader reader(doc, "full.json");
  // The message is only built when Read fails, and Read fails exactly when errors() has an entry,
  // so front() is valid there.
  ASSERT_TRUE(reader.Read(e)) << reader.errors().front();
  EXPECT_TRUE(reader.warnings().empty());
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.small, INT32_MIN);
  EXPECT_EQ(e.big, 9007199254740993LL);  // not squeezed through a double
  EXPECT_EQ(e.huge, UINT64_MAX);
  EXPECT_EQ(e.ratio, 0.25f);
  EXPECT_EQ(e.precise, 0.1);
  EXPECT_EQ(e.text, "héllo");
  EXPECT_EQ(e.mode, Mode::Flee);
  EXPECT_EQ(e.v2.y, 2.0f);
  EXPECT_EQ(e.v3.z, 3.0f);
  EXPECT_EQ(e.v4.w, 4.0f);
  EXPECT_EQ(e.rotation.w, 0.70710677f);
  EXPECT_EQ(e.tint.g, 0.5f);
  EXPECT_EQ(e.area.height, 400.0f);
  EXPECT_EQ(e.main.item, "ball");
  ASSERT_EQ(e.rewards.size(), 2u);
  EXPECT_EQ(e.rewards[0].count, 10);
  EXPECT_EQ(e.rewards[1].item, "gem");
  // A new entry starts from Reward's own default, and the data for "gem" gives no count.
  EXPECT_EQ(e.rewards[1].count, 0);
  EXPECT_EQ(e.numbers, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(e.switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(e.modes, (std::vector<Mode>{Mode::Chase, Mode::Idle}));
  ASSERT_EQ(e.path.size(), 2u);
  EXPECT_EQ(e.path[1].x, 1.0f);
  EXPECT_EQ(e.grid, (std::vector<std::vector<std::string>>{{"a", "b"}, {}, {"c"}}));
  ASSERT_EQ(e.curve.length(), 2);
  EXPECT_EQ(e.curve[0].outTangent, 1.0f);
  EXPECT_TRUE(std::isinf(e.curve[1].inTangent));
  EXPECT_EQ(e.curve.postWrapMode, AnimationCurve::WrapMode::Loop);
  // Absent from the data, so this is the curve's own default.
  EXPECT_EQ(e.curve.preWrapMode, AnimationCurve::WrapMode::Clamp);
}

TEST(FieldsJson, AbsentMembersKeepTheirValuesAndUnknownOnesWarn) {
  Everything e;
  // Set to something other than the defaults, so that a reader resetting absent members would be
  // caught.
  e.small = 7;
  e.text = "kept";
  const json doc = json::parse(R"({"flag": true, "speeed": 3})");
  JsonFieldReader reader(doc, "few.json");
  EXPECT_TRUE(reader.Read(e));
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.small, 7);
  EXPECT_EQ(e.text, "kept");
  ASSERT_EQ(reader.warnings().size(), 1u);
  EXPECT_EQ(reader.warnings()[0], "few.json: /speeed: unknown field 'speeed' ignored");
}

// A subclass may list a member its base lists too: the member is read, not warned about,
// and every member that no one asked for warns in the data's order, with its full path.
struct Twice {
  int32_t count = 0;
  std::vector<fieldtest::Reward> rewards;
  void Fields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("rewards", rewards);
    v.Field("count", count);
  }
};

TEST(FieldsJson, MembersReadTwiceAreNoUnknownOnes) {
  Twice t;
  const json doc = json::parse(R"({"a~b": 1, "count": 2, "rewards": [{"item": "x", "cuont": 1}], "zz": 0})");
  JsonFieldReader reader(doc, "twice.json", "/fields");
  EXPECT_TRUE(reader.Read(t));
  EXPECT_EQ(t.count, 2);
  // The nested warning comes first because the reward is finished while the outer struct is still
  // reading its fields. In the path "~" is escaped as "~0", as JSON pointers require, while the
  // quoted name stays as the data has it. nlohmann::json keeps object keys sorted, so a key added
  // to this test shows up in key order, not where it was written.
  EXPECT_EQ(reader.warnings(), (std::vector<std::string>{
                                   "twice.json: /fields/rewards/0/cuont: unknown field 'cuont' ignored",
                                   "twice.json: /fields/a~0b: unknown field 'a~b' ignored",
                                   "twice.json: /fields/zz: unknown field 'zz' ignored",
                               }));
  // Here the struct asks for three fields while the data has two members, so comparing those
  // counts would not tell whether a member is unknown.
  const json whole = json::parse(R"({"count": 2, "rewards": []})");
  JsonFieldReader quiet(whole, "twice.json");
  EXPECT_TRUE(quiet.Read(t));
  EXPECT_TRUE(quiet.warnings().empty());
}

TEST(FieldsJson, WrongValuesNameFileAndPath) {
  struct Case {
    const char* data;
    const char* error;
  };
  // The range cases lie one past the limit: 2147483648 for int32_t and 9223372036854775808 for
  // int64_t. Entries are counted from 0 in paths, so /path/1/1 is the y of the second point. The
  // last case fails at the root, whose empty path is shown as "/".
  const Case cases[] = {
      {R"({"flag": 1})", "bad.json: /flag: expected a boolean, found an integer"},
      {R"({"small": 2147483648})", "bad.json: /small: integer out of range"},
      {R"({"small": 1.5})", "bad.json: /small: expected an integer, found a number"},
      {R"({"big": 9223372036854775808})", "bad.json: /big: integer out of range"},
      {R"({"huge": -1})", "bad.json: /huge: expected a non-negative integer"},
      {R"({"ratio": "fast"})", "bad.json: /ratio: expected a number, found a string"},
      {R"({"text": null})", "bad.json: /text: expected a string, found null"},
      {R"({"mode": "Sleep"})", "bad.json: /mode: unknown Mode value 'Sleep'"},
      {R"({"mode": 1})", "bad.json: /mode: expected a Mode name, found an integer"},
      {R"({"mode": true})", "bad.json: /mode: expected a Mode name, found a boolean"},
      {R"({"v3": [1, 2]})", "bad.json: /v3: expected an array of 3 numbers, found an array of 2"},
      {R"({"rotation": {"x": 0}})", "bad.json: /rotation: expected an array of 4 numbers, found an object"},
      {R"({"main": [1]})", "bad.json: /main: expected an object, found an array"},
      {R"({"rewards": [{"item": "a"}, {"count": "x"}]})",
       "bad.json: /rewards/1/count: expected an integer, found a string"},
      {R"({"path": [[0, 0, 0], [0, "y", 0]]})", "bad.json: /path/1/1: expected a number, found a string"},
      {R"({"curve": {"keys": [[0, 1]]}})", "bad.json: /curve/keys/0: expected an array of 4 numbers, found an array of 2"},
      {R"({"curve": {"postWrapMode": "Bounce"}})", "bad.json: /curve/postWrapMode: unknown CurveWrapMode value 'Bounce'"},
      {R"({"ratio": "Infinite"})", "bad.json: /ratio: expected a number, found a string"},
      {R"({"numbers": 3})", "bad.json: /numbers: expected an array, found an integer"},
      {R"([1, 2])", "bad.json: /: expected an object, found an array"},
  };
  for (const auto& c : cases) {
    // A new target per case, so nothing read by an earlier one carries over.
    Everything e;
    const json doc = json::parse(c.data);
    JsonFieldReader reader(doc, "bad.json");
    EXPECT_FALSE(reader.Read(e)) << c.data;
    ASSERT_FALSE(reader.errors().empty()) << c.data;
    // Only the first error is compared; a case may produce more.
    EXPECT_EQ(reader.errors()[0], c.error);
  }
}

TEST(FieldsJson, ErrorsCarryTheBasePath) {
  Everything e;
  const json doc = json::parse(R"({"small": "x"})");
  // The base path goes before the path inside the node, so the message points into the whole scene
  // file although the reader only sees one component's fields.
  JsonFieldReader reader(doc, "scene.json", "/roots/0/components/2/fields");
  EXPECT_FALSE(reader.Read(e));
  EXPECT_EQ(reader.errors()[0], "scene.json: /roots/0/components/2/fields/small: expected an integer, found a string");
}

TEST(FieldsJson, WriteThenReadGivesTheSameValues) {
  Everything original;
  const json doc = json::parse(kFull);
  JsonFieldReader reader(doc, "full.json");
  ASSERT_TRUE(reader.Read(original));
  // Lands at index 2, after Chase and Idle. The cast is well defined because an enum class has a
  // fixed underlying type, int here.
  original.modes.push_back(static_cast<Mode>(9));  // no name: written as a number

  JsonFieldWriter writer;
  json written = writer.Write(original);
  EXPECT_EQ(written["mode"], "Flee");
  EXPECT_EQ(written["v3"], json::parse("[1.0, 2.0, 3.0]"));
  EXPECT_EQ(written["modes"][2], 9);

  Everything copy;
  JsonFieldReader back(written, "copy");
  // Without this the 9 in "modes" would be an error, just as {"mode": 1} is for ordinary data.
  back.set_allowEnumNumbers(true);
  ASSERT_TRUE(back.Read(copy)) << back.errors().front();
  EXPECT_TRUE(back.warnings().empty());
  // Compares whole documents, which also covers fields not checked one by one. Write starts from
  // an empty root, so the same writer can be used again.
  EXPECT_EQ(writer.Write(copy), written);
  // The document comparison alone would miss a loss that both writes share, such as digits dropped
  // from big, so these go back to the original values.
  EXPECT_EQ(copy.big, original.big);
  EXPECT_EQ(copy.ratio, original.ratio);
  EXPECT_EQ(copy.rotation.z, original.rotation.z);
  EXPECT_EQ(copy.modes, original.modes);
  EXPECT_EQ(written["curve"]["keys"][1][2], "Infinity");
  EXPECT_TRUE(std::isinf(copy.curve[1].inTangent));
  EXPECT_EQ(copy.curve.postWrapMode, AnimationCurve::WrapMode::Loop);
}

}  // namespace
}  // namespace engine
