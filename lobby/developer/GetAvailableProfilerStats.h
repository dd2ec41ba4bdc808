#pragma once
// Writes the list of the performance statistics the recorders can follow to the log.

#include <string>
#include <vector>

#include "engine/Behaviour.h"

class GetAvailableProfilerStats : public engine::MonoBehaviour {
 public:
  struct StatInfo {
    std::string Cat;
    std::string Name;
    std::string Unit;
  };

  // By category, then by name.
  static std::vector<StatInfo> AvailableStats();
  static std::string StatsText();
  static void EnumerateProfilerStats();

  // "EnumerateProfilerStats" by name, for a button of the developer page.
  const engine::MessageTable& Messages() const override;

 private:
  void LogStats() { EnumerateProfilerStats(); }
};
