#pragma once
// The career's chapters, stages, chapter looks and rank prizes, as the
// configuration hands them over. The career area builds the progress, lives
// and map on top of these; so far this keeps what it is given.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "career/CareerChapterData.h"
#include "career/CareerChapterUiData.h"
#include "career/CareerStageData.h"
#include "core/Manager.h"

class CareerManager : public Manager<CareerManager> {
 public:
  struct CareerPrizeData {
    std::string prizeID;
    std::string purchaseType;
    int32_t purchaseID = 0;
  };
  using Chapters = std::map<int32_t, std::shared_ptr<CareerChapterData>>;
  using Stages = std::map<int32_t, std::shared_ptr<CareerStageData>>;
  using ChapterLooks = std::map<int32_t, std::shared_ptr<CareerChapterUiData>>;
  using Prizes = std::map<std::string, CareerPrizeData>;

  // Set by the configuration's general section at each parse.
  static inline bool CAREER_TIER_POPUP_AUTO_OPEN = true;

  static CareerManager* Instance() { return Get(); }

  bool HasChapterData(int32_t chapterId) const { return chapters_.count(chapterId) > 0; }
  std::shared_ptr<CareerChapterData> GetChapterData(int32_t chapterId) const;
  bool HasStageData(int32_t stageId) const { return stages_.count(stageId) > 0; }
  std::shared_ptr<CareerStageData> GetStageData(int32_t stageId) const;
  const Chapters& chapters() const { return chapters_; }
  const Stages& stages() const { return stages_; }
  const ChapterLooks& chapterLooks() const { return chapterLooks_; }
  const Prizes& prizes() const { return prizes_; }

  void Initialize(Chapters chapters, Stages stages, ChapterLooks chapterUi, Prizes prizes);
  // Recomputing the current stage and chapter belongs to the career area.
  void UpdateCareerStatus(int32_t /*startFromChapterId*/, int32_t /*startFromStageId*/) {}

  void OnConfigDataParsed() { configDataParsed_ = true; }
  bool configDataParsed() const { return configDataParsed_; }
  // Reads the endless-matches settings of the configuration.
  void SetupEndlessInfiniteMatches();
  bool endlessInfiniteMatchesEnabled() const { return endlessEnabled_; }
  int32_t endlessInfiniteMatchesProductId() const { return endlessProductId_; }
  void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
  bool IsEnabled() const { return isEnabled_; }
  void SetCareerUnlockLevel(int32_t level) { unlockLevel_ = level; }
  bool IsEndlessInfiniteMatchesProductId(int32_t productId) const {
    // 0 is "none configured", not the customisation item 0.
    return endlessProductId_ != 0 && productId == endlessProductId_;
  }

  // The career map is the 3D one; set by the career area.
  bool use3DCareer = false;
  // The stage being played started while infinite matches were active.
  bool CareerStageWasPlayedWithInfiniteMatchesActive = false;
  int32_t currentStageId = 0;
  int32_t CareerUnlockLevel() const { return unlockLevel_; }

 private:
  Chapters chapters_;
  Stages stages_;
  ChapterLooks chapterLooks_;
  Prizes prizes_;
  bool configDataParsed_ = false;
  bool endlessEnabled_ = false;
  int32_t endlessProductId_ = 0;
  bool isEnabled_ = true;
  int32_t unlockLevel_ = 2;
};
