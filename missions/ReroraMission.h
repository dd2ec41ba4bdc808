#pragma once
// The game's mission and its builder: a mission with one bus binding per
// entry of its row's "gameEvent" list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "missions/Mission.h"

class ReroraMission : public RYMissions::Mission {
 public:
  using Mission::Mission;
  void AddProgress(uint32_t step) override { Mission::AddProgress(step); }
  void SetProgress(uint32_t value) override { Mission::SetProgress(value); }

  bool IsSkippable() const { return missionConfigData && missionConfigData->isSkippable; }
  std::string GetTitle() const { return missionConfigData ? missionConfigData->title : std::string(); }
  std::string GetDescr() const { return missionConfigData ? missionConfigData->descr : std::string(); }
  uint32_t GetBigPrizePoints() const { return bigPrizePoints; }
  const std::vector<RYMissions::PrizeData>& GetPrizes() const { return prizes; }
};

class ReroraMissionBuilder {
 public:
  ReroraMissionBuilder(std::string missionId, std::string slotId, uint32_t progress, uint32_t total);

  // The mission the builder starts from, with no bindings yet.
  static std::shared_ptr<ReroraMission> CreateMission(std::string missionId, std::string slotId, uint32_t progress,
                                                      uint32_t total);

  // A game-event kind by its registered name; nothing for a name that is no kind.
  static std::optional<std::type_index> FindGameEventType(const std::string& name);

  ReroraMissionBuilder& AddGameEventFunctionAction(std::type_index type, std::string condition, std::string action);
  // Every binding of the row; a binding naming no kind or missing its texts is skipped and logged.
  ReroraMissionBuilder& AddRowBindings(const RYMissions::MissionConfigData& row);
  // Hands the mission over; a second call gives null.
  std::shared_ptr<ReroraMission> Build() { return std::move(mission); }

  std::shared_ptr<ReroraMission> mission;
};
