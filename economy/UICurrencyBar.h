#pragma once
// The shared bar that shows the player's coins and cash at the top of a page.
// Least form: it keeps the counters it shows as numbers and texts (the shop
// pages bring its look and its "+" buttons' actions).

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UICurrencyBar : public engine::MonoBehaviour {
 public:
  // Larger balances show the cap with a "+".
  static constexpr uint64_t kDisplayCap = 999999999;
  // World positions of the two icons, written every frame while they exist.
  static inline engine::Vector3 COINS_POS{};
  static inline engine::Vector3 CASH_POS{};

  engine::Ref<engine::ui::Text> tfSoftCurrency;
  engine::Ref<engine::ui::Text> tfHardCurrency;
  engine::Ref<engine::Component> coinsIcon;
  engine::Ref<engine::Component> cashIcon;

  bool LerpingSoftCurrencyEnabled = true;
  bool LerpingHardCurrencyEnabled = true;
  bool softCurrencyBouncing = false;
  bool hardCurrencyBouncing = false;
  bool buttonsActive = true;

  uint64_t SoftCurrencyValue() const { return softValue_; }
  uint64_t HardCurrencyValue() const { return hardValue_; }
  const std::string& SoftCurrencyText() const { return softText_; }

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // Both counters from the wallet (or left at their previous values).
  void UpdateInterface(bool usePreviousValue = false);
  void UpdateInterfaceCurrency(bool softCurrency);
  // The counters straight to the wallet, then counting on again.
  void UpdateCurrencyBar();
  void SetSoftCurrencyValue(uint64_t value);
  void SetHardCurrencyValue(uint64_t value);
  void StartSoftCurrencyAnim() { softCurrencyBouncing = true; }
  void StopSoftCurrencyAnim() { softCurrencyBouncing = false; }
  void StopHardCurrencyAnim() { hardCurrencyBouncing = false; }

  static std::string FormatAmount(uint64_t value);

 private:
  uint64_t softValue_ = 0;
  uint64_t hardValue_ = 0;
  std::string softText_;
};
