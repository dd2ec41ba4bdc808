#pragma once
// A long vertical list of equally tall, possibly overlapping entries shown
// with a few entry objects: filling creates at most eight, and as the list
// scrolls the entries that left the kept span go to a pool and entries from
// the pool take the indices that came into it. The kept span runs from four
// entries above the view to its bottom, so an entry inside it stays put.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/PoolingSliderEntry.h"

class PoolingScroller : public engine::MonoBehaviour {
 public:
  static constexpr int32_t maxActiveElements = 8;
  static constexpr int32_t maxVisibleElements = 6;

  // ---- scene data ----
  engine::Ref<PoolingSliderEntry> entryTemplate;
  engine::Ref<engine::GameObject> scrollerContent;
  engine::Ref<engine::GameObject> waitingElementsContainer;
  float offset = 0.0f;
  engine::Vector2 overlapAmount{80.0f, 0.0f};
  bool canBeUpdated = false;

  engine::Event<engine::Vector2> SliderMovedListeners;
  engine::Event<PoolingSliderEntry*> ElementClickedListeners;
  engine::Event<PoolingSliderEntry*> ElementIsOutListeners;
  engine::Event<PoolingSliderEntry*> ElementIsInListeners;

  void Populate(std::vector<std::any> contentList, int32_t count);
  // The scroll handler, bound in the scene to the scroll rectangle's value-changed event.
  void Signal_OnValueChanged(engine::Vector2 containerPos);
  void Clear();
  void Initialize();
  bool IsIndexActive(int32_t indexToCheck) const;
  void InsertTail(int32_t contentIndex);
  void CreateWaiting();
  static bool CompareElementsByIndex(const PoolingSliderEntry* x, const PoolingSliderEntry* y);

  const std::vector<engine::Ref<PoolingSliderEntry>>& ActiveElements() const { return activeElements; }
  const std::vector<engine::Ref<PoolingSliderEntry>>& WaitingElements() const { return waitingElements; }
  // Where entry k sits in the content, and how tall n elements are.
  float EntryY(int32_t k) const;
  float ListHeight(int32_t n) const;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  float EntryHeight() const { return oneElementSize.y; }
  float Overlap() const { return overlapAmount.y; }
  // The entry geometry cannot place anything when an entry has no height past its overlap.
  bool GeometryUsable();
  void Place(PoolingSliderEntry* entry, int32_t k) const;
  void ReleasePass(float p);
  void InsertPass(float p);
  void OnValueChangedMessage() { Signal_OnValueChanged(engine::Vector2::zero()); }

  std::vector<engine::Ref<PoolingSliderEntry>> activeElements;
  std::vector<engine::Ref<PoolingSliderEntry>> waitingElements;
  std::vector<std::any> contentList;
  int32_t elementCount = 0;
  engine::Vector2 oneElementSize;
  bool initialized = false;
  engine::Vector3 lastFramePosition;
  engine::Ref<engine::ui::RectTransform> scrollerContentRT;
  float viewHeight = 0.0f;
  float maxHeight = 0.0f;
  engine::Vector2 maxPosition;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  bool geometryReported = false;
};
