#pragma once
// The asset of a ball cosmetic (a trail or a goal effect). Least form: its name.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class BallCustomizationItemModelSO {
 public:
  static constexpr const char* kTypeName = "BallCustomizationItemModelSO";
  // Goal effects are one kind of it.
  virtual ~BallCustomizationItemModelSO() = default;

  std::string name;

  void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  static std::shared_ptr<BallCustomizationItemModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
