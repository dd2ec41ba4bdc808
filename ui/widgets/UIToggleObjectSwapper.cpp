/*
 * Keeps a pair of objects in opposite states and flips them on a button click. Awake subscribes to
 * the button, OnToggleClick goes through SetIsOn and then raises the signal, and OnDestroy
 * unsubscribes.
 */
#include "ui/widgets/UIToggleObjectSwapper.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIToggleObjectSwapper, engine::Component);

void UIToggleObjectSwapper::Awake() {
  if (engine::ui::Button* b = button.get()) {
    // The subscribed button is remembered apart from the field, so OnDestroy removes the token
    // from the right one even if the field is reassigned.
    listened = b;
    clickToken = b->onClick.AddListener([this] { OnToggleClick(); });
  }
}

void UIToggleObjectSwapper::OnDestroy() {
  if (engine::ui::Button* b = listened.get()) b->onClick.RemoveListener(clickToken);
  listened = nullptr;
}

void UIToggleObjectSwapper::SetIsOn(bool value) {
  isOn = value;
  if (onGo) onGo->SetActive(value);
  if (offGo) offGo->SetActive(!value);
}

void UIToggleObjectSwapper::OnToggleClick() {
  SetIsOn(!isOn);
  // Raised after the swap, so listeners find the objects already switched.
  OnToggleSignal.Invoke(engine::MessageArg(isOn));
}

void UIToggleObjectSwapper::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("onGo", onGo);
  v.Field("offGo", offGo);
  v.Field("OnToggleSignal", OnToggleSignal);
  v.Field("isOn", isOn);
  v.Field("button", button);
}

const engine::MessageTable& UIToggleObjectSwapper::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("OnToggleClick", &UIToggleObjectSwapper::OnToggleClick),
  });
  return table;
}
