#pragma once
// The shared bar that shows the player's coins and cash at the top of a page.
// A refresh counts the numbers towards the new balance over a short time on
// the game clock (bouncing while they rise); the "+" buttons open the shop on
// their currency, or scroll it there when it is already open.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Animation;
}  // namespace engine
namespace engine::ui {
class Text;
class Button;
class Selectable;
class Image;
}  // namespace engine::ui

class UICurrencyBar : public engine::MonoBehaviour {
 public:
  // Coins above this show the cap with a "+".
  static constexpr uint64_t kDisplayCap = 2000000000;
  // World positions of the two icons, written every frame while they exist.
  static inline engine::Vector3 COINS_POS{};
  static inline engine::Vector3 CASH_POS{};

  struct Hooks {
    FK_HOOKS_OF("UICurrencyBar::Hooks", Quillon::Core::Area::kShop);
    // A stat upgrade runs or the timed-bags tutorial is on: "+" does nothing.
    FK_HOOK(plusBlocked, bool());
    // The analytics of a "+" that sends the player to the shop, and of the pages it leaves.
    FK_HOOK(sendingToShop, void());
    FK_HOOK(hideNotification, void());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> tfSoftCurrency;
  engine::Ref<engine::ui::Text> tfHardCurrency;
  engine::Ref<engine::GameObject> btSoftCurrencyPlus;
  engine::Ref<engine::GameObject> btHardCurrencyPlus;
  engine::Ref<engine::ui::Selectable> btSoftCurrencyAux;
  engine::Ref<engine::ui::Selectable> btHardCurrencyAux;
  engine::Ref<engine::ui::Image> softCurrencyIcon;
  engine::Ref<engine::ui::Image> hardCurrencyIcon;
  engine::Color icoDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::Animator> softCurrencyAnim;
  engine::Ref<engine::Animator> hardCurrencyAnim;
  engine::Ref<engine::GameObject> softCurrencyStar;
  engine::Ref<engine::GameObject> hardCurrencyStar;
  engine::Ref<engine::Animation> softCurrencyStarAnim;
  engine::Ref<engine::Animation> hardCurrencyStarAnim;

  // While false, refreshes from the wallet are ignored.
  bool updateInterfaceEnabled = true;
  // Counting on; set through SetLerping...Enabled so that switching off ends a running count.
  bool LerpingSoftCurrencyEnabled = false;
  bool LerpingHardCurrencyEnabled = false;
  bool softCurrencyBouncing = false;
  bool hardCurrencyBouncing = false;
  bool buttonsActive = true;

  // What the counters show now (coins capped).
  uint64_t SoftCurrencyValue() const { return static_cast<uint64_t>(currentSoftCurrencyValue_); }
  uint64_t HardCurrencyValue() const { return static_cast<uint64_t>(currentHardCurrencyValue_); }
  const std::string& SoftCurrencyText() const { return softText_; }
  const std::string& HardCurrencyText() const { return hardText_; }
  bool SoftCountRunning() const { return softTimer_ > 0; }
  bool HardCountRunning() const { return hardTimer_ > 0; }
  float SoftCountDuration() const { return softDuration_; }
  float HardCountDuration() const { return hardDuration_; }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnEnable() override;
  void Update() override;

  void SetLerpingSoftCurrencyEnabled(bool value);
  void SetLerpingHardCurrencyEnabled(bool value);
  // Both counters from the wallet (or its balances before the last grant).
  void UpdateInterface(bool userPrevValue = false);
  void UpdateInterfaceCurrency(bool softCurrency);
  // The counters straight to the wallet, then counting on again.
  void UpdateCurrencyBar(bool userPrevValue = false);
  void SetSoftCurrencyValue(uint64_t value);
  void SetHardCurrencyValue(uint64_t value);
  void StartSoftCurrencyAnim();
  void StartHardCurrencyAnim();
  void StopSoftCurrencyAnim();
  void StopHardCurrencyAnim();
  void EnableSoftCurrencyPlusButton() { SetPlusButton(true, true); }
  void EnableHardCurrencyPlusButton() { SetPlusButton(false, true); }
  void DisableSoftCurrencyPlusButton() { SetPlusButton(true, false); }
  void DisableHardCurrencyPlusButton() { SetPlusButton(false, false); }
  void Signal_OnSoftCurrencyPlusRelease() { OnPlusRelease(true); }
  void Signal_OnHardCurrencyPlusRelease() { OnPlusRelease(false); }

  // "," between groups of three digits, and "+" after a value over the cap.
  static std::string FormatSoft(uint64_t value, bool over);

 private:
  void StartSoftCount(int32_t target, bool targetOver, bool markAloneStarts);
  void StartHardCount(int32_t target);
  void ShowSoft(int32_t value, bool over);
  void ShowHard(int32_t value);
  void StepCounts();
  void SetPlusButton(bool soft, bool enabled);
  void OnPlusRelease(bool soft);

  int32_t currentSoftCurrencyValue_ = 0;
  bool currentSoftCurrencyValueIsOver_ = false;
  int32_t currentHardCurrencyValue_ = 0;
  std::string softText_;
  std::string hardText_;

  float softTimer_ = -1, hardTimer_ = -1;
  float softDuration_ = 0, hardDuration_ = 0;
  int32_t softStart_ = 0, softTo_ = 0, hardStart_ = 0, hardTo_ = 0;
  bool softStartIsOver_ = false, softToIsOver_ = false;
};
