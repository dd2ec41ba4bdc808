#pragma once
// The ball cosmetics (trails and goal effects) and the ball shown as the
// player's. Least form: it keeps the cosmetic assets bundles hand it and the
// player's equipped cosmetic ids; showing a ball records it and reapplies the
// stats to the shot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "customization/balls/BallCustomizationItemModelSO.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

class BallsCustomizationDataManager : public Manager<BallsCustomizationDataManager> {
 public:
  static constexpr int32_t DEFAULT_TRAIL_ID = 30000;
  static constexpr int32_t DEFAULT_GOAL_EFFECT_ID = 30034;

  void AddBallCustomizationItemModel(std::shared_ptr<BallCustomizationItemModelSO> model) {
    if (model) itemModels.push_back(std::move(model));
  }
  // Registers its bundle listener with the item bundle manager (held once).
  void RegisterListener();

  // Shows the ball as the player's and writes its numbers into the shot; the
  // asked id is kept even when a fallback record stands in.
  bool EquipPlayerBall(int32_t ballId);
  int32_t GetPlayerEquippedBall() const { return equippedPlayerBall; }
  // The player's cosmetic ids as the ball slot stores them after the ball id.
  std::string GetPlayerEquippedItemsCsv() const;
  // The cosmetic ids of the ball slot.
  void OnServerDataReceived(const std::vector<int32_t>& equippedItems);
  // The server reset the ball: back to the default trail and goal effect.
  void OnBallTweakReceived();

  std::vector<std::shared_ptr<BallCustomizationItemModelSO>> itemModels;
  bool listenerRegistered = false;
  int32_t equippedPlayerBall = -1;
  std::vector<int32_t> equippedItems;
};
