#pragma once
// A text strip that slides in and out; the in-match page's opponent notices
// ("the opponent left"). A new text waits until the strip is out, then the
// strip slides back in with it.

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SimpleNotificationArea : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Vector2 outPositionOffset{0, 200};
  float EnterExitAnimationDuration = 0.3f;

  // ---- state ----
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Vector2 basePosition{};
  engine::Ref<engine::ui::Text> textField;
  float enterAnimTime = 0;
  bool visible = false;
  std::optional<std::string> pendingText;

  void Show(const std::string& text);
  void Hide();
  void Reset();
  void Initialize();
  bool Initialized() const { return static_cast<bool>(rectTransform); }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Vector2 OutPosition() const { return basePosition + outPositionOffset; }
  void MoveTo(float t);
};
