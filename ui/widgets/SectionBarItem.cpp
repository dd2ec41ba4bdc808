/*
 * Keeps a tab's state in step with whether its button can be pressed, and exposes its fields and
 * state names to the engine. Selecting goes through SetEnabled first when the tab is disabled.
 */
#include "ui/widgets/SectionBarItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTRATION {
  using S = SectionBarItem::SectionBarItemState;
  engine::TypeRegistry::Instance().RegisterEnum<S>(
      "SectionBarItem.SectionBarItemState", {{"Normal", S::Normal}, {"Selected", S::Selected}, {"Disabled", S::Disabled}});
}
ENGINE_REGISTER_TYPE(SectionBarItem, engine::Component);

// Does nothing without a button or with an empty callback.
void SectionBarItem::AddButtonCallback(std::function<void()> callback) {
  if (engine::ui::Button* button = btListener.get(); button != nullptr && callback) {
    button->onClick.AddListener(std::move(callback));
  }
}

void SectionBarItem::SetSelected(bool selected) {
  if (currentState == SectionBarItemState::Disabled) SetEnabled(true);
  currentState = selected ? SectionBarItemState::Selected : SectionBarItemState::Normal;
}

void SectionBarItem::SetEnabled(bool enabled) {
  if (engine::ui::Button* button = btListener.get()) button->SetInteractable(enabled);
  // Enabling changes the state only from Disabled to Normal, so a selected tab that is enabled
  // again stays selected.
  if (!enabled || currentState == SectionBarItemState::Disabled) {
    currentState = enabled ? SectionBarItemState::Normal : SectionBarItemState::Disabled;
  }
}

void SectionBarItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("currentState", currentState);
  v.Field("sectionIndex", sectionIndex);
  v.Field("btListener", btListener);
}
