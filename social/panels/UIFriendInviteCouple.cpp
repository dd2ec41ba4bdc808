/*
 * Builds a row's two invite items from one template and keeps references to them. Awake runs
 * MakeItem once for each place, and UIFriendsInvitePanel later reads the two references to fill in
 * contacts and switch checks. Fields exposes the template name and the places but not the items,
 * since those exist only after Awake.
 */
#include "social/panels/UIFriendInviteCouple.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "social/panels/UIFriendInviteItem.h"

ENGINE_REGISTER_TYPE(UIFriendInviteCouple, engine::Component);

UIFriendInviteItem* UIFriendInviteCouple::MakeItem(engine::GameObject* place) {
  const std::shared_ptr<engine::Template> source = engine::Template::Load(FriendInviteItemTemplate);
  if (!source || place == nullptr) {
    engine::Debug::LogError("UIFriendInviteCouple " + name() + ": no item template \"" + FriendInviteItemTemplate +
                            "\" or place");
    return nullptr;
  }
  engine::GameObject* item = engine::Instantiate(source, place);
  // A failed step gives null, which Awake stores as it is, so code using the row tests both items
  // first.
  if (item == nullptr) return nullptr;
  item->SetName("FriendInviteItem");
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(item)) rect->SetAnchoredPosition({0, 0});
  item->transform()->SetLocalScale(engine::Vector3::one());
  return item->GetComponent<UIFriendInviteItem>();
}

void UIFriendInviteCouple::Awake() {
  FriendInviteItem1 = MakeItem(FriendInviteItemParent1.get());
  FriendInviteItem2 = MakeItem(FriendInviteItemParent2.get());
}

void UIFriendInviteCouple::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("FriendInviteItemTemplate", FriendInviteItemTemplate);
  v.Field("FriendInviteItemParent1", FriendInviteItemParent1);
  v.Field("FriendInviteItemParent2", FriendInviteItemParent2);
}
