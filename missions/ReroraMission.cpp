/*
 * Builds a mission and ties it to game events. Each usable entry of a row pairs an event type and
 * a condition text with the mission's own delegate and an action text. The builder makes the
 * mission first, adds bindings to it and gives it up through Build.
 */
#include "missions/ReroraMission.h"

#include "core/gameevents/GameEventFunction.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

ReroraMissionBuilder::ReroraMissionBuilder(std::string missionId, std::string slotId, uint32_t progress,
                                           uint32_t total)
    : mission(CreateMission(std::move(missionId), std::move(slotId), progress, total)) {}

std::shared_ptr<ReroraMission> ReroraMissionBuilder::CreateMission(std::string missionId, std::string slotId,
                                                                   uint32_t progress, uint32_t total) {
  return std::make_shared<ReroraMission>(std::move(missionId), std::move(slotId), progress, total);
}

std::optional<std::type_index> ReroraMissionBuilder::FindGameEventType(const std::string& name) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // A registered type that does not derive from GameEventFunction is refused just like an unknown
  // name.
  if (name.empty() || !registry.IsA<RYGameEvents::GameEventFunction>(name)) return std::nullopt;
  const engine::TypeRegistry::TypeInfo* info = registry.FindType(name);
  if (info == nullptr) return std::nullopt;
  return info->type;
}

ReroraMissionBuilder& ReroraMissionBuilder::AddGameEventFunctionAction(std::type_index type, std::string condition,
                                                                       std::string action) {
  // Build moves the mission out, so a binding added afterwards has nothing to attach to and is
  // dropped.
  if (!mission) return *this;
  RYGameEvents::GameEventFunctionToDelegateBuilder builder;
  builder.ChooseGameEventFunction(type).ChooseConditionDescriptor(std::move(condition));
  builder.AddDelegate(mission->GetGameEventActionDelegate(), std::move(action));
  // The binding is stored on the mission, not in the builder, so it goes along when Build hands
  // the mission over.
  mission->eventFunctionsToDelegates.push_back(builder.Create());
  return *this;
}

ReroraMissionBuilder& ReroraMissionBuilder::AddRowBindings(const RYMissions::MissionConfigData& row) {
  // The event list sets the count. With three events but two conditions, entry 2 is logged and
  // skipped, while entries 0 and 1 are still tried.
  for (size_t k = 0; k < row.gameEvent.size(); ++k) {
    const std::optional<std::type_index> type = FindGameEventType(row.gameEvent[k]);
    if (!type) {
      engine::Debug::LogError("Mission " + row.ID + ": game event '" + row.gameEvent[k] +
                              "' is no game event; that binding is skipped");
      continue;
    }
    if (k >= row.gameEventCondition.size() || k >= row.gameEventAction.size()) {
      engine::Debug::LogError("Mission " + row.ID + ": binding " + std::to_string(k) +
                              " has no condition or action text; it is skipped");
      continue;
    }
    AddGameEventFunctionAction(*type, row.gameEventCondition[k], row.gameEventAction[k]);
  }
  return *this;
}
