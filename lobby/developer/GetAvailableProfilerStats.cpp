/*
 * Builds a small table of statistics, sorts it and logs it as one text. StatsText formats what
 * AvailableStats returns, and EnumerateProfilerStats logs the result in a single call.
 * ProfilerController calls that static method directly, while the message table reaches it through
 * the member LogStats.
 */
#include "lobby/developer/GetAvailableProfilerStats.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

std::vector<GetAvailableProfilerStats::StatInfo> GetAvailableProfilerStats::AvailableStats() {
  // The counters the engine stand-in offers.
  std::vector<StatInfo> stats{{"memory", "System Used Memory", "bytes"},
                              {"memory", "GC Reserved Memory", "bytes"},
                              {"internal", "Main Thread", "nanoseconds"},
                              {"rendering", "Draw Calls Count", "count"}};
  // Category decides and the name breaks ties, which gives Main Thread, GC Reserved Memory, System
  // Used Memory, Draw Calls Count.
  std::stable_sort(stats.begin(), stats.end(), [](const StatInfo& a, const StatInfo& b) {
    return a.Cat != b.Cat ? a.Cat < b.Cat : a.Name < b.Name;
  });
  return stats;
}

std::string GetAvailableProfilerStats::StatsText() {
  std::string text = "Available stats:\n";
  for (const StatInfo& s : AvailableStats()) text += fmt::format("{}\t\t - {}\t\t - {}\n", s.Cat, s.Name, s.Unit);
  return text;
}

void GetAvailableProfilerStats::EnumerateProfilerStats() { engine::Debug::Log(StatsText()); }

const engine::MessageTable& GetAvailableProfilerStats::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("EnumerateProfilerStats", &GetAvailableProfilerStats::LogStats)});
  return table;
}

ENGINE_REGISTER_TYPE(GetAvailableProfilerStats, engine::Component);
