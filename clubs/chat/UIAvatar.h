#pragma once
// A player's picture by user id from the avatar host, through the shared
// sprite cache: a few retries, the default picture meanwhile and after.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

class UIAvatar : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> profileIcon;
  int32_t avatarFailReceivedAttempts = 0;
  int32_t avatarFailReceivedMaxAttempts = 7;
  std::string avatarUrl;
  std::string playerId;
  bool mustRequestAvatar = false;
  bool isGuest = false;
  bool isPlayer = false;
  bool alive = true;

  void Setup(const std::string& playerId, bool isGuest);
  // A guest is known by the display name's guest prefix.
  void Setup(const std::string& playerId, const std::string& displayName);
  const std::string& GetPlayerId() const { return playerId; }

  void OnAvatarReceivedPlayer(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Asks the cache for the current user's picture; the default shows until it comes.
  void GetAvatar();
  // The address for the current user, and the cache category it goes in.
  void BuildAddress(int32_t& size, std::string& category);
  std::shared_ptr<engine::Sprite> Request(int32_t size, const std::string& category, bool retry);
  void Show(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowDefault();
};
