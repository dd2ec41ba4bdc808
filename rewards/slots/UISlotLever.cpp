/*
 * Turns a downward drag into the normalized time of an animation clip. The drag handlers record
 * pointer positions and choose between the dragging, resetting and completing flags. Advance,
 * called from Update, eases leverTime toward the target those flags give and writes it to the
 * clip's first state. Start sets that state's speed to 0, so the clip moves by these writes alone.
 */
#include "rewards/slots/UISlotLever.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::AnimationState* FirstState(engine::Animation* anim) {
  return anim != nullptr && !anim->states().empty() ? anim->states().front().get() : nullptr;
}

}  // namespace

float UISlotLever::GetDragAmount() const {
  // Pixels are counted on a 960-high screen.
  return Clamp01(static_cast<float>(engine::Screen::height()) / 960.0f * (startDragPos.y - dragPos.y) / kPullPixels);
}

void UISlotLever::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (!isDragEnabled) return;
  isCompleting = false;
  isDragging = true;
  isResetting = false;
  startDragPos = dragPos = e.position;
}

void UISlotLever::OnDrag(engine::ui::PointerEventData& e) {
  if (!isDragEnabled) return;
  dragPos = e.position;
  if (leverAnim) leverAnim->Play();
}

void UISlotLever::OnEndDrag(engine::ui::PointerEventData& e) {
  if (!isDragEnabled) return;
  dragPos = e.position;
  isDragging = false;
  const float amount = GetDragAmount();
  // The two flags are exact opposites: a release at exactly 0.75 completes the pull.
  isResetting = amount < kCompleteFrom;
  isCompleting = amount >= kCompleteFrom;
}

void UISlotLever::Start() {
  if (engine::AnimationState* state = FirstState(leverAnim.get())) state->speed = 0;
}

void UISlotLever::Update() { Advance(TimeManager::deltaTime()); }

void UISlotLever::Advance(float dt) {
  if (!isDragging && !isResetting && !isCompleting) return;
  const float target = isDragging ? Clamp01((startDragPos.y - dragPos.y) / kPullPixels) : isResetting ? 0.0f : 1.0f;
  // Each step closes a share of the gap: at dt = 1/60 that is 9/60, or 15%. The value only
  // approaches its target, so the checks below snap it at 0.01 and 0.99 and end the motion.
  leverTime += 9.0f * (target - leverTime) * dt;
  if (isResetting && leverTime < 0.01f) {
    leverTime = 0;
    isResetting = false;
  }
  if (isCompleting && leverTime > 0.99f) {
    leverTime = 1;
    isCompleting = false;
  }
  if (engine::AnimationState* state = FirstState(leverAnim.get())) state->SetNormalizedTime(leverTime);
}

void UISlotLever::Fields(engine::FieldVisitor& visitor) { visitor.Field("leverAnim", leverAnim); }

ENGINE_REGISTER_TYPE(UISlotLever, engine::MonoBehaviour);
