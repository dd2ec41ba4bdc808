/*
 * Switches a canvas group's interactable and raycast flags with the component's enabled state;
 * without a group nothing happens.
 */
#include "ui/widgets/UICanvasElement.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICanvasElement, engine::Component);

void UICanvasElement::Awake() {
  group = GetComponent<engine::ui::CanvasGroup>();
  Set(false);
}

void UICanvasElement::Set(bool on) {
  if (engine::ui::CanvasGroup* g = group.get()) {
    g->SetInteractable(on);
    g->SetBlocksRaycasts(on);
  }
}
