#pragma once
// A ball's model asset, found by the ball's tag. Least form: its name.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class BallCustomizationModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationModelSO";

  std::string name;

  void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  static std::shared_ptr<BallCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
