#pragma once
// Base of the subscribers of the game-events bus (achievements, missions):
// the bindings it listens with and the custom commands of its action texts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gameevents/GameEventFunctionToDelegate.h"
#include "core/gameevents/GameEventTriggerData.h"

namespace RYGameEvents {

class GameEventItem;

// (command, argument, trigger data, item) -> text; nothing means failure.
using CustomSyntaxCommandDelegate = std::function<std::optional<std::string>(
    const std::string& command, const std::string& action, const GameEventTriggerData* triggerData,
    GameEventItem* thisGameEventItem)>;

class GameEventItem {
 public:
  virtual ~GameEventItem() = default;

  // Appends unless the same binding is already there.
  void AddEventFunctionToDelegate(std::shared_ptr<GameEventFunctionToDelegate> binding);
  int32_t GetEventFunctionsNumber() const { return static_cast<int32_t>(eventFunctionsToDelegates.size()); }
  // Null when idx is out of range.
  std::shared_ptr<GameEventFunctionToDelegate> GetEventFunctionToDelegate(int32_t idx) const;

  // Stored under the upper-case name (an empty name is ignored); lookups are exact.
  void CreateCustomCommand(const std::string& commandName, CustomSyntaxCommandDelegate methodToCall);
  bool HasCustomCommand(const std::string& commandName) const;
  std::optional<std::string> InvokeCustomCommand(const std::string& commandName, const std::string& action,
                                                 const GameEventTriggerData* triggerData);

  std::vector<std::shared_ptr<GameEventFunctionToDelegate>> eventFunctionsToDelegates;

 private:
  std::optional<std::map<std::string, CustomSyntaxCommandDelegate>> customSyntaxCommands_;
};

}  // namespace RYGameEvents
