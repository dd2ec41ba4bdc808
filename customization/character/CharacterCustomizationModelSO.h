#pragma once
// The model asset of a customisation item, as a bundle or the built-in data
// delivers it. So far it carries its name (the item's tag) and what the
// catalogue needs of it; the parts that dress a body come with the item
// model assets.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class CharacterCustomizationModelSO {
 public:
  // The customise page's tabs.
  enum class EquipmentUIGroups : int32_t {
    skins = 0, hairs = 1, beards = 2, shirts = 3, trousers = 4, shoes = 5, socks = 6, gloves = 7, tattoos = 8,
    misc = 9, badges = 10,
  };
  enum class EquipmentUICategories : int32_t { style = 0, outfit = 1, addon = 2 };

  static constexpr const char* kTypeName = "CharacterCustomizationModelSO";

  std::string name;

  void Fields(engine::FieldVisitor& visitor) { visitor.Field("name", name); }
  // Null for an asset of another kind.
  static std::shared_ptr<CharacterCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};
