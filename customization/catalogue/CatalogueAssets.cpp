// How the catalogue's asset kinds are read from a bundle: a data asset naming its type.

#include "customization/balls/BallCustomizationModelSO.h"
#include "customization/character/AttachableMeshesListSO.h"
#include "customization/character/CharacterCustomizationModelExtra1SO.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/TypeRegistry.h"
#include "presentation/stage/BundleDataAsset.h"

// Registers the ball model type with the engine's type registry; the readers below are one
// definition for each asset kind.
ENGINE_REGISTER_TYPE(BallCustomizationModelSO);

// The template argument picks the class to build and kTypeName is the type name handed to the
// reader, so the two must belong to the same class.
std::shared_ptr<CharacterCustomizationModelSO> CharacterCustomizationModelSO::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<CharacterCustomizationModelSO>(asset, kTypeName);
}
std::shared_ptr<CharacterCustomizationModelExtra1SO> CharacterCustomizationModelExtra1SO::FromBundleAsset(
    const engine::BundleAsset& asset) {
  // Inside this member function kTypeName is looked up in CharacterCustomizationModelExtra1SO
  // first, which is what keeps the extra data apart from the plain model.
  return ReadBundleDataAsset<CharacterCustomizationModelExtra1SO>(asset, kTypeName);
}
std::shared_ptr<AttachableMeshesListSO> AttachableMeshesListSO::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<AttachableMeshesListSO>(asset, kTypeName);
}
std::shared_ptr<BallCustomizationModelSO> BallCustomizationModelSO::FromBundleAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<BallCustomizationModelSO>(asset, kTypeName);
}
