/*
 * Builds career stages, reads their gameplay text and answers what they cost and pay.
 * parseGameplayConfiguration splits by stage type: a multi stage gets a tier id, the others go to
 * ParseMiniGameConfiguration. The tier id then feeds entryFee and winPrize, which ask the bound
 * tierFees callback when the stage has no positive amount of its own. The star thresholds must be
 * in StarsDataList before a mini-game stage is parsed, because that parse stops without them.
 */
#include "config/records/CareerStageData.h"

#include "engine/Engine.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "engine/Debug.h"

// The last argument is accepted but not used. Info texts, thresholds, gameplay text and medals
// keep their member defaults and are filled in separately.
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

// Copies the description but not the progress: stars and starsWon start from their defaults. The
// client version range and starsConfigJson are not carried over either.
CareerStageData::CareerStageData(const CareerStageData& alternative, int32_t chapterId, int32_t idx,
                                 int32_t progressiveIdx)
    : CareerStageData(alternative.ID, chapterId, idx, progressiveIdx, alternative.position, alternative.scale,
                      alternative.stageName, alternative.customTitleId, alternative.stageType, alternative.internalFee,
                      alternative.internalPrize, alternative.specialPrizeType, alternative.specialPrizeID,
                      alternative.specialPrizeAmount, alternative.requiredLevel, alternative.friendLabeAngle,
                      alternative.friendLabelDistance, true) {
  infoImageId = alternative.infoImageId;
  infoTitleId = alternative.infoTitleId;
  infoDescrId = alternative.infoDescrId;
  // Must come before the parse below, which takes a mini-game's completion score from this list.
  StarsDataList = alternative.StarsDataList;
  AiSkillLevel = alternative.AiSkillLevel;
  if (alternative.gameplayConfigJson) {
    gameplayConfigJson = alternative.gameplayConfigJson;
    // The tier id, mini-game set-up and retry values are derived again from the copied text
    // instead of being copied one by one.
    parseGameplayConfiguration();
  }
}

namespace {

using QRT::JSON::Json;

// A whole number, given as a JSON integer or as a text of decimal digits.
std::optional<int32_t> ReadTierId(const Json::Value& value) {
  // Both 7 and "7" give 7, while "7a", an empty text, -1 and 3000000000 give nothing.
  int64_t read = 0;
  if (const int64_t* number = value.AsInt64()) {
    read = *number;
  } else if (const std::string* text = value.AsString()) {
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, read);
    // Digits must fill the whole text; from_chars alone would accept "7a" and stop at the letter.
    if (ec != std::errc() || ptr != end || text->empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Negative numbers are refused because a tier id below 0 means "no tier" to HasTier.
  if (read < 0 || read > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(read);
}

}  // namespace

void CareerStageData::parseGameplayConfiguration() {
  if (stageType != Rerora::CareerStageTypes::multi) {
    ParseMiniGameConfiguration();
    return;
  }
  const Json::Value json = Json::Deserialize(gameplayConfigJson ? std::optional<std::string_view>(*gameplayConfigJson)
                                                                : std::nullopt);
  const Json::Object* object = json.AsObject();
  const Json::Value* tier = object != nullptr ? object->Find("tierId") : nullptr;
  // Text that is no object or lacks the key falls back to tier 1, whereas a key with an unreadable
  // value ends in -1 below.
  if (tier == nullptr) {
    engine::Debug::LogError("ERROR PARSING JSON");
    multiPlayerTierId = 1;
    return;
  }
  if (const std::optional<int32_t> id = ReadTierId(*tier)) {
    multiPlayerTierId = *id;
    return;
  }
  engine::Debug::LogError("[Career] stage " + std::to_string(ID) + ": tierId " + tier->ToText() +
                          " is no tier number; the stage cannot be played");
  multiPlayerTierId = -1;
}

Rerora::CareerPrizeTypes CareerStageData::GetPrizeType() const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Without a configuration the old career logic applies and the stored type is returned as it is.
  if (config == nullptr || !config->HasNewCareerLogic()) return specialPrizeType;
  // Under the new logic a link prize becomes none, and final stays final.
  return specialPrizeType == Rerora::CareerPrizeTypes::final ? Rerora::CareerPrizeTypes::final
                                                             : Rerora::CareerPrizeTypes::none;
}

void CareerStageData::ParseStarsConfiguration(const std::vector<int32_t>& scoresList) { StarsDataList = scoresList; }

namespace {
// Drops the callback on engine reset, so it has to be bound again before tier amounts can be read.
const bool kTierFeesReset = (engine::OnEngineReset([] { CareerStageData::tierFees = nullptr; }), true);

std::optional<CareerStageData::TierFees> TierFeesOf(const CareerStageData& stage) {
  // Checks that the callback is bound before calling it, since calling an empty std::function
  // throws.
  if (stage.stageType != Rerora::CareerStageTypes::multi || !stage.HasTier() || !CareerStageData::tierFees)
    return std::nullopt;
  return CareerStageData::tierFees(stage.multiPlayerTierId);
}
}  // namespace

// A stage's own fee counts only when above 0: a negative one from the sheet
// would show a negative fee and prize.
int32_t CareerStageData::entryFee() const {
  // With an internal fee of 50 the result is 50; with 0 or -5 it is the tier's fee, or 0 when no
  // tier answers.
  if (internalFee > 0) return internalFee;
  const auto tier = TierFeesOf(*this);
  return tier ? tier->entryFee : 0;
}

// Decided apart from the fee, so a stage can have its own fee and still pay the tier's prize.
int32_t CareerStageData::winPrize() const {
  if (internalPrize > 0) return internalPrize;
  const auto tier = TierFeesOf(*this);
  return tier ? tier->prize : 0;
}
