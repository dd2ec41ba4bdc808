#pragma once
// The client's picture of one server-scheduled special event: six countdowns
// the server sends and the client runs down, the player's progress, what the
// server grants for entry, the phase predicates every event page asks and the
// rewards a stage gives now.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/BagsProduct.h"
#include "config/records/SpecialEventReward.h"
#include "engine/Event.h"
#include "events/ActiveEventProgress.h"
#include "protocol/MessagesFwd.h"

class SpecialEventDescription;
class SpecialEventStageDescription;

// The six countdowns of an event, in seconds; at or below -1 a moment does
// not apply and never moves.
struct EventCountdowns {
  float secsToComingSoon = 0, secsToStart = 0, secsToEnd = 0, secsToEndSession = 0, secsToUIEnd = 0,
        secsToLastContinue = 0;
};

// What a status push says of the player's run in the event. Made and copied
// out of line, so that its users need not see the knockout record's message.
struct EventProgressData {
  EventProgressData();
  ~EventProgressData();
  EventProgressData(const EventProgressData& other);
  EventProgressData& operator=(const EventProgressData& other);

  bool isPlaying = false;
  int32_t stageId = 0;
  uint32_t lifesRemaining = 0;
  bool freeTicketAvalable = false;
  std::vector<int32_t> allowedTierIds;
  int32_t customFee = 0;
  int32_t customPrize = 0;
  int32_t maxStageReached = 0;
  int32_t lastStageReached = 0;
  int32_t attemptCount = 0;
  std::vector<int32_t> rewardCollectedCounters;
  int32_t playerStartLevel = 0;
  std::vector<int32_t> vipRewardCollectedCounters;
  std::vector<protocol::cup_event_knockout_metadata> matchesMetadata;
};

class ActiveEventState {
 public:
  using Rewards = std::optional<std::vector<SpecialEventReward>>;

  ActiveEventState(int32_t eventId, const EventProgressData& progress, const EventCountdowns& countdowns);
  ~ActiveEventState();

  void SetData(const EventProgressData& progress);
  void SetTimers(const EventCountdowns& countdowns);
  // One countdown step by the time gathered since the last one.
  void UpdateTimers(float deltaTime);
  void FireOnEventEnd() { OnEventEnd(this); }

  void SetCupReward(std::vector<BagsProduct> reward) { lastCupReward = std::move(reward); }
  const std::vector<BagsProduct>& GetLastCupReward() const { return lastCupReward; }
  void SetVipReward(std::vector<protocol::user_info_update> reward);
  const std::vector<protocol::user_info_update>& GetLastVipReward() const { return lastVipReward; }

  bool IsPlaying() const { return isPlaying; }
  bool WasPlayingBefore() const { return wasPlayingInLastSession; }
  void ResetWasPlayingState() { wasPlayingInLastSession = false; }
  int32_t MaxStageReached() const { return maxStageReached; }
  bool ShouldShowProgress() const;
  bool HasFixedLenth() const;
  bool IsEndless() const { return isEndless; }
  void SetEndless(bool endless) { isEndless = endless; }
  std::string ToString() const;

  // ---- phases ----
  bool IsNotificable() const { return secsToStart > 0; }
  bool IsInComingSoonState() const { return secsToComingSoon < 0 && secsToStart >= 0; }
  bool IsInOngoingState(bool forUI) const;
  bool IsInUIEndedState() const;
  bool IsInLastChanceState() const;
  bool CanContinue() const { return Started() && secsToEnd < 0 && secsToLastContinue >= 0; }
  bool IsCompleted() const;
  bool ShouldBeShownEvenIfCompleted() const;
  bool IsVisible() const;

  // ---- stage rewards (positions are the description's stage keys) ----
  bool StageHasAnyPrizeForIniti(int32_t stagePosition) const;
  bool StageHasAnyVipPrizeForIniti(int32_t stagePosition) const;
  int32_t GetCounterForStagePosition(int32_t stagePosition, bool usePrev) const;
  int32_t GetCounterForStagePositionVip(int32_t stagePosition, bool usePrev, bool checkVipPass) const;
  bool StageHasAnyPrize(int32_t stagePosition, bool usePrev) const;
  bool StageHasAnyVipPrize(int32_t stagePosition, bool usePrev) const;
  bool StageHasAnyVipPrizeDefault(int32_t stagePosition, bool usePrev) const;
  bool StageHasAnyVipPrizePrevious(int32_t stagePosition, bool usePrev) const;
  bool ShouldReceiveCup(int32_t stagePosition, bool usePrev) const;
  Rewards GetRewards(int32_t stagePosition, bool usePrev) const;
  Rewards GetRewardsPrev(int32_t stagePosition, bool usePrev) const;
  Rewards GetVipRewards(int32_t stagePosition, bool usePrev) const;
  Rewards GetVipRewardsPrev(int32_t stagePosition, bool usePrev) const;

  engine::Event<ActiveEventState*> OnEventStateUpdated;
  engine::Event<ActiveEventState*> OnEventEnd;

  int32_t thisEventId = 0;
  std::shared_ptr<SpecialEventDescription> thisEvent;
  bool isPlaying = false;
  bool wasPlayingInLastSession = false;
  std::optional<bool> wasCompletedInLastSession;
  std::optional<ActiveEventProgress> currentProgress;
  std::optional<ActiveEventProgress> previousProgress;
  std::vector<BagsProduct> lastCupReward;
  std::vector<protocol::user_info_update> lastVipReward;
  std::vector<protocol::cup_event_knockout_metadata> matchesMetadata;
  std::vector<int32_t> allowedTierIds;
  int32_t customFee = 0;
  int32_t customPrize = 0;
  int32_t maxStageReached = 0;
  int32_t lastStageReached = 0;
  float secsToComingSoon = 0, secsToStart = 0, secsToEnd = 0, secsToEndSession = 0, secsToUIEnd = 0,
        secsToLastContinue = 0;
  bool freeTicketAvalable = false;
  int32_t keepVisibleForSessions = 3;
  int32_t attemptCount = 0;
  int32_t playerStartLevel = 0;
  bool CanRefillLife = false;

 private:
  bool Started() const { return secsToStart < 0; }
  bool PlayingOrWas() const { return isPlaying || wasPlayingInLastSession; }
  std::shared_ptr<SpecialEventStageDescription> Stage(int32_t stagePosition) const;
  const ActiveEventProgress* Progress(bool usePrev) const;
  bool BeforeFurthestStage(int32_t stagePosition) const;
  int32_t PrizeStagesBefore(int32_t stagePosition, bool vip) const;
  static int32_t CounterAt(const std::vector<int32_t>& counters, int32_t index);
  void AskForStatus();

  bool isEndless = false;
};
