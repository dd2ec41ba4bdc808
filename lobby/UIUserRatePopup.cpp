/*
 * Carries the player's answer from the rate popup back to the callbacks handed to Setup. The rate
 * button runs its callback at once, while the closing paths meet in Decide, which runs cancel
 * unless rate was chosen. The flags rateSelected and decided are shared by these paths and reset
 * by Show.
 */
#include "lobby/UIUserRatePopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "services/rate/ReroraRateIt.h"
#include "ui/shell/UIDynamicManager.h"

void UIUserRatePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("ContentText", ContentText);
  v.Field("AndroidDisabledItems", AndroidDisabledItems);
}

const engine::MessageTable& UIUserRatePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnRateRelease", &UIUserRatePopup::Signal_OnRateRelease),
       engine::Message("Signal_OnButtonClose", &UIUserRatePopup::Signal_OnButtonClose),
       engine::Message("OnBackButtonAction", &UIUserRatePopup::ManageBackButton)});
  return table;
}

void UIUserRatePopup::Setup(std::function<void()> rate, std::function<void()> cancel) {
  rateBehaviour = std::move(rate);
  cancelBehaviour = std::move(cancel);
  for (const engine::Ref<engine::GameObject>& item : AndroidDisabledItems) {
    if (engine::GameObject* go = item.get()) go->SetActive(false);
  }
}

void UIUserRatePopup::Show() {
  // Only the flags are reset here. The callbacks are emptied when used, so a popup shown again
  // needs a new Setup to have any.
  rateSelected = false;
  decided = false;
  if (engine::ui::Text* text = ContentText.get()) {
    text->SetText(LocalizationManager::Localized("rateit_descr") + "\n" + LocalizationManager::Localized("rateit_invite"));
  }
  UIDynamic::UIDynamicPopup::Show();
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) {
    rate->OnPopupAppears();
    rate->OnPopupAppeared();
  }
}

void UIUserRatePopup::Signal_OnRateRelease() {
  if (!inputEnabled || exiting || decided) return;
  Sound("click", false);
  // Moved out before the call, so a second press, even one from inside the callback, finds nothing
  // to run.
  const std::function<void()> rate = std::move(rateBehaviour);
  rateBehaviour = nullptr;
  if (rate) rate();
  // Has to be set before Hide, since hiding can lead to Decide, which would otherwise run cancel
  // as well.
  rateSelected = true;
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIUserRatePopup::Decide() {
  if (decided) return;
  // Set before anything is called, so a close triggered from the rate manager or from cancel
  // returns at the check above.
  decided = true;
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnPopupDisappears();
  const std::function<void()> cancel = std::move(cancelBehaviour);
  cancelBehaviour = nullptr;
  if (cancel && !rateSelected) cancel();
}

void UIUserRatePopup::ClosePopupInternal() {
  if (exiting) return;
  Decide();
  // Reached by the close button or the back key: leave the popup stack too.
  if (IsShown()) {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
    // If the manager's Hide already took the popup down, the base close must not run again. With
    // no manager, the base close does the work.
    if (!IsShown()) return;
  }
  UIDynamic::UIDynamicPopup::ClosePopupInternal();
}

void UIUserRatePopup::OnExitAnimationEnded() {
  // A popup swept away without its close still reports once.
  Decide();
  if (ReroraRateIt* rate = ReroraRateIt::Instance()) rate->OnPopupDisappeared();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

ENGINE_REGISTER_TYPE(UIUserRatePopup, UIDynamic::UIDynamicPopup);
