#pragma once
// An on/off switch that shows one of two objects; a click on its button
// flips it and raises OnToggleSignal with the new value. Setting IsOn from
// code raises nothing.

#include "core/qrt/Signal.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

class UIToggleObjectSwapper : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> onGo;
  engine::Ref<engine::GameObject> offGo;
  QRT::Core::Signal OnToggleSignal = QRT::Core::Signal::Create<bool>();
  engine::Ref<engine::ui::Button> button;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
  void OnToggleClick();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool isOn = false;
  engine::Ref<engine::ui::Button> listened;
  engine::EventToken clickToken = 0;
};
