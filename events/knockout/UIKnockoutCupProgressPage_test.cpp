/*
 * Tests the bracket at two levels. The first group calls the page's static functions on hand-made
 * data and needs no scene. The second loads the real page template into a fixture with
 * preferences, an event manager and a page manager, then opens, leaves and updates it as a player
 * would. Since the page fills its list in a routine, those tests step frames before they look at
 * the result.
 */
#include "events/knockout/UIKnockoutCupProgressPage.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "core/Scheduler.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/knockout/KnockoutListAdapter.h"
#include "events/knockout/UIKnockoutMatchItem.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/events.pb.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace knockout_bracket_test {

protocol::cup_event_knockout_metadata Match(uint32_t num, const std::string& user, uint32_t level) {
  protocol::cup_event_knockout_metadata m;
  m.set_match_num(num);
  m.set_user_id(user);
  m.set_level(level);
  return m;
}

TEST(KnockoutBracketTest, ElementsRunFromTheFinalDownAndTakeTheFirstRecordOfEachMatch) {
  // The records are out of order and match 0 appears twice, so a lookup that relied on sorting or
  // took the last record would fail. Matches 2 and 3 have no record, and row 0, which is stage 3,
  // shows the defaults.
  const std::vector<protocol::cup_event_knockout_metadata> metadata = {
      Match(1, "bot", 0), Match(0, "u-first", 7), Match(0, "u-second", 9)};
  const auto list = UIKnockoutCupProgressPage::BuildElements(4, &metadata);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].stage, 3);
  EXPECT_EQ(list[3].stage, 0);
  EXPECT_EQ(list[3].opponentUserId, "u-first") << "the first record of a match wins";
  EXPECT_EQ(list[3].opponentLevel, 7u);
  EXPECT_EQ(list[2].opponentUserId, "bot");
  EXPECT_EQ(list[0].opponentUserId, "");
  EXPECT_EQ(list[0].opponentLevel, 0u);

  // Null metadata must still give one element per stage, in the same reversed order.
  const auto bare = UIKnockoutCupProgressPage::BuildElements(2, nullptr);
  ASSERT_EQ(bare.size(), 2u);
  EXPECT_EQ(bare[0].stage, 1);
  EXPECT_TRUE(bare[1].opponentUserId.empty());
}

TEST(KnockoutBracketTest, TheListScrollsToThePlayersStageClampedToTheBracket) {
  struct Case {
    int32_t stages, current, index;
  };
  // Position 2 of 4 gives 4 - 1 - 2 = 1. Positions 4 and 9 give -1 and -6, both raised to 0, and
  // the last case covers a bracket with no stages.
  for (const Case& c : {Case{4, 2, 1}, Case{4, 0, 3}, Case{4, 4, 0}, Case{1, 0, 0}, Case{4, 9, 0}, Case{0, 0, 0}}) {
    EXPECT_EQ(UIKnockoutCupProgressPage::ScrollIndex(c.stages, c.current), c.index)
        << c.stages << " stages, current " << c.current;
  }
}

TEST(KnockoutBracketTest, ThePlayersStageIsFoundByIdWithTheCompletedCupPastTheLastAndNoIdAtTheFirst) {
  auto description = std::make_shared<CustomSpecialEventDescription>();
  for (int32_t i = 0; i < 4; ++i) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    // Ids run from 21 to 24 for positions 0 to 3, so returning the id in place of the position
    // would be noticed.
    stage->stageId = 21 + i;
    stage->stagePosition = i;
    description->stages[i] = stage;
  }
  EventProgressData progress;
  ActiveEventState event(1, progress, EventCountdowns{});
  event.thisEvent = description;
  struct Case {
    int32_t stageId, position;
  };
  // Id 23 is the third stage, position 2. Id 99 matches no stage and gives 4, one past the last,
  // while id 0 gives the first match.
  for (const Case& c : {Case{23, 2}, Case{21, 0}, Case{99, 4}, Case{0, 0}}) {
    event.currentProgress = ActiveEventProgress(c.stageId, 3, {}, {});
    EXPECT_EQ(UIKnockoutCupProgressPage::CurrentStagePosition(event), c.position) << "stage id " << c.stageId;
  }
  // An event with no progress at all is treated like one with stage id 0.
  event.currentProgress.reset();
  EXPECT_EQ(UIKnockoutCupProgressPage::CurrentStagePosition(event), 0);
}

}  // namespace knockout_bracket_test

namespace knockout_page_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
constexpr int32_t kEvent = 88;
// Used both as the object's name in SetUp and as the target of GoToPage, so the two must stay
// equal.
constexpr const char* kPage = "KnockoutCupProgressPage";

// Prepares an active cup of four stages and a loaded page, but does not navigate to it; a test
// calls Open() itself and can then change the event through the events pointer.
class KnockoutPageTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    Prefs::Initialize();
    // Initialisation is not finished when the call returns, so it is polled, and the user's data
    // is requested only once the wrapper itself is ready.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("knockout-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    CreateWith<Scheduler>("scheduler");
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->nameId = "knockout_cup_name";
    description->customEventTag = "knockout_cup";
    for (int32_t i = 0; i < 4; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      // Ids 41 to 44 stand at positions 0 to 3; the 43 in Run is therefore position 2.
      stage->stageId = 41 + i;
      stage->stagePosition = i;
      description->stages[i] = stage;
    }
    events->Initialize({{kEvent, description}}, {});
    // The event is made active before the page is created, so the page can find it at its first
    // showing.
    Run(true);

    engine::GameObject* root = CreateObject("Pages");
    // A phone-sized screen, so that the bracket has rows on view.
    root->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({1080, 1920});
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/KnockoutCupProgressPage"), root);
    ASSERT_NE(made, nullptr);
    made->SetName(kPage);
    page = made->GetComponent<UIKnockoutCupProgressPage>();
    ASSERT_NE(page, nullptr);
    pages->AddPage(made->GetComponent<UIPage>());
    engine::GameObject* main = CreateObject("MainPage", root);
    // This plain page is where the player should land on leaving the bracket; it starts inactive.
    main->SetActive(false);
    pages->AddPage(main->AddComponent<UIPage>());
    Step();
  }
  static bool Pump(const std::function<bool()>& done) {
    // Up to 5000 tries with a sleep of at least 1 ms give about five seconds or more, after which
    // false makes the caller's assertion fail instead of hanging the run.
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The player on the stage at position 2, two matches behind.
  void Run(bool playing) {
    EventProgressData progress;
    progress.isPlaying = playing;
    progress.stageId = 43;
    progress.lifesRemaining = 1;
    // A value of 1 or more selects kPadding over kFirstStagePadding, and the one life above keeps
    // the page open on an update.
    progress.lastStageReached = 2;
    for (const auto& [num, user, level] : {std::tuple{0u, "u-first", 8u}, std::tuple{1u, "bot", 0u}}) {
      protocol::cup_event_knockout_metadata m;
      m.set_match_num(num);
      m.set_user_id(user);
      m.set_level(level);
      progress.matchesMetadata.push_back(m);
    }
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  }
  void Open() {
    UIManager::GoToPage(kPage);
    // The frames let SetupScroller get past its end-of-frame wait and fill the adapter.
    StepFrames(3);
  }
  void Leave() {
    UIManager::GoToPage("MainPage");
    StepFrames(2);
  }
  // Searches only the rows on view and compares the stage in their data, not their index. Null
  // means that the stage is scrolled out of view or that its row is not set up.
  UIKnockoutMatchItem* RowOf(int32_t stage) const {
    KnockoutListAdapter* list = page->scrollerAdapter.get();
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      auto* holder = static_cast<UIKnockoutMatchElementViewHolder*>(list->GetItemViewsHolder(i));
      UIKnockoutMatchItem* row = holder != nullptr ? holder->knockoutMatchElement.get() : nullptr;
      if (row != nullptr && row->setupElementData.stage == stage) return row;
    }
    return nullptr;
  }

  SpecialEventsManager* events = nullptr;
  UIManager* pages = nullptr;
  UIKnockoutCupProgressPage* page = nullptr;
};

TEST_F(KnockoutPageTest, TheBracketListsTheStagesFromTheFinalWithTheOpponentsMet) {
  Open();
  KnockoutListAdapter* list = page->scrollerAdapter.get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemsCount(), 4);
  EXPECT_EQ(list->elements, 4);
  EXPECT_EQ((*list->Data)[0].stage, 3);
  EXPECT_EQ((*list->Data)[3].opponentUserId, "u-first");
  EXPECT_EQ(list->BottomPadding(), UIKnockoutCupProgressPage::kPadding) << "a stage was reached";
  // With no game just won, the blocker goes off right after the routine's wait and not two seconds
  // later.
  EXPECT_FALSE(page->preventScroll->activeSelf());
  EXPECT_TRUE(page->playBtn->activeSelf());
  EXPECT_FALSE(page->vipPlayBtn->activeSelf()) << "no pass";
  // The scroll is given 0.5 seconds, so after 0.6 the rows around the player's stage should be in
  // place.
  StepSeconds(0.6);
  UIKnockoutMatchItem* played = RowOf(1);
  ASSERT_NE(played, nullptr) << "the list glides to the player's stage; rows on view: " << list->VisibleItemsCount();
  EXPECT_EQ(played->opponentLevelText->text(), "?") << "a bot of level 0";
  UIKnockoutMatchItem* current = RowOf(2);
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->vsBadge->activeSelf()) << "the stage to be played";
  EXPECT_FALSE(current->opponentLevelBadge->activeSelf());
}

// The page follows its event at every showing, not only the first one.
TEST_F(KnockoutPageTest, ShownAgainThePageStillLeavesWhenTheEventStopsBeingPlayed) {
  Open();
  Leave();
  Open();
  // Makes sure the second showing really happened; otherwise the final check could pass without
  // the page ever having left.
  ASSERT_EQ(UIManager::ActivePageName(), kPage);
  const auto active = events->GetActiveEvent(false);
  // The manager still has the event, so OnEventUpdate takes the leaving branch and not the one for
  // no active event. The callback is then raised by hand.
  active->isPlaying = false;
  active->OnEventStateUpdated(active.get());
  StepFrames(2);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(KnockoutPageTest, ABoughtPassTurnsThePageToItsVipLook) {
  Open();
  // The purchase is reported to the manager and not to the page, so the test also covers the way
  // the news reaches an open page.
  events->OnVipPassBought();
  EXPECT_TRUE(page->vipStroke->activeSelf());
  EXPECT_FALSE(page->normalStroke->activeSelf());
  EXPECT_FALSE(page->vipBtn->activeSelf());
  EXPECT_TRUE(page->vipPlayBtn->activeSelf());
  EXPECT_EQ(page->scrollHandle->color(), UIKnockoutCupProgressPage::kVipColour);
}

}  // namespace knockout_page_test
