#pragma once
// A strip of equally sized items inside a scroll rectangle that always comes
// to rest with one item centred: a slow release glides to the nearest item,
// a fast fling one item further. Keeps the current index (announced through
// onActualItemIdxChanged), can shrink items away from the centre, hides items
// out of view and keeps a pool of item objects that pages refill it with.
//
// Positions are normalised: 0 centres item 0, 1 centres the last item. The
// scroll rectangle should not restrict movement (the drag range does).

#include <cstdint>
#include <vector>

#include "core/qrt/Signal.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollerController : public engine::MonoBehaviour,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler {
 public:
  // ---- settings (scene data) ----
  engine::Ref<engine::GameObject> scrollerContent;
  bool horizontal = true;
  int32_t scrollTotItems = 1;
  bool initOnStart = true;
  float itemsMargin = 0.0f;
  float itemsSpace = 0.0f;
  float slideVelThreshold = 500.0f;
  float lerpCoeff = 7.5f;
  float itemSize = 0.0f;
  float offset = 0.0f;
  float speedThreshold = 10.0f;
  bool snappingOn = true;
  float snapError = 0.0003f;
  float itemsScaleOut = 1.0f;
  bool autoResizeOnAwake = false;
  bool changeLastSiblingEnabled = false;
  bool disactivateItemsOutOfScroll = true;
  QRT::Core::Signal onActualItemIdxChanged = QRT::Core::Signal::Create<int32_t>();

  void Init(int32_t preSize);
  void SetScrollActualItemIdx(int32_t value);
  void GoToIdx(int32_t idx);
  void GoToNext();
  void GoToPrevious();
  void SetupMinMaxDragIdx(float _minDragIdx, float _maxDragIdx);

  engine::GameObject* GetItemFromPool(int32_t idx, bool activating);
  int32_t ItemsPoolSize() const { return static_cast<int32_t>(itemsPool.size()); }
  const std::vector<engine::Ref<engine::GameObject>>& ItemsPool() const { return itemsPool; }
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items; }
  void DeattachChild(int32_t idx);
  void RestoreChilds();

  engine::Vector2 IdxToPosition(float idx) const;
  engine::Vector2 IdxToLocalPosition(float idx) const;
  engine::Vector2 NormalizedToPosition(float normalizedPos) const;
  float GetNormalizedScrollPos() const;
  void SetNormalizedScrollPos(float value);
  int32_t GetNearestIdx(float normalizedPos) const;
  int32_t GetActualItemIdx() const { return scrollActualItemIdx; }
  bool IsDragging() const { return dragging; }
  engine::ui::ScrollRect* GetScrollRect() const { return scrollRect.get(); }
  void UpdateItemsScaleOut();
  void CallOnActualItemIdxChangedSignals();

  // Flags of the four states, for pages and tests that watch the strip.
  bool HaveToSnap() const { return haveToSnap; }
  bool IsLerping() const { return lerping; }
  float SnapTarget() const { return snapValueTo; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void Awake() override;
  void Start() override;
  // After the scroll rectangle's own motion, so that the drag range holds every frame.
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  int axis() const { return horizontal ? 0 : 1; }
  float Pitch() const { return itemSize + itemsSpace; }
  // Distance of (possibly fractional) item i's centre from the content's start edge.
  float CentreOf(float i) const;
  float ContentLength() const;
  float ContentExtent() const;  // W or H of the content as it stands
  // The content position along the axis that centres distance d.
  float AxisPositionFor(float d) const;
  engine::Vector2 PositionFor(float d) const;
  // Offset along the axis of a point of the content from the scroller's centre.
  float OffsetFromCentre(engine::Vector3 contentLocalPoint) const;
  void RaiseToLastSibling(int32_t idx);
  void HideItemsOutOfScroll();
  void StartSnap();
  bool Ready() const { return scrollerContentRectTransform.get() != nullptr; }

  bool haveToSnap = false;
  bool lerping = false;
  bool dragging = false;
  float snapValueTo = 0.0f;
  int32_t scrollActualItemIdx = 0;
  float scrollNormalizedItemsStep = 1.0f;
  engine::Ref<engine::ui::RectTransform> scrollerContentRectTransform;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  bool checkVel = false;
  std::vector<engine::Ref<engine::GameObject>> items;
  std::vector<engine::Ref<engine::GameObject>> itemsPool;
  float maxVel = 0.0f;
  bool withDragLimit = false;
  float dragMinIdx = 0.0f;
  float dragMaxIdx = 0.0f;
  float minPos = 0.0f;
  float maxPos = 0.0f;
  bool useInertiaInitialized = false;
  bool useInertia = false;
};
