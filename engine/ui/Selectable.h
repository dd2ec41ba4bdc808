/*
 * Declares the UI controls a player presses, all built on one base that tracks the pointer,
 * selection and the interactable flag and turns them into a visual state. Input arrives through
 * the event handler interfaces; a derived control adds its own value and reports changes through a
 * UIEvent. The value controls funnel their setters into a private Set, whose flag decides whether
 * listeners are told. Toggles and their group point at each other, so a change in one can switch
 * others off. Slider and Scrollbar share the direction helpers, which reduce four directions to an
 * axis and a reversal.
 */
#pragma once
// Selectables: controls the player presses. A selectable is interactable
// when its own flag is set and every canvas group above it allows it.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable();

  // The control's own flag alone. Under a canvas group that forbids interaction this can still be
  // true while IsInteractable() is false, so ask IsInteractable() before acting on input.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  // Refers to the live block: copy a colour out first if it must survive a later SetColors.
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const Navigation& navigation() const { return navigation_; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  // Stores the reference without evaluating the state, as SetTransition does; neither call starts
  // a transition by itself.
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

  // No field holds the state, so it has to be worked out at the time of the call.
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Makes this the event system's selected object.
  virtual void Select();

  // An override in a derived control replaces this handler. The pointer flags are private to this
  // class, so the override has to forward here for them to follow the press.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Fields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void EvaluateAndTransition(bool instant);
  // A left-button press or drag this control should act on.
  bool AcceptsLeftButton(const PointerEventData& e) const;
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Navigation navigation_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Runs calls loaded from data as well as listeners added in code; one click triggers both.
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // What a click does, for code that presses the button itself.
  void Press();
  void Fields(FieldVisitor& v) override;
  const MessageTable& Messages() const override;
};

// Declared ahead because Toggle refers to its group and the group lists its toggles.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };
  UIEvent<bool> onValueChanged;
  ToggleTransition toggleTransition = ToggleTransition::Fade;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  // Plays the effect instantly so that a newly assigned graphic matches isOn_ without a visible
  // fade.
  void SetGraphic(Graphic* g) { graphic_ = g; PlayEffect(true); }

  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Common path of both setters; send is true for SetIsOn and false for SetIsOnWithoutNotify.
  void Set(bool value, bool send);
  void PlayEffect(bool instant);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class ToggleGroup : public Behaviour {
 public:
  // While false, tapping the only toggle that is on leaves it on.
  bool allowSwitchOff = false;
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  // Builds a new list, so switching toggles while walking it does not disturb the iteration.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // With switching off forbidden, one toggle must be on.
  void EnsureValidState();
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void Fields(FieldVisitor& v) override;

 protected:
  // Done at Start so that toggles which joined earlier in the frame are counted before one is
  // chosen.
  void Start() override { EnsureValidState(); }

 private:
  // Plain pointers that own nothing and do not notice destruction: a toggle must be unregistered
  // before it dies.
  std::vector<Toggle*> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// 0 for the horizontal directions, 1 for the vertical ones.
inline int AxisOf(SliderDirection d) {
  // The conditional binds looser than ||, so both comparisons form its condition. BottomToTop
  // matches neither and gives 1.
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// True when the value grows towards the axis' minimum.
inline bool IsReversed(SliderDirection d) {
  // For a reversed direction a normalized value of 0.25 lies at 0.75 along the axis, measured from
  // its minimum.
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UIEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; UpdateVisuals(); }
  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* r) { fillRect_ = r; UpdateVisuals(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Lets the smallest movement count as a drag; with the threshold on, the value would lag behind
  // the finger at first.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  // Keeps a value in range and rounds it when wholeNumbers_ is set: in 0 to 10, 3.4 becomes 3 and
  // 42 becomes 10.
  float ClampValue(float v) const;
  void Set(float v, bool send);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return AxisOf(direction_); }
  bool reversed() const { return IsReversed(direction_); }
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

// Has no OnPointerDown of its own, unlike Slider: the value follows drags, not a bare press.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UIEvent<float> onValueChanged;

  // With three steps the possible values are 0, 0.5 and 1, so 0.3 reads back as 0.5 and 0.2 as 0.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);
  // 0 or 1: continuous; otherwise the value snaps to that many steps.
  int32_t numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int32_t n) { numberOfSteps_ = n; UpdateVisuals(); }
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; UpdateVisuals(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool send);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return AxisOf(direction_); }
  bool reversed() const { return IsReversed(direction_); }
  float value_ = 0.0f;
  // Handle length as a fraction of the track: 0.25 on a 200-unit track gives 50 units.
  float size_ = 0.2f;
  int32_t numberOfSteps_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> handleRect_;
  Vector2 dragOffset_;
};

}  // namespace engine::ui
