#pragma once
// One contact in a row of the friends invite panel: picture, name and the
// check that selects the contact. A contact still on its invite cooldown
// shows its check but cannot be ticked.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "services/facebook/FacebookUtils.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIToggleObjectSwapper;

class UIFriendInviteItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Text> tfUserName;
  engine::Ref<UIToggleObjectSwapper> check;

  std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> facebookUserData;
  bool isAlive = false;
  std::string userId;
  std::string avatarUrl;

  void Setup(const std::shared_ptr<const Vel_Facebook::Utils::FacebookUser>& user, bool checkOn);
  void SetCheckActive(bool value);
  const std::shared_ptr<const Vel_Facebook::Utils::FacebookUser>& GetFacebookUserData() const { return facebookUserData; }
  void Signal_OnSwitch(bool isOn);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);

  void Awake() override { isAlive = true; }
  void OnDestroy() override { isAlive = false; }
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
