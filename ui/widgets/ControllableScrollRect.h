#pragma once
// A scroll rectangle whose drags a page can forbid: a drag does not start
// while canStartDrag is off, and a running one stops following the finger
// while canContinueDrag is off. Raises OnUserDrag when a drag starts.

#include "engine/Event.h"
#include "engine/ui/ScrollRect.h"

class ControllableScrollRect : public engine::ui::ScrollRect {
 public:
  engine::Event<ControllableScrollRect*> OnUserDrag;
  bool canStartDrag = true;
  bool canContinueDrag = true;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void Fields(engine::FieldVisitor& v) override;
};
