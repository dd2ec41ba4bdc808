// Special events in the shipped client: the session's event lists, the
// server's status pushes and rewards and the status request a crossing sends,
// answered by the loopback game server and kept by the events manager.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/JourneyLog.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "match_ui/UIRewardPage.h"
#include "net/ServerConnection.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/ClientFixture.h"
#include "testing/SpecialEventAnswers.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

// Entries keep the order in which they are added, and the first test depends on that. The type
// decides whether the client takes an entry as the current or as a next event.
void AddStatus(protocol::session_state& session, const std::string& type, const protocol::cup_event_status_data& s) {
  protocol::cup_event_wrapped_data* entry = session.add_cup_event_status_list();
  entry->set_cup_event_type(type);
  *entry->mutable_cup_event_status() = s;
}

// Takes the shared standard status and replaces only the event id, so lives and countdowns are the
// same for every id used in these tests.
protocol::cup_event_status_data StatusOf(int32_t id, bool started) {
  protocol::cup_event_status_data s = SpecialEventAnswers::Status(started);
  s.set_current_chapter_id(id);
  return s;
}

// Tests share one pattern: prepare what the loopback server will say, open the client, push
// messages, and then wait with RunUntil, because a pushed message takes effect only while the
// client runs.
class SpecialEventsJourneyTest : public ClientFixture {
 protected:
  static SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }
  // The session state has to be given to the peer before this call, since the client receives it
  // while the session opens.
  bool Open() { return StartClient() && RunUntil([] { return SessionOpen(); }); }
  bool JourneyHas(const std::string& prefix) const {
    const freekick::app::JourneyLog* journey = Journey();
    if (journey == nullptr) return false;
    for (const std::string& step : journey->Steps()) {
      // Searching backwards from position 0 can match only at the very start, so this is a test
      // for a prefix and not for text anywhere in the step.
      if (step.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(SpecialEventsJourneyTest, TheSessionSetsTheCurrentTheFirstNextAndTheAnnouncedEvent) {
  req session;
  session.set_type(req::SessionState);
  protocol::session_state* data = session.mutable_session_state_data();
  // The current event is placed between two next ones, ids 2 and 5, on purpose: the active event
  // must be found by type and not by place in the list, and of the next ones 2 must win over 5.
  AddStatus(*data, "next", StatusOf(2, false));
  AddStatus(*data, "current", StatusOf(1, true));
  AddStatus(*data, "next", StatusOf(5, false));
  // The announced event is the same as the next one, so both getters below are expected to give id
  // 2.
  data->mutable_cup_event_visibility()->set_visible_chapter_id(2);
  data->mutable_cup_event_visibility()->set_secs_to_end_visibility(600);
  peer_->SetSessionState(session);
  ASSERT_TRUE(Open());

  SpecialEventsManager* events = Events();
  ASSERT_NE(events, nullptr);
  ASSERT_TRUE(events->HasActiveEvent());
  const auto active = events->GetActiveEvent(false);
  EXPECT_EQ(active->thisEventId, 1);
  ASSERT_NE(active->thisEvent, nullptr) << "configured from the packaged sheets";
  EXPECT_EQ(active->currentProgress->lifesRemaining, SpecialEventAnswers::kLives);
  ASSERT_NE(events->GetNextEvent(), nullptr);
  EXPECT_EQ(events->GetNextEvent()->thisEventId, 2) << "the first next entry wins";
  ASSERT_TRUE(events->HasVisibleEvent());
  EXPECT_EQ(events->GetVisibleEvent()->thisEventId, 2);
  EXPECT_EQ(events->EventNotices().size(), 2u);
  // The game controller reads the running event through the client's services.
  const std::optional<ActiveSpecialEvent> controllerView = GameManager::Services().ActiveEvent();
  ASSERT_TRUE(controllerView.has_value());
  EXPECT_EQ(controllerView->thisEventId, 1);
  EXPECT_EQ(events->GetTicketsQuantity(), 1) << "the free ticket";
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The main page hears that the running cup has started and the promotions
// get it once, by the event's id, however often its state changes after.
TEST_F(SpecialEventsJourneyTest, ARunningCupReachesThePromotionsOnceByItsId) {
  ReturningGuest("u-cup-news", "cup-news-token", 12,
                 [](protocol::session_state& session) { AddStatus(session, "current", StatusOf(1, true)); });
  ASSERT_TRUE(StartClient());
  const auto started = [] {
    const std::vector<std::string> queued = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
    // The name starts with the event's id, here 1, and only exact matches are counted, so other
    // promotion events in the queue do not disturb the result.
    return std::count(queued.begin(), queued.end(), "1_CUP_EVENT_ACTIVATION");
  };
  // Waits for the main page as well as for the first activation, because the page is what passes
  // the news on to the promotions.
  ASSERT_TRUE(RunUntil([&started] { return Reached("page MainPage") && started() > 0; }, 2400));
  ASSERT_TRUE(Events()->HasActiveEvent());
  const auto active = Events()->GetActiveEvent(false);
  // Raises the state change by hand, as a later change of the event would, to provoke a second
  // activation.
  active->OnEventStateUpdated.Invoke(active.get());
  // A repeated activation needs time to show up; counting at once could pass before it was queued.
  RunSeconds(2.0);
  EXPECT_EQ(started(), 1);
}

TEST_F(SpecialEventsJourneyTest, AComingSoonEventAsksForItsStatusAtTheStartAndGoesOngoing) {
  SpecialEventAnswers answers;
  // From here on the peer's replies to client requests are made by answers, including the one to
  // the status request at the event's start.
  peer_->SetResponder([&answers](const req& request, std::vector<req>& replies) { answers.Answer(request, replies); });
  ASSERT_TRUE(Open());
  EXPECT_FALSE(Events()->HasActiveEvent());
  ASSERT_TRUE(peer_->Push(1, SpecialEventAnswers::Push(false)));
  ASSERT_TRUE(RunUntil([] { return Events()->HasActiveEvent(); }));
  EXPECT_TRUE(Events()->GetActiveEvent(false)->IsInComingSoonState());
  EXPECT_TRUE(Reached("special event 1 coming soon, starts in 10 s"));
  // Being in the coming soon state must not ask for anything by itself; the request belongs to the
  // moment the start is crossed.
  EXPECT_EQ(peer_->CountOf(req::CupEventStatusRequest), 0u);

  // The start crosses about ten seconds on; the state asks, and the answer finds the event going on.
  // (The server's started status says -1; the client's own countdown never lands on it.)
  ASSERT_TRUE(RunUntil(
      [this] {
        // The event is fetched again on each poll, as the answer may have replaced the object seen
        // before. Comparing with -1 exactly is fine, because a float holds that value without
        // rounding.
        const auto active = Events()->GetActiveEvent(false);
        return peer_->CountOf(req::CupEventStatusRequest) == 1 && active != nullptr && active->secsToStart == -1.0f;
      },
      2000));
  // Once the answer is in, no event may still be marked as waiting for its status.
  EXPECT_EQ(Events()->PendingActiveEvent(), nullptr);
  EXPECT_TRUE(Events()->GetActiveEvent(false)->IsInOngoingState(false));
  // Gives a second request the time to appear, so that the count below really proves a single one.
  RunSeconds(2.0);
  EXPECT_EQ(peer_->CountOf(req::CupEventStatusRequest), 1u) << "asked once";
  // The prefix stops before the number of seconds, which depends on how long the run took.
  EXPECT_TRUE(JourneyHas("special event 1 ongoing, 3 lives, ends in "));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(SpecialEventsJourneyTest, APushForAnEventNotShownReplacesItAndEndsOnlyTheOneThatAsked) {
  req session;
  session.set_type(req::SessionState);
  protocol::cup_event_status_data notAnnounced = StatusOf(1, false);
  // With 500 seconds left until it is even announced, the event is held by the manager but stays
  // hidden: GetActiveEvent(true) returns it while HasActiveEvent says no.
  notAnnounced.set_secs_to_coming_soon(500);
  AddStatus(*session.mutable_session_state_data(), "current", notAnnounced);
  peer_->SetSessionState(session);
  ASSERT_TRUE(Open());
  SpecialEventsManager* events = Events();
  const auto hidden = events->GetActiveEvent(true);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(events->HasActiveEvent());
  int32_t ended = 0;
  // The counter shows whether the old event was told of an end, which replacing it must not do.
  hidden->OnEventEnd.Subscribe([&](ActiveEventState*) { ++ended; });

  ASSERT_TRUE(peer_->Push(1, SpecialEventAnswers::Push(true)));
  // Old and new event both have id 1, so only the object tells them apart. Holding hidden keeps
  // the old object alive, so its address cannot be reused for the new one.
  ASSERT_TRUE(RunUntil([&] { return events->GetActiveEvent(true) != hidden; }));
  EXPECT_TRUE(events->HasActiveEvent());
  EXPECT_EQ(ended, 0) << "nobody asked for the status";

  // With its status asked for, an empty push ends the event: the one that asked is told.
  const auto asking = events->GetActiveEvent(true);
  int32_t askingEnded = 0;
  asking->OnEventEnd.Subscribe([&](ActiveEventState*) { ++askingEnded; });
  // Marks the event as the one waiting for an answer; this is the difference from the first half,
  // where the replaced event heard nothing.
  events->SetPendingActiveEvent(asking.get());
  req over;
  // The update carries no status at all, and that is what ends the event.
  over.set_type(req::CupEventStatusUpdate);
  ASSERT_TRUE(peer_->Push(1, over));
  ASSERT_TRUE(RunUntil([&] { return events->GetActiveEvent(true) == nullptr; }));
  EXPECT_EQ(askingEnded, 1);
  EXPECT_EQ(events->PendingActiveEvent(), nullptr);
}

TEST_F(SpecialEventsJourneyTest, AnEventRewardReachesTheActiveEvent) {
  req session;
  session.set_type(req::SessionState);
  AddStatus(*session.mutable_session_state_data(), "current", StatusOf(1, true));
  peer_->SetSessionState(session);
  ASSERT_TRUE(Open());
  req reward;
  reward.set_type(req::CupEventReward);
  protocol::bag_response* bag = reward.mutable_bag_response_data();
  protocol::item_won* cup = bag->add_items_won();
  // The first two items go in the ordinary list and the third in the VIP list, so the checks below
  // can tell whether the two are kept apart.
  cup->set_items_id(9001);
  cup->set_quantity(1);
  protocol::item_won* coins = bag->add_items_won();
  coins->set_items_id(8000);
  coins->set_quantity(200);
  protocol::item_won* vip = bag->add_vip_items_won();
  vip->set_items_id(8001);
  vip->set_quantity(10);
  // The flag is static and outlives a single test, so it is lowered first; otherwise an earlier
  // test could make the last check pass.
  GameManager::receivedSpecialEventReward = false;
  ASSERT_TRUE(peer_->Push(1, reward));
  const auto active = Events()->GetActiveEvent(false);
  ASSERT_TRUE(RunUntil([&] { return !active->GetLastCupReward().empty(); }));
  // The cup and the coins both count as cup reward, which makes two, while the VIP item must not
  // be added to them.
  EXPECT_EQ(active->GetLastCupReward().size(), 2u);
  ASSERT_EQ(active->GetLastVipReward().size(), 1u);
  // Item 8001 has to arrive as a cash update, so its id was translated on the way and not just
  // passed on.
  EXPECT_EQ(active->GetLastVipReward()[0].type(), protocol::user_info_update::Cash);
  EXPECT_TRUE(GameManager::receivedSpecialEventReward) << "currencies are paid out by the event's page";
}

// Back from the reward page of an event's match leads to the event's own
// progress while the event goes on and the player still plays it; once the
// player no longer plays it, home.
TEST_F(SpecialEventsJourneyTest, BackFromAnEventsMatchGoesToTheEventsProgressWhileItIsPlayed) {
  req session;
  session.set_type(req::SessionState);
  AddStatus(*session.mutable_session_state_data(), "current", StatusOf(1, true));
  peer_->SetSessionState(session);
  ASSERT_TRUE(Open());
  RunSeconds(2.0);
  const auto active = Events()->GetActiveEvent(false);
  ASSERT_NE(active, nullptr);
  ASSERT_NE(active->thisEvent, nullptr);
  ASSERT_TRUE(active->IsInOngoingState(true));
  // Asks for the name in the same way as the client does, so the test follows the event's tag
  // instead of fixing a page name.
  const std::string progress =
      CustomViewManager::GetSpecialEventProgressPageName(active->thisEvent->customEventTag.value_or(""));
  ASSERT_FALSE(progress.empty());
  UIPage* shown = UIManager::Instance()->GetPage("RewardPage");
  ASSERT_NE(shown, nullptr);
  UIRewardPage* page = shown->GetComponent<UIRewardPage>();
  ASSERT_NE(page, nullptr);

  // Each case gives the playing state and the page that going back must then reach.
  struct Case {
    const char* name;
    bool playing;
    std::string reached;
  };
  for (const Case& c : {Case{"still played", true, progress}, Case{"no longer played", false, "MainPage"}}) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same neutral page, so the page reached by the case before cannot
    // satisfy the wait.
    UIManager::GoToPage("HubPage");
    RunSeconds(1.0);
    // Changed directly on the manager's own event object, so the client sees it without a push
    // from the server.
    active->isPlaying = c.playing;
    // Going back takes the event's way only for a match of the event, so the mode is switched on
    // just before the signal.
    GameManager::isInSpecialEventMode = true;
    page->Signal_OnBackReleaseNew();
    EXPECT_TRUE(RunUntil([&] { return UIManager::ActivePageName() == c.reached; }, 600)) << UIManager::ActivePageName();
    // Being static, the mode would otherwise stay on for the next case and for later tests.
    GameManager::isInSpecialEventMode = false;
  }
}

}  // namespace

