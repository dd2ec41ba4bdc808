#pragma once
// A row of the friends invite panel: two contacts side by side, made from the
// item template in the row's two places when the row is created.

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIFriendInviteItem;

class UIFriendInviteCouple : public engine::MonoBehaviour {
 public:
  // The item template's name under data/templates/.
  std::string FriendInviteItemTemplate;
  engine::Ref<engine::GameObject> FriendInviteItemParent1;
  engine::Ref<engine::GameObject> FriendInviteItemParent2;
  engine::Ref<UIFriendInviteItem> FriendInviteItem1;
  engine::Ref<UIFriendInviteItem> FriendInviteItem2;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  UIFriendInviteItem* MakeItem(engine::GameObject* place);
};
