#pragma once
// The user panel's slot that shows the friends button (friends online, a
// marker while gifts wait) once clubs are open to the player, or the gift
// button before; the friends button opens the friends page.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class UIUserPanelFriendOrGift : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> giftHolder, friendsHolder, friendsOnlineBadge, giftsFromFriendsHolder;
  engine::Ref<engine::ui::Text> friendsOnlineText;
  bool loggedInWithFacebook = false;
  int32_t numOfGifts = 0;

  UIUserPanelFriendOrGift();
  ~UIUserPanelFriendOrGift() override;
  // As FindObjectsOfType finds them, from the slots' own list: the user panel
  // sets them up on each page's arrival (engine/InstanceList.h).
  static std::vector<UIUserPanelFriendOrGift*> Find(bool includeInactive = false);

  void Setup();
  void UpdateFriendsOnlineText();
  void Signal_OnFriendsRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
