/*
 * Binds the info button of the unlock popup, by message name, to opening the piggy bank info
 * panel.
 */
#include "economy/piggy/UIPiggyBankUnlockPopup.h"

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"

const engine::MessageTable& UIPiggyBankUnlockPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnInfoRelease", &UIPiggyBankUnlockPopup::Signal_OnInfoRelease)});
  return table;
}

void UIPiggyBankUnlockPopup::Signal_OnInfoRelease() {
  // Both checks must pass, or the press is dropped with neither sound nor panel.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Sound("click", false);
  UIRoot::ShowPiggyBankInfoPanel();
}

ENGINE_REGISTER_TYPE(UIPiggyBankUnlockPopup, UIDynamic::UIDynamicPopup);
