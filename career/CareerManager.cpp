#include "career/CareerManager.h"

#include <utility>

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerManager, engine::Behaviour);

std::shared_ptr<CareerChapterData> CareerManager::GetChapterData(int32_t chapterId) const {
  auto it = chapters_.find(chapterId);
  return it == chapters_.end() ? nullptr : it->second;
}

std::shared_ptr<CareerStageData> CareerManager::GetStageData(int32_t stageId) const {
  auto it = stages_.find(stageId);
  return it == stages_.end() ? nullptr : it->second;
}

void CareerManager::Initialize(Chapters chapters, Stages stages, ChapterLooks chapterUi, Prizes prizes) {
  chapters_ = std::move(chapters);
  stages_ = std::move(stages);
  chapterLooks_ = std::move(chapterUi);
  prizes_ = std::move(prizes);
}

void CareerManager::SetupEndlessInfiniteMatches() {
  endlessEnabled_ = false;
  endlessProductId_ = 0;
  if (ConfigurationManager* config = ConfigurationManager::Get())
    config->ParseEndlessInfiniteMatchesForCareer(endlessEnabled_, endlessProductId_);
}
