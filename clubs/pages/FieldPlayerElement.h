#pragma once
// One member of the player's club drawn as a player on the pitch (or in the
// list beside it): avatar, name, level, place badge, total coins, captain
// marks, the player's own colours and the online circle.

#include <cstdint>
#include <string>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Outline;
class Text;
}  // namespace engine::ui
class UIAvatar;

// A member beyond the eleventh, as the list beside the pitch shows it.
struct FieldPlayerElementData {
  std::string memberId;
  std::string displayName;
  int32_t rank = 0;
  int32_t level = 0;
  RYClubs::MemberRole role = RYClubs::MemberRole::Member;
  // Members' winnings outgrow 32 bits.
  uint64_t totalCoins = 0;
};

class FieldPlayerElement : public engine::MonoBehaviour {
 public:
  int32_t IndexInScroller = 0;
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<UIAvatar> avatar;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> playerLevel;
  // Places 1, 2 and 3, then the badge of every lower place.
  std::vector<engine::Ref<engine::GameObject>> badges;
  engine::Ref<engine::ui::Text> positionText;
  engine::Ref<engine::ui::Text> totalCoinText;
  engine::Ref<engine::ui::Image> captainImage;
  engine::Ref<engine::ui::Image> viceCaptainImage;
  engine::Ref<engine::ui::Outline> outlineBg;
  engine::Ref<engine::ui::Image> bg;
  std::vector<engine::Ref<engine::GameObject>> playerOnlyGo;
  engine::Color goldColor = engine::Color::white();
  engine::Color greenColor = engine::Color::white();
  engine::Color darkGreenColor = engine::Color::white();
  engine::Ref<engine::GameObject> onlineCircle;
  std::string playerId;
  std::string displayName;
  bool isPlayer = false;

  void Setup(const std::string& id, const std::string& name, int32_t rank, uint64_t totalCoin, int32_t level,
             RYClubs::MemberRole role);
  void UpdateOnlineStatus();
  void SetBadges(int32_t rank);
  void SetupMyUser();
  void Signal_OnPlayerRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
