/*
 * Checks how ConfigurationManager parses the social, interstitial, video, credits, consent,
 * attribution and language sheets. The fixture loads one shared set of JSON sheets before each
 * test, and the test then runs the parsers it needs, because the getters read what the last parse
 * stored. Further Load calls replace the sheets to try missing, empty and malformed input. Most
 * results are read back through the manager; consent groups and attribution tokens are read from
 * the objects that receive them.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/ReroraAdjust.h"
#include "config/ConfigurationArchive.h"
#include "config/ServerData.h"
#include "core/qrt/Json.h"
#include "engine/Debug.h"
#include "services/ReroraConsents.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using Rerora::Config::ConfigurationServices;
using Video = VideoAdsData::VideoAdsType;

// The rows are laid out so that picking the wrong one shows. Interstitials have a number before
// the first object and another object after it, and the social and credits sheets have an earlier
// row that must lose. Cells of the wrong type, empty texts and a missing development id drive the
// fallbacks.
constexpr const char* kSheets = R"({
  "interstitialsList": [7, {"panelNormalizedAlpha": "x", "adBreakFadeInSeconds": 2.5, "flag": "TRUE", "odd": "yes",
                             "triggerPercentBackButton": 12}, {"adBreakFadeInSeconds": 9}],
  "socialConfig": [
    {"freeGiftDisplayName": "first"},
    {"freeGiftUserIdLive": "live-id", "freeGiftUserIdStaging": "", "freeGiftDisplayName": "",
     "fkGiftEnable": "true", "gs_max_inbox_messages": 20, "emptyUrl": "", "whatsappUrl": 5, "isFacebookLikeEnabled": "no"}],
  "videoAds": [
    {"id": 1, "type": "freeCoin", "enabled": "true", "prize": 50, "chance": 100, "minDay": 2, "timeFromLast": 300}],
  "credits": [{"music": "first"}, {"music": "second", "art": "none", "year": 2026}],
  "adjustEvents": [{"id": "purchase", "androidToken": "old"}, null, {"id": "purchase", "androidToken": "new"}, {"id": "level"}]
})";

class SocialSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  void SetUp() override {
    // The base goes first, since manager and Load are inherited from it.
    HandOffSheetsFixture::SetUp();
    Load(kSheets);
  }
  // Leaves out the consent, attribution and language parsers, which their own tests call directly.
  void ParseAll() {
    manager->ParseInterstitialsList();
    manager->ParseSocialList();
    manager->ParseVideoAds();
    manager->ParseCredits();
  }
};

TEST_F(SocialSheetsTest, SectionsTakeTheFirstObjectOrTheLastRow) {
  ParseAll();
  // Interstitials: the first row that is an object.
  EXPECT_FLOAT_EQ(manager->GetInterstitialsParameter("adBreakFadeInSeconds", 1.0f), 2.5f);
  // "x" is no number, so the default comes back; the next line gets its default because the key is
  // absent.
  EXPECT_FLOAT_EQ(manager->GetInterstitialsParameter("panelNormalizedAlpha", 0.8f), 0.8f);
  EXPECT_FLOAT_EQ(manager->GetInterstitialsParameter("secondsBeforeOpeningVideoAds", 1.0f), 1.0f);
  EXPECT_TRUE(manager->GetInterstitialsParameter("flag", false));
  // "yes" is not accepted as a boolean text, so the result is the default that was passed in.
  EXPECT_TRUE(manager->GetInterstitialsParameter("odd", true));
  EXPECT_FALSE(manager->GetInterstitialsParameter("missing", false));
  // The type of the default picks the overload: the same cell gives 2.5 with 1.0f and 2 with the
  // integer 0.
  EXPECT_EQ(manager->GetInterstitialsParameter("adBreakFadeInSeconds", 0), 2);  // halves to the even neighbour
  EXPECT_EQ(manager->GetInterstitialsTriggerPercent("triggerPercentBackButton"), 12);
  // Social: the last row.
  EXPECT_EQ(manager->GetSocialParameter("gs_max_inbox_messages", 15), 20);
  EXPECT_EQ(manager->GetSocialParameter("gs_message_expire_time", 10080), 10080);
  EXPECT_TRUE(manager->GetSocialParameter("fkGiftEnable", false));
  // The std::string has to be spelled out. A bare literal converts to bool more readily than to
  // std::string, so the bool overload would be called.
  EXPECT_EQ(manager->GetSocialParameter("emptyUrl", std::string("fallback")), "fallback");
  // The last row holds an empty name, so the built-in one is used; "first" from the row before it
  // must not show through.
  EXPECT_EQ(manager->GetFreeGiftDisplayName(), manager->freeGiftDisplayName);
  EXPECT_TRUE(manager->FacebookLike_GetAreEnabled());  // "no" is no boolean
  // Credits: the last row; "none" reads empty.
  EXPECT_EQ(manager->GetCredits("music"), "second");
  EXPECT_EQ(manager->GetCredits("art"), "");
  EXPECT_EQ(manager->GetCredits("missing"), "");
  // The year is a number in the sheet, and credits are read as text only.
  EXPECT_THROW(manager->GetCredits("year"), ConfigurationFormatError);

  Load(R"({"socialConfig": [{"a": 1}, 5]})");
  manager->ParseSocialList();
  EXPECT_EQ(manager->GetSocialParameter("a", 0), 0);  // a last row that is no object leaves no section
  Load("{}");
  // The social sheet is required and its absence throws, while the interstitials parse just below
  // accepts the same empty configuration and drops the earlier 2.5.
  EXPECT_THROW(manager->ParseSocialList(), ConfigurationFormatError);
  manager->ParseInterstitialsList();
  EXPECT_FLOAT_EQ(manager->GetInterstitialsParameter("adBreakFadeInSeconds", 1.0f), 1.0f);
}

TEST_F(SocialSheetsTest, FreeGiftSenderFollowsTheServerCategory) {
  ParseAll();
  using Category = ServerData::ServerCategory;
  // The sheet has a live id, an empty staging id and no development id, so only Live gets its
  // value from the sheet.
  const struct {
    Category category;
    std::string expected;
  } cases[] = {
      {Category::Live, "live-id"},
      {Category::Staging, manager->freeGiftUserIdOther},  // an empty text: the built-in id
      {Category::Test, manager->freeGiftUserIdOther},
      {Category::Local, manager->freeGiftUserIdOther},
  };
  for (const auto& c : cases) {
    // Captures c by reference, which holds because the getter runs within the same pass. The
    // callable is replaced on the next pass, and again after the loop before the getter is next
    // called.
    ConfigurationServices::currentServerCategory = [&c] { return std::optional<int32_t>(static_cast<int32_t>(c.category)); };
    EXPECT_EQ(manager->GetFreeGiftUserId(), c.expected) << static_cast<int32_t>(c.category);
  }
  Load(R"({"socialConfig": [{"freeGiftUserIdDevelopment": "dev-id"}]})");
  manager->ParseSocialList();
  // Category 4 is neither Live nor Staging, so the development key is read.
  ConfigurationServices::currentServerCategory = [] { return std::optional<int32_t>(4); };
  EXPECT_EQ(manager->GetFreeGiftUserId(), "dev-id");
  // Category 3 is Live. The sheet now has no live key, so the built-in live id is expected and not
  // "dev-id".
  ConfigurationServices::currentServerCategory = [] { return std::optional<int32_t>(3); };
  EXPECT_EQ(manager->GetFreeGiftUserId(), manager->freeGiftUserIdLive);
}

TEST_F(SocialSheetsTest, WhatsappLinkKeepsTheNoneOfAMissingKey) {
  ParseAll();
  EXPECT_EQ(manager->GetWhatsappUrl(), manager->whatsappShareUrl);  // not a text
  Load(R"({"socialConfig": [{"whatsappUrl": ""}]})");
  manager->ParseSocialList();
  EXPECT_EQ(manager->GetWhatsappUrl(), manager->whatsappShareUrl);
  Load(R"({"socialConfig": [{}]})");
  manager->ParseSocialList();
  // A missing key is not the same as an empty one here: the caller receives the text "none" and
  // not the built-in link.
  EXPECT_EQ(manager->GetWhatsappUrl(), "none");
  Load(R"({"socialConfig": [{"isFacebookLikeEnabled": 1}]})");
  manager->ParseSocialList();
  // A number is the wrong type and throws, whereas the unreadable text "no" in the shared sheets
  // merely gave the default.
  EXPECT_THROW(manager->FacebookLike_GetAreEnabled(), ConfigurationFormatError);
}

TEST_F(SocialSheetsTest, RewardedVideosByType) {
  ParseAll();
  // The sheet writes the flag as the text "true", which the A/B reader accepts as a boolean.
  EXPECT_TRUE(manager->VideoAds_GetAreEnabled(Video::freeCoin));
  EXPECT_EQ(manager->VideoAds_GetMaxPerDay(Video::freeCoin), 20);  // no "daylyMax"
  EXPECT_EQ(manager->VideoAds_GetMinPerDay(Video::freeCoin), 2);
  EXPECT_EQ(manager->VideoAds_GetRewards(Video::freeCoin), 50);
  // No row has this type: the record is null, and the getters answer 0 and false without throwing.
  EXPECT_EQ(manager->VideoAds_Getdata(Video::lifeRefill), nullptr);
  EXPECT_EQ(manager->VideoAds_GetMaxPerDay(Video::lifeRefill), 0);
  EXPECT_FALSE(manager->VideoAds_GetAreEnabled(Video::lifeRefill));

  // One fault for each entry: a type in the wrong case, a missing prize, and two rows that differ
  // in id but share a type.
  const char* broken[] = {
      R"({"videoAds": [{"id": 1, "type": "FreeCoin", "prize": 1, "chance": 1, "minDay": 1, "timeFromLast": 1}]})",
      R"({"videoAds": [{"id": 1, "type": "freeCoin", "chance": 1, "minDay": 1, "timeFromLast": 1}]})",
      R"({"videoAds": [{"id": 1, "type": "freeCoin", "prize": 1, "chance": 1, "minDay": 1, "timeFromLast": 1},
                       {"id": 2, "type": "freeCoin", "prize": 1, "chance": 1, "minDay": 1, "timeFromLast": 1}]})",
  };
  for (const char* sheets : broken) {
    Load(sheets);
    EXPECT_THROW(manager->ParseVideoAds(), ConfigurationFormatError) << sheets;
  }
  Load("{}");
  // The sheet is optional, and the map is cleared before it is looked up, so a freeCoin row stored
  // from the last broken sheets is gone too.
  manager->ParseVideoAds();
  EXPECT_EQ(manager->VideoAds_Getdata(Video::freeCoin), nullptr);
}

TEST_F(SocialSheetsTest, ConsentGroupsAreReplacedOnlyByTheirSheets) {
  // Created before the parse, so that there is a component to receive the groups.
  ReroraConsents* consents = CreateObject("consents")->AddComponent<ReroraConsents>();
  // The second Idfa row must win, giving 2. The general sheet ends in a 3, which is no object and
  // so yields no section.
  Load(R"({"consentsIdfa": [{"minSessions": 1}, {"minSessions": 2}], "consentsGeneral": [{"a": 1}, 3]})");
  manager->ParseConsentsParams();
  ASSERT_TRUE(consents->idfaParameters.Dictionary().has_value());
  EXPECT_EQ(manager->ExtractIntFromDictionary("minSessions", *consents->idfaParameters.Dictionary(), 0), 2);
  ASSERT_TRUE(consents->generalParameters.Dictionary().has_value());
  EXPECT_TRUE(consents->generalParameters.Dictionary()->members().empty());  // no section: an empty one
  // There was no privacy policy sheet, so this group was never handed anything, not even an empty
  // section.
  EXPECT_FALSE(consents->privacyPolicyParameters.Dictionary().has_value());
  Load("{}");
  manager->ParseConsentsParams();
  // The empty configuration has no consent sheets, so nothing is handed over and the 2 from the
  // earlier parse stays.
  EXPECT_EQ(manager->ExtractIntFromDictionary("minSessions", *consents->idfaParameters.Dictionary(), 0), 2);

  // Each sheet reaches its own group, and no other.
  Load(R"({"consentsIdfa": [{"sheet": 1}], "consentsPrivacyPolicy": [{"sheet": 2}],
           "consentsTargetedAds": [{"sheet": 3}], "consentsGeneral": [{"sheet": 4}]})");
  manager->ParseConsentsParams();
  // The order has to match the numbers in the sheets above: the group at index 0 expects 1, and
  // the one at index 3 expects 4.
  const std::pair<const char*, const Services::Consents::ReroraConsentsParametersBase*> groups[] = {
      {"idfa", &consents->idfaParameters},
      {"privacy policy", &consents->privacyPolicyParameters},
      {"targeted ads", &consents->targetedAdsParameters},
      {"general", &consents->generalParameters},
  };
  for (size_t i = 0; i < std::size(groups); ++i) {
    const auto& [name, group] = groups[i];
    ASSERT_TRUE(group->Dictionary().has_value()) << name;
    EXPECT_EQ(manager->ExtractIntFromDictionary("sheet", *group->Dictionary(), 0), static_cast<int32_t>(i + 1)) << name;
  }
}

// The consent flow reads its parameters at each use, long after the parse: a
// cell the readers cannot take counts as missing, and a float is taken only as
// a direct value.
TEST_F(SocialSheetsTest, ConsentParametersKeepTheirDefaultsWhereTheSectionGivesNoReadableValue) {
  ReroraConsents* consents = CreateObject("consents")->AddComponent<ReroraConsents>();
  // Stands for the address set on the component itself, which is used when the sheet gives none.
  consents->endpointUrl_Production = "https://scene.invalid";
  Step();  // the configuration is the running one once started
  ASSERT_EQ(ConfigurationManager::Instance(), manager);
  struct Expected {
    float timeout;
    bool videos, justInterstitials;
    std::string production;
    int32_t deadline, repetitions;
    bool denialTakesToVideo;
  };
  // The values expected when no section supplies one. The production address is the one set on the
  // component above.
  const Expected defaults{5.0f, true, false, "https://scene.invalid", 7, 5, true};
  // Fetches the parameters anew on each call, so the same check serves after every change of the
  // sections.
  const auto check = [consents](const Expected& e) {
    const Vel_Consents::GeneralConsentsParameters g = consents->General();
    EXPECT_FLOAT_EQ(g.FetchRequestTimeoutSeconds, e.timeout);
    EXPECT_EQ(g.IsGameWithRewardedVideos, e.videos);
    // No sheet has a cell for this flag. It is expected to be the opposite of the rewarded-videos
    // flag: false by default, true once videos are switched off.
    EXPECT_EQ(g.GameHasJustInterstitials, e.justInterstitials);
    EXPECT_EQ(g.ProductionUrl, e.production);
    EXPECT_EQ(g.DefaultDeadlineForDeletion, e.deadline);
    EXPECT_EQ(consents->PrivacyPolicy().RepetitionsMaxTimes, e.repetitions);
    EXPECT_EQ(consents->TargetedAds().DenialTakesToVideo, e.denialTakesToVideo);
  };

  {
    SCOPED_TRACE("no sections");
    check(defaults);
  }
  {
    SCOPED_TRACE("written");
    Load(R"({"consentsGeneral": [{"fetchRequestTimeoutSeconds": 3, "isGameWithRewardedVideos": false,
                                  "productionUrl": "https://config.invalid", "defaultDeadlineForDeletion": 30}],
             "consentsPrivacyPolicy": [{"repetitionsMaxTimes": 2}], "consentsTargetedAds": [{"denialTakesToVideo": false}]})");
    manager->ParseConsentsParams();
    // Each written value differs from its default, so a parameter that was not read would be
    // noticed.
    check({3.0f, false, true, "https://config.invalid", 30, 2, false});
  }
  {
    SCOPED_TRACE("a float as an A/B cell");
    Load(R"({"consentsGeneral": [{"fetchRequestTimeoutSeconds": {"name": "t1", "default": 3}}]})");
    manager->ParseConsentsParams();
    // The 3 inside the A/B cell is not used, not even as its default, and the built-in 5 seconds
    // stand.
    EXPECT_FLOAT_EQ(consents->General().FetchRequestTimeoutSeconds, 5.0f);
  }
  {
    SCOPED_TRACE("cells that are not archive cells");
    // Parses a row directly, without going through Load. The row is returned as a copy, because
    // the parsed value it belongs to ends with the lambda.
    const auto raw = [](const char* json) {
      const ConfigValue row = QRT::JSON::Json::Deserialize(json);
      return row.AsObject() != nullptr ? *row.AsObject() : ConfigRow();
    };
    // The timeout of 3 and the deadline of 30 were accepted in the "written" case. Here they skip
    // the loading step, so the readers cannot take them and the defaults must hold.
    consents->generalParameters.SetDictionary(raw(R"({"fetchRequestTimeoutSeconds": 3, "isGameWithRewardedVideos": {"x": 1},
                                                      "productionUrl": "https://config.invalid", "defaultDeadlineForDeletion": 30})"));
    consents->privacyPolicyParameters.SetDictionary(raw(R"({"repetitionsMaxTimes": 2})"));
    consents->targetedAdsParameters.SetDictionary(raw(R"({"denialTakesToVideo": {"value": false}})"));
    ASSERT_NO_THROW(check(defaults));
    // Said, once for each cell however often it is read.
    consents->General();
    // check and the extra call have both read this cell by now, yet there is one warning.
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "consent parameter 'fetchRequestTimeoutSeconds' cannot be read"), 1u);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "consent parameter 'denialTakesToVideo' cannot be read"), 1u);
  }
}

TEST_F(SocialSheetsTest, AttributionTokensKeepTheLaterRowOfAnId) {
  manager->ParseAdjustEvents();
  const auto& tokens = ReroraAdjust::Instance().EventTokens();
  // The null row between the two purchases is skipped, the later "new" replaces "old", and
  // "level", which has no token, is kept with an empty text.
  EXPECT_EQ(tokens, (std::map<std::string, std::string>{{"purchase", "new"}, {"level", ""}}));
  Load(R"({"adjustEvents": [{"id": "a"}, "text"]})");
  EXPECT_THROW(manager->ParseAdjustEvents(), ConfigurationFormatError);
  // The good row "a" came before the bad one but was not handed over: the two earlier tokens are
  // still there.
  EXPECT_EQ(ReroraAdjust::Instance().EventTokens().size(), 2u);
}

TEST_F(SocialSheetsTest, LanguagesFromTheSheetOrTheEightBuiltIn) {
  // The shared sheets have no "languageList", so this parse falls back to the built-in languages.
  manager->ParseLanguages();
  ASSERT_EQ(manager->LanguageDictionary().size(), 8u);
  EXPECT_EQ(manager->GetLanguageData("de", "languageName"), "Deutsch");
  EXPECT_EQ(manager->GetLanguageData("en", "languageIcon"), "UK");
  EXPECT_EQ(manager->GetLanguageData("tr", "countryCode"), "tr");
  // An unknown language reads as an empty text, whereas an unknown column of a known language
  // throws, as the next line shows.
  EXPECT_EQ(manager->GetLanguageData("nl", "languageName"), "");
  EXPECT_THROW(manager->GetLanguageData("de", "flag"), ConfigurationFormatError);

  Load(R"({"languageList": [{"id": "nl", "languageName": "Nederlands"}]})");
  manager->ParseLanguages();
  // A sheet replaces the built-in languages and does not add to them, so one row leaves one
  // language.
  ASSERT_EQ(manager->LanguageDictionary().size(), 1u);
  EXPECT_EQ(manager->GetLanguageData("nl", "languageName"), "Nederlands");
  EXPECT_EQ(manager->GetLanguageData("nl", "languageIcon"), "none");
  // A repeated id and a row without an id are both errors, unlike the attribution sheet, where the
  // later row of an id simply wins.
  for (const char* sheets : {R"({"languageList": [{"id": "nl"}, {"id": "nl"}]})", R"({"languageList": [{"languageName": "x"}]})"}) {
    Load(sheets);
    EXPECT_THROW(manager->ParseLanguages(), ConfigurationFormatError) << sheets;
  }
}

}  // namespace
