/*
 * Awake draws one index and switches on that direct child.
 */
#include "ui/widgets/TransformContentRandomizer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(TransformContentRandomizer, engine::Component);

void TransformContentRandomizer::Awake() {
  const int32_t count = transform()->childCount();
  if (count == 0) return;
  const int32_t chosen = engine::Random::Range(0, count);
  // Each child is set, so siblings saved as active are switched off too.
  for (int32_t i = 0; i < count; ++i) transform()->GetChild(i)->gameObject()->SetActive(i == chosen);
}
