/*
 * Runs the attribution wrapper against a desktop SDK that records its calls, and compares the
 * recorded tokens with the expected ones. The fixture fills the editor's token table and starts
 * the wrapper on a preference store, so a test can restart the engine and see which milestones the
 * store still remembers. The wrapper is a singleton that is reset with the engine, which is why
 * the fixture configures it again after a restart.
 */
#include "analytics/ReroraAdjust.h"

#include <memory>
#include <string>
#include <vector>

#include "services/PluginsUtils.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Vel_AdJust::Implementations::DesktopAdjustImplementation;

using Prefs = RYPlayerPref::PlayerPrefWrapper;

class ReroraAdjustTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Start();
  }
  // A new run on the same device: the store is saved, the engine starts again.
  void RestartDevice() {
    // The save must finish before the store is torn down, or the new run could miss the latest
    // values. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(Pump([] { return !Prefs::isSavingSharedData(); }));
    Prefs::OnDestroy();
    Restart();
    StartShared();
    Start();
  }
  void Start() {
    ReroraAdjust& adjust = ReroraAdjust::Instance();
    adjust.androidAppToken = "app-token";
    // The tests expect the second text of each pair, so "ios-t" must never appear. "shared" is
    // listed twice on purpose, to show which entry wins.
    adjust.tokens = {{"tutorial_completed", {"ios-t", "tok-tutorial"}},
                     {"reached_level_2", {"", "tok-l2"}},
                     {"reached_level_3", {"", "tok-l3"}},
                     {"played_matches_10", {"", "tok-m10"}},
                     {"shared", {"", "editor-shared"}},
                     {"shared", {"", "editor-second"}}};
    // Each start gets a new recorder, so after RestartDevice() the list of calls begins empty
    // again.
    sdk = std::make_shared<DesktopAdjustImplementation>();
    PluginsUtils::SetNotLiveServer(true);
    adjust.Start(sdk);
  }
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (const auto& call : sdk->calls) out.push_back(call.eventToken);
    return out;
  }
  std::shared_ptr<DesktopAdjustImplementation> sdk;
};

TEST_F(ReroraAdjustTest, StartsTheSdkWithTheAppToken) {
  EXPECT_TRUE(sdk->started);
  EXPECT_TRUE(sdk->hasAppToken);
  EXPECT_FALSE(sdk->isInProduction);
  EXPECT_NE(ReroraAdjust::Started(), nullptr);
  // Restart() alone resets the singleton without starting it, unlike RestartDevice().
  Restart();
  EXPECT_EQ(ReroraAdjust::Started(), nullptr) << "a new engine has no attribution until started";
}

TEST_F(ReroraAdjustTest, OnlyAReleaseBuildOnTheLiveServerReportsToProduction) {
  struct Case {
    bool developmentBuild, notLiveServer, production;
  };
  // All four combinations are covered; either flag alone is enough to keep the SDK out of
  // production.
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, false}}) {
    PluginsUtils::SetDevelopmentBuild(c.developmentBuild);
    PluginsUtils::SetNotLiveServer(c.notLiveServer);
    // A fresh implementation per case keeps the result of one start from showing up in the next.
    auto fresh = std::make_shared<DesktopAdjustImplementation>();
    ReroraAdjust::Instance().Start(fresh);
    EXPECT_EQ(fresh->isInProduction, c.production) << c.developmentBuild << c.notLiveServer;
  }
}

TEST_F(ReroraAdjustTest, TheTutorialMilestoneIsReportedOncePerDevice) {
  ReroraAdjust& adjust = ReroraAdjust::Instance();
  adjust.OnTutorialCompleted();
  // The second call finds the flag at 1 and sends nothing.
  adjust.OnTutorialCompleted();
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tok-tutorial"}));
  // A wiped device store reports it again.
  Prefs::DeleteSharedKeyIfPresent(ReroraAdjust::pprefsKey_hasSentTutorial);
  Prefs::SaveSharedData();
  adjust.OnTutorialCompleted();
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tok-tutorial", "tok-tutorial"}));
}

TEST_F(ReroraAdjustTest, LevelMilestonesGoUpOnlyThroughTheTrackedLevels) {
  ReroraAdjust& adjust = ReroraAdjust::Instance();
  // Levels 1, 4 and 6 are not tracked; the second 2 and the last 3 are stopped by the stored mark
  // (2 >= 2, 3 >= 3). That leaves one report each for 2 and 3.
  for (int32_t level : {1, 2, 2, 3, 4, 6, 3}) adjust.OnLevelUpdate(level);
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tok-l2", "tok-l3"}));
  EXPECT_EQ(Prefs::GetSharedInt(ReroraAdjust::pprefsKey_lastTrackedLevel, 0), 3);
  // 10 is in trackableLevels but the fixture's table has no "reached_level_10", so the call is
  // made without a token.
  adjust.OnLevelUpdate(10);
  EXPECT_EQ(sdk->calls.size(), 3u) << "level 10 is reported after a jump past the untracked ones";
  EXPECT_EQ(sdk->calls.back().eventToken, "") << "a milestone outside the table goes out with an empty token";
}

TEST_F(ReroraAdjustTest, TheTenthMatchIsReportedAndTheCountGoesOnAcrossRestarts) {
  // The stored count ends at 9, below the first threshold of 10.
  for (int i = 0; i < 9; ++i) ReroraAdjust::Instance().OnMatchPlayed();
  EXPECT_TRUE(sdk->calls.empty());
  RestartDevice();
  // The count comes from the store, not from the object: 9 survived the restart and becomes 10
  // here.
  ReroraAdjust::Instance().OnMatchPlayed();
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"tok-m10"}));
  ReroraAdjust::Instance().OnMatchPlayed();
  EXPECT_EQ(Tokens().size(), 1u) << "the eleventh reports nothing";
}

TEST_F(ReroraAdjustTest, TheGenericEventPrefersTheConfigurationsToken) {
  ReroraAdjust& adjust = ReroraAdjust::Instance();
  // "blank" is present but has no token, which tests a different path from "unknown", which is in
  // neither table.
  adjust.SetEventToken({{"shared", "config-shared"}, {"blank", ""}});
  adjust.TrackEvent("shared");
  adjust.TrackEvent("tutorial_completed");  // only in the editor table
  adjust.TrackEvent("blank");               // nowhere with a token
  adjust.TrackEvent("unknown");
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"config-shared", "tok-tutorial"}));
  // An empty map replaces the earlier one completely, so "shared" now resolves through the
  // editor's table.
  adjust.SetEventToken({});
  adjust.TrackEvent("shared");
  EXPECT_EQ(sdk->calls.back().eventToken, "editor-shared") << "a name listed twice keeps its first tokens";
}

TEST_F(ReroraAdjustTest, TheAttributionIsKeptWithAbsentTextsEmpty) {
  int told = 0;
  ReroraAdjust::Instance().onAttributionReceived = [&told] { ++told; };
  Vel_AdJust::Implementations::AttributionData data;
  data.TrackerName = "Organic";
  data.Network = "organic";
  // Drives the whole path from the SDK through the protected override to the stored attribution
  // and the listener. Campaign was never set in the data, so it must arrive empty.
  sdk->Attribute(data);
  ASSERT_TRUE(ReroraAdjust::Instance().Attribution().has_value());
  EXPECT_EQ(ReroraAdjust::Instance().Attribution()->TrackerName, "Organic");
  EXPECT_EQ(ReroraAdjust::Instance().Attribution()->Campaign, "");
  EXPECT_EQ(told, 1);
}

}  // namespace
