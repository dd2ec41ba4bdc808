#pragma once
// One member of the club information panel: place badge, avatar, shortened
// name, flag, level and its title, total coins and the captain or
// vice-captain mark. Pressing it opens the member's profile.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIAvatar;

class ClubInfoMemberLine : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> avatarImage;
  // Requests and retries the avatar shown in avatarImage.
  engine::Ref<UIAvatar> avatar;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> playerLevel;
  engine::Ref<engine::ui::Text> playerLevelName;
  engine::Ref<engine::ui::Image> flagImage;
  // Places 1, 2 and 3, then the numbered badge.
  std::vector<engine::Ref<engine::GameObject>> badges;
  engine::Ref<engine::ui::Text> positionText;
  engine::Ref<engine::ui::Text> totalCoinText;
  engine::Ref<engine::ui::Image> captainImage;
  engine::Ref<engine::ui::Image> viceCaptainImage;
  std::string playerId;
  std::string displayName;
  bool isPlayer = false;

  // `rank` is the 0-based place.
  void Setup(const std::string& id, const std::string& name, const std::string& countryCode, int32_t rank,
             uint64_t totalCoin, int32_t level, RYClubs::MemberRole role);
  void SetupFlagImage(std::shared_ptr<engine::Sprite> sprite);
  void SetBadges(int32_t rank);
  void Signal_OnPlayerRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
