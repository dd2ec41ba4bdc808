#pragma once
// A career chapter, as the configuration describes it, with its stages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerStageData.h"

class CareerChapterData {
 public:
  int32_t ID = 0;
  std::vector<std::shared_ptr<CareerStageData>> stages;
  float chapterPosition = 0;
  int32_t requiredStars = 0;
  std::string customChapterStadium;
  int32_t stars = 0;
};
