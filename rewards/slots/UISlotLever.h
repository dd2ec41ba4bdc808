#pragma once
// A slot-machine lever pulled by dragging down: it follows the finger, then
// springs back or, pulled three quarters of the way, completes its pull.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
}  // namespace engine

class UISlotLever : public engine::MonoBehaviour,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
 public:
  static constexpr float kPullPixels = 200.0f;
  static constexpr float kCompleteFrom = 0.75f;

  engine::Ref<engine::Animation> leverAnim;
  bool isDragging = false, isResetting = false, isCompleting = false, isDragEnabled = true;
  engine::Vector2 startDragPos{}, dragPos{};
  // The clip's normalized time, driven by hand.
  float leverTime = 0;

  float GetDragAmount() const;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void Advance(float dt);

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
