#pragma once
// One paging dot: exactly one of its two children shows, the filled one
// for the current page.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class UIDotItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> filledDot;
  engine::Ref<engine::Transform> emptyDot;

  bool IsFilled() const { return isFilled; }
  void SetFilled(bool filled);

  void Awake() override { SetFilled(false); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool isFilled = false;
};
