#pragma once
// One coins or cash prize inside a reward card: its icon and amount, and the
// receiving animation during which the amount counts down as the prize flies
// to the bar (cash one unit at a time, coins easing towards zero).

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "persistence/PlayerData.h"

namespace engine {
class Animation;
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UICurrencyItem : public engine::MonoBehaviour {
 public:
  // Cash counts one unit per step: slower for small prizes so the count stays visible.
  static constexpr float kSmallCashStep = 0.15f;
  static constexpr float kCashStep = 0.05f;
  static constexpr int32_t kSmallCashPrize = 5;

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> quantity;
  engine::Ref<engine::ui::Image> glow, spark;
  engine::Ref<engine::GameObject> shine;
  engine::Color glowColorSoft = engine::Color::white();
  engine::Color glowColorHard = engine::Color::white();
  engine::Color finishedAnimTextColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> hardCurrency, softCurrency;

  PlayerData::CurrencyPrize currency;
  int32_t currentQuantity = 0;
  engine::Ref<engine::Animation> anim;
  float timePassed = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void Setup(const PlayerData::CurrencyPrize& prize);
  // On: the amount counts down from the start; off: the full amount, finished look.
  void TogglePrizeRecivingAnim(bool value);

 private:
  void ShowFinished();
};
