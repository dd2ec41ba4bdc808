#pragma once
// The balls panel's ball list: rows of three cards, only as many row objects
// as fit on screen plus one, moved as the list scrolls and rebound only when
// the row they show changes. Drag, fling with inertia, elastic edges.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"

class BallObj;
namespace engine {
class GameObject;
namespace ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Scrollbar;
}  // namespace ui
}  // namespace engine

class ContentScrollerUI : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kColumns = 3;
  static constexpr float kElasticRange = 140.0f;

  // ---- template data ----
  // A row: three columns, each with an opacity group and the ball card as its first child.
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<engine::GameObject> loadingView;
  engine::Ref<engine::ui::Scrollbar> scrollBar;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Init();
  // The balls in list order; the list opens at `startBall` when it is among them.
  void Setup(const std::vector<BallObj*>& balls, const BallObj* startBall, float waitAmount);
  void UpdateAllChildren();
  void DisableAllChildren();
  void SetCanvasGroupAlpha(float alpha);
  void OnEvent(bool down) { eventCalled = down; }
  void Signal_OnPointerDown() { OnEvent(true); }
  void Signal_OnPointerUp() { OnEvent(false); }

  void startScroll(float x, float y);
  void updateScroll(float x, float y);
  void endScroll(float x, float y);
  void ReorderScrollerElements();

  void Update() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // ---- state, read by the panel and by tests ----
  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return pool_; }
  const std::vector<int32_t>& indexesLast() const { return indexesLast_; }
  bool inited = false;
  bool flying = false;
  bool hasToUpdate = false;
  bool eventCalled = false;
  int32_t scrollTouchIndex = -1;
  int32_t maxNeededChild = 0;
  int32_t childCount = 0;
  float scrollDelta = 0.0f;
  float scrollXDelta = 0.0f;
  float maxScroll = 0.0f;
  float minScroll = 0.0f;
  float fullScroll = 0.0f;
  float scrollInertia = 0.0f;
  float childHeight = 0.0f;
  float scrollerHeight = 0.0f;
  float inverseScrollFactor = 1.0f;

 private:
  void HandleTouches(bool& stop);
  void Layout();
  void BindRow(engine::GameObject& row, int32_t r);
  float CanvasScale() const;
  static engine::Routine Fill(ContentScrollerUI* self, std::optional<int32_t> startBallId, float waitAmount);

  std::vector<engine::Ref<engine::GameObject>> pool_;
  // The balls by id: the balls manager rebuilds its table at every session,
  // and a row bound after that shows the new record (or nothing).
  std::vector<int32_t> ballIds_;
  std::vector<int32_t> indexesLast_;
  engine::Vector2 scrollStartPos_;
  float flyingStartDelta_ = 0.0f;
  float scrollStartTime_ = 0.0f;
  float initialScrollDelta_ = 0.0f;
  int32_t indexOver_ = -1;
  int32_t lastIndexOver_ = -1;
  int32_t indexOverTimes_ = 0;
  engine::RoutineHandle fill_{};
};
