/*
 * Builds a list row by loading the named template and placing one copy in each of two slots when
 * the row wakes. The template name and slots must therefore be filled in before Awake.
 */
#include "social/friends/UISendGiftCouple.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "social/friends/UISendGiftItem.h"

ENGINE_REGISTER_TYPE(UISendGiftCouple, engine::Component);

UISendGiftItem* UISendGiftCouple::MakeItem(engine::GameObject* slot) {
  const std::shared_ptr<engine::Template> source = engine::Template::Load(itemTemplate);
  // A missing template or slot is logged and leaves that side of the row without an item.
  if (!source || slot == nullptr) {
    engine::Debug::LogError("UISendGiftCouple " + name() + ": no item template \"" + itemTemplate + "\" or slot");
    return nullptr;
  }
  engine::GameObject* item = engine::Instantiate(source, slot);
  if (item == nullptr) return nullptr;
  item->SetName("SendGiftItem");
  // Position and scale are reset so the copy sits squarely in its slot, whatever the template had
  // stored.
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(item)) rect->SetAnchoredPosition({0, 0});
  item->transform()->SetLocalScale(engine::Vector3::one());
  return item->GetComponent<UISendGiftItem>();
}

void UISendGiftCouple::Awake() {
  SendGiftItem1 = MakeItem(SendGiftItemParent1.get());
  SendGiftItem2 = MakeItem(SendGiftItemParent2.get());
}

void UISendGiftCouple::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("itemTemplate", itemTemplate);
  v.Field("SendGiftItemParent1", SendGiftItemParent1);
  v.Field("SendGiftItemParent2", SendGiftItemParent2);
}
