#pragma once
// The lobby's tutorial text box: slides in and out with a fading background.
// A new text while the box shows slides it out first, then in with the text.

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class RectTransform;
class Image;
class Text;
}  // namespace engine::ui

class TutorialUITexts : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> TextPanel;
  engine::Ref<engine::ui::Image> Bg;
  engine::Ref<engine::ui::Text> textField;
  // Anchored y of the hidden box; greater than yIn.
  float yOut = 0.0f;
  float yIn = 0.0f;
  float animationDuration = 0.3f;

  // ---- state ----
  bool visible = false;
  std::optional<std::string> pendingText;
  float animationTime = 0.0f;
  engine::Color bg_fullcolor{};

  // The box of the loaded interface, if any.
  static TutorialUITexts* Instance();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShowText(const std::string& text);
  void HideText();

  bool IsFullyOut() const;

 private:
  void Place(float t);
};
