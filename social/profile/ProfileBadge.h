#pragma once
// What a profile's strip holds of a badge's art, and who is told when it
// arrives. The events fill it; the profile knows nothing of where it comes from.

#include <memory>

namespace engine {
class Sprite;
}  // namespace engine

struct ProfileBadgeArt {
  std::shared_ptr<engine::Sprite> badgeSprite;
};

// Art asked for is handed to its listener, known by its address, until it lets go.
class IProfileBadgeListener {
 public:
  virtual ~IProfileBadgeListener() = default;
  virtual void OnProfileBadgeRamDataReady(const ProfileBadgeArt& badgeRamData) = 0;
};
