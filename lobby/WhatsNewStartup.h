#pragma once
// The What's New notice among the main page's start-up offers: shown once per
// run, when the chosen rule covers a client, configuration or test-group
// change recorded at this start.

#include <optional>

#include "controller/GameManagerServices.h"
#include "lobby/UIStartupElement.h"

class WhatsNewStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;

  // The rule found by the last evaluation.
  std::optional<WhatsNewRules> rules;
};
