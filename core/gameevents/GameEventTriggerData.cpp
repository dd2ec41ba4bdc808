/*
 * Holds the facts of one event as an ordered list of unique keys and turns them into text. Lookups
 * scan the list from the front. Numbers go through the syntax helper, so that VAR results and
 * printed records look the same.
 */
#include "core/gameevents/GameEventTriggerData.h"

#include <algorithm>

#include "core/gameevents/GameEventsSyntaxHelper.h"

namespace RYGameEvents {

std::string GameEventValueText(const GameEventValue& value) {
  // One overload for each alternative of the variant; a new alternative needs its own, or it fails
  // to compile or converts silently.
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(uint64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return GameEventsSyntaxHelper::FormatNumber(f); }
    std::string operator()(double d) const { return GameEventsSyntaxHelper::FormatNumber(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

GameEventTriggerData::GameEventTriggerData(std::string key, GameEventValue value) {
  AddData(key, std::move(value));
}

GameEventTriggerData::GameEventTriggerData(std::string key1, GameEventValue value1, std::string key2,
                                           GameEventValue value2) {
  // With equal keys the second value wins, as both go through AddData.
  AddData(key1, std::move(value1));
  AddData(key2, std::move(value2));
}

void GameEventTriggerData::AddData(const std::string& key, GameEventValue value) {
  auto found = std::find_if(rawData_.begin(), rawData_.end(), [&](const auto& p) { return p.first == key; });
  if (found != rawData_.end()) {
    // A replaced value keeps its place: after a=1, b=2, a=3 the text is "a:3; b:2".
    found->second = std::move(value);
  } else {
    rawData_.emplace_back(key, std::move(value));
  }
}

bool GameEventTriggerData::HasData(const std::string& key) const {
  return std::any_of(rawData_.begin(), rawData_.end(), [&](const auto& p) { return p.first == key; });
}

std::optional<GameEventValue> GameEventTriggerData::GetData(const std::string& key) const {
  for (const auto& [k, v] : rawData_) {
    // Returns a copy. A key stored without a value gives a monostate, which differs from the
    // nothing of a missing key.
    if (k == key) return v;
  }
  return std::nullopt;
}

std::string GameEventTriggerData::ToString() const {
  if (rawData_.empty()) return "Empty GameEventTriggerData";
  std::string text;
  for (const auto& [key, value] : rawData_) {
    // Each entry writes at least a colon, so empty text marks the first entry even when its key is
    // empty.
    if (!text.empty()) text += "; ";
    text += key + ":" + GameEventValueText(value);
  }
  return text;
}

}  // namespace RYGameEvents
