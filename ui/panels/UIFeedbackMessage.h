#pragma once
// A feedback message: title, message and a continue button; the callback runs
// once the exit has ended, and only once.

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPanel.h"

class UIFeedbackMessage : public UIDynamic::UIDynamicPanel {
 public:
  using Callback = std::function<void()>;

  // Title and message as given (callers localize them); `continueText` is a key.
  void Setup(const std::string& title, const std::string& message, float bgAlpha, Callback callback,
             bool useContinueOutline, bool showInnerBg, const std::string& continueText);
  void Setup(const std::string& title, const std::string& message, bool useGradientBg, float bgAlpha,
             Callback callback, bool useContinueOutline, bool showInnerBg, const std::string& continueText);

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void OnExitAnimationEnded() override;

  engine::Ref<engine::ui::Text> tfTitle, tfMessage, tfContinue;
  engine::Ref<engine::ui::Outline> continueOutline;
  engine::Ref<engine::ui::Image> bgImage;
  engine::Ref<engine::GameObject> innerBg;
  std::shared_ptr<engine::Sprite> bgGradient, bgNoGradient;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  Callback action_;
};
