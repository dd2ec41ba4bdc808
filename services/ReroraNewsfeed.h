#pragma once
// The game's newsfeed wrapper. So far it keeps the video time-out and device
// minimums the configuration sets; the feed itself comes with the platform
// services area.

#include <optional>
#include <string>

#include "config/records/NewsfeedConfigData.h"

class ReroraNewsfeed {
 public:
  using NewsfeedConfigData = ::NewsfeedConfigData;

  // The single wrapper; its settings go back to their defaults when the engine is torn down.
  static ReroraNewsfeed& Instance();

  void SetConfiguration(NewsfeedConfigData data) { configuration_ = std::move(data); }
  const std::optional<NewsfeedConfigData>& Configuration() const { return configuration_; }

 private:
  std::optional<NewsfeedConfigData> configuration_;
};
