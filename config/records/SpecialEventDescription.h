#pragma once
// A special event as the configuration describes it: its names, art, cup,
// lives, ticket, notifications and stages. Timed events run between dates;
// custom events are started by the server.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/SpecialEventReward.h"
#include "platform/DateTime.h"

enum class SpecialEventCup : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

class SpecialEventStageDescription {
 public:
  using Rewards = std::optional<std::vector<SpecialEventReward>>;

  // The prizes of the stage's n-th collection for a player of a level; the
  // last answer is kept for the same two numbers.
  const Rewards& GetRewards(int32_t attemptCount, int32_t playerLevel);
  const Rewards& GetVipRewards(int32_t attemptCount, int32_t playerLevel);
  // A prize stage names a prize or a cup and has a row that applies.
  bool HasAnyPrize(int32_t attemptCount, int32_t playerLevel);
  bool HasAnyVipPrize(int32_t attemptCount, int32_t playerLevel);
  std::string ToString();
  // By position: -1, 0 or 1; no stage at all sorts before this one (1).
  int32_t CompareTo(const SpecialEventStageDescription* other) const;

  int32_t stageId = 0;
  int32_t stagePosition = 0;
  SpecialEventCup cup = SpecialEventCup::None;
  std::optional<std::string> prizeId;
  std::string rewardId;
  std::string vipRewardId;

  // Caches of the last lookups and their keys, with the loop-prize rows they were read from.
  Rewards rewards, vipRewards;
  bool rewardsRead = false, vipRewardsRead = false;
  uint64_t rewardsRows = 0, vipRewardsRows = 0;
  int32_t playerLevelOnLastRead = 0, playerLevelOnLastVipRead = 0;
  int32_t attemptCounterOnLastRead = 0, attemptCounterOnLastReadVip = 0;
};

class SpecialEventDescription {
 public:
  virtual ~SpecialEventDescription() = default;
  virtual std::string ToString() const;

  // The first stage of that id. None for id 0; another unknown id gives a
  // stage past the last one (its position is the number of stages).
  std::shared_ptr<SpecialEventStageDescription> GetStageById(int32_t stageId) const;
  std::shared_ptr<SpecialEventStageDescription> GetStageByPosition(int32_t position) const;
  // The ticket product's cost; 0 without a cost record.
  int32_t GetTicketCost() const;

  int32_t id = 0;
  std::optional<std::string> nameId, otherNameId, assetBundlePackageName, cupTypeName;
  int32_t myCupItemId = 0;
  int32_t numberOfLifes = 0;
  // By the stage's place in the sheet (0, 1, 2 ...).
  std::map<int32_t, std::shared_ptr<SpecialEventStageDescription>> stages;
  std::optional<std::string> ticketProductId, enterPopupDescription, customEnterLabel, customEventTag,
      customEventTagFallback, extraDataPackageName, customEventTitle;
  int32_t minEntryLevel = 0;
  std::optional<std::string> scoreboardId;
  bool isEndless = false;
  bool hasFixedLength = true;
  int32_t waitingResultsMinRandomTime = 60;
  int32_t waitingResultsMaxRandomTime = 600;
  platform::DateTime referenceDate;
  std::string vipId;
  std::optional<std::string> cupVariantName;
};

class TimedSpecialEventDescription : public SpecialEventDescription {
 public:
  bool HasStartingTimeDefined() const { return startDate.has_value(); }
  // Started more than hoursBeforeBotCanDisplayCup hours before the server's
  // `now`: a computer opponent's profile may show the event's cup.
  bool HasBeenVisibleForUsers(const platform::DateTime& now) const;

  std::optional<std::string> startPushTextId, endPushTextId, afterEndPushTextId;
  bool hasStartPushNotif = false, hasEndPushNotif = false, hasAfterEndPushNotif = false;
  std::optional<platform::DateTime> startNotifCustomDate;
  std::string startNotifTime;
  std::optional<platform::DateTime> startDate;
  int32_t hoursBeforeBotCanDisplayCup = 12;
  int32_t startNotifMaxDelaySec = 1800;
  int32_t beforeEndNotifHours = 13, beforeEndMaxPrevSecs = 0, afterEndNotifHours = 0, afterEndDelaySecs = 0;
};

class CustomSpecialEventDescription : public SpecialEventDescription {
 public:
  std::optional<std::string> endPushTextId, afterEndPushTextId;
  bool hasStartPushNotif = false, hasEndPushNotif = false, hasAfterEndPushNotif = false;
  int32_t beforeEndNotifHours = 13, beforeEndMaxPrevSecs = 0, afterEndNotifHours = 0, afterEndDelaySecs = 0;
};
