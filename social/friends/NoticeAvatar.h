#pragma once
// The picture on a friend notice: asked of the image cache by the player's id
// (a guest has none of its own and gets the default one, kept for good), the
// default shown meanwhile. An answer for an earlier request, or one arriving
// after the notice is gone, is dropped.

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "persistence/PlayerData.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

class NoticeAvatar {
 public:
  void Request(const engine::Ref<engine::ui::Image>& image, const std::string& userId, const std::string& displayName,
               PlayerData::AvatarUrlSizeTier sizeTier);
  // The address asked for last; empty when none could be.
  const std::string& url() const;

 private:
  struct State {
    engine::Ref<engine::ui::Image> image;
    std::string url;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
