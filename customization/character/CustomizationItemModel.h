#pragma once
// A record of the item format that nothing builds or reads at run time: an
// object of the item with the offsets it takes beside other groups' or items'
// objects. Kept so the format stays whole.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

class CustomizationItemData;
class CustomizationItemGroup;

struct CustomizationItemModel {
  struct OffsetDefinition {
    CustomizationItemGroup* referenceGroup = nullptr;
    CustomizationItemData* referenceItem = nullptr;
    engine::Vector3 offset;
  };
  engine::Ref<engine::GameObject> GOReference;
  std::vector<OffsetDefinition> offsets;
};
