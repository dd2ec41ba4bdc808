/*
 * Keeps three flags, enabled, over and selected, and turns them into one look. Pointer events, the
 * setters and the per-frame check of the button's interactable state change the flags, then call
 * UpdateGfx, which raises the signals, switches the objects and sets the colours. Awake must run
 * first, as it finds the button and finds or creates the event trigger that the pointer handlers
 * hang on.
 */
#include "ui/widgets/ButtonStateSwapper.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ButtonStateSwapper, engine::Component);

using engine::ui::EventTriggerType;

void ButtonStateSwapper::Awake() {
  button = GetComponent<engine::ui::Button>();
  eventTrigger = GetComponent<engine::ui::EventTrigger>();
  if (!eventTrigger) eventTrigger = gameObject()->AddComponent<engine::ui::EventTrigger>();
  // The trigger may outlive the swapper on its object.
  const engine::Ref<ButtonStateSwapper> self(this);
  AddEventTrigger([self](engine::ui::BaseEventData* data) { if (self) self->OnPointerEnter(data); },
                  EventTriggerType::PointerEnter);
  AddEventTrigger([self](engine::ui::BaseEventData* data) { if (self) self->OnPointerExit(data); },
                  EventTriggerType::PointerExit);
}

// Before Awake has set the trigger, or with an empty action, the call does nothing.
void ButtonStateSwapper::AddEventTrigger(std::function<void(engine::ui::BaseEventData*)> action,
                                         EventTriggerType triggerType) {
  if (engine::ui::EventTrigger* trigger = eventTrigger.get(); trigger != nullptr && action) {
    trigger->AddEntry(triggerType).listeners.push_back(std::move(action));
  }
}

void ButtonStateSwapper::AddEventTrigger(std::function<void()> action, EventTriggerType triggerType) {
  // The wrapper below is never empty, so an empty action has to be caught here; the other overload
  // could not detect it.
  if (!action) return;
  AddEventTrigger([action = std::move(action)](engine::ui::BaseEventData*) { action(); }, triggerType);
}

void ButtonStateSwapper::SetSelected(bool value) {
  selected = value;
  UpdateGfx();
}

// Only the swapper's own flag changes. Unless selected or without a button, the next Update brings
// it back in line with the button's interactable state.
void ButtonStateSwapper::SetEnabled() {
  isButtonEnabled = true;
  UpdateGfx();
}

void ButtonStateSwapper::SetDisabled() {
  isButtonEnabled = false;
  // Pointer exits are ignored while disabled, so a kept over flag could stay set after the pointer
  // has gone.
  isOver = false;
  UpdateGfx();
}

void ButtonStateSwapper::OnPointerEnter(engine::ui::BaseEventData*) {
  if (!isButtonEnabled) return;
  isOver = true;
  // The selected look hides the over look, so no redraw is needed, but the flag is still recorded
  // and shows once the selection is dropped.
  if (!selected) UpdateGfx();
}

void ButtonStateSwapper::OnPointerExit(engine::ui::BaseEventData*) {
  if (!isButtonEnabled) return;
  isOver = false;
  if (!selected) UpdateGfx();
}

void ButtonStateSwapper::Update() {
  engine::ui::Button* b = button.get();
  if (selected || b == nullptr) return;
  // Acting only when the two states differ avoids refreshing the graphics every frame.
  if (b->interactable() && !isButtonEnabled) {
    isButtonEnabled = true;
    UpdateGfx();
  } else if (!b->interactable() && isButtonEnabled) {
    isButtonEnabled = false;
    isOver = false;
    UpdateGfx();
  }
}

// Exactly one look holds for any mix of flags. For example, enabled, over and selected together
// give selected alone.
void ButtonStateSwapper::UpdateGfx() {
  const bool enabled = isButtonEnabled;
  const bool lookSelected = enabled && selected;
  const bool lookOver = enabled && isOver && !selected;
  const bool lookNormal = enabled && !isOver && !selected;

  // A look is announced only when its object is not showing yet.
  const engine::MessageArg self(static_cast<engine::Object*>(this));
  auto enters = [](const engine::Ref<engine::GameObject>& look) { return look && !look->activeInHierarchy(); };
  // The signals go out before the objects are switched, because enters() needs the old visibility.
  // A look without an object is never announced.
  if (lookNormal && enters(normalObject)) onNormalSignal.Invoke(self);
  if (lookOver && enters(overObject)) onOverSignal.Invoke(self);
  if (!enabled && enters(disabledObject)) onDisabledSignal.Invoke(self);
  if (lookSelected && enters(selectedObject)) onSelectedSignal.Invoke(self);

  if (normalObject) {
    normalObject->SetActive(lookNormal || (lookOver && !overObject) || (lookSelected && !selectedObject));
  }
  if (overObject) overObject->SetActive(lookOver);
  if (disabledObject) disabledObject->SetActive(!enabled);
  if (selectedObject) selectedObject->SetActive(lookSelected);

  // Follows the same precedence as the looks above, so the colours match the object shown even
  // where the normal object stands in.
  auto pick = [&](engine::Color normal, engine::Color over, engine::Color disabled, engine::Color chosen) {
    if (!enabled) return disabled;
    if (selected) return chosen;
    return isOver ? over : normal;
  };
  if (tfLabel) tfLabel->SetColor(pick(labelNormalColor, labelOverColor, labelDisabledColor, labelSelectedColor));
  if (icon) icon->SetColor(pick(iconNormalColor, iconOverColor, iconDisabledColor, iconSelectedColor));
}

void ButtonStateSwapper::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("normalObject", normalObject);
  v.Field("overObject", overObject);
  v.Field("disabledObject", disabledObject);
  v.Field("selectedObject", selectedObject);
  v.Field("tfLabel", tfLabel);
  v.Field("labelNormalColor", labelNormalColor);
  v.Field("labelOverColor", labelOverColor);
  v.Field("labelDisabledColor", labelDisabledColor);
  v.Field("labelSelectedColor", labelSelectedColor);
  v.Field("icon", icon);
  v.Field("iconNormalColor", iconNormalColor);
  v.Field("iconOverColor", iconOverColor);
  v.Field("iconDisabledColor", iconDisabledColor);
  v.Field("iconSelectedColor", iconSelectedColor);
  v.Field("onNormalSignal", onNormalSignal);
  v.Field("onOverSignal", onOverSignal);
  v.Field("onDisabledSignal", onDisabledSignal);
  v.Field("onSelectedSignal", onSelectedSignal);
}

// Extends the base class's table with methods that can be called by name; the static table is
// built once and shared by all swappers.
const engine::MessageTable& ButtonStateSwapper::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("SetSelected", &ButtonStateSwapper::SetSelected),
      engine::Message("SetEnabled", &ButtonStateSwapper::SetEnabled),
      engine::Message("SetDisabled", &ButtonStateSwapper::SetDisabled),
      engine::Message("UpdateGfx", &ButtonStateSwapper::UpdateGfx),
  });
  return table;
}
