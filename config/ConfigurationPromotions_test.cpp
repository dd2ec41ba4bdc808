/*
 * Loads one JSON text with the promotion sheets, runs the manager's Parse methods and checks what
 * comes out at the far end. Packs are read back through the manager's getters. Extras, cross
 * promotions, lobby button data and rules are read from three components that SetUp puts on a game
 * object before a test parses, and the newsfeed settings from a static accessor. Some tests call
 * Load again midway; it replaces the sheets, while the components keep what earlier parses gave
 * them.
 */
#include <gtest/gtest.h>

#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPromoManager.h"
#include "services/ReroraNewsfeed.h"
#include "services/ReroraRuledActions.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

// The tests share these rows, and several expect exact counts, so an added or removed row can
// break more than one of them. Numbers, texts, padded and unusable cells stand side by side to
// reach both the normal reading and the fall-backs.
constexpr const char* kSheets = R"({
  "specialPacks": [
    {"id": "starter", "bundleId": "bundle_starter", "levelMin": "4", "levelMax": 20.5, "duration": 3600,
     "isActive": " TRUE ", "rewardTriggers": "1,2"},
    {"id": "plain", "isActive": "yes", "levelMin": "x", "bundleId": 7},
    {"id": 42, "isActive": "false"}],
  "promoData": [{"id": "only_old", "isActive": "true"}],
  "promoExtraData": [
    {"promoId": "starter", "hasBubble": "false"},
    {"promoId": "starter", "hasBubble": "true", "isPomPromo": "true"},
    {"promoId": "", "hasBubble": "false"},
    {"promoId": "other", "isTimeframePromo": "true"}],
  "crossPromos": [
    {"promoId": "game2", "androidPackageName": "com.example.game2", "rewardProductId": 8000, "appendTokenIOS": "true"},
    {"rewardProductId": 1}],
  "lobbyButtonExtraData": [
    {"promoId": "same_day", "startDate": "2026-05-01 10:00:00", "endDate": "2026-05-01 10:00:00", "appBundleId": "ios.id", "appBundleIdAndroid": "android.id"},
    {"promoId": "backwards", "startDate": "2026-05-02", "endDate": "2026-05-01"},
    {"promoId": "open_ended", "startDate": "2026-05-01"},
    {"promoId": "ios_only", "startDate": "1970-01-01", "endDate": "1970-01-02", "appBundleId": "ios.id", "appBundleIdAndroid": "", "isOneTimeOnly": "true"}],
  "newsfeedConfig": [{"minimumRam": 2.5, "minimumIosVersion": "14"}, {"minimumRam": 9}],
  "ruledActions": [
    {"eventName": "from2", "minClientVersion": 2, "rule": "{\"PassRule\": {}}", "ruleAction": "[]"},
    {"eventName": "upTo3", "minClientVersion": 2, "maxClientVersion": 3, "isEnabled": "false", "rule": "{\"FailRule\": null}", "ruleAction": "[]"}]
})";

// Keeps pointers to the components so that tests can inspect what the parse delivered; it never
// deletes them.
class PromotionSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  // The base set-up has to run first, because Load and CreateObject are inherited from it.
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    Load(kSheets);
    GameObjectFor("controllers");
  }
  void GameObjectFor(const char* name) {
    engine::GameObject* go = CreateObject(name);
    promos = go->AddComponent<ReroraPromoManager>();
    lobby = go->AddComponent<ReroraLobbyButton>();
    ruled = go->AddComponent<ReroraRuledActions>();
  }
  ReroraPromoManager* promos = nullptr;
  ReroraLobbyButton* lobby = nullptr;
  ReroraRuledActions* ruled = nullptr;
};

// Takes three packs and one unknown id through the getters, so each fall-back can be told from a
// value that was read.
TEST_F(PromotionSheetsTest, PackGettersReadTheirColumnOrFallBack) {
  manager->ParsePromoData();
  EXPECT_EQ(manager->GetPromoLevelMin("starter"), 4);
  EXPECT_EQ(manager->GetPromoLevelMax("starter"), 20);  // halves to the even neighbour
  EXPECT_EQ(manager->GetPromoDuration("starter"), 3600);
  EXPECT_TRUE(manager->IsPromoActive("starter"));
  EXPECT_EQ(manager->GetPromoRewardTriggers("starter"), "1,2");
  EXPECT_EQ(manager->GetPromoBundleId("starter"), "bundle_starter");

  EXPECT_FALSE(manager->IsPromoActive("plain"));         // "yes" is no boolean
  EXPECT_EQ(manager->GetPromoLevelMin("plain"), 2);      // not a number
  // The pack exists but has no such column, so the text "none" comes through. The "0,3,6" further
  // down belongs to unknown promotions.
  EXPECT_EQ(manager->GetPromoRewardTriggers("plain"), "none");
  EXPECT_EQ(manager->GetPromoBundleId("plain"), std::nullopt);  // not a text
  EXPECT_FALSE(manager->IsPromoActive("42"));            // numeric ids are keyed by their text

  // An unknown promotion: every fall-back; "promoData" is not read beside "specialPacks".
  const std::string unknown = "only_old";
  EXPECT_EQ(manager->GetPromoLevelMin(unknown), 2);
  EXPECT_EQ(manager->GetPromoLevelMax(unknown), -1);
  EXPECT_EQ(manager->GetPromoDuration(unknown), 86400);
  EXPECT_EQ(manager->GetPromoDiscountValue(unknown), 70);
  EXPECT_EQ(manager->GetPromoRewardTriggers(unknown), "0,3,6");
  EXPECT_FALSE(manager->IsPromoActive(unknown));
  EXPECT_EQ(manager->GetPromoBundleId(unknown), std::nullopt);
  // Exactly one warning, because GetPromoBundleId alone logs; the six getters called before it
  // fall back silently.
  EXPECT_EQ(Warnings("no promotion 'only_old'"), 1u);

  // The A/B groups answer from the same packs.
  ReroraABTests* groups = ReroraABTests::Instance();
  // Stops the test here if there is no instance, since the next lines dereference it.
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->IsPromoActive("starter"));
  EXPECT_EQ(groups->GetPromoDuration("starter"), 3600);
}

TEST_F(PromotionSheetsTest, OldPromoSheetServesWhenThereAreNoSpecialPacks) {
  // Replaces the sheets of SetUp, so "specialPacks" is gone and the parse turns to "promoData".
  Load(R"({"promoData": [{"id": "only_old", "isActive": "true"}]})");
  manager->ParsePromoData();
  EXPECT_TRUE(manager->IsPromoActive("only_old"));
  // The second "a" can't be added to the dictionary, and the row error reaches the caller as a
  // ConfigurationFormatError.
  Load(R"({"specialPacks": [{"id": "a"}, {"id": "a"}]})");
  EXPECT_THROW(manager->ParsePromoData(), ConfigurationFormatError);
}

TEST_F(PromotionSheetsTest, ExtraDataAndCrossPromotionsReachTheController) {
  manager->ParsePromoExtraData();
  manager->ParseCrossPromoData();
  const auto& extra = promos->promoExtraData.Data();
  // Four rows leave two entries: the second "starter" row and the one with an empty id are
  // skipped.
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_FALSE(extra.at("starter").hasBubble);  // the first row of a promotion wins
  // Only the skipped second row sets isPomPromo to true, so false here shows that rows of one
  // promotion are not merged.
  EXPECT_FALSE(extra.at("starter").isPomPromo);
  // The row of "other" sets nothing but isTimeframePromo, so this value and the next are the
  // defaults.
  EXPECT_TRUE(extra.at("other").blocksTierPromo);
  EXPECT_TRUE(extra.at("other").popupCanBeDismissedOnTap);
  const auto& cross = promos->crossPromoData.Data();
  // The row with only a rewardProductId has no promotion id and is left out.
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_EQ(cross.at("game2").androidPackageName, "com.example.game2");
  EXPECT_EQ(cross.at("game2").rewardProductId, 8000);
  EXPECT_TRUE(cross.at("game2").appendTokenIOS);
  EXPECT_FALSE(cross.at("game2").appendTokenAndroid);
  EXPECT_EQ(cross.at("game2").iOSCrossPromoLinkTag, std::nullopt);

  // Sheets that give nothing leave the controller's data as it was.
  Load(R"({"promoExtraData": [{"promoId": ""}], "crossPromos": []})");
  // Neither sheet yields an entry now, so neither hook is called and the sizes below stay at 2 and
  // 1.
  manager->ParsePromoExtraData();
  manager->ParseCrossPromoData();
  EXPECT_EQ(promos->promoExtraData.Data().size(), 2u);
  EXPECT_EQ(promos->crossPromoData.Data().size(), 1u);
}

TEST_F(PromotionSheetsTest, LobbyButtonTakesDatedRowsWhoseEndIsNotBeforeTheirStart) {
  manager->ParseLobbyButtonExtraData();
  const auto& data = lobby->ExtraData();
  // "backwards" ends before it starts and "open_ended" has no end, which leaves two of the four
  // rows.
  ASSERT_EQ(data.size(), 2u);
  const auto& sameDay = data.at("same_day");
  EXPECT_EQ(sameDay.startDateTimeStamp, sameDay.endDateTimeStamp);
  EXPECT_EQ(sameDay.applicationBundleId, "android.id");
  const auto& iosOnly = data.at("ios_only");
  EXPECT_EQ(iosOnly.startDateTimeStamp, 0);
  // One day after the epoch is 24 * 3600 = 86400 seconds, and the start at the epoch itself is 0.
  EXPECT_EQ(iosOnly.endDateTimeStamp, 86400);
  // The Android cell of this row is an empty text, so the general id is used.
  EXPECT_EQ(iosOnly.applicationBundleId, "ios.id");
  EXPECT_TRUE(iosOnly.isOneTimeOnly);
  // Without the sheet the button keeps what it had; an empty sheet empties it.
  Load("{}");
  // Returns before the hook because the sheet is missing. The parse after the next Load finds an
  // empty list and hands over an empty map.
  manager->ParseLobbyButtonExtraData();
  EXPECT_EQ(lobby->ExtraData().size(), 2u);
  Load(R"({"lobbyButtonExtraData": []})");
  manager->ParseLobbyButtonExtraData();
  EXPECT_TRUE(lobby->ExtraData().empty());
}

TEST_F(PromotionSheetsTest, NewsfeedTakesTheFirstRow) {
  manager->ParseNewsfeedConfig();
  const auto& settings = ReroraNewsfeed::Configuration();
  ASSERT_TRUE(settings.has_value());
  // The second row says 9, so 2.5 proves that the first one was used. The timeout below is the
  // default, as the row has no such cell.
  EXPECT_FLOAT_EQ(settings->minimumRam, 2.5f);
  EXPECT_FLOAT_EQ(settings->videoTimeoutSeconds, 2.0f);
  EXPECT_EQ(settings->minimumIosVersion, "14");
  EXPECT_EQ(settings->minimumAndroidVersion, std::nullopt);
}

TEST_F(PromotionSheetsTest, RuledActionsFollowTheClientVersion) {
  // "from2" has only a minimum of 2, "upTo3" a range of 2 to 3. Client 1 is below both, 2 and 3
  // fit both, and 4 is past the maximum of "upTo3".
  const struct {
    int32_t clientVersionId;
    std::vector<std::string> events;
  } cases[] = {{1, {}}, {2, {"from2", "upTo3"}}, {3, {"from2", "upTo3"}}, {4, {"from2"}}};
  for (const auto& c : cases) {
    // Must be set before the parse, which reads the version once at its start. The step from 3 to
    // 4 also shows that a new parse replaces the old rules.
    ClientVersionId(c.clientVersionId);
    manager->ParseRuledActions();
    std::vector<std::string> events;
    for (const auto& definition : ruled->RuleDefinitions()) events.push_back(definition->eventName);
    EXPECT_EQ(events, c.events) << "client version id " << c.clientVersionId;
  }
  ClientVersionId(3);
  manager->ParseRuledActions();
  ASSERT_EQ(ruled->RuleDefinitions().size(), 2u);
  EXPECT_TRUE(ruled->RuleDefinitions()[0]->isEnabled);
  EXPECT_TRUE(ruled->RuleDefinitions()[0]->ConditionIsMet());
  // "upTo3" is switched off in the sheet yet still present at index 1, after "from2", as in the
  // sheet's order.
  EXPECT_FALSE(ruled->RuleDefinitions()[1]->isEnabled);
}

}  // namespace
