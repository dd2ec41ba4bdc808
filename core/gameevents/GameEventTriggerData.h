#pragma once
// The key/value record that goes with a game event. Values keep the order in
// which they were added.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace RYGameEvents {

// Nothing (a key stored without a value), a flag, numbers or text.
using GameEventValue = std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, float, double, std::string>;

// The value as the game prints it: "True"/"False", invariant numbers, "null".
std::string GameEventValueText(const GameEventValue& value);

class GameEventTriggerData {
 public:
  GameEventTriggerData() = default;
  GameEventTriggerData(std::string key, GameEventValue value);
  GameEventTriggerData(std::string key1, GameEventValue value1, std::string key2, GameEventValue value2);

  // Adds or replaces.
  void AddData(const std::string& key, GameEventValue value);
  bool HasData(const std::string& key) const;
  // Nothing when the key is missing.
  std::optional<GameEventValue> GetData(const std::string& key) const;

  // "Empty GameEventTriggerData", or "key:value; key:value" in order.
  std::string ToString() const;

  const std::vector<std::pair<std::string, GameEventValue>>& rawData() const { return rawData_; }

 private:
  std::vector<std::pair<std::string, GameEventValue>> rawData_;
};

}  // namespace RYGameEvents
