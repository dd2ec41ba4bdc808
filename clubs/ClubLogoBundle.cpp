/*
 * Finds logo parts by id with a linear search and reads the bundle object from its data asset.
 */
#include "clubs/ClubLogoBundle.h"

#include "presentation/stage/BundleDataAsset.h"

namespace RYClubs {

namespace {

template <class T>
const T* FirstWithId(const std::vector<T>& entries, int32_t id) {
  // With duplicate ids the earlier entry wins. The pointer leads into the bundle's own vector, so
  // it must not outlive the bundle or a change to that list.
  for (const T& entry : entries)
    if (entry.Id == id) return &entry;
  return nullptr;
}

}  // namespace

const ClubLogoPatternBundleData* ClubLogoBundle::GetPatternDataFromId(int32_t id) const {
  return FirstWithId(clubLogoPatternData, id);
}
const ClubLogoFrameBundleData* ClubLogoBundle::GetFrameDataFromId(int32_t id) const {
  return FirstWithId(clubLogoFrameData, id);
}
const ClubLogoIconBundleData* ClubLogoBundle::GetIconDataFromId(int32_t id) const {
  return FirstWithId(clubLogoIconData, id);
}

std::shared_ptr<ClubLogoBundle> ClubLogoBundle::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<ClubLogoBundle>(asset, kTypeName);
}

}  // namespace RYClubs
