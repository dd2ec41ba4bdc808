#pragma once
// One row of the club league's prize list: the podium badge or the rank
// range, the prize, and a glow on the player's own row. Ranks count from 0.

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

class PrizeInfoLine : public engine::MonoBehaviour {
 public:
  // The podium badges of ranks 1 to 3 first, the range badge last.
  std::vector<engine::Ref<engine::GameObject>> badges;
  engine::Ref<engine::ui::Text> tfPrize, tfBadgeStartRank, tfBadgeEndRank;
  engine::Ref<engine::GameObject> glow;

  void Setup(bool isMyRank, int32_t prize, int32_t startRank, int32_t endRank);
  void SetBadges(int32_t startRank, int32_t endRank);
  void ResetBadges();

  void Fields(engine::FieldVisitor& v) override;
};
