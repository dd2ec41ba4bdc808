/*
 * Tracks how the user is touching a control, shows it as a tint, and builds buttons, toggles,
 * sliders and scrollbars on top. Pointer and selection events only set flags; one state is then
 * worked out from them and faded onto the target graphic. Sliders and scrollbars limit a new
 * value, move their rectangles by anchors and call listeners last, when the value changed. Toggles
 * and their group call each other, and the recursion ends because setting a toggle to the value it
 * already has returns at once.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTRATION {
  auto& r = TypeRegistry::Instance();
  using T = Selectable::Transition;
  r.RegisterEnum<T>("Selectable.Transition", {{"None", T::None}, {"ColorTint", T::ColorTint}});
  using TT = Toggle::ToggleTransition;
  r.RegisterEnum<TT>("Toggle.ToggleTransition", {{"None", TT::None}, {"Fade", TT::Fade}});
  using N = Navigation::Mode;
  r.RegisterEnum<N>("Navigation.Mode", {{"None", N::None},
                                        {"Horizontal", N::Horizontal},
                                        {"Vertical", N::Vertical},
                                        {"Automatic", N::Automatic},
                                        {"Explicit", N::Explicit}});
  using D = SliderDirection;
  r.RegisterEnum<D>("Slider.Direction", {{"LeftToRight", D::LeftToRight},
                                         {"RightToLeft", D::RightToLeft},
                                         {"BottomToTop", D::BottomToTop},
                                         {"TopToBottom", D::TopToBottom}});
}
ENGINE_REGISTER_TYPE(engine::ui::Selectable, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::Button, engine::ui::Selectable);
ENGINE_REGISTER_TYPE(engine::ui::Toggle, engine::ui::Selectable);
ENGINE_REGISTER_TYPE(engine::ui::ToggleGroup, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::Slider, engine::ui::Selectable);
ENGINE_REGISTER_TYPE(engine::ui::Scrollbar, engine::ui::Selectable);

void ColorBlock::Fields(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("selectedColor", selectedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
  v.Field("fadeDuration", fadeDuration);
}

void Navigation::Fields(FieldVisitor& v) {
  v.Field("mode", mode);
  v.Field("wrapAround", wrapAround);
}

// ---------------------------------------------------------------- Selectable

Selectable::Selectable() { SetReceivesFrameHooks(false); }

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  if (!v) {
    // A control that can no longer be used gives up the selection, but only if it holds it;
    // another object's selection is left alone.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
      es->SetSelectedGameObject(nullptr);
    }
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::AcceptsLeftButton(const PointerEventData& e) const {
  return e.button == InputButton::Left && isActiveAndEnabled() && IsInteractable();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}

// The order of the tests is the priority. A control that is held, selected and under the pointer
// shows Pressed; once released it shows Selected, and Highlighted appears only without a
// selection. Disabled outranks them all.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Changes made while inactive are not shown at that moment; OnEnable evaluates again and shows the
// result without a fade.
void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic_.get();
  if (g == nullptr) return;
  Color c = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  // The multiplier applies to alpha as well: with 2, a component of 0.4 becomes 0.8.
  c = Color{c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier, c.b * colors_.colorMultiplier,
            c.a * colors_.colorMultiplier};
  g->CrossFadeColor(c, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Selecting can run callbacks that select again; the check keeps such a nested request from
  // starting inside the first.
  if (es == nullptr || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when the control is not interactable. It still shows Disabled, but turns to Pressed
  // if it becomes interactable while the button is held.
  pointerDown_ = true;
  EvaluateAndTransition(false);
}

// Does not ask whether the control is interactable, so one disabled during a press still lets go
// of its pressed flag.
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::Awake() {
  EnsureUISystems();
  // A graphic that was assigned is kept; the one on the same object is only a fallback.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

// The matching release, exit or deselect may not arrive while disabled, and a flag left set would
// make the control come back looking pressed or highlighted.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  hasSelection_ = false;
}

void Selectable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("interactable", interactable_);
  v.Field("transition", transition_);
  v.Field("colors", colors_);
  v.Field("navigation", navigation_);
  v.Field("targetGraphic", targetGraphic_);
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::Press() {
  // Checked here and not only in the click handler, because Press can also be called directly or
  // through the message table.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("onClick", onClick);
}

const MessageTable& Button::Messages() const {
  // Built once, on first use, from the base class's messages plus Press.
  static const MessageTable table(Selectable::Messages(), {Message("Press", &Button::Press)});
  return table;
}

// ---------------------------------------------------------------- Toggle

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle only remembers the group and joins it in OnEnable. One that joins while on
  // wins: the others in the group are turned off.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool send) {
  if (isOn_ == value) return;
  // Stored before the group is told. When B turns on and the group turns A off, A's own call finds
  // B already on and so does not switch itself back.
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // If A is the only toggle on and the group does not allow switching off, turning A off finds
    // none on and puts it back. The effect and, when asked for, the callback still run, with true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, send);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (send) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!AcceptsLeftButton(e)) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    // A toggle enabled while on turns off the others in an active group, just as joining through
    // SetGroup does.
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // Leaving the list means a disabled toggle no longer counts as the one that is on.
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("isOn", isOn_);
  v.Field("group", group_);
  v.Field("graphic", graphic_);
  v.Field("toggleTransition", toggleTransition);
  v.Field("onValueChanged", onValueChanged);
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::RegisterToggle(Toggle* t) {
  // SetGroup and OnEnable can both register the same toggle, so duplicates are ignored.
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Loops over a copy, because a listener may enable, disable or regroup toggles, and that changes
  // toggles_ during the loop.
  for (Toggle* t : std::vector<Toggle*>(toggles_)) {
    if (t == toggle) continue;
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

// Order is that of registration, so "first" means the earliest registered toggle that is on, not
// its place on the screen.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, the last toggle to go off would find no other on and turn itself on again in
  // Toggle::Set. The group's own setting is restored after the loop.
  allowSwitchOff = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) {
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

// Does nothing when switching off is allowed, a toggle is on or the group is empty; otherwise the
// earliest registered toggle is turned on.
void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("allowSwitchOff", allowSwitchOff);
}

// ---------------------------------------------------------------- Slider

float Slider::ClampValue(float v) const {
  // The ends may be given in reverse, such as 10 to 0. They are sorted first because std::clamp
  // requires the lower bound not to exceed the upper.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = std::clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

// Limits on reading too, so a stored value outside the range reads correctly even before OnEnable
// has corrected it.
float Slider::value() const { return ClampValue(value_); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  // Fits the old value to the new range and tells listeners if it moved: with a value of 8, a new
  // maximum of 5 gives 5 and one call.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal ends leave no range to divide by, so the position counts as the start.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool send) {
  const float next = ClampValue(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even for an unchanged value, because a new minimum or maximum shifts its relative place:
  // 5 lies at 0.5 of 0 to 10 but at 0.25 of 0 to 20.
  UpdateVisuals();
  if (changed && send) onValueChanged.Invoke(next);
}

// Position is written as anchors on the slider's axis, so it follows when the parent is resized;
// the other axis is left as it was. At 0.25 the fill spans 0 to 0.25 with the handle at 0.25;
// reversed, it spans 0.75 to 1 with the handle at 0.75.
void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 min = fill->anchorMin(), max = fill->anchorMax();
    if (reversed()) {
      min[a] = 1.0f - n;
      max[a] = 1.0f;
    } else {
      min[a] = 0.0f;
      max[a] = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    min[a] = max[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

// The pointer is measured along the handle's parent, else the fill's parent, else the slider's own
// rectangle, so that the handle lands under the finger where there is one.
void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.get()) area = h->parentRect();
  if (area == nullptr) {
    if (RectTransform* f = fillRect_.get()) area = f->parentRect();
  }
  if (area == nullptr) area = RectTransform::Of(gameObject());
  if (area == nullptr) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  const Rect r = area->rect();
  const int a = axis();
  const float extent = a == 0 ? r.width : r.height;
  if (extent <= 0.0f) return;
  // The rectangle's origin is taken off first. For a track from -100 to 100, a pointer at 50 gives
  // 150 / 200 = 0.75, or 0.25 when reversed. Pointers beyond the ends stop at 0 and 1.
  float n = Mathf::Clamp01((local[a] - (a == 0 ? r.x : r.y)) / extent);
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

// A press alone already moves the value to the pointer, without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& e) {
  if (!AcceptsLeftButton(e)) return;
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!AcceptsLeftButton(e)) return;
  UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Corrects a loaded value without calling listeners, unlike the setters.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("minValue", minValue_);
  v.Field("maxValue", maxValue_);
  v.Field("wholeNumbers", wholeNumbers_);
  v.Field("value", value_);
  v.Field("direction", direction_);
  v.Field("fillRect", fillRect_);
  v.Field("handleRect", handleRect_);
  v.Field("onValueChanged", onValueChanged);
}

// ---------------------------------------------------------------- Scrollbar

float Scrollbar::value() const {
  float v = Mathf::Clamp01(value_);
  // Steps include both ends, so 5 steps make 4 intervals: 0.6 * 4 = 2.4 rounds to 2 and reads as
  // 0.5. With 1 step or fewer the value is continuous.
  if (numberOfSteps_ > 1) v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
  return v;
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

// Compares the rounded values, not the stored ones. With 5 steps, a move from 0.5 to 0.6 keeps
// reading 0.5, so listeners are not called, though 0.6 is stored.
void Scrollbar::Set(float v, bool send) {
  const float before = value();
  value_ = Mathf::Clamp01(v);
  const float after = value();
  UpdateVisuals();
  if (send && before != after) onValueChanged.Invoke(after);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.get();
  if (handle == nullptr) return;
  const int a = axis();
  // The handle can travel only over what its own size leaves free, so at value 1 its far edge
  // meets the end. With size 0.2 and value 0.25 it spans 0.2 to 0.4; reversed, 0.6 to 0.8.
  float start = value() * (1.0f - size_);
  if (reversed()) start = 1.0f - start - size_;
  Vector2 min = handle->anchorMin(), max = handle->anchorMax();
  min[a] = start;
  max[a] = start + size_;
  handle->SetAnchors(min, max);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* handle = handleRect_.get();
  RectTransform* area = handle ? handle->parentRect() : nullptr;
  if (area == nullptr) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  const Rect r = area->rect();
  const int a = axis();
  const float extent = (a == 0 ? r.width : r.height);
  const float travel = extent * (1.0f - size_);
  // A handle that fills the whole track has nowhere to go, and the division below would be by
  // zero.
  if (travel <= 0.0f) return;
  // Where the handle's start edge would be, keeping the grab point under the finger.
  const float handleStart = local[a] - dragOffset_[a] - (a == 0 ? r.x : r.y) - extent * size_ * 0.5f;
  // On a track of 200 with size 0.2 the handle is 40 long and travels 160. A pointer 100 from the
  // start, with no grab offset, puts the handle's start at 80 and gives 0.5.
  float v = Mathf::Clamp01(handleStart / travel);
  if (reversed()) v = 1.0f - v;
  SetValue(v);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!AcceptsLeftButton(e)) return;
  // Stays zero when the drag begins outside the handle, so the handle's centre then jumps to the
  // pointer. A grab inside stores the distance from the centre, so the handle does not jump.
  dragOffset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  Vector2 local;
  if (handle && handle->ContainsScreenPoint(e.position) && handle->ScreenPointToLocalPoint(e.position, local)) {
    dragOffset_ = local - handle->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!AcceptsLeftButton(e)) return;
  UpdateDrag(e);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Places the handle from the stored value and size, which Fields can fill in without going
  // through the setters.
  UpdateVisuals();
}

void Scrollbar::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("value", value_);
  v.Field("size", size_);
  v.Field("numberOfSteps", numberOfSteps_);
  v.Field("direction", direction_);
  v.Field("handleRect", handleRect_);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
