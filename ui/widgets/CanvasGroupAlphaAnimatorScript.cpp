/*
 * Moves the canvas group's opacity a step per frame toward the `alpha` field and rests when the
 * two are approximately equal. SetAlpha writes the field and the group together, so Update then
 * finds nothing to do, while AnimateAlpha writes just the field and leaves the movement to Update.
 */
#include "ui/widgets/CanvasGroupAlphaAnimatorScript.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(CanvasGroupAlphaAnimatorScript, engine::Component);

engine::ui::CanvasGroup* CanvasGroupAlphaAnimatorScript::Group() {
  if (!myCanvasGroup) myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  return myCanvasGroup.get();
}

void CanvasGroupAlphaAnimatorScript::SetAlpha(float value) {
  alpha = value;
  if (engine::ui::CanvasGroup* group = Group()) group->SetAlpha(value);
}

void CanvasGroupAlphaAnimatorScript::Update() {
  engine::ui::CanvasGroup* group = Group();
  if (group == nullptr) return;
  const float current = group->alpha();
  if (engine::Mathf::Approximately(current, alpha)) return;
  // At a duration of 0.5 s a 0.1 s frame moves 0.2, so 1 to 0 takes about five frames; min and max
  // below stop the last step at the target.
  const float step = completeAlphaAnimationDuration > 0.0f ? engine::Time::deltaTime() / completeAlphaAnimationDuration : 0.0f;
  if (current > alpha) {
    group->SetAlpha(completeAlphaAnimationDuration > 0.0f ? std::max(current - step, alpha) : alpha);
    // Reached by a fade handled here; SetAlpha(0) leaves the object active because Update then
    // returns earlier.
    if (autoDisableWhenZero && engine::Mathf::Approximately(group->alpha(), 0.0f)) gameObject()->SetActive(false);
  } else {
    group->SetAlpha(completeAlphaAnimationDuration > 0.0f ? std::min(current + step, alpha) : alpha);
  }
}

void CanvasGroupAlphaAnimatorScript::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("alpha", alpha);
  v.Field("completeAlphaAnimationDuration", completeAlphaAnimationDuration);
  v.Field("autoDisableWhenZero", autoDisableWhenZero);
}
