/*
 * Switches the listed objects on at Awake when the screen has a notch; nothing here switches one
 * off, so they must be saved inactive to stay hidden on other screens.
 */
#include "ui/widgets/UIGfxExtensions.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIGfxExtensions, engine::Component);

void UIGfxExtensions::Awake() {
  if (!UIRoot::HasNotch()) return;
  for (const auto& go : gfxExtensions) {
    if (go) go->SetActive(true);
  }
}

void UIGfxExtensions::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("gfxExtensions", gfxExtensions);
}
