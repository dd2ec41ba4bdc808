#pragma once
// Shows one of four looks of a button (normal, over, disabled, selected) by
// switching child objects and tinting a label and an icon, and announces
// each look it enters. Disabled overrides everything, selected overrides
// over; while selected the button's interactable flag is not followed.

#include "core/qrt/Signal.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class ButtonStateSwapper : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::GameObject> overObject;
  engine::Ref<engine::GameObject> disabledObject;
  engine::Ref<engine::GameObject> selectedObject;
  engine::Ref<engine::ui::Text> tfLabel;
  engine::Color labelNormalColor = engine::Color::white();
  engine::Color labelOverColor = engine::Color::white();
  engine::Color labelDisabledColor = engine::Color::white();
  engine::Color labelSelectedColor = engine::Color::white();
  engine::Ref<engine::ui::Image> icon;
  engine::Color iconNormalColor = engine::Color::white();
  engine::Color iconOverColor = engine::Color::white();
  engine::Color iconDisabledColor = engine::Color::white();
  engine::Color iconSelectedColor = engine::Color::white();
  // Each raised with the swapper when its look is entered.
  QRT::Core::Signal onNormalSignal = QRT::Core::Signal::Create<ButtonStateSwapper*>();
  QRT::Core::Signal onOverSignal = QRT::Core::Signal::Create<ButtonStateSwapper*>();
  QRT::Core::Signal onDisabledSignal = QRT::Core::Signal::Create<ButtonStateSwapper*>();
  QRT::Core::Signal onSelectedSignal = QRT::Core::Signal::Create<ButtonStateSwapper*>();

  void SetSelected(bool value);
  void SetEnabled();
  void SetDisabled();
  void AddEventTrigger(std::function<void(engine::ui::BaseEventData*)> action, engine::ui::EventTriggerType triggerType);
  void AddEventTrigger(std::function<void()> action, engine::ui::EventTriggerType triggerType);
  void OnPointerEnter(engine::ui::BaseEventData* data);
  void OnPointerExit(engine::ui::BaseEventData* data);
  void UpdateGfx();

  bool IsButtonEnabled() const { return isButtonEnabled; }
  bool IsOver() const { return isOver; }
  bool IsSelected() const { return selected; }

  void Awake() override;
  void Start() override { UpdateGfx(); }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::EventTrigger> eventTrigger;
  bool isButtonEnabled = true;
  bool isOver = false;
  bool selected = false;
};
