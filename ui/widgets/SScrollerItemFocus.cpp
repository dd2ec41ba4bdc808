/*
 * Keeps one row of a main scroller in view by driving a second, short scroller that sits at an
 * edge of the main view. Events of the main scroller feed two steps: SetupStep sizes and fills the
 * strip, then StateStep compares both content positions and picks Top, Bottom or Disabled.
 * mainScroller has to be set before Awake, which subscribes to nothing without it.
 */
#include "ui/widgets/SScrollerItemFocus.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace UI::SmartScroller {

ENGINE_REGISTER_TYPE(UI::SmartScroller::SScrollerItemFocus, UI::SmartScroller::SScrollerController);

void SScrollerItemFocus::Awake() {
  SScrollerController* main = mainScroller.get();
  if (main == nullptr) return;
  subscribed = main;
  setupToken = main->OnSetup.Subscribe([this] { SetupStep(); });
  scrollingToken = main->OnScrolling.Subscribe([this] { StateStep(); });
  moveToken = main->OnMoveItem.Subscribe([this](int32_t index, int32_t toIndex, float duration, float delay, bool finished) {
    if (!finished) MoveItem(index, toIndex, duration, delay);
  });
  glideToken = main->OnAnimateToPosition.Subscribe([this](int32_t index, float, float, float, bool finished) {
    if (!finished) return;
    engine::Debug::LogWarning("OnAnimateToPos " + std::to_string(index));
    FocusOn(index, visibleAmount, focusPivot);
  });
  // The main scroller may have been set up before this subscription existed; an item template
  // already in place means that set-up has to be caught up on here.
  if (main->itemTemplate() != nullptr) SetupStep();
}

void SScrollerItemFocus::OnDestroy() {
  // Goes through the reference stored by Awake, because the public mainScroller may point to
  // another scroller by now and the tokens belong to the first.
  if (SScrollerController* main = subscribed.get()) {
    main->OnSetup.Unsubscribe(setupToken);
    main->OnScrolling.Unsubscribe(scrollingToken);
    main->OnMoveItem.Unsubscribe(moveToken);
    main->OnAnimateToPosition.Unsubscribe(glideToken);
  }
  subscribed = nullptr;
}

void SScrollerItemFocus::OnEnable() { StateStep(); }
void SScrollerItemFocus::OnDisable() { StateStep(); }

void SScrollerItemFocus::SetupStep() {
  SScrollerController* main = mainScroller.get();
  if (main == nullptr || parent.get() == nullptr) return;
  const float mainRow = main->childSize().y;
  // Has to precede StateStep, which reads this height as h. Two visible rows of 80 give 160.
  parent->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, static_cast<float>(visibleAmount) * mainRow);
  Setup(main->itemTemplate(), main->ItemsCount(), focusIndex, focusPivot);
  StateStep();
}

void SScrollerItemFocus::StateStep() {
  SScrollerController* main = mainScroller.get();
  if (main == nullptr || main->content.get() == nullptr || content.get() == nullptr) return;
  const float a = ContentY();
  const float y = main->content->anchoredPosition().y;
  const float H = main->parentSize().y;
  const float h = parent ? parent->rect().height : 0.0f;
  State state = State::Disabled;
  // With a = 500, H = 400 and h = 100, the row is below the view while y < 200 (Bottom), above it
  // once y > 500 (Top), and in between the main list shows it itself.
  if (a - y > H - h && a > RowHeight()) {
    state = State::Bottom;
  } else if (y > a) {
    state = State::Top;
  }
  // Nothing needs pinning without a focus index, or when the main view already fits all its items.
  if (focusIndex == -1 || main->VisibleCount() >= main->ItemsCount() || !gameObject()->activeInHierarchy()) {
    state = State::Disabled;
  }
  const bool show = state != State::Disabled;
  if (content->gameObject()->activeSelf() != show) {
    content->gameObject()->SetActive(show);
    if (show) RequestUpdate(-1.0f);
  }
  if (state == currentState) return;
  const State previous = currentState;
  currentState = state;
  if (engine::ui::RectTransform* p = parent.get(); p != nullptr && state != State::Disabled) {
    // Pivot and both anchors share the edge, so a y position of 0 lies flush against it.
    const float edge = state == State::Top ? 1.0f : 0.0f;
    p->SetPivot(engine::Vector2{p->pivot().x, edge});
    p->SetAnchorMin(engine::Vector2{p->anchorMin().x, edge});
    p->SetAnchorMax(engine::Vector2{p->anchorMax().x, edge});
    p->SetAnchoredPosition(engine::Vector2{p->anchoredPosition().x, 0.0f});
  }
  OnStateChanged.Invoke(state, previous);
}

void SScrollerItemFocus::RefreshItems() {
  if (ContentY() != prevYPos || forceUpdate) StateStep();
  SScrollerController::RefreshItems();
}

// Resets the state without raising OnStateChanged, so that the StateStep run by SetupStep anchors
// the strip again even if the edge is the same. A negative index becomes 0.
void SScrollerItemFocus::FocusOn(int32_t index, int32_t visibleCount, float pivot) {
  SScrollerController* main = mainScroller.get();
  const int32_t count = main != nullptr ? main->ItemsCount() : 0;
  focusIndex = std::clamp(index, 0, std::max(0, count));
  visibleAmount = visibleCount;
  focusPivot = pivot;
  currentState = State::Disabled;
  if (main != nullptr && main->itemTemplate() != nullptr) SetupStep();
}

void SScrollerItemFocus::Fields(engine::FieldVisitor& v) {
  SScrollerController::Fields(v);
  v.Field("mainScroller", mainScroller);
  v.Field("visibleAmount", visibleAmount);
  v.Field("focusIndex", focusIndex);
  v.Field("focusPivot", focusPivot);
}

}  // namespace UI::SmartScroller
