/*
 * Fills the row with the first cups, then moves cups between activeElements and waitingElements as
 * the content scrolls. Populate measures the first cup, and every later slot position and window
 * test rests on that size. Each scroll pass first recycles the cups that left the window, then
 * fills the free slots from contentList. The pool fill and the light loop are both routines of
 * this component, so stopping all routines for one also ends the other.
 */
#include "ui/widgets/UISliderComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/SliderRows.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_TYPE(UISliderComponent, engine::Component);

// With cups 120 wide and an overlap of 40, slot 3 starts at 360 - 120 = 240.
float UISliderComponent::SlotX(int32_t i) const {
  return ElementWidth() * static_cast<float>(i) - Overlap() * static_cast<float>(i);
}

bool UISliderComponent::CompareElementsByIndex(const UISliderElement* x, const UISliderElement* y) {
  return x->Index < y->Index;
}

bool UISliderComponent::IsIndexActive(int32_t indexToCheck) const {
  return slider_rows::Shows(activeElements, indexToCheck);
}

void UISliderComponent::Initialize() {
  // Populate runs this before it reads scrollerContentRT, and a scroll pass does so whenever
  // initialized is false.
  slider_rows::PutContentAtOrigin(scrollerContent.get(), scrollerContentRT, lastFramePosition);
  initialized = true;
  scrollRect = GetComponent<engine::ui::ScrollRect>();
}

void UISliderComponent::DestroyElements() {
  for (auto* list : {&activeElements, &waitingElements}) {
    for (const auto& element : *list) {
      if (element) engine::Object::Destroy(element->gameObject());
    }
    list->clear();
  }
}

// Returns null without a template, or when the copy carries no UISliderElement. The click listener
// is attached here, once per copy, so a cup that is recycled and reused does not report a click
// twice.
UISliderElement* UISliderComponent::MakeElement(engine::GameObject* parent) {
  UISliderElement* source = sliderElementObject.get();
  if (source == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*source->gameObject(), parent);
  auto* element = copy != nullptr ? copy->GetComponent<UISliderElement>() : nullptr;
  if (element == nullptr) return nullptr;
  element->ElementClickedListeners.Subscribe([this](UISliderElementContent c) { OnElementClicked(c); });
  return element;
}

// cupsCount may exceed the list: the row gets its full width at once and AddElements brings the
// remaining content later. Routines stop before the old cups are destroyed, so an earlier pool
// fill cannot add to the new pool.
void UISliderComponent::Populate(std::vector<UISliderElementContent> list, int32_t cupsCount) {
  contentList = std::move(list);
  initialized = false;
  StopAllRoutines();
  Initialize();
  DestroyElements();
  elementCount = cupsCount;
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (sliderElementObject.get() == nullptr || content == nullptr) {
    engine::Debug::LogError("UISliderComponent " + name() + ": no element template or content to fill");
    return;
  }
  const int32_t made = std::min(static_cast<int32_t>(contentList.size()), maxActiveElements);
  for (int32_t index = 0; index < made; ++index) {
    UISliderElement* element = MakeElement(content->gameObject());
    if (element == nullptr) continue;
    element->gameObject()->SetActive(true);
    element->SetNewContent(contentList[static_cast<size_t>(index)], index);
    activeElements.emplace_back(element);
    float x = 0.0f;
    // The first cup has to be measured before the others are placed, as SlotX depends on its
    // width. For ten cups of 120 overlapping by 40 in a 400 window, maxWidth is 1200 - 360 = 840,
    // viewWidth is 400 + 120 = 520 and maxPosition.x is 320.
    if (index == 0) {
      element->SetLogoCentered(true);
      if (auto* rect = engine::ui::RectTransform::Of(element->gameObject())) oneElementSize = rect->rect().size();
      const float n = static_cast<float>(elementCount);
      maxWidth = ElementWidth() * n - Overlap() * (n - 1.0f);
      const auto* own = engine::ui::RectTransform::Of(gameObject());
      viewWidth = (own != nullptr ? own->rect().width : 0.0f) + ElementWidth();
      maxPosition.x = std::fabs(viewWidth - maxWidth);
      content->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, std::max(0.0f, maxWidth));
    } else {
      element->SetLogoCentered(false);
      x = SlotX(index);
    }
    element->transform()->SetLocalPosition(Vector3{x, 0.0f, 0.0f});
    element->transform()->SetAsFirstSibling();  // later cups lie behind earlier ones
  }
  if (contentList.size() > static_cast<size_t>(maxActiveElements)) StartRoutine(FillPool());
  initialized = false;  // the next scroll pass puts the row back at its start
}

engine::Routine UISliderComponent::FillPool() {
  // The wait lets Populate return with only the active cups made; the spares follow about a frame
  // later.
  co_await engine::WaitForSeconds{engine::Time::deltaTime()};
  for (int32_t i = 0; i < maxWaitingElements; ++i) CreateWaiting();
}

void UISliderComponent::CreateWaiting() {
  UISliderElement* element = MakeElement(waitingElementsContainer.get());
  if (element == nullptr) return;
  element->gameObject()->SetActive(false);
  waitingElements.emplace_back(element);
}

// Leaves elementCount and the row's width as Populate set them. The scroll pass then fills slots
// in the window that had no content until now; it also cancels a pool fill that is still waiting.
void UISliderComponent::AddElements(const std::vector<UISliderElementContent>& newElements) {
  contentList.insert(contentList.end(), newElements.begin(), newElements.end());
  Signal_OnValueChanged(Vector2::zero());
}

// Does not touch activeElements, so the caller must remove the cup from there. Listeners get the
// cup already inactive but still with its old Index.
void UISliderComponent::Recycle(UISliderElement* element) {
  element->StopAnimateLight();
  if (engine::GameObject* waiting = waitingElementsContainer.get()) element->transform()->SetParent(waiting->transform(), true);
  element->gameObject()->SetActive(false);
  ElementIsOutListeners.Invoke(element);
  waitingElements.emplace_back(element);
}

// The argument is ignored: the pass reads the position from the content itself.
void UISliderComponent::Signal_OnValueChanged(Vector2) {
  if (!initialized) Initialize();
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (content == nullptr) return;
  const Vector2 p = content->anchoredPosition();
  SliderMovedListeners.Invoke(p);
  // The content moves to negative x as the row advances, so the absolute value is the distance
  // scrolled: x = -440 with a viewWidth of 520 gives the window 440 to 960.
  const float viewStart = std::fabs(p.x);
  const float viewEnd = std::fabs(p.x) + viewWidth;

  std::vector<UISliderElement*> leaving;
  // Walking a copy keeps the loop valid even if a listener called from Recycle changes
  // activeElements.
  for (const auto& ref : std::vector<engine::Ref<UISliderElement>>(activeElements)) {
    UISliderElement* element = ref.get();
    if (element == nullptr) continue;
    const float x = element->transform()->localPosition().x;
    const bool rightOfWindow = x > viewEnd;
    // The last slots stay when they pass on the left, so the row's end never empties.
    const bool inTail = element->Index >= elementCount - maxVisibleElements;
    // With leftOffset 100 and the window at 440, slot 4 at x = 320 leaves because 440 >= 420,
    // while slot 5 at x = 400 stays. Of ten cups, 6 to 9 are the tail.
    const bool leftOfWindow = !inTail && viewStart >= x + leftOffset;
    if (!(rightOfWindow || leftOfWindow)) continue;
    leaving.push_back(element);
    Recycle(element);
  }
  slider_rows::Remove(activeElements, leaving);

  const float step = ElementWidth() - Overlap();
  // The check on step avoids a division by zero while no cup has been measured. At 440 with a step
  // of 80, c is 5 and the refill starts at slot 1, so cups recycled just above can come straight
  // back.
  const int32_t c = step > 0.0f ? static_cast<int32_t>(std::floor(std::fabs(content->localPosition().x) / step)) : 0;
  // The tested value lies one overlap beyond the slot's start. For a window ending at 520, slot 5
  // gives 600 - 160 = 440 and is filled; slot 6 gives 720 - 200 = 520 and is not.
  for (int32_t idx = std::max(c - maxVisibleElements, 0);
       ElementWidth() * static_cast<float>(idx) - Overlap() * static_cast<float>(idx - 1) < viewEnd && idx < elementCount;
       ++idx) {
    if (!IsIndexActive(idx)) InsertTail(idx);
  }
  // Stored only after the refill, since InsertTail compares against the previous pass to tell
  // which way the content moved.
  lastFramePosition = content->localPosition();

  slider_rows::DrawInIndexOrder(activeElements, &CompareElementsByIndex);

  // Every pass restarts the light from the first cup, so it does not run on from an older count
  // after the row has changed.
  StopAllRoutines();
  StartRoutine(LightLoop());
}

void UISliderComponent::InsertTail(int32_t contentIndex) {
  // Both bounds matter: elementCount can be larger than the content delivered so far, and such a
  // slot stays empty until AddElements supplies it.
  if (contentIndex < 0 || contentIndex > elementCount - 1 || static_cast<size_t>(contentIndex) >= contentList.size()) return;
  // CreateWaiting is handed over as the way to get a spare, so slots can be filled even when the
  // pool fill was cancelled.
  UISliderElement* element = slider_rows::TakeWaiting(waitingElements, [this] { CreateWaiting(); });
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (element == nullptr || content == nullptr) return;
  element->SetNewContent(contentList[static_cast<size_t>(contentIndex)], contentIndex);
  slider_rows::JoinContent(element->transform(), content, content->localPosition().x > lastFramePosition.x);
  element->SetLogoCentered(contentIndex == 0);
  const float x = contentIndex == 0 ? 0.0f : SlotX(contentIndex);
  if (auto* rect = engine::ui::RectTransform::Of(element->gameObject())) rect->SetAnchoredPosition(Vector2{x, 0.0f});
  element->gameObject()->SetActive(true);
  activeElements.emplace_back(element);
  ElementIsInListeners.Invoke(element);
}

void UISliderComponent::SetLogoForElement(int32_t eventId, std::shared_ptr<engine::Sprite> logo) {
  // The loop does not stop at the first match, so several active cups showing the same event all
  // get the logo.
  for (const auto& ref : activeElements) {
    UISliderElement* element = ref.get();
    if (element == nullptr || element->Content().eventId != eventId) continue;
    UISliderElementContent content = element->Content();
    content.eventSprite = logo;
    // The entry is shared with the caller's list: keep ours in step.
    if (element->Index >= 0 && static_cast<size_t>(element->Index) < contentList.size()) {
      // InsertTail reads contentList, so without this the cup would lose the logo once its slot is
      // recycled and filled again.
      contentList[static_cast<size_t>(element->Index)].eventSprite = logo;
    }
    element->SetNewContent(content, element->Index);
  }
}

void UISliderComponent::StartLightAnimation() { StartRoutine(LightLoop()); }
void UISliderComponent::StopLightAnimation() { StopAllRoutines(); }

// Lights one cup every 0.1 s and rests 3 s after a full round. Three cups light at 0.1, 0.2 and
// 0.3; the rest runs from 0.4 to 3.4, when the first lights again. The modulo keeps the index
// valid if the list shrinks between two waits.
engine::Routine UISliderComponent::LightLoop() {
  co_await engine::WaitForSeconds{0.1f};
  size_t counter = 0;
  for (;;) {
    if (!activeElements.empty()) {
      if (UISliderElement* element = activeElements[counter % activeElements.size()].get()) element->AnimateLight();
    }
    ++counter;
    co_await engine::WaitForSeconds{0.1f};
    if (counter == activeElements.size()) {
      co_await engine::WaitForSeconds{3.0f};
      counter = 0;
    }
  }
}

// Has no effect until Initialize has found a scroll view on the same object; the getter then
// reports false.
void UISliderComponent::SetHorizontalScroll(bool value) {
  if (auto* scroll = scrollRect.get()) scroll->horizontal = value;
}

bool UISliderComponent::GetHorizontalScroll() const {
  const auto* scroll = scrollRect.get();
  return scroll != nullptr && scroll->horizontal;
}

// Passes a cup's click on, so listeners subscribe once to the slider and not to each copy.
void UISliderComponent::OnElementClicked(const UISliderElementContent& clickedElementContent) {
  ElementClickedListeners.Invoke(clickedElementContent);
}

void UISliderComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scrollerContent", scrollerContent);
  v.Field("waitingElementsContainer", waitingElementsContainer);
  v.Field("leftOffset", leftOffset);
  v.Field("sliderElementObject", sliderElementObject);
  v.Field("overlapAmount", overlapAmount);
  v.Field("canBeUpdated", canBeUpdated);
}

const engine::MessageTable& UISliderComponent::Messages() const {
  // The table extends the base class's messages. The text is the name the handler is reached by,
  // so renaming the method must not change it.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnValueChanged", &UISliderComponent::OnValueChangedMessage),
  });
  return table;
}
