/*
 * Loads small JSON sheets through the fixture, parses the general section with the manager, and
 * checks what the typed getters and the settings of other features hold afterwards. Most cases
 * follow one path: Load, ParseGeneralList, then a read through a getter. The A/B case adds a
 * second pass, and the last case assigns the section directly and skips the parse. Some results
 * are cached inside the manager, so the order of reads and parses within a case is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/core/CareerManager.h"
#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "engine/Debug.h"
#include "match/bots/BotProfileCreator.h"
#include "match/control/Rerora.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/PlayerData.h"
#include "platform/Regex.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using GeneralTest = config_test::HandOffSheetsFixture;

TEST_F(GeneralTest, OnlyTheLastRowCountsAndAnEmptySheetLeavesDefaults) {
  Load(R"({"generalList": [{"careerUnlockLevel": 7, "targetWindowTime": 0.4, "enableOpponentProfile": "true"},
                           {"luckyShotUnlockLvl": 9, "careerTierPopupAutoOpen": 0}]})");
  // Neither value matches the first row's 0.4 and "true", so anything leaking from that row would
  // show. The last row lacks both keys, so 1.5 and false must still stand after the parse.
  Rerora::Rerora::targetWindowTime = 1.5f;
  rerora::BotProfileCreator::enableOpponentProfile = false;
  manager->ParseGeneralList();
  EXPECT_EQ(PlayerData::MORE_UNLOCK_LEVEL, 2);  // the first row's value is not found
  EXPECT_EQ(LuckyShotManager::LS_UNLOCK_LEVEL, 9);
  EXPECT_FALSE(CareerManager::CAREER_TIER_POPUP_AUTO_OPEN);
  EXPECT_EQ(Rerora::Rerora::targetWindowTime, 1.5f);
  EXPECT_FALSE(rerora::BotProfileCreator::enableOpponentProfile);
  // A key the last row lacks reads as the text "none", although the row before it holds 7.
  EXPECT_EQ(manager->GetString("careerUnlockLevel"), "none");

  // The second parse has to undo the first: with no row the unlock level goes from 9 back to 4 and
  // the popup flag back to true. targetWindowTime is only set when its key is there, so it stays
  // at 1.5.
  Load(R"({"generalList": []})");
  manager->ParseGeneralList();
  EXPECT_FALSE(manager->generalDictionary.has_value());
  EXPECT_EQ(PlayerData::MORE_UNLOCK_LEVEL, 2);
  EXPECT_EQ(LuckyShotManager::LS_UNLOCK_LEVEL, 4);
  EXPECT_TRUE(CareerManager::CAREER_TIER_POPUP_AUTO_OPEN);
  EXPECT_EQ(Rerora::Rerora::targetWindowTime, 1.5f);
  EXPECT_TRUE(manager->ParseAreLanguageFlagsEnabled());
  EXPECT_EQ(manager->GetBotNameRandomMin(), 1000);
  // Without a section the text getter answers "none" and not the caller's fallback.
  EXPECT_EQ(manager->GetGeneralParameter("anyKey", std::string("fallback")), "none");
  EXPECT_EQ(manager->GetUpgradeCashReward(), 0);
}

TEST_F(GeneralTest, AMissingGeneralSheetFailsTheParse) {
  // An object where a list belongs fails just like an absent sheet. The empty list of the case
  // above is accepted.
  Load(R"({"generalList": {"not": "a list"}})");
  EXPECT_THROW(manager->ParseGeneralList(), ConfigurationFormatError);
  Load(R"({})");
  EXPECT_THROW(manager->ParseGeneralList(), ConfigurationFormatError);
}

TEST_F(GeneralTest, BooleanTextsThroughEachRule) {
  Load(R"({"generalList": [{"upper": "TRUE", "yes": "yes", "written": "none", "one": "1", "real": true}]})");
  manager->ParseGeneralList();
  const ConfigRow& g = manager->GeneralSection();
  // One text read by two rules: the general getter takes "TRUE" but not "yes" or "1", while
  // ExtractBoolFromDictionary takes all three. With a default of false, an unread text looks the
  // same as a plain false, so two keys are asked again with true after the loop.
  struct Case {
    const char* key;
    bool general;     // boolean GetGeneralParameter with default false
    bool extracted;   // ExtractBoolFromDictionary with default false
  };
  const Case cases[] = {
      {"upper", true, true}, {"yes", false, true}, {"written", false, false}, {"one", false, true}, {"absent", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(manager->GetGeneralParameter(c.key, false), c.general);
    EXPECT_EQ(manager->ExtractBoolFromDictionary(c.key, g, false), c.extracted);
  }
  EXPECT_TRUE(manager->GetGeneralParameter("written", true));
  EXPECT_TRUE(manager->GetGeneralParameter("absent", true));
  EXPECT_TRUE(ConfigurationArchive::GetBool("YES", false));
  EXPECT_FALSE(ConfigurationArchive::GetBool("No", true));
  EXPECT_FALSE(ConfigurationArchive::GetNullableBool("none").has_value());
  // The one-argument GetBool has no default to fall back on, so a text it does not take and an
  // absent key both throw.
  EXPECT_TRUE(manager->GetBool("real"));
  EXPECT_TRUE(manager->GetBool("upper"));
  EXPECT_THROW(manager->GetBool("yes"), ConfigurationFormatError);
  EXPECT_THROW(manager->GetBool("absent"), ConfigurationFormatError);
}

TEST_F(GeneralTest, ABTestedIntegerWaitsForTheABPass) {
  Load(R"({"generalList": [{"loginPageAtSessionsCount": {"name": "login_page", "default": 3, "b": 5},
                            "useNewUserPanel": {"name": "panel", "default": "false", "b": "true"}}],
        "purchasesList": [], "bagsList": [], "socialConfig": []})");
  manager->ParseGeneralList();
  // Until the A/B pass the caller's -1 comes back, neither the sheet's default 3 nor the 5 of
  // group b.
  EXPECT_EQ(manager->GetGeneralParameter("loginPageAtSessionsCount", -1, true), -1);
  EXPECT_FALSE(manager->NewUserPanelIsEnabled());  // read with the control group, cached

  // Puts the player in group b of both tests. The pass must also replace the panel's cached false,
  // or the last check would still see the control group's answer.
  Groups({{"login_page", "b"}, {"panel", "b"}});
  manager->ParseABTestedTabs();
  EXPECT_TRUE(manager->abTestedDataReady);
  EXPECT_EQ(manager->GetGeneralParameter("loginPageAtSessionsCount", -1, true), 5);
  EXPECT_TRUE(manager->NewUserPanelIsEnabled());
}

TEST_F(GeneralTest, CachedValuesSurviveANewerSection) {
  Load(R"({"generalList": [{"maxPingInactivityTime": "none", "minPingInactivityTime": 4}]})");
  manager->ParseGeneralList();
  // The first successful read fixes the value: with no key the chance is 0, and the 0.5 of the
  // next section must not replace it.
  EXPECT_EQ(manager->GetBotReplayChance(true), 0.0f);
  EXPECT_EQ(manager->GetBotReplayChance(false), 0.0f);
  EXPECT_THROW(manager->GetMaxPingInactivityTime(), ConfigurationFormatError);  // caches nothing
  EXPECT_EQ(manager->GetMinPingInactivityTime(), 4);
  EXPECT_FLOAT_EQ(manager->GetParsedHeightForDirectShot(Rerora::GameType::PenaltyKicks), 0.36f);
  EXPECT_FLOAT_EQ(manager->GetParsedHeightForDirectShot(Rerora::GameType::Targets), 0.53f);

  Load(R"({"generalList": [{"BReplayChance": 0.5, "maxPingInactivityTime": 15, "minPingInactivityTime": 9,
                            "heightForDirectShotFK": 0.4}]})");
  manager->ParseGeneralList();
  EXPECT_EQ(manager->GetBotReplayChance(true), 0.0f);
  // The failed read left nothing behind, so 15 comes from the new section. The minimum was read as
  // 4 before and ignores the new 9.
  EXPECT_EQ(manager->GetMaxPingInactivityTime(), 15);
  EXPECT_EQ(manager->GetMinPingInactivityTime(), 4);
  // This height follows the newer section, from 0.36 to 0.4. A mode the new key does not cover
  // still gives 0.53.
  EXPECT_FLOAT_EQ(manager->GetParsedHeightForDirectShot(Rerora::GameType::PenaltyKicks), 0.4f);
  EXPECT_FLOAT_EQ(manager->GetParsedHeightForDirectShot(Rerora::GameType::MiniGame), 0.53f);
}

TEST_F(GeneralTest, IntegerListsAndFallbacks) {
  Load(R"({"generalList": [{"facebookInviteLoginLevels": "5,10,20", "noDerisionChat": "none",
                            "facebookInviteSpamRepeatIntervals": "1,x", "b_name_max": "lots", "maxExitTierTime": "0.75",
                            "rttCompThreshold": 250, "giftsServerMessagesTimeoutSeconds": {"_key": "giftTimeout"}}]})");
  // The gifts timeout cell holds a reference instead of a value; the getter follows "giftTimeout"
  // into this map and finds 8.5.
  manager->latestValueMap.Set("giftTimeout", ConfigValue(8.5));
  manager->ParseGeneralList();
  EXPECT_EQ(manager->GetFacebookInviteLoginLevels(), (std::vector<int32_t>{5, 10, 20}));
  EXPECT_TRUE(manager->NoDerisionChat().empty());
  // One bad element empties the whole list: "1,x" does not give {1}.
  EXPECT_TRUE(manager->GetFacebookInviteSpamRepeatIntervals().empty());
  EXPECT_EQ(manager->GetBotNameRandomMax(), 100000);
  EXPECT_FLOAT_EQ(manager->GetMaxExitTierTime(), 0.75f);
  EXPECT_FLOAT_EQ(manager->GetRttValueForCompensation(), 250.0f);
  EXPECT_FLOAT_EQ(manager->GetGeneralParameter("giftsServerMessagesTimeoutSeconds", 5.0f), 8.5f);
  EXPECT_FLOAT_EQ(manager->GetGeneralParameter("dealInappServerMessagesTimeoutSeconds", 5.0f), 5.0f);
}

TEST_F(GeneralTest, PatternsThatDoNotCompileFallBackToTheDefault) {
  Load(R"({"generalList": [{"regexNameOnShirt": "([a-z", "regexNameFriendSearch": "^[a-z]+$"}]})");
  manager->ParseGeneralList();
  // "([a-z" does not compile, so the caller's pattern is used and a warning names the key. That
  // pattern matches a run of characters other than letters, decimal digits and white space: "!?"
  // has one, "Name 10" has none.
  auto shirt = manager->GetGeneralRegex("regexNameOnShirt", R"(([^\p{L}\p{Nd}\s]+))");
  ASSERT_NE(shirt, nullptr);
  EXPECT_TRUE(shirt->IsMatch("!?"));
  EXPECT_FALSE(shirt->IsMatch("Name 10"));
  EXPECT_GT(Warnings("regexNameOnShirt"), 0u);
  auto search = manager->GetGeneralRegex("regexNameFriendSearch", "");
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->IsMatch("abc"));
  EXPECT_EQ(manager->GetGeneralRegex("missing", ""), nullptr);
}

}  // namespace

namespace {

// Pages, the chat's handler and the disconnect handler read these long after
// the parse: a downloaded cell that does not read keeps the default, said once
// a run, instead of breaking off whoever asked.
TEST_F(GeneralTest, LateReadValuesKeepTheirDefaultsWhereTheDownloadedCellDoesNotRead) {
  // The first three keys are read as single numbers and the last three as integer lists, so each
  // cell below meets both kinds of reader.
  const char* keys[] = {"upgradeCashReward", "facebookBonusCash", "newAvatarIdCharsLimit", "noDerisionChat",
                        "facebookInviteLoginLevels", "facebookInviteSpamRepeatIntervals"};
  // Every key of the section gets the same cell, as the server would send it.
  const auto section = [&keys](const std::string& cell) {
    // The size passes 1 once something follows the opening brace, which puts a comma before each
    // key but the first.
    std::string json = "{";
    for (const char* key : keys) json += std::string(json.size() > 1 ? "," : "") + "\"" + key + "\": " + cell;
    const ConfigValue row = QRT::JSON::Json::Deserialize(json + "}");
    return row.AsObject() != nullptr ? *row.AsObject() : ConfigRow();
  };
  const char* cells[] = {
      "7",                        // not an archive cell
      R"("3,7")",                 // not an archive cell either
      R"({"value": 7})",          // neither a value nor a reference
      R"({"_key": 7})",           // a reference that is no text
      R"({"_value": "3,x"})",     // a value that does not read
      R"({"_value": [1, 2]})",
  };
  for (const char* cell : cells) {
    SCOPED_TRACE(cell);
    // Assigned directly, so the raw cells reach the getters without a parse in between.
    manager->generalDictionary = section(cell);
    ASSERT_NO_THROW({
      EXPECT_EQ(manager->GetUpgradeCashReward(), 0);
      EXPECT_EQ(manager->GetFacebookBonusValue(), 0);
      EXPECT_EQ(manager->GetFakeAvatarIdCharsLimit(), 0);
      EXPECT_TRUE(manager->NoDerisionChat().empty());
      EXPECT_TRUE(manager->GetFacebookInviteLoginLevels().empty());
      EXPECT_TRUE(manager->GetFacebookInviteSpamRepeatIntervals().empty());
    });
  }
  // Six bad cells went through each getter, yet a key warns once, so the count is 1 and not 6.
  EXPECT_EQ(Warnings("'upgradeCashReward' cannot be read"), 1u);
  EXPECT_EQ(Warnings("'facebookInviteSpamRepeatIntervals' cannot be read"), 1u);

  // A well-formed cell still reads.
  manager->generalDictionary = section(R"({"_value": "12"})");
  // The same "12" reads as a number here and as a one-element list for the invite levels.
  EXPECT_EQ(manager->GetUpgradeCashReward(), 12);
  EXPECT_EQ(manager->GetFacebookBonusValue(), 12);
  EXPECT_EQ(manager->GetFacebookInviteLoginLevels(), (std::vector<int32_t>{12}));
}

}  // namespace
