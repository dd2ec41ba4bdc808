#pragma once
// What a stage of the configuration ("stageConfig") asks before an event's
// look shows on it: a level, items, and its scene and interface packages.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct EventCustomVisualInfo {
  int32_t MinLevel = 0;
  std::optional<std::vector<int32_t>> RequiredItems;
  std::string StageName;
  std::string UIPackageName;
  std::string SceneBundleName;
};

using EventCustomVisualInfoMap = std::map<std::string, EventCustomVisualInfo>;
