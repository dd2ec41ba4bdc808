/*
 * Turns the actions of game events into requests for a new progress value. An action runs through
 * the syntax helper, which calls the STEP or SET handler; the handler reads a whole number, and
 * the value is held between 0 and the goal before the missions manager is asked to send it.
 * Nothing here changes `progress` itself, and a completed mission sends no more requests.
 */
#include "missions/Mission.h"

#include <algorithm>
#include <charconv>

#include "core/gameevents/GameEventsSyntaxHelper.h"
#include "missions/MissionsManager.h"

namespace RYMissions {

Mission::Mission(std::string missionId, std::string slotId, uint32_t startProgress, uint32_t goal)
    : Id(std::move(missionId)), SlotId(std::move(slotId)), progress(startProgress), total(goal) {
  // The lookup uses Id, as missionId has been moved from. Without a manager or holder the
  // configuration stays empty.
  if (MissionsManager* manager = MissionsManager::Get())
    if (const MissionsDataHolder* holder = manager->GetMissionsDataHolder()) missionConfigData = holder->GetMissionConfigData(Id);
  // The handlers capture `this`, so the mission must stay at its address for as long as they can
  // be called.
  CreateCustomCommand("STEP", [this](const std::string& c, const std::string& a,
                                     const RYGameEvents::GameEventTriggerData* d, RYGameEvents::GameEventItem* i) {
    return StepCommand(c, a, d, i);
  });
  CreateCustomCommand("SET", [this](const std::string& c, const std::string& a,
                                    const RYGameEvents::GameEventTriggerData* d, RYGameEvents::GameEventItem* i) {
    return SetCommand(c, a, d, i);
  });
}

// The delegate holds a raw `this` and must not be called after the mission is gone.
RYGameEvents::GameEventActionDelegate Mission::GetGameEventActionDelegate() {
  return [this](RYGameEvents::GameEventItem* item, const RYGameEvents::GameEventTriggerData* data,
                const std::string& action) { EventUpdate(item, data, action); };
}

void Mission::EventUpdate(RYGameEvents::GameEventItem* item, const RYGameEvents::GameEventTriggerData* data,
                          const std::string& action) {
  RYGameEvents::GameEventsSyntaxHelper::ComputeActions(action, data, item != nullptr ? item : this);
}

std::optional<int32_t> Mission::ReadStep(const std::string& argument) {
  // The number is written as text and read back as a whole number, so 2.0 counts and 1.5 does not.
  const std::string text = RYGameEvents::GameEventsSyntaxHelper::FormatNumber(
      RYGameEvents::GameEventsSyntaxHelper::Evaluate(argument));
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Text "1.5" stops at the point, short of the end; a number beyond 32 bits sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::string> Mission::StepCommand(const std::string&, const std::string& argument,
                                                const RYGameEvents::GameEventTriggerData*,
                                                RYGameEvents::GameEventItem*) {
  const std::optional<int32_t> step = ReadStep(argument);
  if (!step) return std::nullopt;
  // A step of -5 travels as 4294967291, and AddProgress turns it back.
  AddProgress(static_cast<uint32_t>(*step));
  return std::to_string(*step);
}

std::optional<std::string> Mission::SetCommand(const std::string&, const std::string& argument,
                                               const RYGameEvents::GameEventTriggerData*,
                                               RYGameEvents::GameEventItem*) {
  const std::optional<int32_t> value = ReadStep(argument);
  if (!value) return std::nullopt;
  // A negative value sets nothing higher than 0: read as unsigned it would be the goal.
  SetProgress(static_cast<uint32_t>(std::max(*value, 0)));
  // The answer is the value as read: -2 requests 0 but returns "-2".
  return std::to_string(*value);
}

void Mission::AddProgress(uint32_t step) {
  if (step == 0 || progress >= total) return;
  // The step is the action's signed value: a negative one counts back (never
  // below 0) rather than wrapping round to the goal.
  const int64_t sum = static_cast<int64_t>(progress) + static_cast<int32_t>(step);
  const uint32_t next = static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, total));
  if (MissionsManager* manager = MissionsManager::Get()) manager->SendMissionScoreUpdateRequest(*this, progress, next);
}

// Unlike a positive step, a set value may lie below the current progress: at 7 of 10, 2 requests
// 2, and 15 requests 10.
void Mission::SetProgress(uint32_t value) {
  if (progress >= total) return;
  const uint32_t next = value > total ? total : value;
  if (MissionsManager* manager = MissionsManager::Get()) manager->SendMissionScoreUpdateRequest(*this, progress, next);
}

}  // namespace RYMissions
