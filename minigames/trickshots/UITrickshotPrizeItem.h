#pragma once
// One prize box of the trickshots enter panel's info view: its label, its
// icon by product and an outline in the panel's style.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UITrickshotPrizeItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTicketSprite = "trickshot_entry_ticket";

  // ---- scene data ----
  engine::Ref<engine::ui::Image> outline, icon;
  engine::Ref<engine::ui::Text> label;
  engine::Color freeOutlineColour = engine::Color::white(), premiumOutineColour = engine::Color::white();

  void Setup(int32_t productId, const std::string& localisationId, bool isPremium);
  void SetIsPremium(bool isPremium);
  // The icon a product shows; none keeps the item's own icon.
  static std::shared_ptr<engine::Sprite> IconFor(int32_t productId);

  void Fields(engine::FieldVisitor& v) override;
};
