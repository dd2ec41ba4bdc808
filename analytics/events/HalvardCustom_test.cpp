/*
 * Checks the payload classes generated from the event table, and the JSON text they produce. The
 * table tests walk AllEvents() or expand HALVARD_EVENTS again, so a new row is covered without new
 * code apart from the expected total of 65. The other tests fill a few payloads by hand and
 * compare their set mask, serialised text and logged warnings. PayloadLogTest collects log lines
 * through a handler, and tests that look at several payloads in turn clear those lines in between.
 */
#include "analytics/events/HalvardCustom.h"

#include <cctype>
#include <map>
#include <mutex>
#include <set>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::HalvardCustom;
using Quillon::Core::Json;

// The warnings the payloads log, captured per test.
class PayloadLogTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Installed after the base set-up, so lines logged during that set-up are not collected.
    Quillon::Logger::SetHandler([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  // The handler captures this, so it is removed before the fixture goes away; a later log line
  // would otherwise write into a destroyed vector.
  void TearDown() override {
    Quillon::Logger::SetHandler(nullptr);
    EngineFixture::TearDown();
  }
  // Returns a copy taken under the lock, so a test can go on logging while it inspects the result.
  std::vector<std::string> Warnings() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> warnings;
    for (const std::string& line : lines_) {
      // rfind with position 0 can match only at the start, which makes this a prefix test; a line
      // that merely contains the tag further on is left out.
      if (line.rfind("[WARN ] ", 0) == 0) warnings.push_back(line);
    }
    return warnings;
  }
  void ClearLines() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

  // Taken by the log handler as well as the readers, so a line logged on another thread cannot
  // race with them.
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Derives the expected JSON key from a property name: an underscore goes before each capital or
// digit except at the start, and capitals are lowered. ColourBackground1 gives
// colour_background_1, and CDifficulty gives c_difficulty.
std::string PayloadTestKeyFor(const std::string& property) {
  std::string key;
  for (size_t i = 0; i < property.size(); ++i) {
    const char c = property[i];
    // The casts matter because isupper and isdigit are undefined for negative char values.
    if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
      if (i != 0) key += '_';
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      key += c;
    }
  }
  return key;
}

TEST(HalvardCustomTableTest, SixtyFiveEventsWithTheirFieldCountsAndKeysNamedAfterTheirProperties) {
  // Total fields, then required fields. Classes not listed here get just the general checks in the
  // loop below.
  const std::map<std::string, std::pair<size_t, size_t>> counts = {
      {"ClientMatchFreeKicks", {46, 41}}, {"ClientMatchShootingRace", {26, 21}}, {"ClientInit", {22, 6}},
      {"ClubsCustomization", {11, 10}},   {"MatchSinglePlayerMetaInfo", {13, 13}}, {"UaTracker", {9, 9}},
      {"ShopVisit", {9, 7}},              {"PromoStartpagepopupClick", {8, 5}},  {"FacebookLogin", {1, 1}},
  };
  const auto& events = AllEvents();
  ASSERT_EQ(events.size(), 65u);
  std::set<std::string> names;
  for (const EventInfo& event : events) {
    SCOPED_TRACE(event.className);
    // insert reports false for a name already present, so two events sharing a name fail here.
    EXPECT_TRUE(names.insert(event.eventName).second);
    EXPECT_LE(event.fieldCount, 64u);
    size_t required = 0;
    for (size_t i = 0; i < event.fieldCount; ++i) {
      const FieldInfo& field = event.fields[i];
      if (field.need == FieldNeed::Required) ++required;
      // "Endpoint" is the one key the rule gives as "endpoint" on purpose; the others follow it.
      EXPECT_EQ(field.key, PayloadTestKeyFor(field.property)) << field.property;
      // Holds both ways: a Text field must have a positive limit, and a field of another type must
      // have 0.
      EXPECT_EQ(field.type == FieldType::Text, field.max > 0) << field.property;
    }
    const auto expected = counts.find(event.className);
    if (expected != counts.end()) {
      EXPECT_EQ(event.fieldCount, expected->second.first);
      EXPECT_EQ(required, expected->second.second);
    }
  }
}

TEST_F(PayloadLogTest, EveryEmptyPayloadQueuesAnEmptyObjectAndWarnsForEachRequiredFieldInOrder) {
  Quillon::Halvard::Instance().Init("k", "h");
  Quillon::Halvard::Instance().UserId("u");
  Quillon::Halvard::Instance().SessionId("s");
  ClientMatchFreeKicks kicks;
  EXPECT_EQ(kicks.Serialize(), "");
  EXPECT_FALSE(kicks.Validate());
  // Read before toggle is queued, so nothing logged by that Queue counts towards the 41. The match
  // also shows that Serialize adds no warning of its own.
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 41u);
  EXPECT_EQ(warnings.front(), "[WARN ] Field AvgShotPower is required but wasn't set");
  EXPECT_EQ(warnings.back(), "[WARN ] Field WrongDirectionSaves is required but wasn't set");
  // A one-field event with nothing set: the braces missing from Serialize are present in the
  // queued text, giving {}.
  SpecialStadiumToggle toggle;
  toggle.Queue();
  const auto queued = Quillon::Halvard::Instance().QueuedEvents();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].type, "special_stadium_toggle");
  EXPECT_EQ(queued[0].json, "{}");
}

// Every class, through its own generated members: an empty payload serialises
// to nothing and warns once per required field; a field set twice warns once.
TEST_F(PayloadLogTest, EveryClassWarnsForItsRequiredFieldsAndServesItsEventName) {
  std::map<std::string, const EventInfo*> infos;
  // The stored pointers stay valid because AllEvents() returns a reference to a static vector that
  // is not changed afterwards.
  for (const EventInfo& event : AllEvents()) infos[event.className] = &event;
  size_t checked = 0;
// Runs as a block per event, so its local names can repeat. The required count comes from the
// run-time table and is compared with what the class itself logs, tying the two expansions
// together. Lines are cleared first so that warnings from the previous class are not counted.
#define PAYLOAD_TEST_CHECK(Cls, Name, FIELDS, Kind)                                           \
  {                                                                                           \
    SCOPED_TRACE(#Cls);                                                                       \
    const EventInfo& info = *infos.at(#Cls);                                                  \
    size_t required = 0;                                                                      \
    for (size_t i = 0; i < info.fieldCount; ++i) required += info.fields[i].need == FieldNeed::Required; \
    ClearLines();                                                                             \
    Cls payload;                                                                              \
    EXPECT_EQ(payload.Serialize(), "");                                                       \
    EXPECT_EQ(payload.Validate(), required == 0);                                             \
    EXPECT_EQ(Warnings().size(), required);                                                   \
    EXPECT_STREQ(Cls::kEventName, Name);                                                      \
    EXPECT_EQ(static_cast<size_t>(Cls::kFieldCount), info.fieldCount);                        \
    ++checked;                                                                                \
  }
  HALVARD_EVENTS(PAYLOAD_TEST_CHECK)
#undef PAYLOAD_TEST_CHECK
  EXPECT_EQ(checked, 65u);
}

TEST_F(PayloadLogTest, BitsFollowTheTableOrderIntoTheUpperHalfOfTheMask) {
  ClientMatchFreeKicks kicks;
  kicks.SpecialStadium("summer_stadium");
  kicks.WrongDirectionSaves(3);
  // SpecialStadium is the 33rd field of its list and WrongDirectionSaves the 46th, hence bits 32
  // and 45. The constant has to be 64 bits wide, since shifting a 32-bit 1 that far is undefined.
  EXPECT_EQ(kicks.wasSet(), (uint64_t{1} << 32) | (uint64_t{1} << 45));
  EXPECT_TRUE(kicks.IsSpecialStadiumSet());
  EXPECT_TRUE(kicks.IsWrongDirectionSavesSet());
  EXPECT_FALSE(kicks.IsAvgShotPowerSet());
  EXPECT_FALSE(kicks.IsBallAccuracySet());
  EXPECT_EQ(kicks.Serialize(), "\"special_stadium\":\"summer_stadium\",\"wrong_direction_saves\":3");
}

// Setters run as placement, duration, category, duration, yet the text follows the table. The
// second Duration replaces 12 with 13 and logs a single warning.
TEST_F(PayloadLogTest, KeysFollowTheTableWhateverTheOrderOfTheSettersAndOverwritesWarn) {
  CharacterCustomisation stay;
  stay.Placement("MainPage");
  stay.Duration(int64_t{12});
  stay.Category("HubPage");
  stay.Duration(int64_t{13});
  EXPECT_EQ(stay.Serialize(), "\"category\":\"HubPage\",\"duration\":13,\"placement\":\"MainPage\"");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"[WARN ] Field Duration was already set, overwriting"}));
  // Drops the overwrite warning, which would otherwise fail the emptiness check after Validate.
  ClearLines();
  EXPECT_TRUE(stay.Validate());
  EXPECT_TRUE(Warnings().empty());
}

// Pins the limit at its edge: 50 units pass and 51 warn. A text over the limit is reported but not
// cut.
TEST_F(PayloadLogTest, TextsOverTheirLimitWarnInSixteenBitUnitsAndAreSentWhole) {
  struct Case {
    std::string text;
    bool warns;
  };
  std::string astral;
  for (int32_t i = 0; i < 26; ++i) astral += "\xF0\x9F\x98\x80";  // 26 characters, 52 units
  // The last two cases tell the ways of counting apart. The astral text is 26 code points but 52
  // units, so it must warn; the accented one is 51 UTF-8 bytes but 50 units, so it must not.
  const Case cases[] = {{std::string(50, 'a'), false}, {std::string(51, 'a'), true}, {astral, true},
                        {std::string(25, 'a') + "\xC3\xA9" + std::string(24, 'a'), false}};
  for (const Case& c : cases) {
    ClearLines();
    ClientMatchFreeKicks kicks;
    kicks.CareerMedal(c.text);
    kicks.Validate();
    const auto warnings = Warnings();
    // Looks for one exact line because Validate also reports the required fields this payload
    // leaves unset.
    const bool warned = std::find(warnings.begin(), warnings.end(),
                                  "[WARN ] Field CareerMedal is too big, maximum size is 50") != warnings.end();
    EXPECT_EQ(warned, c.warns) << c.text;
  }
  PromoShoppagepopupImpression impression;
  impression.OfferId(std::string(257, 'o'));
  ClearLines();
  impression.Validate();
  const auto warnings = Warnings();
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "[WARN ] Field OfferId is too big, maximum size is 256"),
            warnings.end());
  // All 257 characters must still be in the output although the limit is 256.
  EXPECT_NE(impression.Serialize().find(std::string(257, 'o')), std::string::npos);
}

TEST_F(PayloadLogTest, ValueFormsMatchTheCollectorsGoldenObjects) {
  struct Case {
    const char* name;
    Json::Value value;
    const char* json;
  };
  Json::Dictionary map;
  map.Set("5", "MatchMaking");
  Json::Dictionary other;
  other.Set("9", "Victory");
  // The first literal is split before f because a hex escape would otherwise swallow that letter
  // as another digit. The int64 case is one past 2^53 in magnitude, which a double cannot hold, so
  // it fails if integers pass through floating point. 0.7342f widened to double shows the extra
  // digits, while the same single kept as a float in a list prints as 0.7342.
  const Case cases[] = {
      {"escapes", Json::Value("a\tb\"c\\d/e\xC3\xA9" "f\x7F"), "\"a\\tb\\\"c\\\\d/e\\u00e9f\\u007f\""},
      {"surrogate pair", Json::Value("\xF0\x9F\x98\x80"), "\"\\ud83d\\ude00\""},
      {"control", Json::Value(std::string("\b\f\n\r\x01", 5)), "\"\\b\\f\\n\\r\\u0001\""},
      {"empty list", Json::Value(Json::List{}), "[]"},
      {"nested", Json::Value(Json::List{Json::Value(Json::List{int32_t{1}, int32_t{2}})}), "[[1,2]]"},
      {"maps", Json::Value(Json::List{Json::Value(map), Json::Value(other)}),
       "[{\"5\":\"MatchMaking\"},{\"9\":\"Victory\"}]"},
      {"3.0", Json::Value(3.0), "3"},
      {"0.5 from a single", Json::Value(static_cast<double>(0.5f)), "0.5"},
      {"1E-05", Json::Value(0.00001), "1E-05"},
      {"0.0001", Json::Value(0.0001), "0.0001"},
      {"1E+20", Json::Value(1e20), "1E+20"},
      {"0.7342 from a single", Json::Value(static_cast<double>(0.7342f)), "0.73420000076293945"},
      {"0.1", Json::Value(0.1), "0.1"},
      {"single in a list", Json::Value(Json::List{Json::Value(0.7342f), Json::Value(1.5f)}), "[0.7342,1.5]"},
      {"null", Json::Value(), "null"},
      {"int64", Json::Value(int64_t{-9007199254740993}), "-9007199254740993"},
      {"uint64", Json::Value(uint64_t{18446744073709551615u}), "18446744073709551615"},
      {"bool", Json::Value(true), "true"},
  };
  for (const Case& c : cases) {
    // A fresh string per case, so each comparison sees the text of one value.
    std::string out;
    WritePayloadValue(out, c.value);
    EXPECT_EQ(out, c.json) << c.name;
  }
}

// Setting a text to nullptr differs from leaving it unset: the field counts as set and its key is
// written with null.
TEST_F(PayloadLogTest, ATextSetToNothingIsWrittenNullAndPassesTheLengthCheck) {
  MatchMakingResult search;
  search.MatchId(nullptr);
  search.Result("time_out");
  EXPECT_TRUE(search.IsMatchIdSet());
  EXPECT_EQ(search.Serialize(), "\"match_id\":null,\"result\":\"time_out\"");
  search.Validate();
  // Searches for the property name instead of expecting silence, since six required fields of this
  // payload are still unset and do warn.
  for (const std::string& warning : Warnings()) EXPECT_EQ(warning.find("MatchId"), std::string::npos);
}

// The three unset action keys are left out altogether, not written as null. Validate still passes
// because they are optional, and the empty family id counts as set.
TEST_F(PayloadLogTest, PromotionClicksCarryTheirActionKeysOnlyWhenSet) {
  PromoStartpagepopupClick close;
  close.FamilyId("");
  close.GenerationType("auto");
  close.InteractionType("close");
  close.OfferId("o1");
  close.SubFamilyId("sf");
  EXPECT_EQ(close.Serialize(),
            "\"family_id\":\"\",\"generation_type\":\"auto\",\"interaction_type\":\"close\",\"offer_id\":\"o1\","
            "\"sub_family_id\":\"sf\"");
  EXPECT_TRUE(close.Validate());
}

}  // namespace
