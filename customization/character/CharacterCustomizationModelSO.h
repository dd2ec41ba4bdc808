#pragma once
// The model asset of a customisation item, as a bundle or the built-in data
// delivers it. So far it carries its name (the item's tag) and what the
// catalogue needs of it; the parts that dress a body come with the item
// model assets.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/FieldVisitor.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class BundleAsset;
}

class CharacterCustomizationModelSO {
 public:
  // The customise page's tabs.
  using EquipmentUIGroups = ::EquipmentUIGroups;
  using EquipmentUICategories = ::EquipmentUICategories;

  static constexpr const char* kTypeName = "CharacterCustomizationModelSO";

  std::string name;

  void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  // Null for an asset of another kind.
  static std::shared_ptr<CharacterCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
