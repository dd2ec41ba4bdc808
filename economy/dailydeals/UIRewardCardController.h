#pragma once
// A small stack of prize cards with their count, lit in the colour of the
// cards' rarity (the piggy bank's reward view shows its cards with it).

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

class UICardContainerElements;
namespace engine::ui {
class Text;
}

class UIRewardCardController : public engine::MonoBehaviour {
 public:
  enum class CardType : int32_t { common = 0, premium = 1, VIP = 2 };

  std::vector<engine::Ref<UICardContainerElements>> cards;
  engine::Ref<engine::ui::Text> cardNumberText;

  void Fields(engine::FieldVisitor& v) override;
  // Hidden for no card; else as many cards as there are elements for, and "x" and the count.
  void Setup(int32_t cardNumber, int32_t type);
};
