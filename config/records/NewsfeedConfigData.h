#pragma once
// The newsfeed's video time-out and device minimums as the configuration sets
// them ("newsfeedConfig").

#include <optional>
#include <string>

struct NewsfeedConfigData {
  float videoTimeoutSeconds = 2;
  float minimumRam = 0;
  float minimumCpuCores = 0;
  std::optional<std::string> minimumAndroidVersion;
  std::optional<std::string> minimumIosVersion;
};
