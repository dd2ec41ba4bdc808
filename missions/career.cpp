/*
 * Walks all chapters once to add up stars and completed chapters, then posts the totals in one
 * career event together with the current chapter's and stage's own stars. A current id that is not
 * found leaves its stars at 0.
 */
#include "missions/career.h"

#include <algorithm>

#include "config/records/CareerChapterData.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::career, RYGameEvents::AchievementFunction);

namespace RYGameEvents {

namespace {
// A stage won but not yet shown on the map already counts.
int32_t StageStars(const CareerStageData& stage) { return std::max(stage.stars, stage.starsWon); }
}  // namespace

void career::SendCareerAchievementEvent(const std::string& updateType, const CareerTables::Chapters& chapters,
                                        int32_t currentStageId, int32_t currentChapterId) {
  int32_t starsCount = 0, chaptersCompleted = 0, chapterStars = 0, stageStars = 0;
  for (const auto& [id, chapter] : chapters) {
    if (!chapter) continue;
    if (id == currentChapterId) chapterStars = chapter->stars;
    bool completed = true;
    for (const std::shared_ptr<CareerStageData>& stage : chapter->stages) {
      if (!stage) continue;
      // Must come before the `completed` check, or a current stage after the chapter's first
      // unfinished one would be reported with 0 stars.
      if (stage->ID == currentStageId) stageStars = StageStars(*stage);
      if (!completed) continue;
      starsCount += StageStars(*stage);
      // The stage that ends the count still adds its own stars: stages with 3, 2 and 3 stars add
      // 5, and the chapter is not completed.
      if (StageStars(*stage) < 3) completed = false;
    }
    if (completed) ++chaptersCompleted;
  }
  GameEventTriggerData data;
  data.AddData("updateType", updateType);
  data.AddData("careerStarsCount", starsCount);
  data.AddData("chaptersCompleted", chaptersCompleted);
  data.AddData("currentStageId", currentStageId);
  data.AddData("currentChapterId", currentChapterId);
  data.AddData("currentChapterStars", chapterStars);
  data.AddData("currentStageStars", stageStars);
  GameEventsSystem::TriggerGameEvent<career>(data);
}

}  // namespace RYGameEvents
