/*
 * Keeps a subscriber's bindings and its own commands. The bus walks the bindings when the item is
 * added or removed, and the syntax helper asks for a command once no built-in name has matched.
 */
#include "core/gameevents/GameEventItem.h"

#include <algorithm>
#include <cctype>

namespace RYGameEvents {

void GameEventItem::AddEventFunctionToDelegate(std::shared_ptr<GameEventFunctionToDelegate> binding) {
  // Compares pointers, not contents: two separate bindings with equal fields are both kept.
  if (std::find(eventFunctionsToDelegates.begin(), eventFunctionsToDelegates.end(), binding) !=
      eventFunctionsToDelegates.end()) {
    return;
  }
  eventFunctionsToDelegates.push_back(std::move(binding));
}

std::shared_ptr<GameEventFunctionToDelegate> GameEventItem::GetEventFunctionToDelegate(int32_t idx) const {
  if (idx < 0 || idx >= GetEventFunctionsNumber()) return nullptr;
  return eventFunctionsToDelegates[static_cast<size_t>(idx)];
}

void GameEventItem::CreateCustomCommand(const std::string& commandName, CustomSyntaxCommandDelegate methodToCall) {
  if (commandName.empty()) return;
  std::string upper = commandName;
  // Invariant upper case: ASCII letters only.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The map is created with the first command. Registering a name again, in whatever case,
  // replaces the earlier delegate: "update" and "Update" share the key "UPDATE".
  if (!customSyntaxCommands_) customSyntaxCommands_.emplace();
  (*customSyntaxCommands_)[upper] = std::move(methodToCall);
}

bool GameEventItem::HasCustomCommand(const std::string& commandName) const {
  return customSyntaxCommands_ && customSyntaxCommands_->count(commandName) != 0;
}

std::optional<std::string> GameEventItem::InvokeCustomCommand(const std::string& commandName,
                                                              const std::string& action,
                                                              const GameEventTriggerData* triggerData) {
  if (!customSyntaxCommands_) return std::nullopt;
  auto found = customSyntaxCommands_->find(commandName);
  // A name stored with an empty delegate passes HasCustomCommand but fails here, because calling
  // an empty std::function would throw.
  if (found == customSyntaxCommands_->end() || !found->second) return std::nullopt;
  return found->second(commandName, action, triggerData, this);
}

}  // namespace RYGameEvents
