#pragma once
// An item's second asset, found by the same tag as its model. Least form: its name.

#include <memory>
#include <string>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class CharacterCustomizationModelExtra1SO {
 public:
  static constexpr const char* kTypeName = "CharacterCustomizationModelExtra1SO";

  std::string name;

  void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  static std::shared_ptr<CharacterCustomizationModelExtra1SO> FromBundleAsset(const engine::BundleAsset& asset);
};
