#pragma once
// One friend's round picture in a friends group on the career map: two
// backgrounds, the masked picture, a plus sign for more friends and a turning
// loading sign while the picture is on its way. A tap opens the friend's
// profile when the group lets it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "protocol/friends.pb.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class UIFriendsGroup;

class UIFriendLabel : public engine::MonoBehaviour {
 public:
  static constexpr float kPictureWidth = 0.65f;
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kMaskOffAfter = 0.12f;
  static constexpr float kLoadingDegreesPerSecond = 150.0f;

  engine::Ref<engine::SpriteRenderer> bg1, bg2, mask, plus, avatarImage, loading;
  bool visible = true;
  bool isAlive = true;
  std::string avatarUrl;
  std::optional<protocol::friend_progress> friendProgres;
  std::optional<protocol::friend_info> currentFriend;
  engine::Ref<UIFriendsGroup> parent;

  void Setup(UIFriendsGroup* group, const protocol::friend_progress& entry);
  void LoadAvatar();
  void SetupAvatarImage(std::shared_ptr<engine::Sprite> sprite, bool assign = true);
  void ToggleBg(bool value);
  void ToggleOtherFriends(bool value);
  void ToggleVisibility(bool shown);
  bool LoadingShown() const;

  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& avatarSprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void OnClickDown();
  void OnShowCurrentPlayer();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine ToggleVisiblityInternal(engine::Ref<UIFriendLabel> self, bool shown);
  void ShowLoading(bool shown);
};
