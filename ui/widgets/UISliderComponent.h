#pragma once
// A horizontal row of overlapping cups that keeps only the cups near the
// window alive: the rest wait, inactive, in a pool and take the slots that
// scroll into view. The content keeps the full row's width so the scroll view
// can reach every slot.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/UISliderElement.h"
#include "ui/widgets/UISliderElementContent.h"

class UISliderComponent : public engine::MonoBehaviour {
 public:
  static constexpr int32_t maxActiveElements = 6;
  static constexpr int32_t maxVisibleElements = 4;
  static constexpr int32_t maxWaitingElements = 5;

  // ---- scene data ----
  engine::Ref<engine::GameObject> scrollerContent;
  engine::Ref<engine::GameObject> waitingElementsContainer;
  float leftOffset = 100.0f;
  engine::Ref<UISliderElement> sliderElementObject;
  engine::Vector2 overlapAmount{80.0f, 0.0f};
  bool canBeUpdated = false;

  engine::Event<engine::Vector2> SliderMovedListeners;
  engine::Event<UISliderElementContent> ElementClickedListeners;
  engine::Event<UISliderElement*> ElementIsOutListeners;
  engine::Event<UISliderElement*> ElementIsInListeners;

  void Populate(std::vector<UISliderElementContent> list, int32_t cupsCount);
  void AddElements(const std::vector<UISliderElementContent>& newElements);
  // The scroll pass, bound in the scene to the scroll view's value-changed event.
  void Signal_OnValueChanged(engine::Vector2 containerPos);
  void SetLogoForElement(int32_t eventId, std::shared_ptr<engine::Sprite> logo);
  void DestroyElements();
  void StartLightAnimation();
  void StopLightAnimation();
  static int32_t GetMaxVisibleElements() { return maxVisibleElements; }
  engine::Vector2 GetMaxPosition() const { return maxPosition; }
  void SetHorizontalScroll(bool value);
  bool GetHorizontalScroll() const;
  void Initialize();
  void OnElementClicked(const UISliderElementContent& clickedElementContent);
  bool IsIndexActive(int32_t indexToCheck) const;
  void InsertTail(int32_t contentIndex);
  void CreateWaiting();
  static bool CompareElementsByIndex(const UISliderElement* x, const UISliderElement* y);

  const std::vector<engine::Ref<UISliderElement>>& ActiveElements() const { return activeElements; }
  const std::vector<engine::Ref<UISliderElement>>& WaitingElements() const { return waitingElements; }
  // Where slot i starts: each slot steps by the element width less the overlap.
  float SlotX(int32_t i) const;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  float ElementWidth() const { return oneElementSize.x; }
  float Overlap() const { return overlapAmount.x; }
  UISliderElement* MakeElement(engine::GameObject* parent);
  void Recycle(UISliderElement* element);
  engine::Routine FillPool();
  engine::Routine LightLoop();
  void OnValueChangedMessage() { Signal_OnValueChanged(engine::Vector2::zero()); }

  std::vector<engine::Ref<UISliderElement>> activeElements;
  std::vector<engine::Ref<UISliderElement>> waitingElements;
  std::vector<UISliderElementContent> contentList;
  int32_t elementCount = 0;
  engine::Vector2 oneElementSize;
  bool initialized = false;
  engine::Vector3 lastFramePosition;
  engine::Ref<engine::ui::RectTransform> scrollerContentRT;
  float viewWidth = 0.0f;
  float maxWidth = 0.0f;
  engine::Vector2 maxPosition;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
};
