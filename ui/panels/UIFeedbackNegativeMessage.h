#pragma once
// The one-line negative message of the registry: a fixed object that the
// registry activates with a text; continue or the back key takes it away.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class UIFeedbackNegativeMessage : public engine::MonoBehaviour {
 public:
  // The text the next show uses.
  static void Setup(const std::string& text);
  static const std::string& feedback();

  void OnShow();
  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }

  engine::Ref<engine::ui::Text> tfFeedback, tfContinue;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
