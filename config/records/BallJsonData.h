#pragma once
// One ball of the catalogue, as the configuration describes it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/OtherProductData.h"

class BallJsonData {
 public:
  enum class BallCategory : int32_t { common = 0, premium = 1, vip = 2, legendary = 3 };

  int32_t id = 0;
  // The id of the ball's cards.
  int32_t QuantityId = 0;
  int32_t UpgradePurchaseId = 0;
  std::string Tag;
  BallCategory category = BallCategory::common;
  int32_t levelToUnlock = 0;
  std::vector<int32_t> AccuracyLevelString;
  std::vector<int32_t> CurveLevelString;
  std::vector<int32_t> PowerLevelString;
  std::vector<int32_t> levelValueList;
  int32_t cardNumber = 0;
  int32_t MinClientVersion = 0;
  std::shared_ptr<OtherProductData> productData;
  int32_t MinTier = 1;
  bool foundInBags = false;
  std::vector<int32_t> UpgradeCosts;
  std::optional<std::string> package;

  // The number of levels: one per entry of the card table.
  int32_t MaxLevel() const { return static_cast<int32_t>(levelValueList.size()); }
  // The lower-cased tag, computed once.
  const std::string& TagToLower() const;
  // The ball's name in the player's language: the text keys are the lower-cased tags.
  std::string BallName() const;
  std::string toString() const { return " ID: " + std::to_string(id) + " TAG: " + TagToLower(); }

 private:
  mutable std::optional<std::string> tagToLower;
};

// The balls of the configuration ("ballsList") by ball id.
using BallsCatalogue = std::map<int32_t, std::shared_ptr<BallJsonData>>;
