/*
 * Drives a badge built by hand against a real events manager and checks what it shows, when it
 * opens the event by itself and where a tap leads. Each test first puts an event into a phase
 * through a set of countdowns, then shows the badge, then delivers art or an event update by
 * direct call where it needs one. Art is withheld until a test hands it over, so the states before
 * and after its arrival can be told apart. The badge and the manager are shared by all the rounds
 * of a looping test, so each round sets again what the previous one changed.
 */
#include "events/badges/UISpecialEventBadge.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include <thread>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "core/state/AppStateManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/SpecialEventsTestSupport.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

namespace {

using BadgePrefs = RYPlayerPref::PlayerPrefWrapper;

// The badge gets only the scene parts these tests read: the state line, the countdown and the
// ticket count with its container. Its other references stay unset, so code reached from here has
// to cope with a badge without logo, title or animator.
class UISpecialEventBadgeTest : public config_test::SheetsFixture {
 protected:
  // Preferences come up in two stages, device first and user second, and each stage is awaited
  // before the next step. The manager is filled with event 3 before the badge component is added.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    BadgePrefs::Initialize();
    ASSERT_TRUE(Pump([] { return BadgePrefs::IsInitialized(); }));
    BadgePrefs::InitializeUser("badge-player");
    ASSERT_TRUE(Pump([] { return BadgePrefs::IsUserDataInitialized(); }));
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = 3;
    description->nameId = "cup_name";
    description->customEventTag = "plain";
    description->hasFixedLength = true;
    events->Initialize({{3, description}}, {});

    engine::GameObject* go = CreateObject("badge");
    badge = go->AddComponent<UISpecialEventBadge>();
    badge->dueDateLabel = CreateObject("due", go)->AddComponent<LocalizedText>();
    engine::GameObject* timer = CreateObject("countdown", go);
    timer->AddComponent<engine::ui::Text>();
    badge->countdown = timer->AddComponent<CountdownShower>();
    badge->ticketsContainer = CreateObject("tickets", go);
    badge->ticketsCount = CreateObject("count", go)->AddComponent<engine::ui::Text>();
  }
  // Preferences finish loading over repeated updates, so this polls: one update, one check, then a
  // millisecond's sleep. With 5000 rounds it waits at least five seconds before it reports
  // failure, which the ASSERT in the caller turns into a stopped setup.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      BadgePrefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Event 3 with these countdowns (coming soon, start, end, session end, UI end, last continue).
  void Run(EventCountdowns countdowns, bool freeTicket = false) {
    // A default progress with three lives left stands for a player who has not entered; only the
    // countdowns and the free ticket vary between callers.
    EventProgressData progress;
    progress.lifesRemaining = 3;
    progress.freeTicketAvalable = freeTicket;
    events->SetActiveEvent(3, progress, countdowns, false);
  }
  // The art arrives, as the listener calls deliver it.
  void ArtArrives() {
    // Both halves are needed, since the base badge counts as ready only when the event's data and
    // the cup's are both set.
    badge->OnEventRamDataLoaded(3, std::make_shared<SpecialEventDataSO>());
    badge->OnCupRamDataLoaded(std::make_shared<SpecialEventCupSO>());
  }

  SpecialEventsManager* events = nullptr;
  UISpecialEventBadge* badge = nullptr;
};

// No art is delivered here, so the line and the countdown must be right while the badge itself
// stays hidden.
TEST_F(UISpecialEventBadgeTest, TheStateLineFollowsTheEventsPhase) {
  struct Case {
    const char* name;
    EventCountdowns countdowns;
    const char* line;
    bool countdownShown;
  };
  // A countdown of -1 is one already passed. With the start at 50 the event is still coming; with
  // the start at -1 and the end at 500 it runs. In the last case the end is still 500 away, but
  // the interface's own end at 0 already decides the line.
  const Case cases[] = {
      {"coming soon", {-1, 50, 500, 500, 500, 600}, "special_event_starts_in", true},
      {"ongoing", {-1, -1, 500, 500, 500, 600}, "special_event_ends_in", true},
      {"ended for the interface", {-1, -1, 500, 500, 0, 600}, "special_event_ended_label", false},
  };
  for (const Case& c : cases) {
    Run(c.countdowns);
    badge->OnShow();
    EXPECT_EQ(badge->dueDateLabel->localizationId, c.line) << c.name;
    EXPECT_EQ(badge->countdown->gameObject()->activeSelf(), c.countdownShown) << c.name;
    EXPECT_EQ(badge->artState, UISpecialEventBadgeBase::kHidden) << c.name << ": no art yet";
  }
}

TEST_F(UISpecialEventBadgeTest, TicketsAreHiddenBeforeTheStart) {
  Run({-1, 50, 500, 500, 500, 600}, true);
  // The free ticket is counted even before the start, so the text reads 1 while the container
  // stays hidden. Only the phase differs between the two halves of this test.
  badge->SetupTicket();
  EXPECT_EQ(badge->ticketsCount->text(), "1");
  EXPECT_FALSE(badge->ticketsContainer->activeSelf());
  Run({-1, -1, 500, 500, 500, 600}, true);
  badge->SetupTicket();
  EXPECT_TRUE(badge->ticketsContainer->activeSelf());
}

TEST_F(UISpecialEventBadgeTest, OnlyAFirstVisitOrASeenCountOfFiveOpensTheEventByItself) {
  struct Case {
    int32_t seen;
    bool opens;
    int32_t after;
  };
  // The seen count decides the opening and is moved on by it: 0 becomes 2 and 5 becomes 6, while
  // 2, 3, 4 and 6 neither open the event nor change.
  for (const Case c : {Case{0, true, 2}, Case{5, true, 6}, Case{2, false, 2}, Case{3, false, 3}, Case{4, false, 4},
                       Case{6, false, 6}}) {
    Run({-1, -1, 500, 500, 500, 600});
    events->SetEventSeen(3, c.seen);
    // Both assets are dropped so that each round starts without art; otherwise those of the round
    // before would make the badge ready ahead of ArtArrives.
    badge->so.reset();
    badge->soCup.reset();
    badge->OnShow();
    ArtArrives();
    EXPECT_EQ(badge->artState, UISpecialEventBadgeBase::kShowing) << c.seen;
    EXPECT_EQ(badge->AutoTapRunning(), c.opens) << c.seen;
    // The automatic tap is a routine: it is running right after the art arrives and must have
    // finished within three frames. The count is read only after that.
    StepFrames(3);
    EXPECT_FALSE(badge->AutoTapRunning()) << c.seen;
    EXPECT_EQ(events->GetEventSeen(3), c.after) << c.seen;
  }
}

TEST_F(UISpecialEventBadgeTest, ABadgeBelowTheEntryLevelResetsTheSeenCountAndNeverOpens) {
  // A seen count of 5 would open the event for a player of sufficient level, as the test above
  // shows, so the closed result here comes from the level alone. The count must also fall from 5
  // to 0.
  events->GetEvent(3)->minEntryLevel = 99;
  Run({-1, -1, 500, 500, 500, 600});
  events->SetEventSeen(3, 5);
  badge->OnShow();
  ArtArrives();
  EXPECT_FALSE(badge->AutoTapRunning());
  EXPECT_EQ(events->GetEventSeen(3), 0);
}

TEST_F(UISpecialEventBadgeTest, AnEventGoneWithNoAnnouncedOneHidesTheBadge) {
  Run({-1, -1, 500, 500, 500, 600});
  badge->OnShow();
  // The manager drops the event first and the badge is told afterwards with a null sender, so the
  // badge has to find out from the manager that nothing is left to show.
  events->UnsetActiveEvent();
  badge->OnEventUpdate(nullptr);
  EXPECT_EQ(badge->artState, UISpecialEventBadgeBase::kHidding);
  EXPECT_EQ(badge->activeEvent, nullptr);
}

// The page and the badge both hear of an event's end; together they take
// one step off the application's history, in either order.
TEST_F(UISpecialEventBadgeTest, AnEventsEndStepsTheStateBackOnceWhoeverHearsFirst) {
  auto* states = StateManagement::AppStateManager::GetOrCreate();
  ASSERT_NE(states, nullptr);
  for (bool badgeFirst : {true, false}) {
    SCOPED_TRACE(badgeFirst ? "the badge first" : "the page first");
    // The history is laid out as the main page, then "before", then "badge". One step back lands
    // on "before"; a second one would go past it and fail the check below. The layout is rebuilt
    // for each order.
    states->ChangeState(StateManagement::State::MainPage, std::nullopt);
    states->ChangeMinorState("before");
    states->ChangeMinorState("badge");
    Run({-1, -1, 500, 500, 500, 600});
    // The same badge serves both rounds, so showing an event again must allow one more step back
    // after the one spent in the first round.
    badge->OnShow();
    events->UnsetActiveEvent();
    if (badgeFirst) {
      badge->OnEventUpdate(nullptr);
      badge->StepStateBackOnce();
    } else {
      badge->StepStateBackOnce();
      badge->OnEventUpdate(nullptr);
    }
    EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before"));
  }
}

// Moved on to another event, the badge lets the first one's art go: the
// manager keeps plain pointers to its listeners, so a late load of it must
// not reach the badge (nor, once the badge is gone, a freed one).
TEST_F(UISpecialEventBadgeTest, ABadgeMovedToAnotherEventLetsTheFirstEventsArtGo) {
  auto first = std::make_shared<CustomSpecialEventDescription>();
  first->id = 3;
  first->customEventTag = "plain";
  first->hasFixedLength = true;
  first->assetBundlePackageName = "event_art_3";
  // The second event is a copy of the first with its own id and package name. Distinct package
  // names are what lets the test deliver one event's art without the other's.
  auto second = std::make_shared<CustomSpecialEventDescription>(*first);
  second->id = 4;
  second->assetBundlePackageName = "event_art_4";
  events->Initialize({{3, first}, {4, second}}, {});
  Run({-1, -1, 500, 500, 500, 600});
  badge->OnShow();

  EventProgressData progress;
  progress.lifesRemaining = 3;
  events->SetActiveEvent(4, progress, {-1, -1, 500, 500, 500, 600}, false);
  badge->OnShow();
  const auto late = std::make_shared<SpecialEventDataSO>();
  // The load goes through the manager under the first package's name, not straight to the badge,
  // so it tests whether the badge is still registered for it.
  events->OnEventRamDataLoaded("event_art_3", late);
  EXPECT_NE(badge->so, late) << "the first event's art came late, over the second's";
  // The other half of the check: the badge must have let go of the first event only, and still
  // receive the second one's art.
  const auto art = std::make_shared<SpecialEventDataSO>();
  events->OnEventRamDataLoaded("event_art_4", art);
  EXPECT_EQ(badge->so, art);
}

TEST_F(UISpecialEventBadgeTest, ATapLeadsToTheViewOfTheEventsPhase) {
  // The "routes" tag has its views as plain pages and popups; "bare" has none.
  engine::GameObject* root = CreateObject("Pages");
  auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
  for (const char* name : {"MainPage", "RoutesProgressPage"}) {
    engine::GameObject* go = CreateObject(name, root);
    go->SetActive(false);
    pages->AddPage(go->AddComponent<UIPage>());
  }
  for (const char* name : {"RoutesStartPopup", "RoutesEnterPopup"}) {
    engine::GameObject* go = CreateObject(name, root);
    go->SetActive(false);
    UIPopup* popup = go->AddComponent<UIPopup>();
    popup->pausesGame = false;
    pages->AddPopup(popup);
  }
  // Going by the cases below, the first name is the page of a running attempt, the second the
  // popup for entering and the fourth the popup before the start.
  freekick::testing::SetTestViews("routes", {"RoutesProgressPage", "RoutesEnterPopup", "", "RoutesStartPopup", ""});
  freekick::testing::SetTestViews("bare", freekick::testing::TestEventViews{});
  engine::GameObject* rootObject = CreateObject("UIRoot");
  // The root is kept inactive until its cup panel is assigned, so it never becomes active half
  // built.
  rootObject->SetActive(false);
  UIRoot* interfaceRoot = rootObject->AddComponent<UIRoot>();
  engine::GameObject* cupPanel = CreateObject("CupPresentation", rootObject);
  cupPanel->SetActive(false);
  interfaceRoot->CupPresentationPanel = cupPanel->AddComponent<UIScenePanel>();
  rootObject->SetActive(true);
  std::vector<int32_t> presented;
  UIRoot::hooks().showCupPresentation = [&](UIScenePanel&, int32_t id, int32_t quantity) {
    EXPECT_EQ(quantity, 3) << "the gold cup";
    presented.push_back(id);
  };
  auto stage = std::make_shared<SpecialEventStageDescription>();
  stage->stageId = 11;
  // The event has a single stage with id 11. Progress at stage 11 therefore finds a stage, while
  // 99 finds none and counts as completed.
  events->GetEvent(3)->stages[0] = stage;

  struct Case {
    const char* name;
    const char* tag;
    EventCountdowns countdowns;
    bool playing;
    int32_t stageId;  // 99: past the last stage, the event is won
    const char* page;
    const char* popup;
    bool cupShown;
    bool inputsOn;
  };
  const EventCountdowns ongoing{-1, -1, 500, 500, 500, 600};
  const Case cases[] = {
      {"playing", "routes", ongoing, true, 11, "RoutesProgressPage", "", false, true},
      {"coming soon", "routes", {-1, 50, 500, 500, 500, 600}, false, 0, "MainPage", "RoutesStartPopup", false, true},
      {"completed", "routes", ongoing, false, 99, "MainPage", "", true, true},
      {"not entered, no views", "bare", ongoing, false, 11, "MainPage", "", false, true},
      // The popup is a plain one here: only the enter popup's showing turns inputs on again.
      {"not entered", "routes", ongoing, false, 11, "MainPage", "RoutesEnterPopup", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Popups, page, recorded cups and the opening wait are all cleared, so a result can come only
    // from the tap of this round.
    pages->ClearPopups();
    UIManager::GoToPage("MainPage");
    Step();
    presented.clear();
    WaitHandover::End(UISpecialEventEnterPopup::kOpeningWait);
    events->GetEvent(3)->customEventTag = c.tag;
    EventProgressData progress;
    progress.isPlaying = c.playing;
    progress.stageId = c.stageId;
    progress.lifesRemaining = 3;
    progress.attemptCount = 1;  // no opening by itself
    events->SetActiveEvent(3, progress, c.countdowns, false);
    badge->OnShow();
    badge->Signal_OnEventTap(true);
    Step();
    EXPECT_EQ(UIManager::ActivePageName(), c.page);
    UIPopup* front = pages->FrontPopup();
    // No popup in front is compared as an empty name, which is how the table writes it.
    EXPECT_EQ(front != nullptr ? front->gameObject()->name() : std::string(), c.popup);
    EXPECT_EQ(presented, c.cupShown ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    EXPECT_EQ(UIRoot::InputsEnabled(), c.inputsOn);
  }
  // The plain popup above never shows as an enter popup: the opening's deadline gives the inputs back.
  ASSERT_FALSE(UIRoot::InputsEnabled());
  // This relies on the last case of the table having left the inputs off, so "not entered" must
  // stay last. Once the deadline passes, the inputs return and a warning naming the wait is
  // logged.
  StepSeconds(WaitHandover::kOpeningDeadline);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, UISpecialEventEnterPopup::kOpeningWait));
}

}  // namespace
