#pragma once
// The popup at the end of a trickshots run: the run's total and, after a
// ticket run, the extra points counting into it.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class UITrickshotsScorePopup : public UIDynamic::UIDynamicPopup {
 public:
  // The dynamic element's name: its template is ui/trickshots/UITrickshotsScorePopup.
  static constexpr const char* kElementName = "trickshots/UITrickshotsScorePopup";

  // ---- scene data ----
  engine::Ref<engine::ui::Text> totalText, extraText;
  engine::Ref<engine::GameObject> extraParent, extraLine;

  // ---- state ----
  int32_t sessionScore = 0, premiumScore = 0;
  std::string localizedExtraScore;
  float animationDuration = 1.0f;
  bool animatePoints = false;
  float lerpInterpolation = 0;

  void Show() override;
  void Update() override;
  // The scoring step's wait: the points count in a quarter of it.
  void SetAnimationDuration(float duration) { animationDuration = duration * 0.25f; }
  void StartPointsAnimation();

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine StartPointsAnimationLater();
};
