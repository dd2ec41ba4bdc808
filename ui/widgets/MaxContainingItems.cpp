/*
 * Turns the rectangle's size into a whole number of items per axis and raises an event when that
 * number changes.
 */
#include "ui/widgets/MaxContainingItems.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MaxContainingItems, engine::Component);

void MaxContainingItems::Start() {
  // The reciprocals are computed here once, so a later change of itemSize does not reach Update.
  rectTrans = engine::ui::RectTransform::Of(gameObject());
  // An axis of no item size counts nothing rather than dividing by zero.
  itemSizeDenom = engine::Vector2{itemSize.x != 0.0f ? 1.0f / itemSize.x : 0.0f, itemSize.y != 0.0f ? 1.0f / itemSize.y : 0.0f};
}

void MaxContainingItems::Update() {
  engine::ui::RectTransform* rect = rectTrans.get();
  if (rect == nullptr) return;
  const engine::Rect now = rect->rect();
  if (now == oldRect) return;
  // An itemSize of 100 by 0 in a 350 by 200 rectangle gives 3 and 0.
  const engine::Vector2 counts{std::floor(now.width * itemSizeDenom.x), std::floor(now.height * itemSizeDenom.y)};
  if (counts != oldMaxItems) {
    // During this call MaxItems() still returns the previous count.
    onChangeEvent.Invoke(counts);
    oldMaxItems = counts;
  }
  oldRect = now;
}

void MaxContainingItems::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("itemSize", itemSize);
  v.Field("onChangeEvent", onChangeEvent);
}
