/*
 * Turns the running client's visible progress into an ordered list of text steps, which are also
 * logged and can be looked up by their exact text. Some steps come from callbacks on missions,
 * achievements, purchases, club chat and the connection; the rest from LateUpdate, which compares
 * each frame's state with the last one seen and records the differences. Both routes end in
 * Record. The watch methods run again every frame because a manager may not exist yet, so each
 * guards against subscribing twice. The callbacks capture this object, so OnDestroy has to release
 * them.
 */
#include "app/JourneyLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "clubs/CorvellClubChatManager.h"
#include "config/ConfigurationManager.h"
#include "core/UIPreloader.h"
#include "engine/Debug.h"
#include "events/SpecialEventsManager.h"
#include "missions/AchievementsManager.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/ReroraMissionsManager.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

const char* StateName(ClientState state) {
  switch (state) {
    case ClientState::Offline: return "Offline";
    case ClientState::Connecting: return "Connecting";
    case ClientState::Logging: return "Logging";
    case ClientState::Matching: return "Matching";
    case ClientState::Playing: return "Playing";
    case ClientState::Rematching: return "Rematching";
    case ClientState::Offgame: return "Offgame";
  }
  // Reached only by a value outside the enum, as the switch covers the named states without a
  // default.
  return "?";
}

const char* ErrorName(UINetworkError::NetworkErrorTypes type) {
  using T = UINetworkError::NetworkErrorTypes;
  switch (type) {
    // Empty means no error: LateUpdate notes the change but records no step for it.
    case T::NONE: return "";
    case T::NO_NETWORK: return "NO_NETWORK";
    case T::SERVER_PROBLEMS: return "SERVER_PROBLEMS";
    case T::NETWORK_NOT_REACHABLE: return "NETWORK_NOT_REACHABLE";
    case T::MANUAL_DISCONNECT: return "MANUAL_DISCONNECT";
  }
  return "?";
}

// Rounds to the nearest second rather than cutting off: 89.6 gives 90.
int64_t WholeSeconds(float seconds) { return static_cast<int64_t>(std::lround(seconds)); }

// The visible active event's phase: its id and which of the phases it is in
// (0 when none). Cheap, as it is asked every frame; the step's text is only
// made when the phase changes.
enum class EventPhase : int32_t { None, ComingSoon, Ongoing, LastChance, Shown };

// The first matching phase wins, so the order of the tests matters. Shown is what remains for an
// event that is in none of the three timed states.
std::pair<int32_t, EventPhase> EventPhaseOf(const ActiveEventState* active) {
  if (active == nullptr) return {0, EventPhase::None};
  if (active->IsInComingSoonState()) return {active->thisEventId, EventPhase::ComingSoon};
  if (active->IsInOngoingState(false)) return {active->thisEventId, EventPhase::Ongoing};
  if (active->IsInLastChanceState()) return {active->thisEventId, EventPhase::LastChance};
  return {active->thisEventId, EventPhase::Shown};
}

// The seconds are those at the moment the phase began and are not refreshed later. Event 7 with
// 89.6 seconds to go gives "special event 7 coming soon, starts in 90 s".
std::string EventStep(const ActiveEventState& active, EventPhase phase) {
  const std::string name = "special event " + std::to_string(active.thisEventId);
  switch (phase) {
    case EventPhase::ComingSoon:
      return name + " coming soon, starts in " + std::to_string(WholeSeconds(active.secsToStart)) + " s";
    case EventPhase::Ongoing:
      return name + " ongoing, " +
             std::to_string(active.currentProgress ? active.currentProgress->lifesRemaining : 0u) +
             " lives, ends in " + std::to_string(WholeSeconds(active.secsToEndSession)) + " s";
    case EventPhase::LastChance: return name + " last chance";
    default: return name + " shown";
  }
}

}  // namespace

// Both the connection's callback and the poll in LateUpdate come here, so a repeated state has to
// be dropped. Offline, Connecting, Offline records "connection Connecting" and then "connection
// Offline": the first Offline is stored silently.
void JourneyLog::ConnectionState(ClientState state) {
  if (state_ == state) return;
  // Offline is where every connection starts; only a fall back to it is a step.
  if (state_.has_value() || state != ClientState::Offline) Record(std::string("connection ") + StateName(state));
  state_ = state;
}

void JourneyLog::OnClientStateChanged(ClientState state) { ConnectionState(state); }

void JourneyLog::OnDestroy() {
  UnwatchMissions();
  // The handle may hold nothing, when the room was never watched; the cast then gives null and
  // there is nothing to release.
  if (auto* chat = dynamic_cast<CorvellClubChatManager*>(clubChat_.get()))
    chat->OnUnreadMessageCountChanged.Unsubscribe(clubChatToken_);
  // A zero token means the subscription was never made. Testing it first also avoids asking for
  // the manager needlessly during teardown.
  if (achievementsToken_ != 0) AchievementsManager::Instance().OnAchievementLeveledUp.Unsubscribe(achievementsToken_);
  if (purchasesToken_ != 0) GrantApplier::OnGranted().Unsubscribe(purchasesToken_);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->Unsubscribe(this);
}

// Matches the whole step, without the log prefix: "page" does not find "page MainPage". Steps are
// only appended here, so one that was reached stays reached even after the client has moved on.
bool JourneyLog::Reached(const std::string& step) const {
  return std::find(steps_.begin(), steps_.end(), step) != steps_.end();
}

void JourneyLog::Record(const std::string& step) {
  steps_.push_back(step);
  engine::Debug::Log(kPrefix + step);
}

void JourneyLog::OnApplicationQuit() {
  // Asked afresh rather than taken from the last frame's page. A typical result is "stopped on
  // page MainPage, wait panel up".
  const std::string page = UIManager::ActivePageName();
  std::string where = page.empty() ? "no page" : "page " + page;
  if (UIRoot::WaitConnectionPanelIsEnabled()) where += ", wait panel up";
  Record("stopped on " + where);
}

void JourneyLog::WatchMissions() {
  // While the handle still gives a manager the subscriptions stand; once it gives null, the next
  // frame tries again.
  if (missions_.get() != nullptr) return;
  ReroraMissionsManager* manager = ReroraMissionsManager::Get();
  if (manager == nullptr) return;
  missions_ = manager;
  missionsStatusToken_ = manager->OnMissionsStatusChangedAction.Subscribe([this] {
    auto* m = ReroraMissionsManager::Get();
    // Only a status answer stamps a new base time; other changes repeat it.
    if (m == nullptr || !m->status || m->baseTime == missionsBaseTime_) return;
    // Remembered before recording, so that later changes carrying the same base time stay silent.
    missionsBaseTime_ = m->baseTime;
    Record("missions: " + std::to_string(m->status->missions.size()) + " received");
  });
  missionsClaimToken_ = manager->OnMissionClaimedAction.Subscribe([this](RYMissions::Mission&, int32_t coins) {
    Record("mission claimed: +" + std::to_string(coins) + " coins");
  });
  missionsProgressToken_ =
      manager->OnMissionsProgressChangedAction.Subscribe([this](RYMissions::Mission& mission, uint32_t from, uint32_t to) {
        Record("mission " + mission.Id + " progress " + std::to_string(from) + " -> " + std::to_string(to) +
               " of " + std::to_string(mission.total) + " confirmed");
      });
}

void JourneyLog::WatchAchievements() {
  if (achievementsToken_ != 0) return;
  achievementsToken_ = AchievementsManager::Instance().OnAchievementLeveledUp.Subscribe(
      [this](const AchievementsManager::AchievementEventArgs& args) {
        if (args.achievement == nullptr) return;
        const auto& levels = args.achievement->LevelIds;
        // Levels are reported by their place in the list, counted from one: with level ids 11, 12
        // and 13, id 12 is recorded as level 2.
        const auto at = std::find(levels.begin(), levels.end(), args.achiLevelId);
        Record("achievement " + std::to_string(args.achievement->ID) + " level " +
               std::to_string(at - levels.begin() + 1) + " confirmed");
      });
}

void JourneyLog::WatchPurchases() {
  if (purchasesToken_ != 0) return;
  purchasesToken_ = GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport& report) {
    // Only the store's purchases: the applier pays them once the server has validated them.
    if (payout.kind != "purchase") return;
    std::string step = "purchase: " + payout.source + " validated";
    // A negative number brings its own sign, so only gains need the plus. With 500 coins and no
    // cash the step ends in ", coins +500", as zero amounts are left out.
    const auto change = [](int64_t amount) { return (amount > 0 ? "+" : "") + std::to_string(amount); };
    if (report.coins != 0) step += ", coins " + change(report.coins);
    if (report.cash != 0) step += ", cash " + change(report.cash);
    Record(step);
  });
}

void JourneyLog::UnwatchMissions() {
  if (auto* manager = dynamic_cast<ReroraMissionsManager*>(missions_.get())) {
    manager->OnMissionsStatusChangedAction.Unsubscribe(missionsStatusToken_);
    manager->OnMissionsProgressChangedAction.Unsubscribe(missionsProgressToken_);
    manager->OnMissionClaimedAction.Unsubscribe(missionsClaimToken_);
  }
  // An empty handle is what lets WatchMissions subscribe again.
  missions_.Reset();
}

void JourneyLog::WatchClubChat() {
  if (clubChat_.get() != nullptr) return;
  CorvellClubChatManager* chat = CorvellClubChatManager::Get();
  if (chat == nullptr) return;
  clubChat_ = chat;
  // Once the room's history is in: its lines, and each unread count after.
  clubChatToken_ = chat->OnUnreadMessageCountChanged.Subscribe([this] {
    const CorvellClubChatManager* c = CorvellClubChatManager::Get();
    if (c == nullptr || !c->chatHistoryLoaded) return;
    const std::string step = "club chat: " + std::to_string(c->CachedHistory().size()) + " lines, " +
                             std::to_string(c->unreadChatMessages) + " unread";
    // Checked against the whole run, not just the last step: going from 0 unread to 1 and back to
    // 0 with 30 lines throughout records two steps, not three.
    if (!Reached(step)) Record(step);
  });
}

// Polled state is sampled once a frame, so a change that reverts between two calls leaves no step.
void JourneyLog::LateUpdate() {
  WatchMissions();
  WatchAchievements();
  WatchPurchases();
  WatchClubChat();
  // A mission notice reaches the notice queue once the player is back in the menus (and may show at once).
  if (const auto* queue = ReroraNotification::NotificationsManager::Instance()) {
    std::vector<std::shared_ptr<ReroraNotification::NotificationData>> notices = queue->Queued();
    // A notice being shown is added to the queued ones, so that one displayed at once is still
    // caught.
    if (queue->Showing()) notices.push_back(queue->Showing());
    for (const auto& queued : notices) {
      const auto* notice = dynamic_cast<const ReroraNotification::DailyMissionNotifData*>(queued.get());
      if (notice == nullptr || std::find(missionNoticesSeen_.begin(), missionNoticesSeen_.end(), queued) !=
                                   missionNoticesSeen_.end())
        continue;
      // Notices are told apart by identity, not content, so two with equal numbers are both
      // recorded. Keeping the shared pointer also keeps the notice alive, so a later one cannot
      // reuse its address and be taken for it.
      missionNoticesSeen_.push_back(queued);
      Record("mission notice: " + notice->mission->Id + " " + std::to_string(notice->prevProgress) + " -> " +
             std::to_string(notice->currProgress));
    }
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (!configReady_ && config != nullptr && config->dataReady) {
    configReady_ = true;
    Record("configuration ready");
  }
  if (!signingIn_ && UIPreloader::loadStep() >= UIPreloader::kLoadStepDone) {
    // Set once and not cleared here, so this step comes at most once per log object.
    signingIn_ = true;
    Record("main scene loaded, signing in");
  }

  if (ServerConnection* connection = ServerConnection::Instance()) {
    // A second subscription is ignored; a restarted client has a new connection.
    connection->Subscribe(this);
    ConnectionState(connection->CurrentState());
    const bool open = connection->SessionStateArrived();
    if (open && !sessionOpen_) {
      const auto realm = connection->RealmSentInCreateSession().value_or(protocol::create_session::Guest);
      Record("session open as " + protocol::create_session::realm_enum_Name(realm));
    }
    // Follows the session down as well as up, so a session opened after a loss is recorded again.
    sessionOpen_ = open;
  }

  // In the order a give-up shows them: the wait panel goes, the error, the page.
  std::optional<std::string> wait;
  if (UIRoot::WaitConnectionPanelIsEnabled()) {
    const UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
    // No value means the panel is hidden, while an empty string means it is up without a title. A
    // new title on a visible panel therefore counts as a change too.
    wait = panel != nullptr ? panel->Title() : std::string();
  }
  if (wait != waitPanel_) {
    if (wait) {
      Record("wait panel" + (wait->empty() ? std::string() : ": " + *wait));
    } else if (waitPanel_) {
      Record("wait panel hidden");
    }
    waitPanel_ = wait;
  }

  const std::string error = ErrorName(UIRoot::ShownNetworkError());
  if (error != networkError_) {
    // Stored even when the error clears, so the same error coming back later makes a new step.
    networkError_ = error;
    if (!error.empty()) Record("network error " + error);
  }

  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) {
    const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
    const auto phase = EventPhaseOf(active.get());
    // Compares id and phase but not the countdown, which would otherwise add steps as it ran. A
    // different event in the same phase still counts as a change.
    if (phase.first != eventId_ || static_cast<int32_t>(phase.second) != eventPhase_) {
      eventId_ = phase.first;
      eventPhase_ = static_cast<int32_t>(phase.second);
      if (active != nullptr) Record(EventStep(*active, phase.second));
    }
  }

  const std::string page = UIManager::ActivePageName();
  if (page != page_) {
    // An empty name is stored without a step, so returning to the same page after a gap is
    // recorded again.
    page_ = page;
    if (!page.empty()) Record("page " + page);
  }
}

}  // namespace freekick::app
