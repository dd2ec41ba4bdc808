#pragma once
// The cup collect popup's small strip of the VIP prizes won on top of a stage.

#include <vector>

#include "config/records/SpecialEventReward.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SpecialEventColletVipPrizes : public engine::MonoBehaviour {
 public:
  struct SpecialEventColletVipPrize {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Text> tfAmount;
    engine::Ref<engine::ui::Image> icon;
    void Fields(engine::FieldVisitor& visitor);
  };

  // ---- scene data: the number of slots is the most prizes it shows ----
  std::vector<SpecialEventColletVipPrize> prizes;

  void Fields(engine::FieldVisitor& visitor) override;
  // Prizes past the last slot are not shown (logged).
  void Setup(const std::vector<SpecialEventReward>& rewards);
};
