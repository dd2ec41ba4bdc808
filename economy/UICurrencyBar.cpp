/*
 * Shows the soft and hard balances, counts the figures up or down when they change, and leads to
 * the shop from the plus buttons. UpdateInterface and UpdateInterfaceCurrency read PlayerData and
 * either write the figure at once or record a count, depending on the lerping flags. Update then
 * advances recorded counts through StepCounts, and text changes pass through ShowSoft and
 * ShowHard, which also remember the figure as the start of the next count. Update also publishes
 * the icon positions that coin feedback icons take as their destination.
 */
#include "economy/UICurrencyBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/TimeManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UICurrencyBar, engine::Component);

namespace {

// Registers the reset while statics are initialised; the comma expression only gives the constant
// a value. Hooks and positions are static, so without this they would carry over an engine reset.
const bool registeredReset = (engine::OnEngineReset([] {
                                UICurrencyBar::hooks() = {};
                                UICurrencyBar::COINS_POS = {};
                                UICurrencyBar::CASH_POS = {};
                              }),
                              true);

constexpr const char* kBounce = "bouncing";

// The minimum is taken in 64 bits before narrowing, so a huge balance stops at the cap instead of
// wrapping to a wrong or negative number.
int32_t Capped(uint64_t value) {
  return static_cast<int32_t>(std::min<uint64_t>(value, UICurrencyBar::kDisplayCap));
}
// Cash shows as a 32-bit number; larger balances stop at its top.
int32_t AsInt32(uint64_t value) { return static_cast<int32_t>(std::min<uint64_t>(value, INT32_MAX)); }

// Durations in seconds, stepped by the size of the change: a soft change of 100 takes 0.75 s and
// one of 101 takes 1.5 s.
float SoftDuration(int64_t distance) { return distance <= 100 ? 0.75f : 1.5f; }
// Small hard changes count as quickly as soft ones, with a middle step: 19 takes 0.75 s, 20 to 100
// take 1 s, and 101 takes 1.5 s.
float HardDuration(int64_t distance) {
  if (distance <= 19) return 0.75f;
  return distance <= 100 ? 1.0f : 1.5f;
}

// Linear over the count, rounded up both ways: 10 -> 13 halfway shows 12, and so does 13 -> 10.
int32_t CountValue(int32_t start, int32_t end, float t) {
  return static_cast<int32_t>(std::ceil(static_cast<double>(start) + (static_cast<double>(end) - start) * t));
}

}  // namespace

// The function-local static is built on first use, so hooks can be set from other static
// initialisers regardless of their order.
UICurrencyBar::Hooks& UICurrencyBar::hooks() {
  static Hooks hooks;
  return hooks;
}

void UICurrencyBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfSoftCurrency", tfSoftCurrency);
  v.Field("tfHardCurrency", tfHardCurrency);
  v.Field("btSoftCurrencyPlus", btSoftCurrencyPlus);
  v.Field("btHardCurrencyPlus", btHardCurrencyPlus);
  v.Field("btSoftCurrencyAux", btSoftCurrencyAux);
  v.Field("btHardCurrencyAux", btHardCurrencyAux);
  v.Field("softCurrencyIcon", softCurrencyIcon);
  v.Field("hardCurrencyIcon", hardCurrencyIcon);
  v.Field("icoDisabledColor", icoDisabledColor);
  v.Field("softCurrencyAnim", softCurrencyAnim);
  v.Field("hardCurrencyAnim", hardCurrencyAnim);
  v.Field("softCurrencyStar", softCurrencyStar);
  v.Field("hardCurrencyStar", hardCurrencyStar);
  v.Field("softCurrencyStarAnim", softCurrencyStarAnim);
  v.Field("hardCurrencyStarAnim", hardCurrencyStarAnim);
}

// The table is built once and extends the base class's messages. UpdateInterface goes through a
// lambda because it needs an argument that the message does not carry; a message thus shows the
// current balances, not the previous ones.
const engine::MessageTable& UICurrencyBar::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnSoftCurrencyPlusRelease", &UICurrencyBar::Signal_OnSoftCurrencyPlusRelease),
       engine::Message("Signal_OnHardCurrencyPlusRelease", &UICurrencyBar::Signal_OnHardCurrencyPlusRelease),
       engine::MessageMethod{"UpdateInterface", engine::MessageArgKind::None,
                             [](engine::Component& c, const engine::MessageArg&) {
                               static_cast<UICurrencyBar&>(c).UpdateInterface(false);
                             }}});
  return table;
}

void UICurrencyBar::OnEnable() {
  if (hardCurrencyStar) hardCurrencyStar->SetActive(false);
  if (engine::Animation* star = softCurrencyStarAnim.get()) star->Rewind();
}

// Turning counting off in mid-count jumps to the target and ends the bounce. StepCounts skips a
// currency whose flag is off, so otherwise the figure would stay frozen partway.
void UICurrencyBar::SetLerpingSoftCurrencyEnabled(bool value) {
  LerpingSoftCurrencyEnabled = value;
  if (value || softTimer_ <= 0) return;
  softTimer_ = -1;
  ShowSoft(softTo_, softToIsOver_);
  StopSoftCurrencyAnim();
}

void UICurrencyBar::SetLerpingHardCurrencyEnabled(bool value) {
  LerpingHardCurrencyEnabled = value;
  if (value || hardTimer_ <= 0) return;
  hardTimer_ = -1;
  ShowHard(hardTo_);
  StopHardCurrencyAnim();
}

std::string UICurrencyBar::FormatSoft(uint64_t value, bool over) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the number of digits left is a multiple of three: 1234567 has seven
    // digits, so commas precede the 2 and the 5, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return over ? grouped + "+" : grouped;
}

void UICurrencyBar::ShowSoft(int32_t value, bool over) {
  currentSoftCurrencyValue_ = value;
  currentSoftCurrencyValueIsOver_ = over;
  // The text is floored at zero because a negative value cast to unsigned would print as an
  // enormous number; the remembered value keeps its sign.
  softText_ = FormatSoft(static_cast<uint64_t>(std::max(value, 0)), over);
  if (tfSoftCurrency) tfSoftCurrency->SetText(softText_);
}

void UICurrencyBar::ShowHard(int32_t value) {
  currentHardCurrencyValue_ = value;
  hardText_ = FormatSoft(static_cast<uint64_t>(std::max(value, 0)), false);
  if (tfHardCurrency) tfHardCurrency->SetText(hardText_);
}

// Above the cap the figure stays at the cap and the plus mark tells that there is more.
void UICurrencyBar::SetSoftCurrencyValue(uint64_t value) { ShowSoft(Capped(value), value > kDisplayCap); }
void UICurrencyBar::SetHardCurrencyValue(uint64_t value) { ShowHard(AsInt32(value)); }

// Records a count from the figure on display, so a call in mid-count goes on from what the player
// sees, with a fresh duration. With markAloneStarts, a change of only the plus mark also starts a
// count: the figure stands still for 0.75 s and a new mark appears at the end. Without it, such a
// change is ignored.
void UICurrencyBar::StartSoftCount(int32_t target, bool targetOver, bool markAloneStarts) {
  const int32_t start = currentSoftCurrencyValue_;
  const bool startOver = currentSoftCurrencyValueIsOver_;
  if (start == target && (!markAloneStarts || startOver == targetOver)) return;
  // Widened to 64 bits first, since the difference of two 32-bit values can overflow.
  softDuration_ = SoftDuration(std::llabs(static_cast<int64_t>(start) - target));
  softTimer_ = TimeManager::time();
  // A count starting at clock zero would read as idle.
  if (softTimer_ <= 0) softTimer_ = 1e-6f;
  softStart_ = start;
  softStartIsOver_ = startOver;
  softTo_ = target;
  softToIsOver_ = targetOver;
  // Only gains bounce; a falling figure counts down quietly.
  if (start < target) StartSoftCurrencyAnim();
}

// Works like StartSoftCount but has no plus mark to track, so equal figures leave nothing to do.
void UICurrencyBar::StartHardCount(int32_t target) {
  const int32_t start = currentHardCurrencyValue_;
  if (start == target) return;
  hardDuration_ = HardDuration(std::llabs(static_cast<int64_t>(start) - target));
  hardTimer_ = TimeManager::time();
  if (hardTimer_ <= 0) hardTimer_ = 1e-6f;
  hardStart_ = start;
  hardTo_ = target;
  if (start < target) StartHardCurrencyAnim();
}

// Does nothing while updates are disabled or no player data exists, leaving the last figures and
// any running count as they are.
void UICurrencyBar::UpdateInterface(bool userPrevValue) {
  if (!updateInterfaceEnabled) return;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  const uint64_t soft = userPrevValue ? player->userData.prevSoftCurrency : player->userData.softCurrency;
  const uint64_t hard = userPrevValue ? player->userData.prevHardCurrency : player->userData.hardCurrency;
  if (LerpingSoftCurrencyEnabled)
    StartSoftCount(Capped(soft), soft > kDisplayCap, true);
  else
    ShowSoft(Capped(soft), soft > kDisplayCap);
  if (LerpingHardCurrencyEnabled)
    StartHardCount(AsInt32(hard));
  else
    ShowHard(AsInt32(hard));
}

// Refreshes one currency and leaves the other's figure and count alone. Unlike UpdateInterface, it
// reads only current balances and does not start a soft count for a change of the plus mark alone.
void UICurrencyBar::UpdateInterfaceCurrency(bool softCurrency) {
  if (!updateInterfaceEnabled) return;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  if (softCurrency) {
    const uint64_t soft = player->userData.softCurrency;
    if (LerpingSoftCurrencyEnabled)
      StartSoftCount(Capped(soft), soft > kDisplayCap, false);
    else
      ShowSoft(Capped(soft), soft > kDisplayCap);
  } else {
    const uint64_t hard = player->userData.hardCurrency;
    if (LerpingHardCurrencyEnabled)
      StartHardCount(AsInt32(hard));
    else
      ShowHard(AsInt32(hard));
  }
}

// Shows the balances at once. The setters come first because they finish running counts, which
// would otherwise overwrite the new figures on the next frame. Both flags end up on, whatever they
// were before. Calling this with true and then UpdateInterface(false) plays a change: with 100
// before and 250 now, the bar shows 100 and counts to 250 in 1.5 s.
void UICurrencyBar::UpdateCurrencyBar(bool userPrevValue) {
  SetLerpingSoftCurrencyEnabled(false);
  SetLerpingHardCurrencyEnabled(false);
  UpdateInterface(userPrevValue);
  LerpingSoftCurrencyEnabled = LerpingHardCurrencyEnabled = true;
}

// Play enters the bounce at once and the bool is raised with it; StopSoftCurrencyAnim lowers the
// bool when the count arrives or is cut short.
void UICurrencyBar::StartSoftCurrencyAnim() {
  softCurrencyBouncing = true;
  if (engine::Animator* anim = softCurrencyAnim.get()) {
    anim->Play("currencybar_onadd_enter");
    anim->SetBool(kBounce, true);
  }
}

void UICurrencyBar::StartHardCurrencyAnim() {
  hardCurrencyBouncing = true;
  if (engine::Animator* anim = hardCurrencyAnim.get()) {
    anim->Play("currencybar_onadd_enter");
    anim->SetBool(kBounce, true);
  }
}

void UICurrencyBar::StopSoftCurrencyAnim() {
  softCurrencyBouncing = false;
  if (engine::Animator* anim = softCurrencyAnim.get()) anim->SetBool(kBounce, false);
}

void UICurrencyBar::StopHardCurrencyAnim() {
  hardCurrencyBouncing = false;
  if (engine::Animator* anim = hardCurrencyAnim.get()) anim->SetBool(kBounce, false);
}

// Works from the time elapsed since the start, not from frame steps, so the frame rate does not
// change how long a count takes. Going from 100 to 250 in 1.5 s, the figure after 0.75 s is 175.
void UICurrencyBar::StepCounts() {
  const float now = TimeManager::time();
  if (LerpingSoftCurrencyEnabled && softTimer_ > 0) {
    // A late frame can run past the end, so the fraction stops at 1 and the count cannot
    // overshoot.
    const float t = std::min((now - softTimer_) / softDuration_, 1.0f);
    int32_t value = CountValue(softStart_, softTo_, t);
    if (t >= 1) {
      // A timer at or below zero means idle, so this ends the count; the figure is then set to the
      // exact target.
      softTimer_ = -1;
      value = softTo_;
      StopSoftCurrencyAnim();
    }
    // Crossing the cap upwards shows "+" only on arrival; falling below it drops "+" at once.
    ShowSoft(value, softToIsOver_ && (softStartIsOver_ || t >= 1));
  }
  if (LerpingHardCurrencyEnabled && hardTimer_ > 0) {
    const float t = std::min((now - hardTimer_) / hardDuration_, 1.0f);
    int32_t value = CountValue(hardStart_, hardTo_, t);
    if (t >= 1) {
      hardTimer_ = -1;
      value = hardTo_;
      StopHardCurrencyAnim();
    }
    ShowHard(value);
  }
}

void UICurrencyBar::Update() {
  // Written every frame because layout or animation can move the icons; a missing icon leaves the
  // last position in place.
  if (softCurrencyIcon) COINS_POS = softCurrencyIcon->transform()->position();
  if (hardCurrencyIcon) CASH_POS = hardCurrencyIcon->transform()->position();
  StepCounts();
}

// Switches all the parts of one currency's button together; each part is optional and skipped when
// absent. The sparkle is rewound only on enabling, after its star has been made active.
void UICurrencyBar::SetPlusButton(bool soft, bool enabled) {
  buttonsActive = enabled;
  engine::GameObject* plus = (soft ? btSoftCurrencyPlus : btHardCurrencyPlus).get();
  if (plus != nullptr) plus->SetActive(enabled);
  if (engine::ui::Selectable* aux = (soft ? btSoftCurrencyAux : btHardCurrencyAux).get()) aux->SetInteractable(enabled);
  if (engine::ui::Image* icon = (soft ? softCurrencyIcon : hardCurrencyIcon).get())
    icon->SetColor(enabled ? engine::Color::white() : icoDisabledColor);
  if (engine::GameObject* star = (soft ? softCurrencyStar : hardCurrencyStar).get()) star->SetActive(enabled);
  if (enabled)
    if (engine::Animation* sparkle = (soft ? softCurrencyStarAnim : hardCurrencyStarAnim).get()) sparkle->Rewind();
}

void UICurrencyBar::OnPlusRelease(bool soft) {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  // An empty hook blocks nothing, so the button works when no hooks are set.
  if (hooks().plusBlocked && hooks().plusBlocked()) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  const char* area = soft ? "Coins" : "Cash";
  UIManager* manager = UIManager::Instance();
  UIPopup* front = manager != nullptr ? manager->FrontPopup() : nullptr;
  // With the shop already in front, scroll it to the right section and stop, so that a second shop
  // is not stacked on top.
  if (front != nullptr) {
    if (auto* shop = front->gameObject()->GetComponent<UIShopScrollerPage>()) {
      shop->AnimateShopScrollerTo(area, 0.3f);
      return;
    }
  }
  if (!soft && hooks().hideNotification) hooks().hideNotification();
  if (hooks().sendingToShop) hooks().sendingToShop();
  // Set before the push so that the page finds its section already chosen when it opens.
  UIShopScrollerPage::areaToBeShownAtStartup = area;
  UIShopScrollerPage::shopOpenedFromFooter = false;
  if (manager != nullptr) manager->PushPopup("ShopScrollerPage");
  if (soft && hooks().hideNotification) hooks().hideNotification();
  if (manager != nullptr) {
    // The front popup is asked for again because the push may have changed it. The message needs
    // no receiver, so a popup without a handler is fine.
    if (UIPopup* shown = manager->FrontPopup())
      shown->gameObject()->SendMessage(soft ? "OnSoftCurrencyPlusRelease" : "OnHardCurrencyPlusRelease",
                                       engine::SendMessageOptions::DontRequireReceiver);
  }
}
