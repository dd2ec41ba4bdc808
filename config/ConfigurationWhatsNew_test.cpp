/*
 * Loads small JSON sheets into a ConfigurationManager and checks how the What's New notice is
 * picked, kept between parses and turned into a button action. The shop section lookup and the
 * address check are tested alone first, then through GetButtonActionByRules with hooks that record
 * their calls. The client version and the hooks live in WhatsNewData, which the fixture resets
 * around each test.
 */
#include <gtest/gtest.h>

#include "config/WhatsNewData.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using WhatsNew::WhatsNewData;

class WhatsNewRulesTest : public config_test::HandOffSheetsFixture {
 protected:
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    WhatsNewData::Reset();
  }
  void TearDown() override {
    WhatsNewData::Reset();
    // The flag is static, so a test that raised it could otherwise make a later one parse when it
    // calls GetWhatsNewRules.
    ConfigurationManager::WHATSNEW_RULES_PARSE_NEEDED = false;
    SheetsFixture::TearDown();
  }
};

TEST_F(WhatsNewRulesTest, TheLowestPriorityCoveringThisClientWinsTheFirstAmongEquals) {
  // Priority 10000 isn't below the starting limit of 10000 and a row without a priority counts as
  // -1, so neither can be chosen.
  Load(R"({"whatsNewRules": [
    {"priority": 5, "titleId": "five"}, {"priority": 2, "titleId": "two_a", "clientMinVersion": 3},
    {"priority": 2, "titleId": "two_b", "actionContinue": "OpenShop", "extraDataButton": "BAGS", "updateVersion": 2.5,
     "abTestData": {"name": "wn", "default": "true", "b": "false"}},
    {"priority": 2, "titleId": "two_c"}, {"priority": 10000, "titleId": "never"}, {"titleId": "unranked"}]})");
  struct Case {
    std::optional<int32_t> clientVersionId;
    const char* chosen;
  };
  // The case without a version must come first, because the later ones leave ClientVersion set.
  // With version 2, two_a needs at least 3 and drops out, so two_b is the first remaining row of
  // priority 2.
  for (const Case& c : {Case{std::nullopt, "two_a"}, Case{2, "two_b"}, Case{3, "two_a"}}) {
    if (c.clientVersionId) WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{1, *c.clientVersionId};
    // Without the reset, a parse that found no candidate would keep the previous case's rule and
    // could pass unnoticed.
    manager->whatsNewRulesData.reset();
    manager->ParseWhatsNewRules();
    ASSERT_TRUE(manager->whatsNewRulesData);
    EXPECT_EQ(manager->whatsNewRulesData->titleId, c.chosen);
  }
  WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{1, 2};
  manager->ParseWhatsNewRules();
  const auto& rule = *manager->whatsNewRulesData;
  EXPECT_EQ(rule.actionContinue, WhatsNewData::ActionContinue::OpenShop);
  EXPECT_EQ(rule.updateVersion, "2.5");
  EXPECT_TRUE(rule.showABTest);
  EXPECT_TRUE(rule.showCollectParticles);
  EXPECT_EQ(rule.playerMaxLevel, 1000);
  // Group b maps to "false", so the same row gives the opposite flag after a new parse.
  Groups({{"wn", "b"}});
  manager->ParseWhatsNewRules();
  EXPECT_FALSE(manager->whatsNewRulesData->showABTest);
}

TEST_F(WhatsNewRulesTest, NoCandidateKeepsThePreviousRuleAndNoSheetClearsIt) {
  Load(R"({"whatsNewRules": [{"priority": 1, "titleId": "one"}]})");
  manager->ParseWhatsNewRules();
  // The single row has a negative priority, so the parse ends without a candidate and leaves the
  // earlier rule.
  Load(R"({"whatsNewRules": [{"priority": -1, "titleId": "none"}]})");
  manager->ParseWhatsNewRules();
  ASSERT_TRUE(manager->whatsNewRulesData);
  EXPECT_EQ(manager->whatsNewRulesData->titleId, "one");
  Load(R"({"whatsNewRules": [{"priority": 0, "titleId": "zero"}]})");
  EXPECT_EQ(manager->GetWhatsNewRules()->titleId, "one");  // no new parse asked for
  ConfigurationManager::WHATSNEW_RULES_PARSE_NEEDED = true;
  EXPECT_EQ(manager->GetWhatsNewRules()->titleId, "zero");
  EXPECT_FALSE(ConfigurationManager::WHATSNEW_RULES_PARSE_NEEDED);
  // This configuration has no whatsNewRules sheet at all, which clears the rule, unlike a sheet
  // with no usable row.
  Load(R"({"generalList": []})");
  manager->ParseWhatsNewRules();
  EXPECT_FALSE(manager->whatsNewRulesData);
}

TEST_F(WhatsNewRulesTest, AShopSectionIsFoundInAnyLetterCaseAndNamedInItsOwn) {
  auto section = [](const char* id) {
    auto s = std::make_shared<ShopSectionData>();
    s->sectionID = id;
    return s;
  };
  manager->shopSectionsList = std::vector<std::shared_ptr<ShopSectionData>>{section("Coins"), section("Bags")};
  EXPECT_EQ(manager->FindShopSectionId("bAGS"), "Bags");
  EXPECT_EQ(manager->FindShopSectionId("gems"), std::nullopt);
  EXPECT_EQ(manager->FindShopSectionId(""), std::nullopt);
}

TEST_F(WhatsNewRulesTest, OnlyWellFormedWebAddressesMayBeOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/news?id=3", true}, {"http://example.org", true}, {"https://cdn.example.org:8443/a#b", true},
      {"file:///etc/passwd", false},           {"javascript:alert(1)", false}, {"https://", false},
      {"example.org", false},                  {"https://exa mple.org", false}, {"", false},
      {"HTTPS://example.org", true},
  };
  for (const auto& [address, openable] : cases) EXPECT_EQ(ConfigurationManager::IsOpenableUrl(address), openable) << address;
}

}  // namespace

namespace {

using A = WhatsNew::WhatsNewData::ActionContinue;

TEST_F(WhatsNewRulesTest, ContinueActionsReachTheirHooksAndUnsafeAddressesGetNone) {
  Load(R"({"shopSections": [{"id": 1, "sectionID": "Bags"}, {"id": 2, "sectionID": "coins"}]})");
  manager->ParseShopSections();
  std::vector<std::string> calls;
  auto& hooks = WhatsNewData::hooks();
  // A missing section is recorded as "-": an unknown or empty id must still open the shop, just
  // without a section.
  hooks.openShop = [&](const std::optional<std::string>& section) { calls.push_back("shop:" + section.value_or("-")); };
  hooks.openUrl = [&](const std::string& address) { calls.push_back("url:" + address); };
  hooks.openStorePage = [&] { calls.push_back("store"); };
  // The page hook receives the enum value, so the numbers expected below count from Close as 0:
  // OpenCareer is 8 and ClubsTutorial 15.
  hooks.openPage = [&](A action) { calls.push_back("page:" + std::to_string(static_cast<int32_t>(action))); };

  const struct {
    A action;
    const char* extra;
    const char* call;  // null: no action
  } cases[] = {
      {A::Close, "", nullptr},
      {A::OpenShop, "BAGS", "shop:Bags"},  // the section as the configuration spells it
      {A::OpenShop, "gems", "shop:-"},
      {A::OpenShop, "", "shop:-"},
      {A::OpenUrl, "https://freekick.invalid/news?id=1", "url:https://freekick.invalid/news?id=1"},
      {A::OpenUrl, "javascript:alert(1)", nullptr},
      {A::OpenUrl, "file:///etc/passwd", nullptr},
      {A::OpenUrl, "https://host name/", nullptr},
      {A::OpenStorePage, "", "store"},
      {A::OpenCareer, "", "page:8"},
      {A::ClubsTutorial, "", "page:15"},
  };
  for (const auto& c : cases) {
    WhatsNew::WhatsNewConfigRulesData rules;
    rules.actionContinue = c.action;
    rules.extraDataButton = c.extra;
    calls.clear();
    auto action = WhatsNewData::GetButtonActionByRules(rules);
    // An empty function means that the button has nothing to run, which is expected for Close and
    // for refused addresses.
    ASSERT_EQ(static_cast<bool>(action), c.call != nullptr) << static_cast<int32_t>(c.action) << " " << c.extra;
    if (!action) continue;
    action();
    // Comparing the whole list also shows that the action called one hook, once.
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.extra;
  }
}

}  // namespace
