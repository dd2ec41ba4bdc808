/*
 * Keeps a flag and two child objects in step. SetFilled stores the flag before it switches the
 * dots, so IsFilled holds even when a dot is unassigned.
 */
#include "ui/widgets/UIDotItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIDotItem, engine::Component);

void UIDotItem::SetFilled(bool filled) {
  isFilled = filled;
  if (engine::Transform* f = filledDot.get()) f->gameObject()->SetActive(filled);
  if (engine::Transform* e = emptyDot.get()) e->gameObject()->SetActive(!filled);
}

void UIDotItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("filledDot", filledDot);
  v.Field("emptyDot", emptyDot);
}
