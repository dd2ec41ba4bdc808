#pragma once
// The asset of a ball cosmetic (a trail or a goal effect), named like the
// cosmetic's tag. Goal effects are a kind of it (GoalEffectSO). Least form:
// its name; the trail's art waits for the ball graphics.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class BallCustomizationItemModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationItemModelSO";
  virtual ~BallCustomizationItemModelSO() = default;

  std::string name;

  virtual void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  // Either kind; null for an asset of another type.
  static std::shared_ptr<BallCustomizationItemModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
