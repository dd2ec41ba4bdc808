/*
 * Runs one of two stored callbacks when the player answers, then hides the popup. Setup stores the
 * pair, and both button signals and the back key lead into Answer, which lets one answer through.
 */
#include "lobby/UIRateIntermediatePopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"

void UIRateIntermediatePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("AndroidDisabledItems", AndroidDisabledItems);
}

const engine::MessageTable& UIRateIntermediatePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnRateRelease", &UIRateIntermediatePopup::Signal_OnRateRelease),
       engine::Message("Signal_OnCancelRelease", &UIRateIntermediatePopup::Signal_OnCancelRelease),
       engine::Message("OnBackButtonAction", &UIRateIntermediatePopup::OnBackButtonAction)});
  return table;
}

void UIRateIntermediatePopup::Setup(std::function<void()> approve, std::function<void()> deny) {
  approveBehaviour = std::move(approve);
  denyBehaviour = std::move(deny);
  // There is no platform check here: the listed items are switched off wherever Setup runs, and
  // empty references are passed over.
  for (const engine::Ref<engine::GameObject>& item : AndroidDisabledItems) {
    if (engine::GameObject* go = item.get()) go->SetActive(false);
  }
}

void UIRateIntermediatePopup::Answer(const std::function<void()>& behaviour) {
  // A press during the exit, or with input disabled, is dropped before the click sounds.
  if (!inputEnabled || exiting) return;
  Sound("click", false);
  // Taken before running: the answer may show the next popup.
  const std::function<void()> run = behaviour;
  // The parameter refers to one of these two members, so clearing them before the copy would leave
  // nothing to run. Both go, so a denial after an approval finds no callback either.
  approveBehaviour = nullptr;
  denyBehaviour = nullptr;
  // An unset callback is allowed; the popup still closes.
  if (run) run();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIRateIntermediatePopup::Signal_OnRateRelease() { Answer(approveBehaviour); }

void UIRateIntermediatePopup::Signal_OnCancelRelease() { Answer(denyBehaviour); }

ENGINE_REGISTER_TYPE(UIRateIntermediatePopup, UIDynamic::UIDynamicPopup);
