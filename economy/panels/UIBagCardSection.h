#pragma once
// The part of the shop's bag description that says how many premium or VIP
// cards a bag holds: one lit card icon per such card, the count and its text.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class BagData;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIBagCardSection : public engine::MonoBehaviour {
 public:
  // By rarity: 0 none, 1 premium, 2 VIP. Also the particles of a closed card.
  static constexpr std::array<engine::Color, 3> cardColors{
      engine::Color(0.0f, 0.0f, 0.0f, 0.0f),
      engine::Color(142.0f / 255.0f, 224.0f / 255.0f, 254.0f / 255.0f, 1.0f),
      engine::Color(253.0f / 255.0f, 220.0f / 255.0f, 0.0f, 1.0f),
  };
  // An index beyond the colours takes the last one; a negative one the first.
  static engine::Color CardColor(int32_t rarity);

  std::vector<engine::Ref<engine::ui::Image>> cardIcons;
  std::vector<engine::Ref<engine::ui::Image>> cardGlows;
  engine::Ref<engine::ui::Text> tfAmount;
  engine::Ref<engine::ui::Text> tfDesc;

  void Fields(engine::FieldVisitor& v) override;

  void Setup(const BagData& data, bool vip);
};
