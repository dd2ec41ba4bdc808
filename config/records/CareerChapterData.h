#pragma once
// A career chapter, as the configuration describes it, with its stages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/CareerStageData.h"

class CareerChapterData {
 public:
  int32_t ID = 0;
  std::vector<std::shared_ptr<CareerStageData>> stages;
  float chapterPosition = 0;
  int32_t requiredStars = 0;
  std::string customChapterStadium;
  int32_t stars = 0;
  // The requirement frozen for one visit of the career map.
  int32_t thisSessionRequiredStars = 0;
  int32_t maxStars = 0;

  // Counts the medals the chapter's tier stages can give; run once per parse.
  void Init();
  // A chapter in which a stage already has a star stays open whatever it asks.
  int32_t GetRequiredStars() const;
  int32_t GetThisSessionsRequiredStars() const;
  bool HasStarsInAtLeastOneStage() const;
  int32_t GetTotalNumberOfStars() const { return 3 * static_cast<int32_t>(stages.size()); }

 private:
  int32_t Required(int32_t stars) const;
};
