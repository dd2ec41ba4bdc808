// The wheel's reveal once it rests on the prize: the prize panel, the game
// event, the wait for collect or open, and the return to waiting (flipping to
// the other wheel when the free spin was used up or became available).

#include <string>

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Mask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/spin.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIWheelPanel.h"
#include "rewards/wheel/UISpinAndWinWheel.h"
#include "rewards/wheel/UIWheelLights.h"
#include "rewards/wheel/UIWheelItem.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/AnimationExtensions.h"

namespace {

using Quillon::Core::ReplacedAll;

using Prize = UIWheelPanel::Prize;

void Minor(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::SpinAndWin, StateManagement::MinorState(minor));
}

void ShowGo(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

void PlayClip(engine::GameObject* go, const char* clip) {
  if (go == nullptr) return;
  if (auto* animation = go->GetComponent<engine::Animation>(); animation != nullptr && animation->GetState(clip) != nullptr)
    animation->Play(clip);
}

void PlayPointer(engine::ui::Image* arrow) {
  if (arrow == nullptr) return;
  if (auto* animation = arrow->GetComponent<engine::Animation>()) animation->Play();
}

// Decides which button ends the reveal: these types get the collect button, every other type the
// open button.
bool IsCurrency(const std::string& type) { return type == "cash" || type == "coins" || type == "bucks"; }

// The name text of a prize, by its kind and amount.
std::string NameKeyOf(const Prize& prize) {
  const std::string& t = prize.type;
  const bool one = prize.amount == 1;
  // Coins take the singular for 0 as well, while the bags take it for exactly 1.
  if (t == "coins") return prize.amount <= 1 ? "menu_coin" : "menu_coins";
  if (t == "cash" || t == "bucks") return "menu_cash";
  if (t == "bag_common") return one ? "menu_promo_premium_bag" : "menu_promo_premium_bags";
  if (t == "bag_premium") return one ? "menu_promo_champion_bag" : "menu_promo_champion_bags";
  if (t == "bag_vip") return one ? "menu_promo_vip_bag" : "menu_promo_vip_bags";
  if (t == "timed_bag_common") return one ? "timed_bag_timedcommon" : "menu_standard_bags";
  if (t == "timed_bag_premium") return one ? "timed_bag_timedpremium" : "menu_standard_bags";
  if (t == "timed_bag_vip") return one ? "timed_bag_timedvip" : "menu_standard_bags";
  // For a type not listed the caller puts an empty text in place of the name.
  return {};
}

// Null when there is no UIData or an icon list has fewer than three entries; the caller then keeps
// the sprite already shown.
std::shared_ptr<engine::Sprite> IconOf(const Prize& prize) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return nullptr;
  auto entry = [](const std::vector<std::shared_ptr<engine::Sprite>>& list) {
    return list.size() > 2 ? list[2] : nullptr;
  };
  using C = BagData::BagCategory;
  const std::string& t = prize.type;
  if (t == "coins") return entry(data->softCurrencyIcons);
  if (t == "bag_common") return data->GetBagSprite(C::common);
  if (t == "bag_premium") return data->GetBagSprite(C::premium);
  if (t == "bag_vip") return data->GetBagSprite(C::vip);
  // A timed bag's picture follows the category in its reward, not the rest of its type name.
  if (t.rfind("timed_bag_", 0) == 0) return data->GetBagSprite(prize.spinAndWinBagReward.bagCategory);
  return entry(data->hardCurrencyIcons);
}

void Restart(engine::ParticleSystem* fx) {
  if (fx == nullptr) return;
  fx->gameObject()->SetActive(false);
  fx->gameObject()->SetActive(true);
  fx->Play();
}

}  // namespace

// The effect each kind of prize plays when it is revealed.
engine::ParticleSystem* UIWheelPanel::EffectOf(const std::string& type) const {
  if (type == "coins") return prizeGoldFx.get();
  if (type == "cash" || type == "bucks") return prizeCoinsFx.get();
  static const char* const bags[] = {"bag_common",       "bag_premium",       "bag_vip",
                                     "timed_bag_common", "timed_bag_premium", "timed_bag_vip"};
  for (const char* bag : bags)
    if (type == bag) return prizeBagFx.get();
  // A type not listed falls back to the stars, which the reveal has already started once by the
  // time it plays this effect.
  return prizeStarsFx.get();
}


// The caller passes gold as the opposite of freeSpin. The bag values are added for currency prizes
// too, and the category travels as a number.
RYGameEvents::GameEventTriggerData UIWheelPanel::SpinEventData(const Prize& prize, bool gold) {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("isGold", gold);
  data.AddData("amount", prize.amount);
  data.AddData("cat", prize.cat);
  data.AddData("importantPrize", prize.importantPrize);
  data.AddData("isBag", prize.isBag);
  data.AddData("type", prize.type);
  data.AddData("bagCategory", static_cast<int32_t>(prize.spinAndWinBagReward.bagCategory));
  data.AddData("isTimed", prize.spinAndWinBagReward.IsTimed);
  return data;
}

// An empty name gives 3 and a name without digits 0. For cash_1_2 n becomes 1, then 12, which is
// over the cap of ten, so the cap is returned.
int32_t UIWheelPanel::FlyingIconsFor(const std::string& spriteName) {
  if (spriteName.empty()) return 3;
  // Every digit of the name counts, in order; capped so a long number cannot flood the screen.
  int64_t n = 0;
  for (char c : spriteName) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    // Checked after each digit, so n is at most the cap when the next one is added and a long run
    // of digits cannot overflow it.
    if (n > kMaxFlyingIcons) return kMaxFlyingIcons;
  }
  return static_cast<int32_t>(n);
}

void UIWheelPanel::OnWheelEnd() {
  // The reveal takes taps; its own buttons stay off until the prize is collected.
  buttonsWait_.Release();
  if (prizeFeedbackIcon) prizeFeedbackIcon->SetColor(engine::Color::white());
  PlayPointer(arrow.get());
  // The bar stays frozen: the prize reaches it with the collect.
  if (engine::IsRoutineRunning(spinRoutine)) StopRoutine(spinRoutine);
  spinRoutine = StartRoutine(EndSpinRoutine());
}

// Plays the reveal as one timed sequence: lights and sound at once, the game event and the panel
// after 1.5 seconds, then a wait for prizeCollected, which the collect and open handlers set.
// After that the panel leaves and the wheel may flip. wantedSpinPrize is read again after the
// first wait, so it has to stay unchanged until then.
engine::Routine UIWheelPanel::EndSpinRoutine() {
  // Cleared before the buttons appear; left true from the last spin, it would end the wait for the
  // player at once.
  prizeCollected = false;
  Minor("SpinEnded");
  if (btSpin) btSpin->SetInteractable(false);
  if (btSpinFree) btSpinFree->SetInteractable(false);
  ShowInnerGlows(true);
  if (engine::AudioSource* source = wheelAudioSource.get()) source->Stop();
  Sound("menu_roulette_end");
  ShowGo(spinBtnReleasedAnim.get(), false);
  UISpinAndWinWheel* wheel = spinAndWinWheel.get();
  UIWheelItem* sector = nullptr;
  if (wheel != nullptr && wheel->TotItems() > 0) {
    // The modulo folds an index equal to the sector count back to sector 0, as with 10 % 10; the
    // check on TotItems above rules out a division by zero.
    const int32_t idx = wheel->CurrentIdx() % wheel->TotItems();
    sector = wheel->GetWheelItems()[static_cast<size_t>(idx)].get();
  }
  if (sector != nullptr) sector->PlayBlinkAnim();
  using UIDynamic::LocalizedText;
  if (tfPrizeFeedbackTitle) tfPrizeFeedbackTitle->SetText(LocalizedText("spin_prize_feedback_title"));
  if (tfPrizeFeedbackDescr) tfPrizeFeedbackDescr->SetText(LocalizedText("spin_prize_feedback_descr"));
  if (tfPrizeFeedbackValue) {
    std::string value = LocalizedText("spin_prize_feedback_value");
    const std::string name = NameKeyOf(wantedSpinPrize);
    value = ReplacedAll(std::move(value), "$Q", Quillon::Core::StringUtils::FormatGroupSeparator(wantedSpinPrize.amount));
    value = ReplacedAll(std::move(value), "$D", name.empty() ? std::string() : LocalizedText(name));
    tfPrizeFeedbackValue->SetText(value);
  }
  // Chosen now but started later, together with the panel.
  prizeFx = EffectOf(wantedSpinPrize.type);
  if (prizeFeedbackIcon) {
    if (auto icon = IconOf(wantedSpinPrize)) prizeFeedbackIcon->SetSprite(icon);
  }
  Restart(prizeStarsFx.get());
  prizeStarFxTimer = TimeManager::time();
  if (UIWheelLights* lights = Lights()) lights->StartTurnOnAllLights();
  Sound("menu_roulette_win");
  const bool currency = IsCurrency(wantedSpinPrize.type);
  ShowGo(collectBtn.get(), currency);
  // Set on each reveal, because the open handler leaves this button hidden and disabled.
  if (OpenBtn) {
    OpenBtn->gameObject()->SetActive(!currency);
    OpenBtn->SetInteractable(!currency);
  }
  co_await engine::WaitForSeconds{1.5f};
  // Sent before the wait for the player, so it does not depend on the tap.
  ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::spin>(SpinEventData(wantedSpinPrize, !freeSpin));
  Minor("PrizeFeedback");
  ShowGo(prizeFeedbackGo.get(), true);
  PlayClip(prizeFeedbackGo.get(), "wheel_prize_panel_enter");
  Restart(prizeFx);
  prizeFxTimer = TimeManager::time();
  co_await engine::WaitForSeconds{0.25f};
  // sector was taken before the waits, so spinAndWinWheel is tested again in case the wheel went
  // away meanwhile.
  if (sector != nullptr && wheel != nullptr && spinAndWinWheel) sector->PlayZoomAnim();
  // The pulses stop where they started, fully visible.
  for (engine::Animation* pulse : {raysPulseAnim.get(), panelStrokePulseAnim.get()}) {
    if (pulse == nullptr) continue;
    pulse->Stop();
    AnimationExtensions::Reset(pulse);
    if (auto* group = pulse->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
  }
  // A collect during these waits is kept: prizeCollected stays true and the loop below passes on
  // its first check, about 2.5 seconds into the reveal.
  co_await engine::WaitForSeconds{0.75f};
  if (sector != nullptr && spinAndWinWheel) sector->StopBlinkAnim();
  while (!prizeCollected) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds{1.0f};
  PlayClip(prizeFeedbackGo.get(), "wheel_prize_panel_exit");
  co_await engine::WaitForSeconds{0.75f};
  Minor("GoldSpinWaiting");
  // Switched off and on so that an object already active is enabled anew.
  if (engine::GameObject* bottom = bottomFeedbackFreeGo.get(); bottom != nullptr && freeSpin) {
    bottom->SetActive(false);
    bottom->SetActive(true);
  }
  if (UIWheelLights* lights = Lights()) lights->StartCircularEffect(0.08f);
  // The free spin was used up: the panel turns to the other wheel, and the buttons are released
  // only after the waits for that turn.
  if (freeSpin && !GameManager::FreeSpinAvailable) {
    co_await engine::WaitForSeconds{0.16f};
    StartPanelRot(false);
    GameManager::FreeSpinAvailable = false;
    co_await engine::WaitForSeconds{0.32f};
  }
  UnfreezeButtons();
  spinBtnScale = {1, 1, 1};
  const int32_t owned = PlayerData::Instance() != nullptr ? PlayerData::Instance()->dailySpinOwned : 0;
  // Turns to the free wheel when a free spin is ready and no owned spins remain; with two owned,
  // the panel stays as it is. The flag overrides those conditions and is cleared first, so it
  // causes one turn only.
  if ((GameManager::FreeSpinAvailable && !freeSpin && owned <= 0) || freeSpinAvailableAfterGoldSpinCredit) {
    freeSpinAvailableAfterGoldSpinCredit = false;
    StartPanelRot(true);
    co_await engine::WaitForSeconds{0.32f};
    UnfreezeButtons();
  }
  // Released before the last wait, so the handle no longer shows a running reveal while the panel
  // is hidden and the controls are reset.
  spinRoutine = {};
  co_await engine::WaitForSeconds{1.5f};
  ShowGo(prizeFeedbackGo.get(), false);
  ShowGo(collectBtn.get(), true);
  // The collect handler switches this layer off, and the reveal turns it back on only here.
  if (collectLayer) collectLayer->SetInteractable(true);
  ShowInnerGlows(false);
}

void UIWheelPanel::PlayCollectFx() {
  engine::GameObject* fx = collectFx.get();
  if (fx == nullptr) return;
  for (engine::ParticleSystem* particles : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Play();
}

// prizeCollected is both the guard against a second tap and the signal that lets EndSpinRoutine go
// on.
void UIWheelPanel::Signal_OnCollectPrizeRelease() {
  if (!UIRoot::IsInputValid() || prizeCollected) return;
  PlayPointer(arrow.get());
  prizeCollected = true;
  Sound("menu_button_collect");
  // Enabled before the broadcast, so that the frozen bar can take part in the update.
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->SetUpdateInterfaceEnabled(true);
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  PlayCollectFx();
  if (collectLayer) collectLayer->SetInteractable(false);
  ShowGo(collectBtn.get(), false);
  engine::ui::Image* image = prizeFeedbackIcon ? prizeFeedbackIcon->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
  UICoinsFeedback* feedback = UICoinsFeedback::Get();
  // Only the flying icons are skipped here; the prize is already marked as collected.
  if (image == nullptr || feedback == nullptr) return;
  feedback->CollectedColor(image);
  const auto sprite = image->sprite();
  const std::string name = sprite ? sprite->name() : std::string();
  const int32_t n = FlyingIconsFor(name);
  const engine::Vector3 from = image->transform()->position();
  // The sprite's name, not the prize type, picks the kind of icon. Without a sprite the name is
  // empty and neither branch runs, although n is 3.
  if (name.find("coins") != std::string::npos) {
    // Coins get two extra within the cap: 3 gives 5, and 9 gives 10.
    feedback->SpawnCoins(std::min(n + 2, kMaxFlyingIcons), from, 0.1f);
  } else if (name.find("cash") != std::string::npos) {
    feedback->SpawnCash(n, from, 0.1f);
  }
}

void UIWheelPanel::Signal_OnOpenBagReleaseRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  PlayPointer(arrow.get());
  prizeCollected = true;
  Sound("menu_button_collect");
  PlayCollectFx();
  if (OpenBtn) {
    OpenBtn->SetInteractable(false);
    OpenBtn->gameObject()->SetActive(false);
  }
  ShowGo(prizeFeedbackGo.get(), false);
  // The bag is handed over through static members, so they are set before GoToPage.
  UIOpenBagPage::FromSpinAndWin = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = wantedSpinPrize.spinAndWinBagReward;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(wantedSpinPrize.spinAndWinBagReward.bagCategory);
  UIManager::GoToPage("OpenBagPage");
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage("OpenBagPage", false);
  ClosePopupInternal();
}
