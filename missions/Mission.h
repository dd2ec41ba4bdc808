#pragma once
// A daily mission: a subscriber of the game-events bus whose STEP and SET
// commands turn a counted event into a progress value for the game server.
// The progress itself only changes when the server confirms it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/gameevents/GameEventItem.h"
#include "missions/MissionsDataHolder.h"

namespace RYMissions {

class Mission : public RYGameEvents::GameEventItem {
 public:
  Mission(std::string missionId, std::string slotId, uint32_t progress, uint32_t total);

  std::string Id;
  // "slot_" and the slot number from 1.
  std::string SlotId;
  uint32_t progress = 0;
  uint32_t total = 0;
  std::vector<PrizeData> prizes;
  uint32_t bigPrizePoints = 0;
  std::optional<MissionConfigData> missionConfigData;

  virtual RYGameEvents::GameEventActionDelegate GetGameEventActionDelegate();
  virtual void AddProgress(uint32_t step);
  virtual void SetProgress(uint32_t value);

  void EventUpdate(RYGameEvents::GameEventItem* item, const RYGameEvents::GameEventTriggerData* data,
                   const std::string& action);
  std::optional<std::string> StepCommand(const std::string& command, const std::string& argument,
                                         const RYGameEvents::GameEventTriggerData* triggerData,
                                         RYGameEvents::GameEventItem* item);
  std::optional<std::string> SetCommand(const std::string& command, const std::string& argument,
                                        const RYGameEvents::GameEventTriggerData* triggerData,
                                        RYGameEvents::GameEventItem* item);

  bool IsCompleted() const { return progress >= total; }
  const std::optional<MissionConfigData>& GetMissionConfigData() const { return missionConfigData; }
  void SetPrizes(std::vector<PrizeData> list) { prizes = std::move(list); }
  void SetBigPrizePoints(uint32_t points) { bigPrizePoints = points; }
  uint32_t GetProgress() const { return progress; }
  uint32_t GetTotal() const { return total; }
  void UpdateProgress(uint32_t value) { progress = value; }
  void UpdateTotal(uint32_t value) { total = value; }

  // The argument as a whole number, or nothing (a fraction, out of range, no number).
  static std::optional<int32_t> ReadStep(const std::string& argument);
};

}  // namespace RYMissions
