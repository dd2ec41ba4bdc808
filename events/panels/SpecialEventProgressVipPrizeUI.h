#pragma once
// One VIP prize of an event's stage as a small item: the prizes drawn in the
// layout for their number, a lock sign while the pass is not held and a link
// to the stage it belongs to.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/SpecialEventReward.h"
#include "events/panels/UISpecialEventProgressPanel.h"

namespace engine {
class Sprite;
}  // namespace engine

class SpecialEventProgressVipPrizeUI : public SpecialEventProgressUI {
 public:
  // ---- scene data ----
  // Entry k lays out k + 1 prizes.
  std::vector<engine::Ref<engine::GameObject>> containerByNumber;
  engine::Ref<engine::GameObject> lockedGo;
  engine::Ref<engine::ui::RectTransform> linkRt;

  void Fields(engine::FieldVisitor& visitor) override;
  void Setup(const std::vector<SpecialEventReward>& rewards, bool locked, bool showLink);
  void UnlockAnim();
  void UnlockCollectAnim();

  // The picture of that id in the extra art of the active event, else of the
  // announced one; none while that art is not in memory.
  static std::shared_ptr<engine::Sprite> HandleExtraDataSprite(const std::string& spriteTag);
  // The catalogue tag an item, ball effect or emote is drawn by; a sticker's
  // id in decimal. Absent for an id of those kinds the catalogue does not know;
  // empty for ids of other kinds.
  static std::optional<std::string> ArtTagOf(int32_t id);
};
