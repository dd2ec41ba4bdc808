/*
 * Loads a cosmetic asset from a bundle, trying the goal effect type before the base type so that a
 * goal effect comes back as its derived class.
 */
#include "presentation/effects/BallCustomizationItemModelSO.h"

#include "engine/TypeRegistry.h"
#include "presentation/effects/GoalEffectSO.h"
#include "presentation/stage/BundleDataAsset.h"

ENGINE_REGISTER_TYPE(BallCustomizationItemModelSO);

std::shared_ptr<BallCustomizationItemModelSO> BallCustomizationItemModelSO::FromBundleAsset(const engine::BundleAsset& asset) {
  if (auto goalEffect = ReadBundleDataAsset<GoalEffectSO>(asset, "GoalEffectSO")) return goalEffect;
  return ReadBundleDataAsset<BallCustomizationItemModelSO>(asset, kTypeName);
}
