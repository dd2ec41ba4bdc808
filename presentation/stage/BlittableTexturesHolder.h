#pragma once
// Recolours stadium textures: each entry's source is drawn through a blit
// material with a channel mask and three tints into a render texture that the
// destination material shows. Registers with the stadium personalisation
// while enabled.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "presentation/stage/StadiumPersonalization.h"

namespace engine {
class Material;
class Renderer;
class Texture2D;
}  // namespace engine

class BlittableTexturesHolder : public engine::MonoBehaviour {
 public:
  using TintGroup = StadiumPersonalization::StadiumConfiguration::RGBMaskTintGroup;

  struct BlittableTextureData {
    // The tint group to use; empty: the first group.
    std::string blitGroupTag;
    std::shared_ptr<engine::Texture2D> source;
    std::shared_ptr<engine::Texture2D> mask;
    std::shared_ptr<engine::Material> destinationMaterial;
    std::string destinationTextureName;
    std::shared_ptr<engine::Material> blitMaterial;
    // Renderers whose own material copies also get the result.
    std::vector<engine::Ref<engine::Renderer>> materialInstances;

    void Fields(engine::FieldVisitor& visitor);
  };

  static constexpr const char* kRenderTextureGroup = "EnvironmentRT";

  std::vector<BlittableTextureData> allBlittableTextures;

  // An entry without a blit material ends the pass; an entry whose tag names
  // no group is skipped with a warning.
  void BlitAll(const std::vector<TintGroup>& tintGroups);
  void BlitWithColors(engine::Color tint1, engine::Color tint2, engine::Color tint3);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Recolour(BlittableTextureData& entry, const engine::Color& tint1, const engine::Color& tint2,
                const engine::Color& tint3, bool fromGroup);
};
