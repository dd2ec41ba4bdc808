/*
 * Builds a career stage from configuration values, or from an existing stage given a new place in
 * a chapter, and decides whether the player may enter it. The star thresholds have to be set
 * before the gameplay text is parsed, because the parse takes a mini-game's completion score from
 * them.
 */
#include "career/core/CareerStageData.h"

#include <utility>

#include "career/core/CareerManager.h"
#include "persistence/PlayerData.h"

CareerStageData::CareerStageData(int32_t stageId, int32_t chapterId, int32_t idx, int32_t progressiveIdx,
                                 engine::Vector3 localPos, engine::Vector3 scale_, std::string stage,
                                 std::optional<std::string> customTitle, Rerora::CareerStageTypes type, int32_t fee,
                                 int32_t reward, Rerora::CareerPrizeTypes prizeType, std::string specPrizeId,
                                 int32_t specPrizeAmount, int32_t reqLevel, float friendLabeAngle_,
                                 float friendLabelDistance_, bool /*friendLabelOpenUp*/)
    : ID(stageId),
      chapterID(chapterId),
      stageIndexOfChapter(idx),
      numIdx(progressiveIdx),
      position(localPos),
      scale(scale_),
      stageName(std::move(stage)),
      customTitleId(std::move(customTitle)),
      stageType(type),
      internalFee(fee),
      internalPrize(reward),
      specialPrizeType(prizeType),
      specialPrizeID(std::move(specPrizeId)),
      specialPrizeAmount(specPrizeAmount),
      requiredLevel(reqLevel),
      friendLabeAngle(friendLabeAngle_),
      friendLabelDistance(friendLabelDistance_) {}

// The fee and prize are taken as entryFee() and winPrize() give them at this moment, so a tier's
// fee of 70 becomes the copy's own fee. The player's stars are not carried over.
CareerStageData::CareerStageData(const CareerStageData& alternative, int32_t chapterId, int32_t idx,
                                 int32_t progressiveIdx)
    : CareerStageData(alternative.ID, chapterId, idx, progressiveIdx, alternative.position, alternative.scale,
                      alternative.stageName, alternative.customTitleId, alternative.stageType, alternative.entryFee(),
                      alternative.winPrize(), alternative.specialPrizeType, alternative.specialPrizeID,
                      alternative.specialPrizeAmount, alternative.requiredLevel, alternative.friendLabeAngle,
                      alternative.friendLabelDistance, true) {
  infoImageId = alternative.infoImageId;
  infoTitleId = alternative.infoTitleId;
  infoDescrId = alternative.infoDescrId;
  StarsDataList = alternative.StarsDataList;
  AiSkillLevel = alternative.AiSkillLevel;
  // The text is parsed again because the results of the first parse, such as the tier id and
  // mini-game data, are not copied one by one.
  if (alternative.gameplayConfigJson) {
    gameplayConfigJson = alternative.gameplayConfigJson;
    parseGameplayConfiguration();
  }
}

void CareerStageData::ParseStarsConfiguration(const std::vector<int32_t>& scoresList) { StarsDataList = scoresList; }

// The level is checked before the stars, and a missing player counts as level 0. Without a career
// manager or a known chapter the level alone decides; a star total equal to the chapter's
// requirement is enough.
bool CareerStageData::IsStageUnlocked() const {
  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  if (level < requiredLevel) return false;
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return true;
  const auto chapter = career->FindChapter(chapterID);
  return !chapter || career->GetPlayerStars() >= chapter->GetThisSessionsRequiredStars();
}
