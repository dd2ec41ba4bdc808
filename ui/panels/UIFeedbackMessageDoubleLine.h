#pragma once
// A feedback message with a lower line, an optional cancel button, cash image
// and close button. Continue answers at once; close answers nothing; the end
// of the exit steps the application state back.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPanel.h"

class UIFeedbackMessageDoubleLine : public UIDynamic::UIDynamicPanel {
 public:
  using Callback = std::function<void()>;

  // Every label as given, not localized here.
  void Setup(const std::string& title, const std::string& msg, const std::string& msgLow,
             const std::string& continueLabel, const std::string& cancelLabel, float bgAlpha, Callback pFun,
             bool innerBgActive, bool hasCash, bool hasCloseBtn);

  void Signal_OnContinueRelease();
  void Signal_OnCloseButtonRelease();
  void OnBackButtonAction() { Signal_OnCloseButtonRelease(); }
  void OnExitAnimationEnded() override;

  engine::Ref<engine::ui::Text> tfTitle, tfMessage, tfMessageLow, tfContinue, tfCancel;
  engine::Ref<engine::ui::Image> bgImage;
  engine::Ref<engine::GameObject> innerBg, cashImage, closeButtonGO;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  Callback action_;
};
