#pragma once
// A friend's badge beside the career map: who stands ahead of or behind the
// chapter on show, with the friend's avatar; a click opens the profile.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/friends.pb.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UICareerFriend : public engine::MonoBehaviour {
 public:
  static constexpr float kSpinnerDegreesPerSecond = 150.0f;

  // ---- scene data ----
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Image> loadingAvatar;
  engine::Ref<engine::ui::Text> tfStage;

  // ---- run-time state ----
  bool isAlive = true;
  std::string avatarUrl;
  protocol::friend_info friendInfo;
  protocol::friend_progress friendProgress;
  // The stage shown (the server's 0 is the first stage).
  int32_t stage = 0;

  void Setup(const protocol::friend_progress& progress);
  const protocol::friend_info& GetFriendInfo() const { return friendInfo; }
  void SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void Signal_OnItemRelease();
  void Signal_OnClick();

  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowSpinner(bool shown);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
