/*
 * Opens the real popup template against a small configuration and checks its prize rows, VIP
 * layout, tabs, closing and info tab. The fixture loads the sheets, brings up the player
 * preferences and creates the events manager; each test then calls Run to make an event active and
 * Open to show the popup, in that order, because the popup reads the active event while it is
 * being shown. Tests that loop over cases destroy the popup after each one.
 */
#include "events/UIWCInfoPopup.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "config/records/SpecialEventDescription.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWcInfoTab.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/wcPrizeEntry.h"
#include "engine/ui/ScrollRect.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/widgets/PoolingScroller.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
// Matches the specialEventId of the prize rows the popup is expected to list.
constexpr int32_t kEvent = 7;

class WcInfoPopupTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // Event 7 has both player ranks for country rank 1 but only player rank 101 for country rank
    // 2, which gives one full and one partly empty row. The row of event 8 is there to be filtered
    // out. The stage prize covers levels and attempts 0 to 99, so the test player qualifies.
    Load(R"({"seasonalLeaderboardsPrizes": [
      {"specialEventId": 7, "countryRank": 1, "playerRank": 100, "productId": "cash", "productAmount": 50},
      {"specialEventId": 8, "countryRank": 1, "playerRank": 100, "productId": "cash", "productAmount": 99},
      {"specialEventId": 7, "countryRank": 1, "playerRank": 101, "productId": "coins", "productAmount": 500},
      {"specialEventId": 7, "countryRank": 2, "playerRank": 101, "productId": "coins", "productAmount": 200}],
      "cupEventsStagePrizes": [
      {"rewardId": "stage", "fromLevel": 0, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 40}]})");
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    // User data can be initialised only after the general preferences have reported ready, hence
    // the two separate waits.
    Prefs::InitializeUser("wc-info-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    events = CreateWith<SpecialEventsManager>("events");
    Step();  // the configuration starts serving
  }
  // Drives the preferences by hand until the condition holds. It gives up after 5000 rounds with a
  // sleep of at least 1 ms each, so a failure takes about five seconds or more.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Makes an event with the given number of stages active. Stage ids start at 1 and positions at
  // 0, so three stages have ids 1, 2, 3 at positions 0, 1, 2. An empty vipId stands for an event
  // without a VIP pass.
  void Run(const std::string& vipId, int32_t stages = 1, int32_t currentStageId = 1) {
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->hasFixedLength = true;
    description->numberOfLifes = 3;
    description->vipId = vipId;
    description->customEventTag = "world_group_phase";
    for (int32_t i = 0; i < stages; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 1 + i;
      stage->stagePosition = i;
      stage->cup = SpecialEventCup::Bronze;
      // The same reward id as in the loaded stage prizes; this is what makes each stage a paying
      // one.
      stage->rewardId = "stage";
      description->stages[i] = stage;
    }
    events->Initialize({{kEvent, description}}, {});
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = currentStageId;
    progress.lifesRemaining = 3;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 7200}, false);
  }
  // The step after activation lets the popup wake and run its show, so the tests get it already
  // filled in.
  UIWCInfoPopup* Open() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WCInfoPopup"), CreateObject("Popups"));
    made->SetActive(true);
    Step();
    return made->GetComponent<UIWCInfoPopup>();
  }
  SpecialEventsManager* events = nullptr;
};

TEST_F(WcInfoPopupTest, ThePrizeTableListsTheEventsRanksInOrderWithTheirCurrencies) {
  Run("");
  UIWCInfoPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  std::vector<wcPrizeEntry*> rows;
  for (const auto& entry : popup->scroller->ActiveElements()) rows.push_back(dynamic_cast<wcPrizeEntry*>(entry.get()));
  ASSERT_EQ(rows.size(), 2u) << "event 8's row is not listed";
  EXPECT_EQ(rows[0]->rank->text(), "#1");
  EXPECT_EQ(rows[0]->top100->text(), "50");
  EXPECT_EQ(rows[0]->top100Icon->sprite(), rows[0]->cashSprite);
  EXPECT_EQ(rows[0]->others->text(), "500");
  EXPECT_EQ(rows[0]->othersIcon->sprite(), rows[0]->coinSprite);
  EXPECT_EQ(rows[1]->rank->text(), "#2");
  // Player rank 100 feeds the top100 column and 101 the others column; country rank 2 has only the
  // latter.
  EXPECT_EQ(rows[1]->top100->text(), "") << "no top-100 prize for rank 2";
  EXPECT_EQ(rows[1]->others->text(), "200");
}

TEST_F(WcInfoPopupTest, TheVipOfferMakesThePopupTallerAndAnEventWithoutVipHidesIt) {
  struct Case {
    std::string vipId;
    float height;
    bool vipShown;
    bool buyShown;
  };
  // The heights are the popup's defaults for its two layouts. No pass is owned here, so the second
  // case is the offer with its buy button.
  for (const Case& c : {Case{"", 770, false, false}, Case{"vip_wc", 926, true, true}}) {
    SCOPED_TRACE(c.vipId);
    Run(c.vipId);
    UIWCInfoPopup* popup = Open();
    EXPECT_FLOAT_EQ(popup->root->rect().height, c.height);
    EXPECT_EQ(popup->vipContainer->activeSelf(), c.vipShown);
    // Checked only with the container visible: without VIP the popup hides the container and
    // leaves the button's own flag untouched.
    if (c.vipShown) { EXPECT_EQ(popup->vipBt->activeSelf(), c.buyShown); }
    if (c.buyShown) { EXPECT_EQ(popup->tfVipPassDesc->localizationId, "vip_pass_desc"); }
    engine::DestroyImmediate(popup->gameObject());
  }
}

TEST_F(WcInfoPopupTest, TabsShowOneAtATimeAndNameTheirStep) {
  Run("");
  UIWCInfoPopup* popup = Open();
  auto* states = StateManagement::AppStateManager::GetOrCreate(true);
  EXPECT_EQ(states->CurrentMajor(), StateManagement::State::SpecialEventChampionshipInfoPopup);
  EXPECT_EQ(states->CurrentMinor(), "InfoTab");
  struct Case {
    int32_t tab;
    const char* minor;
  };
  // Starts at tab 2 and ends at 0 because the popup opens on tab 0, where a press would be ignored
  // as a repeat.
  for (const Case& c : {Case{2, "PrizesTab"}, Case{1, "RulesTab"}, Case{0, "InfoTab"}}) {
    popup->Signal_OnTabRelease(c.tab);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(popup->tabsList[static_cast<size_t>(i)]->activeSelf(), i == c.tab) << c.minor;
    EXPECT_EQ(states->CurrentMinor(), c.minor);
  }
  popup->Signal_OnTabRelease(5);  // no such tab: the shown one stays
  EXPECT_TRUE(popup->tabsList[0]->activeSelf());
  EXPECT_EQ(states->CurrentMinor(), "InfoTab");
}

// Closed after a look at another tab or none, the popup hands back the state it was opened over.
TEST_F(WcInfoPopupTest, ClosingReturnsToTheStateThePopupWasOpenedOver) {
  using StateManagement::State;
  Run("");
  auto* states = StateManagement::AppStateManager::GetOrCreate(true);
  // -1 closes without touching a tab; 2 adds a change of minor state that closing must not return
  // to.
  for (const int32_t tab : {-1, 2}) {
    SCOPED_TRACE(tab);
    states->ChangeState(State::SpecialEventProgressPage_WithLeaderboard, std::string("ranking"));
    UIWCInfoPopup* popup = Open();
    ASSERT_EQ(states->CurrentMajor(), State::SpecialEventChampionshipInfoPopup);
    if (tab >= 0) popup->Signal_OnTabRelease(tab);
    popup->Signal_OnCloseRelease();
    // Closing finishes only after the exit animation, so time has to pass before the state is
    // checked.
    StepSeconds(2.0);
    EXPECT_EQ(states->CurrentMajor(), State::SpecialEventProgressPage_WithLeaderboard);
    EXPECT_EQ(states->CurrentMinor(), "ranking");
    engine::DestroyImmediate(popup->gameObject());
  }
}

// Unlike the framework's cup information, stages already passed in this run stay listed.
TEST_F(WcInfoPopupTest, TheInfoTabListsEveryPayingStageAndScrollsOnlyPastThree) {
  struct Case {
    int32_t stages;
    int32_t currentStageId;
    bool scrolls;
  };
  // With stage 3 current, stages 1 and 2 are already passed and still count. Three entries fit
  // without scrolling; the fourth turns it on.
  for (const Case& c : {Case{3, 3, false}, Case{4, 3, true}}) {
    SCOPED_TRACE(c.stages);
    Run("", c.stages, c.currentStageId);
    UIWCInfoPopup* popup = Open();
    UIWcInfoTab* tab = popup->infoTab.get();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->stagesWithPrize.size(), static_cast<size_t>(c.stages));
    EXPECT_EQ(tab->prizesPool.size(), static_cast<size_t>(c.stages));
    EXPECT_EQ(tab->scrollRect->enabled(), c.scrolls);
    EXPECT_EQ(tab->scrollbarGo->activeSelf(), c.scrolls);
    EXPECT_EQ(tab->coinsInfo->localizationId, "special_event_coins_leaderboard");
    EXPECT_FALSE(tab->goVipGo->activeSelf()) << "no pass on sale";
    // Another tab stops the prizes; closing clears them.
    popup->Signal_OnTabRelease(1);
    popup->Signal_OnCloseRelease();
    // Waits at most 60 steps of 1/60 second, one second in all, and stops as soon as the exit has
    // cleared the prizes.
    for (int32_t i = 0; i < 60 && !tab->prizesPool.empty(); ++i) Step(1.0f / 60);
    EXPECT_TRUE(tab->prizesPool.empty());
    engine::DestroyImmediate(popup->gameObject());
  }
}

}  // namespace
