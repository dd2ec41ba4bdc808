/*
 * Keeps the state of the special events: the active one, the next one and the one merely visible.
 * State comes from the server and descriptions from the configuration, and either may arrive
 * first, so a state is stored by id and joined to its description once both are there. Most
 * queries start by trying that set-up, which is why the configuration need not announce itself
 * here. Update then runs the countdowns in steps of about a second and looks for notices that are
 * due. States are shared pointers because listeners may replace them while they are in use.
 */
#include "events/SpecialEventsManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/stage/StageGraphicManager.h"
#include "protocol/events.pb.h"
#include "protocol/player.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(SpecialEventsManager, engine::Behaviour);

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

constexpr const char* kKnockoutCupTag = "knockout_cup";

// Level 0 stands in while there is no player data, so the notice check can still run.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

void SaveUserInt(const std::string& key, int32_t value) {
  Prefs::SaveInt(key, value);
  Prefs::SaveUserData();
}

}  // namespace

SpecialEventsManager::Hooks& SpecialEventsManager::hooks() {
  static Hooks h;
  // The static's initialiser runs once, which registers the reset a single time however often
  // hooks() is called. On an engine reset all bindings are dropped, so none survives into the next
  // run.
  static const bool registered = (engine::OnEngineReset([] { hooks() = Hooks(); }), true);
  (void)registered;
  return h;
}

void SpecialEventsManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("specialEventProgressPanelTemplate", specialEventProgressPanelTemplate);
  visitor.Field("specialEventVipProgressPanelTemplate", specialEventVipProgressPanelTemplate);
  visitor.Field("specialEventVipProgressPanelSmallTemplate", specialEventVipProgressPanelSmallTemplate);
  visitor.Field("maxVipRewardAttempts", maxVipRewardAttempts);
  visitor.Field("noticeCheckUpPeriod", noticeCheckUpPeriod);
  visitor.Field("entryAnswerTimeoutSeconds", entryAnswerTimeoutSeconds);
}

// ---------------------------------------------------------------- configuration

bool SpecialEventsManager::EnsureInitialized() {
  // Having events at all is the mark of being initialised. An empty configuration counts too,
  // since the optional is then set but empty.
  if (specialEvents) return true;
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || !config->dataReady) return false;
  Initialize(config->GetParsedSpecialEventsData(), config->GetParsedCupTypesData());
  return true;
}

// May run again with a new configuration. Descriptions are replaced, and states already received
// are either joined to their new description or dropped if their event no longer exists.
void SpecialEventsManager::Initialize(const Events& events, const CupTypes& types) {
  specialEvents = events;
  cupTypes = types;
  specialEventsByCupItemId.clear();
  // When two events have the same cup item id, the one visited later replaces the earlier in this
  // index.
  for (const auto& [id, description] : *specialEvents) specialEventsByCupItemId[description->myCupItemId] = description;
  RequestAssetBundles();
  if (activeSpecialEvent) {
    // The check has to come first because ConfigureActiveEvent fetches the description with at(),
    // which throws for an unknown id.
    if (specialEvents->contains(activeSpecialEvent->thisEventId)) {
      ConfigureActiveEvent();
    } else {
      activeSpecialEvent.reset();
    }
  }
  if (nextSpecialEvent) {
    if (specialEvents->contains(nextSpecialEvent->thisEventId)) {
      ConfigureNextEvent();
    } else {
      nextSpecialEvent.reset();
    }
  }
  // Created once and kept through later configurations, so its own state is not lost.
  if (!vipTournamentHandler) {
    vipTournamentHandler = std::make_unique<VipTournamentHandler>();
    vipTournamentHandler->Initialize();
  }
}

// Returns a reference, so the empty case needs a map that outlives the call.
const SpecialEventsManager::Events& SpecialEventsManager::GetAllEvents() const {
  static const Events none;
  return specialEvents ? *specialEvents : none;
}

// Needs both an active state and a configuration that knows its id; the callers check this. It
// runs again for each new server state or configuration, so the steps that must happen once are
// guarded by flags.
void SpecialEventsManager::ConfigureActiveEvent() {
  ActiveEventState& state = *activeSpecialEvent;
  state.thisEvent = specialEvents->at(state.thisEventId);
  state.SetEndless(state.thisEvent->isEndless);
  state.wasCompletedInLastSession = state.IsCompleted();
  MakeEventPackagesDownloadable(*state.thisEvent, true);
  // The flag is cleared before the state is examined, so an event that is not ongoing uses up the
  // check as well.
  if (shouldUpdateEventSeen) {
    shouldUpdateEventSeen = false;
    if (state.IsInOngoingState(false)) AddEventSeen(state.thisEventId);
  }
  if (shouldUpdatesessionsFromLastCupWinning) {
    shouldUpdatesessionsFromLastCupWinning = false;
    // Counts the present session once: a stored 2 becomes 3, and a player without the key starts
    // at 1. Without the flag above, each reconfiguration would add another.
    sessionsFromLastCupWinning = Prefs::GetInt(PP_SESSIONS_LAST_WON_CUP_KEY, 0) + 1;
    SaveUserInt(PP_SESSIONS_LAST_WON_CUP_KEY, sessionsFromLastCupWinning);
  }
  const ConfigurationManager* config = ConfigurationManager::Get();
  std::optional<std::vector<EventNoticeData>> notices;
  if (config != nullptr) notices = config->GetSpecialEventsNotices(state.thisEventId);
  // The list is replaced whole, so the shown marks that the notice check set on the old one go
  // with it.
  eventNotices = notices ? std::move(*notices) : std::vector<EventNoticeData>{};
  // Listeners are called after the description and notices are in place, so they can read both.
  EventConfigured(this);
  // The event's stadiums are loaded ahead of its matches.
  if (config != nullptr) {
    if (const auto scenes = config->GetStadiumScenesChance(state.thisEventId)) {
      std::vector<std::string> names;
      // Only the scene names matter for loading; the chances are left aside.
      for (const auto& [scene, chance] : *scenes) names.push_back(scene);
      if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->OnSpecialEventRequiresStages(names);
    }
  }
}

void SpecialEventsManager::ConfigureNextEvent() {
  ActiveEventState& state = *nextSpecialEvent;
  state.thisEvent = specialEvents->at(state.thisEventId);
  state.SetEndless(state.thisEvent->isEndless);
  state.wasCompletedInLastSession = state.IsCompleted();
}

namespace {

// The entry's wait: one manager, one entry at a time.
WaitGuard& EntryGuard() {
  static WaitGuard guard;
  return guard;
}

}  // namespace

// ---------------------------------------------------------------- server intake

void SpecialEventsManager::SetActiveEvent(int32_t eventId, const EventProgressData& progress,
                                          const EventCountdowns& countdowns, bool canRefill) {
  // A new object instead of an update in place: whoever still holds the previous state keeps it
  // unchanged.
  activeSpecialEvent = std::make_shared<ActiveEventState>(eventId, progress, countdowns);
  activeSpecialEvent->CanRefillLife = canRefill;
  // The server has answered, so input is given back at once instead of at the deadline.
  EntryGuard().Release();
  entryWaitLeft.reset();
  // Time gathered for the previous state must not be charged to the new one. With 0.7 seconds
  // pending, the fresh countdowns would otherwise lose that much at their first step.
  updateTimer = 0;
  if (!specialEvents) {
    // Configured as soon as the configuration is there.
    EnsureInitialized();
    return;
  }
  if (specialEvents->contains(eventId)) {
    ConfigureActiveEvent();
  } else {
    engine::Debug::LogWarning("[SpecialEvents] the server's event " + std::to_string(eventId) +
                              " is not configured; it is kept without a description");
  }
}

void SpecialEventsManager::UpdateActiveEvent(const EventProgressData& progress, const EventCountdowns& countdowns,
                                             bool canRefill) {
  // May drop the active event when the configuration does not know its id, so the null check has
  // to come after it.
  EnsureInitialized();
  if (!activeSpecialEvent) {
    engine::Debug::LogWarning("[SpecialEvents] an event update without an active event; ignored");
    return;
  }
  EntryGuard().Release();
  entryWaitLeft.reset();
  // Changed in place, unlike in SetActiveEvent, so everyone holding this state sees the new
  // figures.
  activeSpecialEvent->SetData(progress);
  activeSpecialEvent->SetTimers(countdowns);
  activeSpecialEvent->CanRefillLife = canRefill;
  OnSpecialEventUpdate();
}

void SpecialEventsManager::UnsetActiveEvent() { activeSpecialEvent.reset(); }

void SpecialEventsManager::SetNextEvent(int32_t eventId, const EventCountdowns& countdowns) {
  // Only its countdowns mean anything; its start level is the player's.
  EventProgressData none;
  none.stageId = -1;
  nextSpecialEvent = std::make_shared<ActiveEventState>(eventId, none, countdowns);
  if (!specialEvents) {
    EnsureInitialized();
    return;
  }
  // An event the configuration does not know stays stored without a description, so users of the
  // next event must allow for a null thisEvent.
  if (specialEvents->contains(eventId)) ConfigureNextEvent();
}

void SpecialEventsManager::UnsetNextEvent() { nextSpecialEvent.reset(); }

void SpecialEventsManager::SetVisibleEvent(int32_t id, int64_t secs) {
  // Null both for an unknown id and while the configuration is not ready. In either case an event
  // shown earlier is taken away too, not left standing.
  const std::shared_ptr<SpecialEventDescription> description = GetEvent(id);
  if (description == nullptr) {
    UnsetVisibleEvent();
    return;
  }
  visibleEventId = id;
  visibleEvent = std::make_shared<VisibleEventState>(id, static_cast<float>(secs));
  visibleEvent->thisEvent = description;
  visibilityTimer = 0;
  MakeEventPackagesDownloadable(*description, false);
}

void SpecialEventsManager::UnsetVisibleEvent() {
  visibleEvent.reset();
  visibleEventId = -1;
}

void SpecialEventsManager::SetCupReward(std::vector<BagsProduct> reward) {
  // Without a configuration or an active event the reward is dropped, not kept for later.
  if (specialEvents && activeSpecialEvent) activeSpecialEvent->SetCupReward(std::move(reward));
}

void SpecialEventsManager::SetVipReward(std::vector<protocol::user_info_update> reward) {
  if (specialEvents && activeSpecialEvent) activeSpecialEvent->SetVipReward(std::move(reward));
}

// Callers pass a raw pointer, and the matching shared pointer is found by comparing addresses, so
// the pending event shares ownership. A state that is neither active nor next changes nothing.
// Null matches an empty slot, and so clears the pending event when there is no active or no next
// one.
void SpecialEventsManager::SetPendingActiveEvent(ActiveEventState* state) {
  if (state == activeSpecialEvent.get()) {
    pendingActiveEvent = activeSpecialEvent;
  } else if (state == nextSpecialEvent.get()) {
    pendingActiveEvent = nextSpecialEvent;
  }
}

void SpecialEventsManager::EndPendingEvent() {
  // Held here while its listeners run: one of them may replace the states.
  const std::shared_ptr<ActiveEventState> pending = std::move(pendingActiveEvent);
  // The member is empty before the listeners run, so one that sets a new pending event does not
  // have it wiped afterwards.
  pendingActiveEvent.reset();
  if (pending) pending->FireOnEventEnd();
}

// ---------------------------------------------------------------- per frame

void SpecialEventsManager::AwaitEntryAnswer() {
  // Marks the wait only; the value is not counted down. The guard keeps the time, and the mark is
  // cleared by the server's answer or by StepEntryWait.
  entryWaitLeft = entryAnswerTimeoutSeconds;
  EntryGuard().Hold("event entry answer", entryAnswerTimeoutSeconds, [] {
    engine::Debug::LogWarning("[SpecialEvents] the entry went unanswered; the interface takes input again");
    UISpecialEventEnterPopup::ShouldShowProgressPage = false;
  });
}

// The guard frees itself at its deadline; the wait's mark follows it.
void SpecialEventsManager::StepEntryWait() {
  if (entryWaitLeft && !EntryGuard().Holds()) entryWaitLeft.reset();
}

void SpecialEventsManager::Update() {
  StepEntryWait();
  const float dt = engine::Time::deltaTime();
  if (activeSpecialEvent || nextSpecialEvent) {
    // One timer serves the active and the next event, and it runs while either exists.
    updateTimer += dt;
    if (updateTimer >= 1.0f) {
      // The whole gathered time is passed on, so nothing is lost to rounding: frames of 0.4
      // seconds reach 1.2 at the third, and the countdowns move by 1.2. The timer is reset before
      // the step because listeners may set a new event during it.
      const float step = updateTimer;
      updateTimer = 0;
      // Kept alive through the step: a crossing may ask for a status.
      const std::shared_ptr<ActiveEventState> active = activeSpecialEvent;
      const std::shared_ptr<ActiveEventState> next = nextSpecialEvent;
      if (active) active->UpdateTimers(step);
      if (next) next->UpdateTimers(step);
    }
    if (TimeManager::time() - lastNoticeCheckUp > noticeCheckUpPeriod) CheckUpEventNotices();
  }
  if (visibleEvent) {
    visibilityTimer += dt;
    if (visibilityTimer >= 1.0f) {
      // The copy keeps the state alive if its own step leads to UnsetVisibleEvent.
      const std::shared_ptr<VisibleEventState> visible = visibleEvent;
      visible->UpdateTimers(visibilityTimer);
      visibilityTimer = 0;
    }
  }
}

void SpecialEventsManager::CheckUpEventNotices() {
  // Stamped before the early returns, so a check with nothing to do still waits a full period
  // before the next.
  lastNoticeCheckUp = TimeManager::time();
  if (eventNotices.empty() || !activeSpecialEvent) return;
  const ActiveEventState& state = *activeSpecialEvent;
  const float uiEnd = state.secsToUIEnd;
  if (!state.IsInOngoingState(false)) return;
  // Level and page are looked up when the first due notice needs them, then shared by the rest of
  // this pass.
  std::optional<int32_t> level;
  std::optional<std::string> page;
  for (EventNoticeData& notice : eventNotices) {
    if (notice.shown || notice.timeAnchor != EventNoticeTimeAnchor::BeforeEnd) continue;
    // Due for a little under five seconds after the remaining time falls below the notice's. For a
    // quantity of 3600, 3596 seconds left is inside, since 3600 is less than 3601, while 3595 is
    // already outside. The check period has to stay below that span or a notice can slip between
    // two checks.
    if (!(uiEnd < notice.timeQuantity && notice.timeQuantity < uiEnd + 5.0f)) continue;
    if (!level) level = PlayerLevel();
    if (!page) page = UIManager::ActivePageName();
    if (!notice.CanBeShown(*level, *page)) {
      // Its moment has come and gone for this player.
      notice.shown = true;
      continue;
    }
    // Only asked, never loaded for a notice: it waits until a view holds the art.
    const std::optional<EventRamResponse> art = GetEventRamData(state.thisEventId, nullptr);
    // The whole chain of conditions guards the last access: the logo is read only when the art is
    // in memory and its data is set.
    std::shared_ptr<engine::Sprite> logo =
        art && art->dataState == EventRamResponse::DataState::InRam && art->data ? art->data->Logo : nullptr;
    if (logo == nullptr) continue;  // tried again once the art is in memory
    // Marked as shown only once it has been queued. Without a notifications manager it stays open
    // and is tried again while its time lasts.
    if (ReroraNotification::NotificationsManager* notices = ReroraNotification::NotificationsManager::Instance()) {
      notices->EnqueueNotification(std::make_shared<ReroraNotification::SpecialEventNotifData>(
          notice.titleId, notice.descriptionId, std::move(logo), 0, -1.0f));
      notice.shown = true;
    }
  }
}

// ---------------------------------------------------------------- core queries

bool SpecialEventsManager::HasActiveEvent() {
  EnsureInitialized();
  return activeSpecialEvent != nullptr && activeSpecialEvent->IsVisible();
}

std::shared_ptr<ActiveEventState> SpecialEventsManager::GetActiveEvent(bool includeNonVisible) {
  EnsureInitialized();
  if (activeSpecialEvent == nullptr) return nullptr;
  // An active event that is not visible is reported as none unless the caller asks for it, so null
  // does not prove that no state is stored.
  return includeNonVisible || activeSpecialEvent->IsVisible() ? activeSpecialEvent : nullptr;
}

std::shared_ptr<ActiveEventState> SpecialEventsManager::GetNextEvent() {
  EnsureInitialized();
  return nextSpecialEvent;
}

std::shared_ptr<SpecialEventDescription> SpecialEventsManager::GetEvent(int32_t id) {
  if (!EnsureInitialized()) return nullptr;
  const auto it = specialEvents->find(id);
  return it != specialEvents->end() ? it->second : nullptr;
}

// Being const, it does not trigger the set-up the way GetEvent does; before the configuration is
// in, the index is empty and the answer is null.
std::shared_ptr<SpecialEventDescription> SpecialEventsManager::GetEventFromCupItemId(int32_t cupItemId) const {
  const auto it = specialEventsByCupItemId.find(cupItemId);
  return it != specialEventsByCupItemId.end() ? it->second : nullptr;
}

// HasActiveEvent goes first both to run the set-up and to protect the access that follows.
bool SpecialEventsManager::IsEventActive(int32_t id) { return HasActiveEvent() && activeSpecialEvent->thisEventId == id; }

bool SpecialEventsManager::ActiveEventIsKnockoutCup() {
  if (!HasActiveEvent() || activeSpecialEvent->thisEvent == nullptr) return false;
  // An event without a tag compares as empty text and so is not a knockout cup.
  return activeSpecialEvent->thisEvent->customEventTag.value_or("") == kKnockoutCupTag;
}

// Hands out a pointer into the active state, open to changes by the caller. It is good only while
// that state lives: SetActiveEvent and UnsetActiveEvent may destroy it, so it should be fetched
// anew and not stored. Visibility is not considered.
std::vector<protocol::cup_event_knockout_metadata>* SpecialEventsManager::GetMatchesMetadata() {
  if (activeSpecialEvent == nullptr) {
    engine::Debug::LogWarning("[SpecialEvents] the knockout record was asked for without an active event");
    return nullptr;
  }
  return &activeSpecialEvent->matchesMetadata;
}
