#pragma once
// A shop button whose badge counts the plain bags the player owns and has
// not opened yet (promo bags are not counted here).

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIShopButton : public engine::MonoBehaviour {
 public:
  bool BadgeEnabled = true;
  engine::Ref<engine::GameObject> badgeGo;
  engine::Ref<engine::ui::Text> tfBadgeLabel;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Setup();

  // Owned common, premium and VIP bags.
  static int32_t OwnedBags();
};
