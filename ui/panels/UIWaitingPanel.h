#pragma once
// The full-screen waiting indicator shown around server requests. It has no
// entrance and always leaves at once; after an optional delay it fades in, and
// while it is up it swallows the back key.

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicPanel.h"

class UIWaitingPanel : public UIDynamic::UIDynamicPanel {
 public:
  // The waiting text, whether the background shows, and after how many
  // seconds of frame time it starts fading in (at once for 0 or less).
  void Setup(const std::string& text, bool showBG, float visibilityDelay);
  void Show() override;
  // Always at once, whatever `animate` says.
  void Hide(bool animate) override;
  // No entrance animation and no sound.
  void EnterAnimation() override {}
  // The back key is swallowed while the panel is up.
  void OnBackButton() {}
  void Update() override;
  void OnDisable() override;

  bool isVisible() const { return isVisible_; }
  float visibilityDelay() const { return visibilityDelay_; }

  engine::Ref<engine::ui::Text> tfFeedback;
  engine::Ref<engine::GameObject> loadingIcon;
  engine::Ref<engine::GameObject> BGObject;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // The panel swallows every input while it is up: a guard bounds it, so a
  // wait that loses its end cannot leave it up for good.
  WaitGuard guard_;
  bool firstInitDone_ = false;
  bool isVisible_ = false;
  float visibilityDelay_ = 0.0f;
};
