#pragma once
// The one owner of the client's view of the server-scheduled special events:
// the configured descriptions and cup types, up to three event states (the
// active event, the next event and the announced one) built from the
// server's status messages, their countdowns stepped about once a second,
// the in-event notices that fall due, and the player-facing queries
// (tickets, lives, seen counts, stage names, the VIP track).
// Lives in the preloader scene for the whole run; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/BagsProduct.h"
#include "config/records/CupTypeDescription.h"
#include "config/records/EventNoticeData.h"
#include "config/records/SpecialEventDescription.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/ActiveEventState.h"
#include "events/art/RAMData.h"
#include "events/VipTournamentHandler.h"
#include "events/VisibleEventState.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

class SpecialEventExtraDataSO;
class ZeviveDoVari;
namespace InAppsFlowWrapper::Utils {
class InAppPurchase;
}  // namespace InAppsFlowWrapper::Utils

class SpecialEventsManager : public Manager<SpecialEventsManager> {
 public:
  // The answer to a view asking for event art.
  enum class RamDataState { Error = 0, Loading = 1, InRam = 2 };
  template <class T>
  struct RamDataResponse {
    using DataState = RamDataState;
    DataState dataState = DataState::Error;
    std::shared_ptr<T> data;  // set when InRam
  };
  using EventRamResponse = RamDataResponse<SpecialEventDataSO>;
  using CupRamResponse = RamDataResponse<SpecialEventCupSO>;

  // What the events ask of areas above them; unbound, nothing is reported.
  struct Hooks {
    FK_HOOKS_OF("SpecialEventsManager::Hooks", Quillon::Core::Area::kAnalytics);
    // An event match ended: won, or a life lost (analytics).
    FK_HOOK(cupEventMatchFinished, void(bool won));
    // The player entered the running event without buying the entry (analytics).
    FK_HOOK(cupEventEnteredFree, void());
  };
  static Hooks& hooks();

  using Events = std::map<int32_t, std::shared_ptr<SpecialEventDescription>>;
  using CupTypes = std::map<std::string, std::shared_ptr<CupTypeDescription>>;

  static constexpr const char* PP_SESSIONS_LAST_WON_CUP_KEY = "_se_sessions_won_cup";
  static constexpr const char* PP_SEEN_EVENTS_KEY = "_se_seen_event_";
  static constexpr const char* PP_EVENT_LIFES_KEY = "_se_lifes_event_";

  static SpecialEventsManager* Instance() { return Get(); }

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

  // ---- intake from the configuration ----
  void Initialize(const Events& specialEvents, const CupTypes& cupTypes);

  // ---- intake from the server ----
  void SetActiveEvent(int32_t eventId, const EventProgressData& progress, const EventCountdowns& countdowns,
                      bool canRefill);
  void UpdateActiveEvent(const EventProgressData& progress, const EventCountdowns& countdowns, bool canRefill);
  void UnsetActiveEvent();
  void SetNextEvent(int32_t eventId, const EventCountdowns& countdowns);
  void UnsetNextEvent();
  void SetVisibleEvent(int32_t id, int64_t secs);
  void UnsetVisibleEvent();
  void SetCupReward(std::vector<BagsProduct> reward);
  void SetVipReward(std::vector<protocol::user_info_update> reward);
  // The state that asked the server for a fresh status; the answer drops it
  // silently (the event goes on) or ends it first (it is gone).
  void SetPendingActiveEvent(ActiveEventState* state);
  const std::shared_ptr<ActiveEventState>& PendingActiveEvent() const { return pendingActiveEvent; }
  void DropPendingEvent() { pendingActiveEvent.reset(); }
  void EndPendingEvent();

  // ---- core queries ----
  bool HasActiveEvent();
  std::shared_ptr<ActiveEventState> GetActiveEvent(bool includeNonVisible);
  std::shared_ptr<ActiveEventState> GetNextEvent();
  bool HasVisibleEvent() const { return visibleEventId != -1 && visibleEvent != nullptr; }
  std::shared_ptr<VisibleEventState> GetVisibleEvent() const { return visibleEvent; }
  std::shared_ptr<SpecialEventDescription> GetEvent(int32_t id);
  const Events& GetAllEvents() const;
  const CupTypes& GetCupTypes() const { return cupTypes; }
  std::shared_ptr<SpecialEventDescription> GetEventFromCupItemId(int32_t cupItemId) const;
  bool IsEventActive(int32_t id);
  bool ActiveEventIsKnockoutCup();
  bool MustShowCurrentStageInMatchMaking() { return ActiveEventIsKnockoutCup(); }
  bool MustShowLosePopupInRewardPage() { return ActiveEventIsKnockoutCup(); }
  // The active event's knockout record; null (logged) without an active event.
  std::vector<protocol::cup_event_knockout_metadata>* GetMatchesMetadata();
  const std::vector<EventNoticeData>& EventNotices() const { return eventNotices; }
  void CheckUpEventNotices();

  // ---- player queries ----
  int32_t GetTicketsQuantity();
  void SaveRemainingLifes();
  bool ShouldShowRetryPopup();
  void SetEventSeen(int32_t eventId, int32_t value);
  int32_t GetEventSeen(int32_t eventId) const;
  void AddEventSeen(int32_t eventId);
  int32_t GetSessionsFromLastCupWinning() const { return sessionsFromLastCupWinning; }
  void SetSessionsFromLastCupWinning(int32_t value);
  bool IsLastGameWon() const { return isLastGameWon; }
  void SetLastGameAsWon() { isLastGameWon = true; }
  void ResetIsLastGameWon() { isLastGameWon = false; }
  std::string GetStageLocalizedName(int32_t stageId);
  std::string GetCurrentStageLocalizedName();
  // The template name of the progress panel the active event uses; empty without one.
  std::string GetProgressPanelTemplateForCurrentEvent();

  // ---- the VIP track ----
  bool SpecialEventCanBeVip(int32_t eventId) const;
  bool HasVipPass(int32_t eventId) const;
  std::optional<VipTournamentHandler::VipPassData> GetVipPassData(int32_t eventId) const;
  bool ActiveEventHasVipRewards();
  std::vector<VipTournamentHandler::SpecialEventVipReward> GetVipRewardForEvent(int32_t eventId);
  std::optional<std::vector<int32_t>> GetAllEventIdsWithSameVipPassAsActive();
  std::vector<int32_t> GetEventIdsWithSameVipGroup(const std::string& vipPassGroup);
  void TriggerVipAnimation();
  // Starts the store purchase of the active event's pass; false when the
  // event sells none or the store has not loaded it.
  bool TryBuyVipPass();
  VipTournamentHandler* GetVipTournamentHandler() { return vipTournamentHandler.get(); }
  // A store purchase the server validated: when it sold a pass, the pass
  // products it granted are owned, and a bought one (not a restore) shows
  // the bought-pass popup with the prizes the purchase granted beside the pass.
  void OnStorePurchaseReported(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);

  // ---- entry ----
  // An entry was sent: inputs stay off until the server's event update, or
  // until entryAnswerTimeoutSeconds of real time have gone without one.
  void AwaitEntryAnswer();
  bool AwaitingEntryAnswer() const { return entryWaitLeft.has_value(); }

  // ---- event art in memory ----
  // A listener keeps the art in memory until it releases it; none only asks.
  std::optional<EventRamResponse> GetEventRamData(int32_t eventId, ISpecialEventStateListener* listener);
  std::optional<CupRamResponse> GetCupRamData(int32_t eventId, ISpecialEventStateListener* listener);
  std::optional<CupRamResponse> GetCupRamData(const std::string& cupTypeName, ISpecialEventStateListener* listener);
  void RemoveEventRamData(int32_t eventId, const ISpecialEventStateListener* listener);
  void RemoveCupRamData(int32_t eventId, const ISpecialEventStateListener* listener);
  void RemoveCupRamData(const std::string& cupTypeName, const ISpecialEventStateListener* listener);
  bool GetExtraDataIfPresent(const std::string& packageName, std::shared_ptr<SpecialEventExtraDataSO>& asset) const;
  void RequestAssetBundles();
  std::vector<std::string> GetSpecialEventsAssetBundlePacks() const;
  void SetOwnedCupsAsDownlodable();
  // Deliveries from the downloads manager.
  void OnEventRamDataLoaded(const std::string& packageName, std::shared_ptr<SpecialEventDataSO> asset);
  void OnCupRamDataLoaded(const std::string& packageName, const std::vector<std::shared_ptr<SpecialEventCupSO>>& assets);
  void OnEventExtraDataLoaded(const std::string& packageName, std::shared_ptr<SpecialEventExtraDataSO> asset);
  engine::Event<const std::string&, std::shared_ptr<SpecialEventExtraDataSO>> OnExtraDataLoaded;

  // ---- notifications ----
  engine::Event<SpecialEventsManager*> EventConfigured;
  engine::Event<> OnSpecialEventUpdate;
  engine::Event<> OnVipPassBought;

  // Scene data: the progress panels' templates, and how many collections of
  // a stage the VIP reward list walks at most (never fewer than 10).
  std::string specialEventProgressPanelTemplate;
  std::string specialEventVipProgressPanelTemplate;
  std::string specialEventVipProgressPanelSmallTemplate;
  int32_t maxVipRewardAttempts = 100;
  float noticeCheckUpPeriod = 0.5f;
  float entryAnswerTimeoutSeconds = 10.0f;

 private:
  bool EnsureInitialized();
  void ConfigureActiveEvent();
  void ConfigureNextEvent();
  int32_t VipAttemptLimit() const;
  // The VIP rewards of each attempt the active event's counters have passed.
  std::vector<SpecialEventReward> ReachedVipRewardsOfActiveEvent();

  std::optional<Events> specialEvents;
  std::map<int32_t, std::shared_ptr<SpecialEventDescription>> specialEventsByCupItemId;
  CupTypes cupTypes;
  std::shared_ptr<ActiveEventState> activeSpecialEvent;
  std::shared_ptr<ActiveEventState> nextSpecialEvent;
  int32_t visibleEventId = -1;
  std::shared_ptr<VisibleEventState> visibleEvent;
  std::shared_ptr<ActiveEventState> pendingActiveEvent;
  std::vector<EventNoticeData> eventNotices;
  float lastNoticeCheckUp = 0;
  float updateTimer = 0;
  float visibilityTimer = 0;
  bool shouldUpdateEventSeen = true;
  bool shouldUpdatesessionsFromLastCupWinning = true;
  int32_t sessionsFromLastCupWinning = 0;
  bool isLastGameWon = false;
  std::unique_ptr<VipTournamentHandler> vipTournamentHandler;
  engine::Ref<ZeviveDoVari> purchases_;
  engine::EventToken purchaseToken_ = 0;

  void MakeEventPackagesDownloadable(const SpecialEventDescription& description, bool withCupPackage);
  std::optional<std::map<int32_t, SpecialEventRAMData>> specialEventRamData;
  std::optional<std::map<std::string, RAMDataHolder<std::string, CupRAMData>>> cupRamData;
  std::map<std::string, std::shared_ptr<SpecialEventExtraDataSO>> extraDataByPackageName;
  std::optional<float> entryWaitLeft;
  void StepEntryWait();
};
