/*
 * Reads a stage's effects from a bundle data asset and answers lookups by usage name. FromAsset
 * passes the reading to ReadBundleDataAsset with kTypeName, and the Fields methods give the keys
 * under which the members are visited. The lookups scan the filled lists from the front and change
 * nothing.
 */
#include "presentation/stage/StadiumCustomizationEffects.h"

#include "engine/FieldVisitor.h"
#include "presentation/stage/BundleDataAsset.h"

void StadiumCustomizationEffects::MaterialToName::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("material", material);
  visitor.Field("usageName", usageName);
}

void StadiumCustomizationEffects::ParticleSystemToName::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("particleSystem", particleSystem);
  visitor.Field("usageName", usageName);
}

void StadiumCustomizationEffects::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("allMaterialsToUsage", allMaterialsToUsage);
  visitor.Field("allParticleToUsage", allParticleToUsage);
  visitor.Field("supportersSound", supportersSound);
  visitor.Field("randomCrowdSounds", randomCrowdSounds);
  visitor.Field("randomCrowdExultSounds", randomCrowdExultSounds);
  visitor.Field("crowdGoalSound", crowdGoalSound);
  visitor.Field("uuhSound", uuhSound);
  visitor.Field("oohSound", oohSound);
}

std::shared_ptr<engine::Material> StadiumCustomizationEffects::GetMaterialForUsage(const std::string& usage) const {
  for (const auto& entry : allMaterialsToUsage) {
    // The match is exact, and an earlier entry hides later ones of the same usage. A matched entry
    // may hold a null material, so a null result does not prove that the usage is absent.
    if (entry.usageName == usage) return entry.material;
  }
  return nullptr;
}

std::optional<std::string> StadiumCustomizationEffects::GetParticleForUsage(const std::string& usage) const {
  for (const auto& entry : allParticleToUsage) {
    if (entry.usageName == usage) return entry.particleSystem;
  }
  return std::nullopt;
}

std::vector<StadiumCustomizationEffects::ClipPtr> StadiumCustomizationEffects::RegisteredSounds() const {
  std::vector<ClipPtr> out;
  // The order is fixed: these four clips, then the exult clips in list order. Null clips are
  // skipped, but a clip set in two places is returned twice.
  for (const ClipPtr& clip : {supportersSound, crowdGoalSound, uuhSound, oohSound}) {
    if (clip) out.push_back(clip);
  }
  for (const ClipPtr& clip : randomCrowdExultSounds) {
    if (clip) out.push_back(clip);
  }
  return out;
}

std::shared_ptr<StadiumCustomizationEffects> StadiumCustomizationEffects::FromAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<StadiumCustomizationEffects>(asset, kTypeName);
}
