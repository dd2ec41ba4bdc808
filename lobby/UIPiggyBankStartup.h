#pragma once
// The start-up offer of a full piggy bank: the idle main page shows its popup
// once the popup's own rule allows it.

#include "lobby/UIStartupElement.h"

class UIPiggyBankStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
