#pragma once
// The career's tables as the configuration reads them: chapters, stages,
// chapter looks (by id) and prizes (by prize id).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/records/CareerChapterData.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"

struct CareerPrizeData {
  std::string prizeID;
  std::string purchaseType;
  int32_t purchaseID = 0;
};

struct CareerTables {
  using Chapters = std::map<int32_t, std::shared_ptr<CareerChapterData>>;
  using Stages = std::map<int32_t, std::shared_ptr<CareerStageData>>;
  using ChapterLooks = std::map<int32_t, std::shared_ptr<CareerChapterUiData>>;
  using Prizes = std::map<std::string, CareerPrizeData>;

  Chapters chapters;
  Stages stages;
  ChapterLooks looks;
  Prizes prizes;
};
