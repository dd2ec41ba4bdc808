#pragma once
// A notice shown during a special event, timed from its start or its end.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

enum class EventNoticeTimeAnchor : int32_t { AfterStart = 0, BeforeEnd = 1 };

struct EventNoticeData {
  // Raised (or passed over) in this run; never stored.
  bool shown = false;
  int32_t id = 0;
  int32_t eventId = 0;
  std::optional<std::string> titleId;
  std::optional<std::string> descriptionId;
  float timeQuantity = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = std::numeric_limits<int32_t>::max();
  // The pages that show the notice; none (or only empty names) for any page.
  std::vector<std::string> pages;
  EventNoticeTimeAnchor timeAnchor = EventNoticeTimeAnchor::AfterStart;

  // For a player of `playerLevel` while `activePage` shows.
  bool CanBeShown(int32_t playerLevel, const std::string& activePage) const;
  std::string ToString() const;
};
