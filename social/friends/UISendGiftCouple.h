#pragma once
// A row of a gift list: two friends side by side, made from the item template
// in the row's two slots when the row is created.

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UISendGiftItem;

class UISendGiftCouple : public engine::MonoBehaviour {
 public:
  // The item template's name under data/templates/.
  std::string itemTemplate;
  engine::Ref<engine::GameObject> SendGiftItemParent1;
  engine::Ref<engine::GameObject> SendGiftItemParent2;
  engine::Ref<UISendGiftItem> SendGiftItem1;
  engine::Ref<UISendGiftItem> SendGiftItem2;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  UISendGiftItem* MakeItem(engine::GameObject* slot);
};
