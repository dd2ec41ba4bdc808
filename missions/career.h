#pragma once
// The game event of the career page showed or animated progress.

#include <cstdint>
#include <string>

#include "config/records/CareerTables.h"
#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class career : public AchievementFunction {
 public:
  // Posts "updateType" with the player's career totals. A chapter counts as
  // completed, and its later stages' stars count at all, only up to its first
  // stage below three stars.
  static void SendCareerAchievementEvent(const std::string& updateType, const CareerTables::Chapters& chapters,
                                         int32_t currentStageId, int32_t currentChapterId);
};

}  // namespace RYGameEvents
