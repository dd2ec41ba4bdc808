#pragma once
// Reports how many items of a given size fit in its rectangle, per axis,
// whenever that number changes.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

class MaxContainingItems : public engine::MonoBehaviour {
 public:
  using ChangeEvent = engine::ui::UIEvent<engine::Vector2>;

  engine::Vector2 itemSize;
  ChangeEvent onChangeEvent;
  // The last count reported (zero before the first).
  const engine::Vector2& MaxItems() const { return oldMaxItems; }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Rect oldRect;
  engine::Ref<engine::ui::RectTransform> rectTrans;
  engine::Vector2 itemSizeDenom;
  engine::Vector2 oldMaxItems;
};
