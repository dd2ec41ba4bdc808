/*
 * Turns a list of ball ids into a scrolling list by reusing a small ring of row objects. Setup
 * stores the ids and the scroll limits and, when no rows show, starts Fill, which brings the rows
 * up one per frame. Update then reads the touches, moves scrollDelta by drag, coasting or
 * spring-back, and calls Layout, which places the rows and has BindRow fill those whose list row
 * changed. indexesLast_ records what each object shows, and -1 there forces a rebind. Init must
 * have built the pool first, so Start and Setup both see to it.
 */
#include "customization/panels/ContentScrollerUI.h"

#include <algorithm>
#include <cmath>

#include "customization/BallsManager.h"
#include "customization/panels/UIBallItem.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "match/control/Rerora.h"

ENGINE_REGISTER_TYPE(ContentScrollerUI, engine::Component);

namespace {

// Null when the row has fewer than c + 1 columns or the column carries no group.
engine::ui::CanvasGroup* ColumnGroup(engine::GameObject& row, int32_t c) {
  engine::Transform* t = row.transform();
  if (c >= t->childCount()) return nullptr;
  return t->GetChild(c)->gameObject()->GetComponent<engine::ui::CanvasGroup>();
}

// The card is looked for on the column's first child only; a missing or empty column gives null,
// which BindRow checks for.
UIBallItem* ColumnCard(engine::GameObject& row, int32_t c) {
  engine::Transform* t = row.transform();
  if (c >= t->childCount()) return nullptr;
  engine::Transform* column = t->GetChild(c);
  if (column->childCount() == 0) return nullptr;
  return column->GetChild(0)->gameObject()->GetComponent<UIBallItem>();
}

// Floor division that rounds towards minus infinity, as the row bookkeeping needs.
int32_t FloorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }

}  // namespace

// Setup may have come first and built the pool; a second Init would instantiate another set of
// rows.
void ContentScrollerUI::Start() {
  if (!inited) Init();
}

// Falls back to 1 without a canvas or with a scale of zero or less, because Init divides by the
// result.
float ContentScrollerUI::CanvasScale() const {
  engine::ui::Canvas* canvas = engine::ui::Canvas::NearestFor(gameObject());
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  return scale > 0.0f ? scale : 1.0f;
}

// Measures the template and builds the pool. With a viewport of 900 and rows of 400, ceil(2.25) +
// 1 gives 4 objects: the extra one covers the moment when a row is partly out at the top and
// another partly in at the bottom.
void ContentScrollerUI::Init() {
  if (canvasGroup) canvasGroup->SetInteractable(true);
  auto* own = engine::ui::RectTransform::Of(gameObject());
  auto* rowRect = rowTemplate ? engine::ui::RectTransform::Of(rowTemplate.get()) : nullptr;
  childHeight = rowRect != nullptr ? rowRect->rect().height : 0.0f;
  scrollerHeight = own != nullptr ? own->rect().height : 0.0f;
  // A row of no height would fill the screen with rows: one row then.
  maxNeededChild = childHeight > 0.0f ? static_cast<int32_t>(std::ceil(scrollerHeight / childHeight)) + 1 : 1;
  maxNeededChild = std::max(maxNeededChild, 1);
  pool_.clear();
  // No list row is numbered -1, so the first Layout finds every object out of date.
  indexesLast_.assign(static_cast<size_t>(maxNeededChild), -1);
  for (int32_t i = 0; i < maxNeededChild && rowTemplate; ++i) {
    engine::GameObject* row = engine::Instantiate(*rowTemplate, gameObject());
    row->SetName("Row" + std::to_string(i));
    if (auto* rt = engine::ui::RectTransform::Of(row)) {
      rt->SetAnchoredPosition({0.0f, -childHeight / 2.0f - childHeight * static_cast<float>(i)});
    }
    // Rows stay hidden until Fill shows them in turn; Setup also takes an inactive first row as
    // the sign that Fill has to run.
    row->SetActive(false);
    pool_.emplace_back(row);
  }
  inverseScrollFactor = 1.0f / CanvasScale();
  inited = true;
}

// Replaces the list and returns it to the top. Rows already on screen are only marked for
// rebinding, while a hidden list goes through Fill with its wait and slide-in. Null balls are
// dropped, so positions in ballIds_ can differ from those in the argument.
void ContentScrollerUI::Setup(const std::vector<BallObj*>& balls, const BallObj* startBall, float waitAmount) {
  if (!inited) Init();
  ballIds_.clear();
  for (const BallObj* ball : balls)
    if (ball != nullptr) ballIds_.push_back(ball->ID);
  // Rounds up to whole rows: 7 balls give (7 + 2) / 3 = 3, the last row holding one card.
  childCount = (static_cast<int32_t>(ballIds_.size()) + kColumns - 1) / kColumns;
  const bool showing = !pool_.empty() && pool_.front() && pool_.front()->activeInHierarchy();
  if (showing) {
    std::fill(indexesLast_.begin(), indexesLast_.end(), -1);
  } else {
    StopAllRoutines();
    fill_ = StartRoutine(Fill(this, startBall != nullptr ? std::optional<int32_t>(startBall->ID) : std::nullopt, waitAmount));
  }
  if (scrollBar) {
    // A full bar for one ball, the smallest from a hundred on.
    scrollBar->SetSize(1.0f - engine::Mathf::InverseLerp(1.0f, 100.0f, static_cast<float>(ballIds_.size())));
  }
  scrollInertia = 0.0f;
  scrollTouchIndex = -1;
  flying = false;
  hasToUpdate = true;
  initialScrollDelta_ = 0.0f;
  scrollDelta = 0.0f;
  // The range ends with the last row at the top of the viewport: 5 rows of 400 scroll 1600. An
  // empty list would give a negative range, which the clamp turns into 0.
  fullScroll = std::clamp(childHeight * static_cast<float>(childCount - 1), 0.0f, 2147483648.0f);
  // One or two rows rest without scrolling.
  if (fullScroll <= childHeight) fullScroll = 0.0f;
  minScroll = -kElasticRange;
  maxScroll = fullScroll + kElasticRange;
}

// The awaits let other code run, and the component may be destroyed meanwhile, so host is tested
// after each one before self is touched again.
engine::Routine ContentScrollerUI::Fill(ContentScrollerUI* self, std::optional<int32_t> startBallId, float waitAmount) {
  engine::Ref<ContentScrollerUI> host(self);
  self->scrollXDelta = 0.0f;
  self->hasToUpdate = false;
  // Matches what Layout works out at the top of the list, so rows not yet shown count as up to
  // date; each is set to -1 once it is active.
  for (size_t i = 0; i < self->indexesLast_.size(); ++i) self->indexesLast_[i] = static_cast<int32_t>(i);
  co_await engine::WaitForSeconds{waitAmount};
  for (size_t i = 0; host && i < self->pool_.size(); ++i) {
    if (engine::GameObject* row = self->pool_[i].get()) {
      row->SetActive(true);
      for (int32_t c = 0; c < kColumns; ++c) Rerora::Rerora::ToggleCanvasGroup(ColumnGroup(*row, c), false, false);
      self->indexesLast_[i] = -1;
    }
    co_await engine::NextFrame{};
  }
  if (!host) co_return;
  self->hasToUpdate = true;
  auto* rowRect = self->rowTemplate ? engine::ui::RectTransform::Of(self->rowTemplate.get()) : nullptr;
  // Starts the rows a row width and a quarter to the side; Layout then eases the offset to 0,
  // which makes the slide-in.
  self->scrollXDelta = (rowRect != nullptr ? rowRect->rect().width : 0.0f) * 1.25f;
  co_await engine::NextFrame{};
  if (!host) co_return;
  if (startBallId) {
    auto at = std::find(self->ballIds_.begin(), self->ballIds_.end(), *startBallId);
    if (at != self->ballIds_.end()) {
      // The division is done in whole numbers to find the row: index 7 is in row 2, so the list
      // opens two row heights down.
      self->scrollDelta = self->childHeight * static_cast<float>((at - self->ballIds_.begin()) / kColumns);
    }
  }
  if (self->loadingView) self->loadingView->SetActive(false);
  if (self->canvasGroup) self->canvasGroup->SetAlpha(1.0f);
}

// Clearing the indexes alone would do nothing at rest, where Update returns before Layout;
// hasToUpdate buys the one pass that rebinds.
void ContentScrollerUI::UpdateAllChildren() {
  std::fill(indexesLast_.begin(), indexesLast_.end(), -1);
  hasToUpdate = true;
}

// Also stops a Fill still under way, which would otherwise go on showing rows. With the rows
// hidden, the next Setup runs Fill again.
void ContentScrollerUI::DisableAllChildren() {
  StopAllRoutines();
  for (auto& row : pool_) {
    if (row) row->SetActive(false);
  }
  if (loadingView) loadingView->SetActive(true);
}

void ContentScrollerUI::SetCanvasGroupAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

// Keeps the finger's place, the scroll and the time as the base for the whole drag, and catches a
// list that is still coasting.
void ContentScrollerUI::startScroll(float x, float y) {
  scrollStartPos_ = {x, y};
  initialScrollDelta_ = scrollDelta;
  scrollStartTime_ = engine::Time::time();
  flying = false;
}

void ContentScrollerUI::updateScroll(float /*x*/, float y) {
  // Measured from the start of the drag, not from the last frame, so repeated calls with one
  // position change nothing. The factor turns screen pixels into canvas units.
  const float dy = (y - scrollStartPos_.y) * inverseScrollFactor;
  scrollDelta = std::clamp(initialScrollDelta_ + dy, minScroll, maxScroll);
  // A real drag: the cards stop taking taps until the finger lifts.
  if (canvasGroup && canvasGroup->interactable() && std::fabs(dy) > 0.2f * engine::Screen::dpi()) {
    canvasGroup->SetInteractable(false);
  }
}

void ContentScrollerUI::endScroll(float /*x*/, float y) {
  scrollTouchIndex = -1;
  flyingStartDelta_ = scrollDelta;
  const float elapsed = engine::Time::time() - scrollStartTime_;
  // A fling that took no engine time (a paused clock) has no speed to coast with.
  if (elapsed <= 0.0f) {
    flying = false;
    scrollInertia = 0.0f;
    return;
  }
  flying = true;
  // The coasting step per frame: frame time times average drag speed times 0.8. A drag of 300
  // units in 0.5 s with 0.02 s frames gives 0.02 * 600 * 0.8 = 9.6 units.
  scrollInertia = engine::Time::deltaTime() * ((y - scrollStartPos_.y) * inverseScrollFactor / elapsed) * 0.8f;
}

void ContentScrollerUI::HandleTouches(bool& stop) {
  const auto& touches = engine::Input::touches();
  for (const engine::Touch& touch : touches) {
    if (touch.fingerId < 0 || touch.fingerId > 3) continue;
    const engine::Vector2 p = touch.position;
    switch (touch.phase) {
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (touch.fingerId == scrollTouchIndex) updateScroll(p.x, p.y);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (touch.fingerId == scrollTouchIndex) {
          // The last position must be applied before endScroll, which takes the resulting scroll
          // as the start of the coasting.
          updateScroll(p.x, p.y);
          endScroll(p.x, p.y);
          if (canvasGroup) canvasGroup->SetInteractable(true);
        }
        break;
      case engine::TouchPhase::Began: {
        // Only finger 0 can start a drag, only when none is held, and only after the pointer-down
        // signal has set eventCalled.
        if (scrollTouchIndex != -1 || touch.fingerId != 0 || !eventCalled) break;
        auto* own = engine::ui::RectTransform::Of(gameObject());
        engine::Vector2 local;
        bool inside = false;
        if (own != nullptr && own->ScreenPointToLocalPoint(p, local)) {
          const engine::Rect r = own->rect();
          const float nx = r.width > 0 ? (local.x - r.x) / r.width : -1.0f;
          const float ny = r.height > 0 ? (local.y - r.y) / r.height : -1.0f;
          inside = nx > 0.0f && nx < 1.0f && ny > 0.0f && ny < 1.0f;
        }
        // A press outside the viewport ends this frame's work: later touches are skipped and
        // Update returns without a layout.
        if (!inside) {
          stop = true;
          return;
        }
        startScroll(p.x, p.y);
        scrollTouchIndex = touch.fingerId;
        if (canvasGroup) canvasGroup->SetInteractable(true);
        break;
      }
    }
  }
}

void ContentScrollerUI::Update() {
  if (!inited || pool_.empty()) return;
  bool stop = false;
  HandleTouches(stop);
  if (stop) return;
  if (scrollTouchIndex == -1) {
    if (flying) {
      scrollInertia *= 0.95f;
      // Coasting ends beyond the elastic range, when the finger let go past an end, or when the
      // step gets too small to see. The branches below then bring the list back on later frames.
      if (scrollDelta > maxScroll || scrollDelta < minScroll || flyingStartDelta_ < 0.0f ||
          flyingStartDelta_ > fullScroll || std::fabs(scrollInertia) <= 2.0f * CanvasScale()) {
        flying = false;
      } else {
        scrollDelta += scrollInertia;
      }
    } else if (scrollDelta > fullScroll) {
      // Returns at three row heights a second; with rows of 400 the full 140 units of stretch take
      // about 0.12 s.
      scrollDelta = engine::Mathf::MoveTowards(scrollDelta, fullScroll, engine::Time::deltaTime() * childHeight * 3.0f);
    } else if (scrollDelta < 0.0f) {
      scrollDelta = engine::Mathf::MoveTowards(scrollDelta, 0.0f, engine::Time::deltaTime() * childHeight * 3.0f);
    } else if (hasToUpdate) {
      hasToUpdate = false;
    } else if (std::fabs(scrollXDelta) <= 1.0f) {
      // At rest after the slide-in: nothing moves, nothing to lay out.
      scrollXDelta = 0.0f;
      return;
    }
  }
  Layout();
}

void ContentScrollerUI::Layout() {
  scrollXDelta = engine::Mathf::Lerp(scrollXDelta, 0.0f, engine::Time::smoothDeltaTime() * 8.0f);
  if (scrollBar) scrollBar->SetValueWithoutNotify(1.0f - engine::Mathf::InverseLerp(0.0f, fullScroll, scrollDelta));
  const int32_t n = static_cast<int32_t>(pool_.size());
  lastIndexOver_ = indexOver_;
  const int32_t over = childHeight > 0.0f ? static_cast<int32_t>(std::floor(scrollDelta / childHeight)) : 0;
  // The last list row that has wholly left at the top, or -1 while there is none.
  indexOver_ = std::max(over - 1, -1);
  indexOverTimes_ = std::max(FloorDiv(indexOver_, n), 0);
  const int32_t k = indexOverTimes_;
  const int32_t m = indexOver_ % n;  // keeps the sign: -1 for -1
  bool rebound = false;
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* row = pool_[static_cast<size_t>(i)].get();
    if (row == nullptr) continue;
    // Objects up to m have gone out at the top and move a full ring down. With 4 objects, rows of
    // 100 and a scroll of 350, m is 2 and k is 0: object 3 keeps row 3 while 0, 1 and 2 take rows
    // 4, 5 and 6.
    const int32_t r = i > m ? i + n * k : i + n * (k + 1);
    if (auto* rt = engine::ui::RectTransform::Of(row)) {
      rt->SetAnchoredPosition({scrollXDelta, scrollDelta - childHeight / 2.0f - childHeight * static_cast<float>(r)});
    }
    if (r != indexesLast_[static_cast<size_t>(i)]) {
      BindRow(*row, r);
      indexesLast_[static_cast<size_t>(i)] = r;
      rebound = true;
    }
  }
  if (rebound) ReorderScrollerElements();
}

// Cell c of row r shows ball r * 3 + c, so row 2, column 1 is index 7. Cells past the end of the
// list, or whose id the manager has no ball for, are switched off and their card's routines
// stopped.
void ContentScrollerUI::BindRow(engine::GameObject& row, int32_t r) {
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t b = r * kColumns + c;
    engine::ui::CanvasGroup* group = ColumnGroup(row, c);
    UIBallItem* card = ColumnCard(row, c);
    BallsManager* balls = BallsManager::Get();
    BallObj* ball = balls != nullptr && b >= 0 && b < static_cast<int32_t>(ballIds_.size())
                        ? balls->GetBallForDataAccess(ballIds_[static_cast<size_t>(b)])
                        : nullptr;
    if (ball != nullptr) {
      Rerora::Rerora::ToggleCanvasGroup(group, true, false);
      if (card != nullptr) card->Setup(ball, false, false);
    } else {
      Rerora::Rerora::ToggleCanvasGroup(group, false, false);
      if (card != nullptr) card->StopAllRoutines();
    }
  }
}

// Sorts by height with the lowest row first, so sibling order follows the screen even after
// objects have wrapped round the ring.
void ContentScrollerUI::ReorderScrollerElements() {
  std::vector<engine::GameObject*> rows;
  for (auto& row : pool_) {
    if (row) rows.push_back(row.get());
  }
  std::stable_sort(rows.begin(), rows.end(), [](engine::GameObject* a, engine::GameObject* b) {
    return a->transform()->position().y < b->transform()->position().y;
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform()->SetSiblingIndex(static_cast<int32_t>(i));
}

void ContentScrollerUI::Fields(engine::FieldVisitor& v) {
  v.Field("rowTemplate", rowTemplate);
  v.Field("loadingView", loadingView);
  v.Field("scrollBar", scrollBar);
  v.Field("canvasGroup", canvasGroup);
}

// Extends the base class's table with the two pointer signals; without them eventCalled would stay
// false and HandleTouches would start no drag.
const engine::MessageTable& ContentScrollerUI::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPointerDown", &ContentScrollerUI::Signal_OnPointerDown),
       engine::Message("Signal_OnPointerUp", &ContentScrollerUI::Signal_OnPointerUp)});
  return table;
}
