/*
 * Reads a missions icon bundle through the shared data-asset reader, by type name.
 */
#include "missions/MissionsBundle.h"

#include "presentation/stage/BundleDataAsset.h"

std::shared_ptr<MissionsBundle> MissionsBundle::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<MissionsBundle>(asset, kTypeName);
}
