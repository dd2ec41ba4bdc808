/*
 * Checks the cell readers of ConfigurationArchive against tables of texts and JSON cells paired
 * with the result each must give. The tests build a row, from JSON text or from a single text
 * cell, and read it through the fixture's archive or a static parser. Small value maps and sheets
 * written into the archive's public fields stand in for loaded files. Reads of group cells also
 * depend on components created during a test, so there the order matters: the control group is
 * checked before the component exists, and the player's group after it is registered.
 */
#include "config/ConfigurationArchive.h"

#include <cmath>

#include <gtest/gtest.h>

#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "testing/EngineFixture.h"

namespace {

// FarAway has a capital inside the word on purpose: a reshaping that lowercases the rest of the
// text can then be seen to miss it.
enum class TestShotKind { Near = 0, Mid = 1, FarAway = 2 };
// ExtractEnumFromString looks the type up in the type registry, so without this registration there
// would be no member names to match.
ENGINE_REGISTER_ENUM(TestShotKind, Near, Mid, FarAway);

// A text that is not an object fails the test but does not end it. The caller then gets an empty
// row, so a null object is not dereferenced.
ConfigRow Row(const std::string& json) {
  ConfigValue value = QRT::JSON::Json::Deserialize(json);
  EXPECT_TRUE(value.IsObject()) << json;
  return value.IsObject() ? *value.AsObject() : ConfigRow{};
}

// A row with one column "c" holding the text as a value cell.
ConfigRow TextCell(const std::string& text) {
  ConfigRow cell;
  // The text is stored as a JSON string without being parsed, so "12" here takes the text reading
  // path. A cell with a JSON number has to be built through Row.
  cell.Set("_value", ConfigValue(text));
  ConfigRow row;
  row.Set("c", ConfigValue(std::move(cell)));
  return row;
}

// Holds one archive per test with a small value map, so reference cells have something to point
// at. Tests that need sheets or more map entries add them to the same archive.
class ConfigurationArchiveTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The entries differ in kind: a number, a text that reads as a boolean, an empty text, and a
    // text that is neither number nor boolean. The reference tests rely on these differences.
    archive.latestValueMap = Row(R"({"coins": 500, "flag": "yes", "empty": "", "text": "hello"})");
  }
  ConfigurationArchive archive;
};

// No text in the table means -1, so a result of -1 can only be the default, which tells a refused
// text from one that was read.
TEST_F(ConfigurationArchiveTest, IntegersReadOnlyPlainInvariantDigits) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"12", 12},          {" 12 ", 12},     {"+7", 7},  {"-3", -3},        {"1,5", -1},
      {"1e3", -1},         {"1.5", -1},      {"", -1},   {"none", -1},      {"2147483647", 2147483647},
      {"2147483648", -1},  {"12abc", -1},    {"0x10", -1}, {"- 3", -1},
  };
  // "1,5" is refused here though the float reader takes it, and "2147483648" is one past the int32
  // maximum, so it gives the default and does not wrap. White space is allowed around the number
  // but not between the sign and the digits.
  for (const auto& c : cases)
    EXPECT_EQ(archive.ExtractIntFromDictionary("c", TextCell(c.text), -1), c.expected) << "'" << c.text << "'";

  EXPECT_EQ(archive.ExtractIntFromDictionary("c", Row(R"({"c": {"_value": 12}})"), -1), 12);
  // A JSON double is taken when it is whole, so 3.0 gives 3, while 3.5 gives the default and is
  // not rounded.
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", Row(R"({"c": {"_value": 3.0}})"), -1), 3);
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", Row(R"({"c": {"_value": 3.5}})"), -1), -1);
  // 8589934592 is 2 to the power 33. Cutting it to 32 bits would give 0, so the expected -1 shows
  // that the range is checked before narrowing.
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", Row(R"({"c": {"_value": 8589934592}})"), -1), -1);
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", Row(R"({"c": {"_value": null}})"), -1), -1);
}

// A comma is a group separator that is skipped, not a decimal point: "1,5" reads as 15 and
// "1,000.25" as 1000.25. Once the point has been seen a comma is refused, as in "1.5,2".
TEST_F(ConfigurationArchiveTest, FloatsUseThePointAndSkipGroupSeparators) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"1.5", 1.5f},        {" -2.25 ", -2.25f}, {"1e3", 1000.0f},   {"2.5E-1", 0.25f}, {"1,5", 15.0f},
      {"1,000.25", 1000.25f}, {".5", 0.5f},      {"+4", 4.0f},       {"1.5,2", -1.0f},  {"abc", -1.0f},
      {"", -1.0f},          {"none", -1.0f},     {"inf", -1.0f},     {"NaN", -1.0f},    {"1e", -1.0f},
      {"1e400", -1.0f},
  };
  // "1e400" does not fit and gives the default, not infinity; the words "inf" and "NaN" are
  // refused as well, so sheet text cannot bring a non-finite value into later arithmetic.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(archive.ExtractFloatFromDictionary("c", TextCell(c.text), -1.0f), c.expected) << "'" << c.text << "'";
  EXPECT_FLOAT_EQ(archive.ExtractFloatFromDictionary("c", Row(R"({"c": {"_value": 0.835}})"), -1.0f), 0.835f);
  EXPECT_FLOAT_EQ(archive.ExtractFloatFromDictionary("c", Row(R"({"c": {"_value": 7}})"), -1.0f), 7.0f);
}

// A missing column and a written "none" are not the same to every reader, so the two are tested
// side by side.
TEST_F(ConfigurationArchiveTest, MissingColumnsAndNoneTexts) {
  const ConfigRow empty = Row("{}");
  EXPECT_EQ(ConfigurationArchive::ValueText(archive.ExtractValue("c", empty)), "none");
  EXPECT_EQ(archive.ExtractStringFromDictionary("c", empty, "def"), "def");
  EXPECT_FALSE(archive.ExtractNullableString("c", empty).has_value());
  EXPECT_FALSE(archive.ExtractAsString("c", empty).has_value());
  EXPECT_TRUE(archive.ExtractBoolFromDictionary("c", empty, true));
  EXPECT_FALSE(archive.extractIntArrayFromDictionary("c", empty).has_value());
  EXPECT_FALSE(archive.HasValue("c", empty));

  const ConfigRow none = TextCell("none");
  EXPECT_EQ(archive.ExtractStringFromDictionary("c", none, "def"), "def");
  // The nullable reader hands back a written "none" as ordinary text, while for a missing column
  // it gives no value. A caller that treats both as unset must test for the text itself.
  EXPECT_EQ(archive.ExtractNullableString("c", none), "none");
  EXPECT_TRUE(ConfigurationArchive::ParseIntArray("none").empty());
  // The strict parser knows "none" as an empty list. This lenient one treats it as a single part
  // that does not read, and such a part becomes 0.
  EXPECT_EQ(ConfigurationArchive::extractIntArrayFromString("none", ','), std::vector<int32_t>{0});
}

TEST_F(ConfigurationArchiveTest, ReferenceCellsFollowTheValueMapOnlyWhereTheRulesSay) {
  const ConfigRow unknown = Row(R"({"c": {"_key": "nothing"}})");
  EXPECT_EQ(ConfigurationArchive::ValueText(archive.ExtractValue("c", unknown)), "none");
  // The "none" that stands in for an unknown reference counts as no value here, unlike a "none"
  // written in the cell.
  EXPECT_FALSE(archive.ExtractNullableString("c", unknown).has_value());
  EXPECT_FALSE(archive.HasValue("c", unknown));

  const ConfigRow flag = Row(R"({"c": {"_key": "flag"}})");
  EXPECT_TRUE(archive.ExtractBoolFromDictionary("c", flag, false));
  EXPECT_EQ(archive.ExtractAsString("c", flag), "yes");
  EXPECT_TRUE(archive.HasValue("c", flag));

  // The same reference gives "500" as text but the default as a number, because the integer and
  // float readers do not follow "_key". Moving a number into the value map therefore changes what
  // these readers return.
  const ConfigRow coins = Row(R"({"c": {"_key": "coins"}})");
  EXPECT_EQ(archive.ExtractAsString("c", coins), "500");
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", coins, -1), -1);
  EXPECT_FLOAT_EQ(archive.ExtractFloatFromDictionary("c", coins, -1.0f), -1.0f);
  EXPECT_EQ(archive.ExtractStringFromDictionary("c", Row(R"({"c": {"_key": "text"}})"), "def"), "def");
  // The reference does resolve, but to an empty text, and that counts as having no value.
  EXPECT_FALSE(archive.HasValue("c", Row(R"({"c": {"_key": "empty"}})")));

  // "_value" wins over "_key".
  EXPECT_EQ(archive.ExtractAsString("c", Row(R"({"c": {"_value": "direct", "_key": "text"}})")), "direct");
}

TEST_F(ConfigurationArchiveTest, JsonNumberCells) {
  const ConfigRow twelve = Row(R"({"c": {"_value": 12}})");
  EXPECT_EQ(archive.ExtractIntFromDictionary("c", twelve, 0), 12);
  EXPECT_EQ(archive.ExtractAsString("c", twelve), "12");
  // The nullable reader wants a JSON string and does not convert, whereas ExtractAsString turns
  // the number into text. Swapping one for the other changes the result for number cells.
  EXPECT_FALSE(archive.ExtractNullableString("c", twelve).has_value());
  // A lone number is read as a list of one, so a column of lists may hold a bare number.
  EXPECT_EQ(archive.extractIntArrayFromDictionary("c", twelve), std::vector<int32_t>{12});
  EXPECT_EQ(archive.ExtractAsString("c", Row(R"({"c": {"_value": 0.1}})")), "0.1");
  EXPECT_EQ(archive.ExtractAsString("c", Row(R"({"c": {"_value": true}})")), "True");
}

// An empty expected value means the text is neither true nor false. Spaces are ignored around the
// word in " true " but not around the digit in " 1", which is left unread.
TEST_F(ConfigurationArchiveTest, BooleanTextRules) {
  struct Case {
    const char* text;
    std::optional<bool> expected;  // empty: the default
  } cases[] = {
      {"TRUE", true}, {" true ", true}, {"Yes", true},  {"1", true},           {"FALSE", false}, {"no", false},
      {"0", false},   {"maybe", {}},    {"2", {}},      {"", {}},              {"none", {}},     {" 1", {}},
  };
  // Reading with both defaults separates a real result from the fallback: "maybe" must follow the
  // default each way, while "no" must give false even when the default is true.
  for (const auto& c : cases) {
    EXPECT_EQ(archive.ExtractBoolFromDictionary("c", TextCell(c.text), true), c.expected.value_or(true)) << c.text;
    EXPECT_EQ(archive.ExtractBoolFromDictionary("c", TextCell(c.text), false), c.expected.value_or(false)) << c.text;
    EXPECT_EQ(archive.ExtractNullableBoolFromDictionary("c", TextCell(c.text)), c.expected) << c.text;
  }
}

TEST_F(ConfigurationArchiveTest, Colours) {
  using engine::Color32;
  // In hexadecimal the last pair is alpha, so 80 gives 128, and six digits leave alpha at 255. In
  // the comma form a fraction is cut, 12.7 to 12, and parts after the fourth are ignored. A text
  // that does not read, such as "#12345" with its five digits, gives white.
  struct Case {
    const char* text;
    Color32 expected;
  } cases[] = {
      {"#FF000080", {255, 0, 0, 128}}, {"0xff0000", {255, 0, 0, 255}},    {"255,128,0", {255, 128, 0, 255}},
      {"10,20,30,40", {10, 20, 30, 40}}, {"10,20,30,40,50", {10, 20, 30, 40}}, {"12.7,0,0", {12, 0, 0, 255}},
      {"red", {255, 255, 255, 255}},   {"none", {255, 255, 255, 255}},    {"1,x,3", {255, 255, 255, 255}},
      {"#12345", {255, 255, 255, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(archive.ExtractColorFromString("c", TextCell(c.text)), c.expected) << c.text;
  EXPECT_EQ(archive.ExtractColorFromString("c", Row("{}")), Color32(255, 255, 255, 255));

  EXPECT_EQ(ConfigurationArchive::ExtractColorFromString("#00FF00"), Color32(0, 255, 0, 255));
  EXPECT_EQ(ConfigurationArchive::ExtractColorFromString("#0F0"), Color32(255, 255, 255, 255));
  // Here the components are scaled by 255, so 51 becomes 51 / 255 = 0.2. Unlike the cell reader,
  // this parser requires the fourth number and throws without it.
  const engine::Color parsed = ConfigurationArchive::ParseColor("255,0,51,255");
  EXPECT_FLOAT_EQ(parsed.b, 0.2f);
  EXPECT_THROW(ConfigurationArchive::ParseColor("255,0,0"), ConfigurationFormatError);
}

TEST_F(ConfigurationArchiveTest, RectanglesAndVectors) {
  const engine::Rect def(9, 9, 9, 9);
  // The fifth part is ignored even though it is not a number. Too few parts give the caller's
  // rectangle instead, hence the 9 on the next check.
  const engine::Rect r = archive.ExtractRectFromDictionary("c", TextCell("1,2.5,3,4,extra"), def);
  EXPECT_FLOAT_EQ(r.y, 2.5f);
  EXPECT_FLOAT_EQ(archive.ExtractRectFromDictionary("c", TextCell("1,2,3"), def).x, 9.0f);
  // For "none" the static parser returns a built-in rectangle and does not throw; other texts that
  // do not read are refused with an exception.
  EXPECT_FLOAT_EQ(ConfigurationArchive::ParseRect("none").y, 270.0f);
  EXPECT_THROW(ConfigurationArchive::ParseRect("1,2,x,4"), ConfigurationFormatError);
  // Colours and rectangles refuse a bad text with the same reasons.
  const struct {
    std::string text;
    std::string colour, rectangle;
  } refused[] = {
      {"1,2,3", "colour '1,2,3' needs four numbers", "rectangle '1,2,3' needs four numbers"},
      {"1,2,x,4", "colour '1,2,x,4' has a part that is not a number",
       "rectangle '1,2,x,4' has a part that is not a number"},
  };
  for (const auto& c : refused) {
    try {
      ConfigurationArchive::ParseColor(c.text);
      // Reached only when the parser did not throw. Without this line a parser that accepted the
      // bad text would pass the test unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const ConfigurationFormatError& e) {
      EXPECT_EQ(std::string(e.what()), c.colour);
    }
    try {
      ConfigurationArchive::ParseRect(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ConfigurationFormatError& e) {
      EXPECT_EQ(std::string(e.what()), c.rectangle);
    }
  }

  // Vector parts are separated by underscores, not by the commas that colours and rectangles use.
  const engine::Vector3 v = archive.ExtractVector3FromString("c", TextCell("1.5_2_0"));
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  // A bad or missing part replaces the whole vector with ones. The sum shows it: keeping the parts
  // that did read in "1.5_2" would give 3.5 or 4.5, depending on whether the gap became 0 or 1,
  // not 3.
  for (const char* bad : {"1.5_x_0", "1.5_2"}) {
    const engine::Vector3 ones = archive.ExtractVector3FromString("c", TextCell(bad));
    EXPECT_FLOAT_EQ(ones.x + ones.y + ones.z, 3.0f) << bad;
  }
  // A JSON number is not taken as a vector, so the result is the fallback of ones and not 5.
  EXPECT_FLOAT_EQ(archive.ExtractVector2FromString("c", Row(R"({"c": {"_value": 5}})")).x, 1.0f);
  EXPECT_FLOAT_EQ(archive.ExtractVector4FromString("c", TextCell("1_2_3_4_5")).w, 4.0f);
}

// There are two families of list readers: the Parse functions for numbers throw on a bad part,
// while the extract functions put 0 in its place and keep the length of the list.
TEST_F(ConfigurationArchiveTest, Arrays) {
  EXPECT_EQ(ConfigurationArchive::ParseIntArray("1,2,3"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_THROW(ConfigurationArchive::ParseIntArray("1,x"), ConfigurationFormatError);
  EXPECT_EQ(ConfigurationArchive::ParseFloatArray("0.5,2"), (std::vector<float>{0.5f, 2.0f}));
  // The trailing comma leaves an empty last part, which is not a number, so the whole list is
  // refused.
  EXPECT_THROW(ConfigurationArchive::ParseFloatArray("1,2,"), ConfigurationFormatError);
  // Each kind of list names itself and the whole text in its error.
  const auto errorOf = [](auto parse, const char* text) {
    try {
      parse(text);
    } catch (const ConfigurationFormatError& e) {
      return std::string(e.what());
    }
    // Returned when nothing was thrown. An empty text matches none of the expected messages, so a
    // missing exception shows up as a failed comparison.
    return std::string();
  };
  EXPECT_EQ(errorOf(&ConfigurationArchive::ParseIntArray, "1,x"), "integer list '1,x' has a part that is not an integer");
  EXPECT_EQ(errorOf(&ConfigurationArchive::ParseFloatArray, "1,2,"), "number list '1,2,' has a part that is not a number");
  EXPECT_EQ(ConfigurationArchive::ParseStringArray("a, b"), (std::vector<std::string>{"a", " b"}));
  // This reader trims the parts, while ParseStringArray above keeps the space in " b". The choice
  // matters where the parts are later used as keys.
  EXPECT_EQ(ConfigurationArchive::extractStringArrayFromString("a, b ,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ConfigurationArchive::extractIntArrayFromString("1;x;3", ';'), (std::vector<int32_t>{1, 0, 3}));
  // When the asked separator does not occur in the text, the comma is still accepted as one.
  EXPECT_EQ(ConfigurationArchive::extractIntArrayFromString("1,2", ';'), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ConfigurationArchive::extractFloatArrayFromString("1.5,oops", ','), (std::vector<float>{1.5f, 0.0f}));
  // A number cell gives no string list, although the integer and float readers make a one-element
  // list of such a cell.
  EXPECT_FALSE(archive.extractStringArrayFromDictionary("c", Row(R"({"c": {"_value": 3}})")).has_value());
  EXPECT_EQ(archive.extractFloatArrayFromDictionary("c", Row(R"({"c": {"_value": 2.5}})")), std::vector<float>{2.5f});
}

TEST_F(ConfigurationArchiveTest, DatesAreUniversalWhateverTheLocalZone) {
  using platform::DateTime;
  using platform::DateTimeKind;
  // A zone fourteen hours ahead: any conversion through local time would move the day.
  const std::string previousZone = DateTime::LocalTimeZoneName();
  DateTime::SetLocalTimeZone("Pacific/Kiritimati");
  // An explicit offset is honoured: 00:30 at +02:00 is 22:30 on the day before. Plain numbers are
  // told apart by size: 44348.5 is spreadsheet days with the half as noon, 1622591999 is seconds,
  // and the same moment with three more digits is milliseconds.
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2021-06-01 12:00", DateTime(2021, 6, 1, 12, 0, 0, DateTimeKind::Utc)},
      {"2021-06-01T23:59:59", DateTime(2021, 6, 1, 23, 59, 59, DateTimeKind::Utc)},
      {"2021-06-01T00:30:00+02:00", DateTime(2021, 5, 31, 22, 30, 0, DateTimeKind::Utc)},
      {"06/01/2021 00:00:00", DateTime(2021, 6, 1, 0, 0, 0, DateTimeKind::Utc)},
      {"44348", DateTime(2021, 6, 1, 0, 0, 0, DateTimeKind::Utc)},
      {"44348.5", DateTime(2021, 6, 1, 12, 0, 0, DateTimeKind::Utc)},
      {"1622591999", DateTime(2021, 6, 1, 23, 59, 59, DateTimeKind::Utc)},
      {"1622591999000", DateTime(2021, 6, 1, 23, 59, 59, DateTimeKind::Utc)},
      {"-1", std::nullopt},
      {"1e300", std::nullopt},  // past the calendar's end
      {"none", std::nullopt},
      {"", std::nullopt},
      {"not a date", std::nullopt},
  };
  for (const auto& c : cases) {
    auto date = archive.ExtractGenericDateTimeFromDictionary("c", TextCell(c.text));
    // Ends the test on a mismatch, so the comparison below does not read an expected date that is
    // absent.
    ASSERT_EQ(date.has_value(), c.expected.has_value()) << c.text;
    if (date) {
      EXPECT_EQ(*date, *c.expected) << c.text << " gave " << date->ToString("o");
      // The kind is checked on its own: the result must be marked as universal time as well as
      // show the right clock reading.
      EXPECT_EQ(date->Kind(), DateTimeKind::Utc) << c.text;
    }
  }
  // A JSON number cell reads the same way.
  EXPECT_EQ(archive.ExtractGenericDateTimeFromDictionary("c", Row(R"({"c": {"_value": 44348}})")),
            DateTime(2021, 6, 1, 0, 0, 0, DateTimeKind::Utc));
  const DateTime def(2000, 1, 1, DateTimeKind::Utc);
  EXPECT_EQ(archive.ExtractGenericDateTimeFromDictionary("c", Row("{}"), def), def);
  DateTime::SetLocalTimeZone(previousZone);
}

TEST_F(ConfigurationArchiveTest, Enumerations) {
  using F = ConfigurationArchive::StringFormatExtraction;
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("Mid"), TestShotKind::Near), TestShotKind::Mid);
  // Names are matched with their case, so "mid" needs ForceCapitalize to become "Mid". Without a
  // format it falls back to the default.
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("mid"), TestShotKind::Near), TestShotKind::Near);
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("mid"), TestShotKind::Near, F::ForceCapitalize),
            TestShotKind::Mid);
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("FARAWAY"), TestShotKind::Near, F::ForceLowercaseCapitalized),
            TestShotKind::Near);  // "Faraway" is not "FarAway"
  // Digits in a text are taken as the member's value, so "2" is FarAway. "7" belongs to no member
  // and gives the default, so no value outside the enum is produced.
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("2"), TestShotKind::Near), TestShotKind::FarAway);
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", TextCell("7"), TestShotKind::Mid), TestShotKind::Mid);
  // The cell holds a JSON number, not a text, and the template returns its default when AsString
  // gives null. The same 2 written as a string would be FarAway.
  EXPECT_EQ(archive.ExtractEnumFromDictionary("c", Row(R"({"c": {"_value": 2}})"), TestShotKind::Mid), TestShotKind::Mid);
  EXPECT_EQ(ConfigurationArchive::Reshape("aBc", F::ForceUppercase), "ABC");
}

TEST_F(ConfigurationArchiveTest, VersionMatrixAndRowFilter) {
  // The middle entry is a text and the others are numbers; both forms must end up in the list in
  // sheet order, because the position becomes the client version id.
  archive.latestConfiguration = Row(R"({"versionMatrixList": [
      {"androidVersion": {"_value": 100}}, {"androidVersion": {"_value": "120"}}, {"androidVersion": {"_value": 150}}]})");
  archive.ParseVersionMatrix();
  ASSERT_EQ(archive.versionMatrixList, (std::vector<int32_t>{100, 120, 150}));
  struct Case {
    int32_t build;
    int32_t id;
  } cases[] = {{99, 0}, {100, 0}, {130, 1}, {150, 2}, {999, 2}};
  // The id is the index of the last entry that is not above the build: 130 lies between 120 and
  // 150 and gives 1. Builds below the first entry also give 0, the same id as the first entry
  // itself.
  for (const auto& c : cases) EXPECT_EQ(archive.GetClientVersionId(c.build), c.id) << c.build;

  // Client id 1: rows for ids 0..1, 1..1 and 1.. apply; rows for 2.. or ..0 (exclusive upper 0 means none) as stated.
  struct RowCase {
    const char* json;
    bool passes;
  } rows[] = {
      {"{}", true},
      {R"({"minClientVersion": {"_value": 1}})", true},
      {R"({"minClientVersion": {"_value": 2}})", false},
      {R"({"maxClientVersion": {"_value": 1}})", true},
      {R"({"minClientVersion": {"_value": 0}, "maxClientVersion": {"_value": 0}})", true},
      {R"({"maxClientVersion": {"_value": 0}})", true},
      {R"({"minClientVersion": {"_value": 0}, "maxClientVersion": {"_key": "coins"}})", true},
  };
  for (const auto& r : rows) EXPECT_EQ(archive.PassesClientVersion(Row(r.json), 1), r.passes) << r.json;
  // Client id 2 is above the positive maximum of 1, so the row is dropped. The same row is kept
  // for id 1 in the table, as the maximum is inclusive.
  EXPECT_FALSE(archive.PassesClientVersion(Row(R"({"maxClientVersion": {"_value": 1}})"), 2));

  archive.latestConfiguration = Row("{}");
  // Parsing again replaces the earlier list. With no sheet the list is empty and any build asked
  // for gets id 0.
  archive.ParseVersionMatrix();
  EXPECT_TRUE(archive.versionMatrixList.empty());
  EXPECT_EQ(archive.GetClientVersionId(500), 0);

  archive.latestConfiguration = Row(R"({"versionMatrixList": [{"androidVersion": {"_value": "1.5"}}]})");
  EXPECT_THROW(archive.ParseVersionMatrix(), ConfigurationFormatError);
}

TEST_F(ConfigurationArchiveTest, SheetsAndMalformedCells) {
  archive.latestConfiguration = Row(R"({"rows": [{"a": {"_value": 1}}], "notASheet": {"x": 1}})");
  ASSERT_NE(archive.GetSheetData("rows"), nullptr);
  EXPECT_EQ(archive.GetSheetData("rows")->size(), 1u);
  // A sheet of the wrong JSON type gives the same null as an absent one, so callers have one case
  // to handle.
  EXPECT_EQ(archive.GetSheetData("notASheet"), nullptr);
  EXPECT_EQ(archive.GetSheetData("absent"), nullptr);
  // A cell of the wrong shape breaks the format and throws, unlike a missing column or an unknown
  // reference, which quietly read as "none".
  EXPECT_THROW(archive.ExtractValue("c", Row(R"({"c": 5})")), ConfigurationFormatError);
  EXPECT_THROW(archive.ExtractValue("c", Row(R"({"c": {"_key": 5}})")), ConfigurationFormatError);
}

TEST_F(ConfigurationArchiveTest, ABCellsPickThePlayersGroup) {
  // In a group cell "name" is the test the cell belongs to, "default" is the entry for the control
  // group, and the other keys are group names. The odd cells leave one of these out or hold an
  // entry of an unexpected type.
  const ConfigRow row = Row(R"({
    "n": {"_value": {"name": "t1", "default": 3, "b": 5, "c": "five"}},
    "f": {"_value": {"name": "t1", "default": "1.5", "b": "2,5"}},
    "flag": {"_value": {"name": "t1", "default": "no", "b": "Yes"}},
    "s": {"_value": {"name": "t1", "default": "plain", "b": 7}},
    "noName": {"_value": {"name": "", "default": 9, "b": 1}},
    "partial": {"_value": {"name": "t1", "b": 5}},
    "plain": {"_value": "4"},
    "ref": {"_key": "abRef"}})");
  archive.latestValueMap.Set("abRef", QRT::JSON::Json::Deserialize(R"({"name": "t1", "default": 1, "b": 2})"));

  // No A/B component at all: the control group.
  EXPECT_EQ(archive.ParseABTest("n", row, -1), 3);
  EXPECT_EQ(archive.ParseABTest("ref", row, -1), 1);

  auto* tests = CreateWith<ReroraABTests>("ab");
  // Creating the component is not enough: until registrations are given, the player still counts
  // as being in the control group.
  EXPECT_EQ(archive.ParseABTest("n", row, -1), 3);  // no session yet
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"t1", "b"}});
  EXPECT_EQ(archive.ParseABTest("n", row, -1), 5);
  // Entries follow the usual number rules, so "2,5" in group b reads as 25.
  EXPECT_FLOAT_EQ(archive.ParseABTest("f", row, -1.0f), 25.0f);
  EXPECT_TRUE(archive.ParseABTest("flag", row, false));
  // The literal goes to the const char* overload. Without it the language would prefer converting
  // the pointer to bool over building a std::string, and the boolean overload would be called.
  EXPECT_EQ(archive.ParseABTest("s", row, "def"), "def");  // the group's entry is not a text
  // With an empty name no registration can match, so the "default" entry is used although the
  // player is in group b of t1.
  EXPECT_EQ(archive.ParseABTest("noName", row, -1), 9);
  EXPECT_EQ(archive.ParseABTest("partial", row, -1), 5);
  EXPECT_EQ(archive.ParseABTest("plain", row, -1), 4);
  EXPECT_EQ(archive.ParseABTest("ref", row, -1), 2);
  EXPECT_EQ(archive.ParseABTest("absent", row, -1), -1);

  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"t1", "c"}});
  // When the player's own entry does not read, the result is the caller's default of -1, not the
  // cell's "default" entry of 3.
  EXPECT_EQ(archive.ParseABTest("n", row, -1), -1);  // "five" is not a number
  EXPECT_EQ(archive.ParseABTest("partial", row, -1), -1);
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"other", "b"}});
  // The new registrations replace the old ones: the player is no longer in t1, so the cell falls
  // back to its control entry.
  EXPECT_EQ(archive.ParseABTest("n", row, -1), 3);
  EXPECT_EQ(archive.ParseABTest("partial", row, -1), -1);  // no "default" entry
  EXPECT_EQ(archive.ParseABTest("s", row, "def"), "plain");
}

TEST_F(ConfigurationArchiveTest, KeyValueCellsPickTheServersGroup) {
  const ConfigRow row = Row(R"({
    "n": {"_value": {"name": "kv1", "default": 10, "g2": 20}},
    "b": {"_value": {"name": "kv1", "default": "yes", "g2": "TRUE"}},
    "b0": {"_value": {"name": "kv1", "default": "0"}},
    "plain": {"_value": "yes"}})");
  EXPECT_EQ(archive.ParseKVMap("n", row, -1), 10);
  // Both defaults are tried on the same cell, since one read alone could not tell a refused "yes"
  // from an accepted one.
  EXPECT_TRUE(archive.ParseKVMap("b", row, true));  // "yes" is not a key-value boolean: def
  EXPECT_FALSE(archive.ParseKVMap("b", row, false));
  EXPECT_FALSE(archive.ParseKVMap("b0", row, true));
  EXPECT_TRUE(archive.ParseKVMap("plain", row, false));  // a plain cell keeps the wider rule

  auto* holder = CreateWith<KVMapHolderManager>("kv");
  // The archive is not handed the holder; registering the group is enough to change what its next
  // reads return.
  holder->RegisterKeyValues({{"kv1", "g2"}});
  EXPECT_EQ(archive.ParseKVMap("n", row, -1), 20);
  EXPECT_TRUE(archive.ParseKVMap("b", row, false));
  holder->RegisterKeyValues({{"kv1", "g3"}});
  // The player has a group for kv1 but the cell has no "g3" entry. That gives the caller's
  // default, not the cell's "default" of 10, which serves players without a group.
  EXPECT_EQ(archive.ParseKVMap("n", row, -1), -1);
}

}  // namespace
