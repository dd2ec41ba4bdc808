/*
 * Holds one ball's look as plain data. Fields passes each member to a visitor under its own name,
 * and FromBundleAsset supplies a shared instance for a bundle asset.
 */
#pragma once
// A ball's model asset, found by the ball's lower-cased tag: the ball's
// material and textures, the turn it takes on interface scenes, and its icons.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
// Declarations are enough here, since the members only hold these types through shared pointers.
class BundleAsset;
class Material;
class Sprite;
class Texture;
}

class BallCustomizationModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationModelSO";

  std::string name;
  // Null until filled, like the other shared pointers below, whereas colours start as opaque white
  // and the rotation as zero.
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Texture> mainTexture, normal;
  engine::Color tint{1, 1, 1, 1};
  engine::Color specular{1, 1, 1, 1};
  engine::Vector3 UiCustomRotation{};
  std::shared_ptr<engine::Sprite> EquipIcon, EquipIconTint;
  engine::Color EquipIconTintColor{1, 1, 1, 1};

  // A member added above but not listed here never reaches the visitor.
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("material", material);
    visitor.Field("mainTexture", mainTexture);
    visitor.Field("normal", normal);
    visitor.Field("tint", tint);
    visitor.Field("specular", specular);
    visitor.Field("UiCustomRotation", UiCustomRotation);
    visitor.Field("EquipIcon", EquipIcon);
    visitor.Field("EquipIconTint", EquipIconTint);
    visitor.Field("EquipIconTintColor", EquipIconTintColor);
  }
  static std::shared_ptr<BallCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
