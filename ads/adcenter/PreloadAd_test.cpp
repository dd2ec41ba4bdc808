#include "ads/adcenter/PreloadAd.h"

#include <gtest/gtest.h>

#include "ads/adcenter/AdCenterTestSupport.h"
#include "ads/adcenter/PreloadBehaviour.h"
#include "testing/EngineFixture.h"

namespace adcenter_preload_test {

using namespace adcenter_testing;

class PreloadAdTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager_ = CreateWith<TestAdCenterManager>("AdCenter");
  }
  void Initialize() {
    manager_->Initialize({ConfigurationOf({PlacementOf("A", PlacementType::RewardedVideo),
                                           PlacementOf("B", PlacementType::RewardedVideo),
                                           PlacementOf("I", PlacementType::Interstitial)},
                                          {{"video", {"A", "B"}}, {"inter", {"I"}}})});
  }
  FakePlacement& P(const std::string& id) { return *manager_->configurator->Created(id); }
  void Loaded(const std::string& id, bool success) {
    manager_->Events()->OnPlacementPreloaded(manager_->configurator->Created(id), success);
  }
  // Preloads "video" and records when (in game seconds) and how it reported.
  void Preload(std::vector<std::pair<double, bool>>& reports) {
    manager_->PreloadAd("video", [this, &reports](bool ok) { reports.emplace_back(elapsed_, ok); });
  }
  void Run(double seconds) {
    for (double end = elapsed_ + seconds; elapsed_ < end - 1e-9;) {
      Step(0.1);
      elapsed_ += 0.1;
    }
  }

  TestAdCenterManager* manager_ = nullptr;
  double elapsed_ = 0.0;
};

TEST_F(PreloadAdTest, WithoutAReadyPlacementTheCurrentOneLoads) {
  Initialize();
  manager_->GetAd("video")->SetCurrentPlacement(1);
  std::vector<std::pair<double, bool>> reports;
  Preload(reports);
  EXPECT_EQ(P("A").preloads, 0);
  EXPECT_EQ(P("B").preloads, 1);
  EXPECT_TRUE(P("B").preloading);
  EXPECT_EQ(P("B").reportingNames, (std::vector<std::string>{""}));
  Loaded("B", true);
  EXPECT_FALSE(P("B").preloading);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].second);
}

TEST_F(PreloadAdTest, RetriesWaitOneIntervalAndTheOverallTimeOutEndsThem) {
  // 5 s with 2 retries: an interval of 2.5 s.
  Initialize();
  std::vector<std::pair<double, bool>> reports;
  Preload(reports);
  Run(1.0);
  Loaded("A", false);
  EXPECT_EQ(P("A").preloads, 1);
  Run(2.4);
  EXPECT_EQ(P("A").preloads, 1);
  Run(0.2);
  EXPECT_EQ(P("A").preloads, 2);
  Run(0.5);
  Loaded("A", false);
  Run(0.8);
  EXPECT_TRUE(reports.empty());
  Run(0.3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].second);
  EXPECT_NEAR(reports[0].first, 5.0, 0.15);
  // The load that never answered no longer keeps the placement out of later preloads.
  EXPECT_FALSE(P("A").preloading);
  Run(3.0);
  EXPECT_EQ(P("A").preloads, 2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PreloadAdTest, ASuccessWithinTheTimeOutReportsThenAndZeroRetriesFailAtTheFirstAnswer) {
  Initialize();
  std::vector<std::pair<double, bool>> reports;
  Preload(reports);
  Run(1.0);
  Loaded("A", false);
  Run(3.0);
  Loaded("A", true);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].second);
  EXPECT_NEAR(reports[0].first, 4.0, 0.05);
  Run(3.0);
  EXPECT_EQ(reports.size(), 1u);

  manager_->maximumRetries = 0;
  P("A").ready = false;
  std::vector<std::pair<double, bool>> once;
  Preload(once);
  Loaded("A", false);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_FALSE(once[0].second);
  Run(6.0);
  EXPECT_EQ(once.size(), 1u);
}

TEST_F(PreloadAdTest, ARetryOnAPlacementLoadedMeanwhileReportsSuccess) {
  Initialize();
  std::vector<std::pair<double, bool>> reports;
  Preload(reports);
  Loaded("A", false);
  P("A").ready = true;  // loaded on another request's behalf
  Run(2.6);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].second);
  EXPECT_EQ(P("A").preloads, 1);
}

TEST_F(PreloadAdTest, ALoadAlreadyRunningAnswersWithoutASecondLoadAndAShowingPlacementFails) {
  Initialize();
  P("A").preloading = true;
  std::vector<std::pair<double, bool>> reports;
  Preload(reports);
  EXPECT_EQ(P("A").preloads, 0);
  Loaded("A", true);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].second);
  // A second loaded event finds no subscriber.
  Loaded("A", true);
  EXPECT_EQ(reports.size(), 1u);

  P("B").showing = true;
  manager_->GetAd("video")->SetCurrentPlacement(1);
  P("A").ready = false;
  std::vector<std::pair<double, bool>> showing;
  Preload(showing);
  ASSERT_EQ(showing.size(), 1u);
  EXPECT_FALSE(showing[0].second);
}

TEST_F(PreloadAdTest, UnknownAdsAndAnUninitialisedCenterReportFalse) {
  manager_->configurator->endAtOnce = false;
  Initialize();
  std::vector<bool> reports;
  manager_->PreloadAd("video", [&reports](bool ok) { reports.push_back(ok); });
  Run(5.2);
  EXPECT_EQ(reports, (std::vector<bool>{false}));
  manager_->configurator->end();
  manager_->PreloadAd("missing", [&reports](bool ok) { reports.push_back(ok); });
  manager_->PreloadAd("", [&reports](bool ok) { reports.push_back(ok); });
  EXPECT_EQ(reports, (std::vector<bool>{false, false, false}));
}

TEST_F(PreloadAdTest, TheAggressiveBehaviourLoadsEveryIdlePlacementTheGameAllows) {
  Initialize();
  P("A").ready = true;
  P("B").preloading = false;
  manager_->refusedTypes = {PlacementType::Interstitial};
  auto behaviour = PreloadBehaviourFactory::Create(manager_->Container(), manager_, true,
                                                   PreloadConditionType::WhileAnotherAdIsShowing, "");
  behaviour->DoPreloads();
  EXPECT_EQ(P("A").preloads, 0);
  EXPECT_EQ(P("B").preloads, 1);
  EXPECT_EQ(P("I").preloads, 0);
  // Loading and showing placements are left alone too.
  P("A").ready = false;
  P("A").showing = true;
  behaviour->DoPreloads();
  EXPECT_EQ(P("A").preloads, 0);
  EXPECT_EQ(P("B").preloads, 1);
  for (PreloadConditionType asked : manager_->preloadQuestions) EXPECT_EQ(asked, PreloadConditionType::AfterSessionState);
}

TEST_F(PreloadAdTest, TheConservativeBehaviourLoadsByItsConditionAndAnAdKnownWhenMade) {
  manager_->configurator->endAtOnce = false;
  Initialize();
  auto early = PreloadBehaviourFactory::Create(manager_->Container(), manager_, false,
                                               PreloadConditionType::WhileAnotherAdIsShowing, "video");
  early->DoPreloads();
  auto session = PreloadBehaviourFactory::Create(manager_->Container(), manager_, false,
                                                 PreloadConditionType::AfterSessionState, "");
  session->DoPreloads();
  manager_->configurator->end();
  // Made before initialisation, the first knows no ad; the session one loads each ad's current placement.
  EXPECT_EQ(P("A").preloads, 1);
  EXPECT_EQ(P("B").preloads, 0);
  EXPECT_EQ(P("I").preloads, 1);
  auto after = PreloadBehaviourFactory::Create(manager_->Container(), manager_, false,
                                               PreloadConditionType::AfterAdShown, "video");
  P("A").preloading = false;
  after->DoPreloads();
  EXPECT_EQ(P("A").preloads, 2);
  EXPECT_EQ(P("B").preloads, 1);
}

TEST_F(PreloadAdTest, ANoneActionIsNotKept) {
  Initialize();
  manager_->Events()->SubscribeToPlacementShown(manager_->configurator->Created("A"), nullptr);
  EXPECT_EQ(manager_->Events()->ShownSubscribers("A"), 0u);
}

}  // namespace adcenter_preload_test
