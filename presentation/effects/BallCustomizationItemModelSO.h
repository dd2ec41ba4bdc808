#pragma once
// The asset of a ball cosmetic (a trail or a goal effect), named like the
// cosmetic's tag. Goal effects are a kind of it (GoalEffectSO). A trail's
// effect object carries a BallCustomizationItemTrail.

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {
class BundleAsset;
class Material;
class Sprite;
class Texture;
}

class BallCustomizationItemModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationItemModelSO";
  virtual ~BallCustomizationItemModelSO() = default;

  // One trail material's look, paired in order with the trail's materials.
  struct MaterialSettings {
    bool isCustomColor = false;
    std::shared_ptr<engine::Material> customMaterial;
    engine::Color color{1, 1, 1, 1};
    std::shared_ptr<engine::Texture> texture;

    void Fields(engine::FieldVisitor& visitor) {
      visitor.Field("isCustomColor", isCustomColor);
      visitor.Field("customMaterial", customMaterial);
      visitor.Field("color", color);
      visitor.Field("texture", texture);
    }
  };

  std::string name;
  // Template name of the effect object put under each ball.
  std::string EffectItemTemplate;
  std::vector<MaterialSettings> materialTrailSettings;
  std::shared_ptr<engine::Sprite> EquipIcon;
  engine::Color EquipIconTintColor{1, 1, 1, 1};
  // Shown beside the player on the matchmaking and reward pages.
  std::shared_ptr<engine::Sprite> CustomBadgeIcon;

  virtual void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("EffectItemTemplate", EffectItemTemplate);
    visitor.Field("materialTrailSettings", materialTrailSettings);
    visitor.Field("EquipIcon", EquipIcon);
    visitor.Field("EquipIconTintColor", EquipIconTintColor);
    visitor.Field("CustomBadgeIcon", CustomBadgeIcon);
  }
  // Either kind; null for an asset of another type.
  static std::shared_ptr<BallCustomizationItemModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
