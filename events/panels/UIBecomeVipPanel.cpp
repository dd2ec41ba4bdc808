/*
 * Drives the purchase popup for the active event's VIP pass, from showing it to switching it off.
 * OnShow fills in the price and the prizes, starts the entrance and then takes over the shared
 * currency bar and the app state. Price, button and purchase each read the pass record afresh
 * through ActivePass, so nothing about the pass is kept between calls. Closing has two steps:
 * ClosePanelInternal sets the exiting flag and tells the animator, and Update later finishes the
 * job and gives the currency bar back.
 */
#include "events/panels/UIBecomeVipPanel.h"

#include <memory>
#include <optional>
#include <string>

#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/ui/RectTransform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "presentation/audio/GameAudioManager.h"

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The active event's pass record, when the event has one.
std::optional<VipTournamentHandler::VipPassData> ActivePass() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return std::nullopt;
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active == nullptr) return std::nullopt;
  return events->GetVipPassData(active->thisEventId);
}

}  // namespace

// Update compares this with fullPathHash, so the string has to carry the layer name as well as the
// state's.
const int32_t UIBecomeVipPanel::pageExitId = engine::StringToHash("Base Layer.PopupStart");

void UIBecomeVipPanel::Fields(engine::FieldVisitor& v) {
  VipPassPrizesGenerator::Fields(v);
  v.Field("anim", anim);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("tfPrice", tfPrice);
  v.Field("btInApp", btInApp);
}

const engine::MessageTable& UIBecomeVipPanel::Messages() const {
  static const engine::MessageTable table(
      VipPassPrizesGenerator::Messages(),
      {engine::Message("OnBackButtonAction", &UIBecomeVipPanel::OnBackButtonAction),
       engine::Message("Signal_OnBackRelease", &UIBecomeVipPanel::Signal_OnBackRelease),
       engine::Message("Signal_OnBuyVipPassRelease", &UIBecomeVipPanel::Signal_OnBuyVipPassRelease)});
  return table;
}

void UIBecomeVipPanel::OnShow() {
  UIScenePanel::OnShow();
  SetupInAppButton();
  SetupPrizes(false);
  OpenPanelInternal();
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, true)
        ->SetButtonActiveForBoth(false);
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventVipPassPanel, std::string("PopupDisabled"));
  }
}

void UIBecomeVipPanel::OnHide() {
  UIScenePanel::OnHide();
  ClosePanelInternal();
}

void UIBecomeVipPanel::OnBackButtonAction() { ClosePanelInternal(); }

void UIBecomeVipPanel::Signal_OnBackRelease() {
  ClosePanelInternal();
  Sound("click");
}

void UIBecomeVipPanel::Signal_OnBuyVipPassRelease() {
  Sound("click");
  const std::optional<VipTournamentHandler::VipPassData> pass = ActivePass();
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  // A product the store has not loaded is not bought (its button is off too).
  if (!pass || store == nullptr || !store->IsProductAvailable(pass->purchase_id)) return;
  store->PurchaseProduct(pass->purchase_id);
}

// Prices can change while the panel is open; running the same setup again updates the label and
// the button together.
void UIBecomeVipPanel::RefreshPrices() { SetupInAppButton(); }

void UIBecomeVipPanel::SetupInAppButton() {
  const std::optional<VipTournamentHandler::VipPassData> pass = ActivePass();
  // Without a pass the label and the button keep what they last showed; with a pass but no store,
  // the price becomes empty and the button goes off.
  if (!pass) return;
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  if (tfPrice) tfPrice->SetText(store != nullptr ? store->GetPriceString(pass->purchase_id) : std::string());
  if (btInApp) btInApp->SetInteractable(store != nullptr && store->IsProductAvailable(pass->purchase_id));
}

void UIBecomeVipPanel::OpenPanelInternal() {
  Sound("free_golden_switch");
  if (anim) anim->SetBool("entering", true);
  exiting = false;
}

// Only starts the exit. The object stays active because Update has to keep running until the
// animator is back at rest; a panel shown again before that clears the flag in OpenPanelInternal
// and stays up.
void UIBecomeVipPanel::ClosePanelInternal() {
  Sound("menu_panel");
  if (anim) anim->SetBool("entering", false);
  exiting = true;
}

void UIBecomeVipPanel::Update() {
  if (!exiting) return;
  // Back at rest: the exit has played (at once without an animator).
  if (anim && anim->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId) return;
  // The flag goes down before the object is switched off, so a later showing does not begin in the
  // middle of a close.
  exiting = false;
  gameObject()->SetActive(false);
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->BackToPrevious();
}

ENGINE_REGISTER_TYPE(UIBecomeVipPanel, VipPassPrizesGenerator);
