#pragma once
// One friend in a row of a gift or invite list: avatar, name and check mark,
// or, for a friend without a game account, a button that says why the friend
// cannot be chosen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "social/friends/UIFriendData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIToggleObjectSwapper;

class UISendGiftItem : public engine::MonoBehaviour {
 public:
  using OnSelection = std::function<void(const FriendsData::UIFriendData& friendData, bool selected)>;

  static inline const engine::Color defaultLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
  static inline const engine::Color friendUnavailableLabelColor{0.75f, 0.75f, 0.75f, 1.0f};

  struct Hooks {
    FK_HOOKS_OF("UISendGiftItem::Hooks", Quillon::Core::Area::kFriends);
    // The open send-gifts panel takes the switch when the item has no callback of its own.
    FK_HOOK(toSendGiftsPanel, void(const FriendsData::UIFriendData&, bool));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Text> tfUserName;
  engine::Ref<UIToggleObjectSwapper> check;
  engine::Ref<engine::GameObject> friendUnavailableBtn;

  FriendsData::UIFriendData friendData;
  std::string userId;
  std::string avatarUrl;
  bool isAlive = false;
  OnSelection onSelection;

  void Setup(const FriendsData::UIFriendData& entry, bool checkOn, OnSelection callback);
  void SetCheckActive(bool on);
  bool CheckActive() const;
  bool Unavailable() const { return friendData.friendInfo && friendData.friendInfo->user_id().empty(); }
  void Signal_OnSwitch(bool isOn);
  void Signal_OnFriendUnavailableRelease();
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);

  void Awake() override { isAlive = true; }
  void OnDestroy() override { isAlive = false; }
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void LoadAvatar(int32_t textureSize, bool permanent);
};
