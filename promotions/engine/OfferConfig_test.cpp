/*
 * Checks offer loading against the packaged campaign, against small broken assets written to a
 * temporary data root, and against configurations built in memory. The first two go through Load
 * and so cover trigger resolution; the last calls OnValidate directly. Expected failures are
 * confirmed by the log as well as by the result.
 */
#include "promotions/engine/OfferConfig.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "promotions/engine/PackageFile.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/TriggerOnDate.h"

namespace {

using namespace promo_test;

class OfferConfigTest : public PromoEngineFixture {};

TEST_F(OfferConfigTest, ThePackagedCampaignReadsWithItsTriggers) {
  const auto index = PackageFile::Load("promotions/CampaignsInfo");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->CampaignIds(), std::vector<std::string>{"WelcomeCampaign"});
  // The download window includes its first second and excludes its last: one second before the
  // start, and exactly at the expiry, nothing is listed.
  EXPECT_EQ(index->CampaignsToDownload(1704067200), std::vector<std::string>{"WelcomeCampaign"});
  EXPECT_TRUE(index->CampaignsToDownload(1704067199).empty()) << "before its download date";
  EXPECT_TRUE(index->CampaignsToDownload(4102444800).empty()) << "at its expiry";

  const auto session = OfferConfig::Load("promotions/WelcomeCampaign/SessionOffer");
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->OfferName(), "SessionOffer");
  EXPECT_EQ(session->campaignId, "WelcomeCampaign");
  EXPECT_EQ(session->offerType, OfferType::Triggered);
  // The data only names a path; the cast proves that it was resolved to a trigger of the right
  // kind.
  ASSERT_NE(dynamic_cast<TriggerOnEventConfig*>(session->startTriggerConfig.get()), nullptr);
  EXPECT_EQ(session->startTriggerConfig->TriggerName, "OnSessionStarted");
  const auto weekend = OfferConfig::Load("promotions/WelcomeCampaign/WeekendOffer");
  ASSERT_NE(weekend, nullptr);
  const auto* rule = dynamic_cast<TriggerOnRecurringDateConfig*>(weekend->startTriggerConfig.get());
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->ActivationDates.at(0).weekday, WeekDay::Saturday);
  EXPECT_EQ(weekend->storeChanges.at(0).ProductToDeactivate, "pack_small");
  const auto starter = OfferConfig::Load("promotions/WelcomeCampaign/StarterOffer");
  ASSERT_NE(starter, nullptr);
  // An offer that names no start trigger still loads, with its slot left null.
  EXPECT_EQ(starter->startTriggerConfig, nullptr);
  EXPECT_EQ(starter->startDate, -1);
  EXPECT_TRUE(starter->isEnabled && starter->isVisible);
}

// Covers two ways for a named trigger to fail: no asset at that path, and an asset of another
// type. Either one must refuse the whole offer.
TEST_F(OfferConfigTest, AnOfferNamingAMissingOrForeignTriggerIsRefusedWhole) {
  const std::filesystem::path folder = std::filesystem::path(persistentPath()) / "data";
  std::filesystem::create_directories(folder / "resources/promotions/x");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before any Load reads it.
  std::ofstream(folder / "resources/promotions/x/Lost.json")
      << R"({"type": "OfferConfig", "fields": {"startTriggerConfig": "promotions/x/Nowhere"}})";
  std::ofstream(folder / "resources/promotions/x/Foreign.json")
      << R"({"type": "OfferConfig", "fields": {"startTriggerConfig": "promotions/x/NotATrigger"}})";
  std::ofstream(folder / "resources/promotions/x/NotATrigger.json") << R"({"type": "PackageFile", "fields": {}})";
  engine::Resources::SetDataRoot(folder.string());
  EXPECT_EQ(OfferConfig::Load("promotions/x/Lost"), nullptr);
  EXPECT_EQ(OfferConfig::Load("promotions/x/Foreign"), nullptr);
  // Exactly one error for each refused offer: Resolve logs the trigger, and Load passes the null
  // on without logging again.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "which was not loaded"), 2u);
}

TEST_F(OfferConfigTest, ValidationFillsTheIdAndTheEndOfActivationAndNeedsAnInterruptForAResume) {
  struct Case {
    int64_t start, endOfActivation, end;
    int64_t endOfActivationAfter;
    const char* warning;
  };
  // In order: no dates at all; an activation end taken from the end date; one past the end, pulled
  // back from 600 to 500; and a start after the end, where 300 is also not later than 600 and
  // becomes 500.
  const std::vector<Case> cases{
      {-1, -1, -1, -1, nullptr},
      {100, -1, 500, 500, nullptr},
      {100, 600, 500, 500, "EndOfActivationDate must be earlier than endDate and later than startDate"},
      {600, 300, 500, 500, "EndDate must be later than startDate"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a warning left by an earlier one cannot satisfy the check.
    log().Clear();
    OfferConfig config;
    config.name = "Asset";
    config.startDate = c.start;
    config.endOfActivationDate = c.endOfActivation;
    config.endDate = c.end;
    // True even for the cases that warn, because date problems are corrected and do not fail
    // validation.
    EXPECT_TRUE(config.OnValidate());
    EXPECT_EQ(config.offerId, "Asset");
    EXPECT_EQ(config.endOfActivationDate, c.endOfActivationAfter) << c.start << " " << c.end;
    if (c.warning != nullptr) { EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, c.warning)); }
  }
  OfferConfig resumeOnly;
  resumeOnly.name = "ResumeOnly";
  resumeOnly.resumeTriggerConfig = OnEvents({"Resume"});
  EXPECT_FALSE(resumeOnly.OnValidate());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Resume trigger requires an interrupt trigger to be defined - ResumeOnly"));
}

}  // namespace
