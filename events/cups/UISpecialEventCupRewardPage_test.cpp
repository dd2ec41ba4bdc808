/*
 * Checks where back leads from the cup reward page, and that the page completes its deal when it
 * gets neither cards nor art. The fixture readies the preferences and then creates the managers;
 * Event configures one event with its views and Run makes it the active one. BackTarget receives
 * nothing but the cup, so the rest of its answer comes from the state those two helpers set up.
 * The last test instead steps a page built from its template through simulated time.
 */
#include "events/cups/UISpecialEventCupRewardPage.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "protocol/player.pb.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"

namespace cup_reward_page_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
constexpr int32_t kEvent = 900;

// SetUp fills both manager pointers last. If one of its assertions fails first they stay null, but
// GoogleTest then skips the test body.
class CupRewardBackTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    Prefs::Initialize();
    // The player's data is requested once the general store reports ready, so the two waits keep
    // this order.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("cup-back-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    events = CreateWith<SpecialEventsManager>("events");
    views = CreateWith<CustomViewManager>("views");
  }
  // Updates the preferences before each check of done(). With 5000 rounds and a 1 ms sleep in
  // each, it gives up after roughly five seconds or more and returns false instead of hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The event of `tag`, whose views name a progress page and, when given, the page after a gold cup.
  void Event(const std::string& tag, const std::string& afterGold, bool fixedLength = true) {
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->hasFixedLength = fixedLength;
    description->id = kEvent;
    description->numberOfLifes = 3;
    description->customEventTag = tag;
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 11;
    // The stage sits under key 0 but carries id 11, which Run repeats in the progress; change the
    // two together.
    description->stages[0] = stage;
    events->Initialize({{kEvent, description}}, {});
    CustomViewManager::SpecialEventUI record;
    record.tag = tag;
    // The view record holds an object rather than a name; the target "EventProgress" expected
    // below is this object's name.
    record.progressPage = CreateObject("EventProgress");
    record.pageToGoAfterGoldCup = afterGold;
    views->specialEventsUI = {record};
    // Rebuilt after each replacement of the records, since the table test calls Event once per
    // case.
    views->BuildDictionary();
  }
  void Run(bool playing, int64_t secsToEndSession) {
    EventProgressData progress;
    progress.isPlaying = playing;
    progress.stageId = 11;
    progress.lifesRemaining = 3;
    // Only the session's end varies: 3600 leaves an hour, -1 means it is already over. The cast is
    // needed because braces reject an implicit narrowing from int64_t to float.
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, static_cast<float>(secsToEndSession), 3600, 7200}, false);
  }

  SpecialEventsManager* events = nullptr;
  CustomViewManager* views = nullptr;
};

TEST_F(CupRewardBackTest, BackFollowsTheEventsStateAndTheCupWon) {
  struct Case {
    const char* what;
    std::string tag, afterGold;
    bool fixedLength;
    bool playing;
    int64_t secsToEndSession;
    SpecialEventCup cup;
    std::string target;
  };
  // An empty target and "MainPage" are different results here: silver out of the run expects "",
  // gold without a named page expects "MainPage".
  const std::vector<Case> cases = {
      {"ongoing, still playing", "summer", "", true, true, 3600, SpecialEventCup::Bronze, "EventProgress"},
      {"ongoing, out of the run", "summer", "", true, false, 3600, SpecialEventCup::Silver, ""},
      {"gold cup: the page the views name", "summer", "SeasonMenu", true, true, 3600, SpecialEventCup::Gold, "SeasonMenu"},
      {"gold cup: the main page when they name none", "summer", "", true, true, 3600, SpecialEventCup::Gold, "MainPage"},
      // An event without a fixed length goes on for those still playing once its session is over.
      {"last chance, silver, still playing", "summer", "", false, true, -1, SpecialEventCup::Silver, "EventProgress"},
      {"last chance, gold", "summer", "", false, true, -1, SpecialEventCup::Gold, "MainPage"},
      {"a knockout cup leaves for the main page", "knockout_cup", "", true, true, 3600, SpecialEventCup::Bronze, ""},
  };
  for (const Case& c : cases) {
    Event(c.tag, c.afterGold, c.fixedLength);
    Run(c.playing, c.secsToEndSession);
    EXPECT_EQ(UISpecialEventCupRewardPage::BackTarget(c.cup), c.target) << c.what;
    // Keeps this case's active event from leaking into the next one.
    events->UnsetActiveEvent();
  }
}

// Event only configures; without Run nothing is active, so even gold yields the empty target
// instead of "MainPage".
TEST_F(CupRewardBackTest, WithoutAnyEventBackLeadsToTheMainPage) {
  Event("summer", "");
  EXPECT_EQ(UISpecialEventCupRewardPage::BackTarget(SpecialEventCup::Gold), "");
}

// An event that hands over no card (an endless event's stage) still brings the footer and its back button in.
TEST_F(CupRewardBackTest, AnEmptyCardSetStillBringsTheFooterIn) {
  Event("summer", "");
  Run(true, 3600);
  auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/SpecialEventCupReward"), CreateObject("Pages"));
  // Named before it is added, so the page already carries the name GoToPage asks for.
  made->SetName(UISpecialEventCupRewardPage::kPageName);
  pages->AddPage(made->GetComponent<UIPage>());
  auto* page = made->GetComponent<UISpecialEventCupRewardPage>();
  ASSERT_NE(page, nullptr);
  page->SetData({}, SpecialEventCup::Bronze, true, std::nullopt, {});
  UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
  // The event's art never comes here: after its bounded wait the deal goes on without the cup.
  for (int32_t i = 0; i < 60 * 4; ++i) Step(1.0f / 60);
  // 240 steps of 1/60 s make 4 s, short of the default artWaitSeconds of 5. The next 180 steps
  // bring the total to 7 s, past that limit.
  EXPECT_FALSE(page->CardsArrived()) << "still waiting for the art";
  for (int32_t i = 0; i < 60 * 3; ++i) Step(1.0f / 60);
  EXPECT_TRUE(page->CardsArrived());
  EXPECT_EQ(page->cup.get(), nullptr);
  // With no cards to turn, this hinges on cardsArrived alone, so it becomes true as soon as the
  // empty deal is done.
  EXPECT_TRUE(page->ShownAllCards());
  EXPECT_TRUE(page->footerBar->activeSelf());
  EXPECT_TRUE(page->btBack->activeSelf());
  EXPECT_FALSE(page->btVipRewards->activeSelf());
}

}  // namespace cup_reward_page_test
