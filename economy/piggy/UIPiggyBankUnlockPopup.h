#pragma once
// Announces that the piggy bank is unlocked; its info button explains it.

#include "ui/shell/UIDynamicPopup.h"

class UIPiggyBankUnlockPopup : public UIDynamic::UIDynamicPopup {
 public:
  void Signal_OnInfoRelease();
  const engine::MessageTable& Messages() const override;
};
