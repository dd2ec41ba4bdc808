#pragma once
// A ball's model asset, found by the ball's tag. Least form: its name and
// interface icon; the materials wait for the ball graphics.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {
class BundleAsset;
class Sprite;
}

class BallCustomizationModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationModelSO";

  std::string name;
  std::shared_ptr<engine::Sprite> EquipIcon;
  engine::Color EquipIconTintColor{1, 1, 1, 1};

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("EquipIcon", EquipIcon);
    visitor.Field("EquipIconTintColor", EquipIconTintColor);
  }
  static std::shared_ptr<BallCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
