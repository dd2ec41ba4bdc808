#pragma once
// A stage's own effects, shipped as a data asset in its effects bundle:
// materials and particle systems by use, and the crowd's clips.
//   {"type": "StadiumCustomizationEffects",
//    "fields": {"allMaterialsToUsage": [{"material": "materials/pole", "usageName": "goalPole"}],
//               "allParticleToUsage": [{"particleSystem": "fx/confetti", "usageName": "goal"}],
//               "supportersSound": "audio/stage03_supporters", "randomCrowdExultSounds": [...], ...}}
// Assets are named as in engine/Assets.h and found in the loaded bundles;
// particle systems name the template that makes them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class BundleAsset;
class FieldVisitor;
class Material;
}  // namespace engine

struct StadiumCustomizationEffects {
  static constexpr const char* kTypeName = "StadiumCustomizationEffects";

  struct MaterialToName {
    std::shared_ptr<engine::Material> material;
    std::string usageName;
    void Fields(engine::FieldVisitor& visitor);
  };
  struct ParticleSystemToName {
    std::string particleSystem;
    std::string usageName;
    void Fields(engine::FieldVisitor& visitor);
  };
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  std::vector<MaterialToName> allMaterialsToUsage;
  std::vector<ParticleSystemToName> allParticleToUsage;
  ClipPtr supportersSound;
  std::vector<ClipPtr> randomCrowdSounds;
  std::vector<ClipPtr> randomCrowdExultSounds;
  ClipPtr crowdGoalSound;
  ClipPtr uuhSound;
  ClipPtr oohSound;

  // First entry of exactly that use; null when none.
  std::shared_ptr<engine::Material> GetMaterialForUsage(const std::string& usage) const;
  std::optional<std::string> GetParticleForUsage(const std::string& usage) const;
  // The clips registered with the audio manager by name (never the random crowd sounds).
  std::vector<ClipPtr> RegisteredSounds() const;

  void Fields(engine::FieldVisitor& visitor);

  // Null for an asset of another kind; a malformed one is logged.
  static std::shared_ptr<StadiumCustomizationEffects> FromAsset(const engine::BundleAsset& asset);
};
