/*
 * Shows a long list through a small set of reused entry objects. Populate stores the data, creates
 * the first entries and measures one of them; after that, scroll events drive the work. Each
 * handled event first moves entries outside the kept span from activeElements to waitingElements,
 * then fills uncovered indices from there. Both passes derive positions from the same entry height
 * and overlap, so their limits must be changed together. Populate must run before scrolling can
 * show anything.
 */
#include "ui/widgets/PoolingScroller.h"

#include <algorithm>
#include <cmath>

#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/SliderRows.h"

using engine::Vector2;

ENGINE_REGISTER_TYPE(PoolingScroller, engine::Component);

float PoolingScroller::EntryY(int32_t k) const {
  // Positions go down from zero: with height 100 and overlap 20, entry 3 sits at -(300 - 60) =
  // -240.
  return -(EntryHeight() * static_cast<float>(k) - Overlap() * static_cast<float>(k));
}

float PoolingScroller::ListHeight(int32_t n) const {
  // There is one overlap fewer than there are entries: three of height 100 overlapping by 20 take
  // 300 - 40 = 260.
  return EntryHeight() * static_cast<float>(n) - Overlap() * static_cast<float>(n - 1);
}

void PoolingScroller::Place(PoolingSliderEntry* entry, int32_t k) const {
  if (auto* rect = engine::ui::RectTransform::Of(entry->gameObject())) rect->SetAnchoredPosition(Vector2{0.0f, EntryY(k)});
}

bool PoolingScroller::CompareElementsByIndex(const PoolingSliderEntry* x, const PoolingSliderEntry* y) {
  return x->Index < y->Index;
}

bool PoolingScroller::IsIndexActive(int32_t indexToCheck) const {
  return slider_rows::Shows(activeElements, indexToCheck);
}

bool PoolingScroller::GeometryUsable() {
  // The scroll passes divide by this difference, so it must be above zero. Height 80 with overlap
  // 80 gives 0 and is refused, with one log line per Populate.
  if (EntryHeight() - Overlap() > 0.0f) return true;
  if (!geometryReported) {
    geometryReported = true;
    engine::Debug::LogError("PoolingScroller " + name() + ": entries of height " + std::to_string(EntryHeight()) +
                            " overlapping by " + std::to_string(Overlap()) + " cannot scroll; the list stays as filled");
  }
  return false;
}

void PoolingScroller::Initialize() {
  slider_rows::PutContentAtOrigin(scrollerContent.get(), scrollerContentRT, lastFramePosition);
  initialized = true;
  scrollRect = GetComponent<engine::ui::ScrollRect>();
}

void PoolingScroller::Clear() {
  // Active and pooled entries are both destroyed. contentList and elementCount stay, so a later
  // scroll event can fill rows again from the same data.
  for (auto* list : {&activeElements, &waitingElements}) {
    for (const auto& entry : *list) {
      if (!entry) continue;
      GameUtils::DestroyChildrenRecursive(entry->transform(), true);
      engine::Object::Destroy(entry->gameObject());
    }
    list->clear();
  }
}

void PoolingScroller::Populate(std::vector<std::any> list, int32_t count) {
  contentList = std::move(list);
  initialized = false;
  StopAllRoutines();
  // Must come before scrollerContentRT is read below, as this call passes it to the helper that
  // puts the content at its origin.
  Initialize();
  Clear();
  elementCount = count;
  geometryReported = false;
  PoolingSliderEntry* source = entryTemplate.get();
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (source == nullptr || content == nullptr) {
    engine::Debug::LogError("PoolingScroller " + name() + ": no entry template or content to fill");
    return;
  }
  // The list's size limits the entries made here, while count sets the content height.
  const int32_t made = std::min(static_cast<int32_t>(contentList.size()), maxActiveElements);
  for (int32_t k = 0; k < made; ++k) {
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), content->gameObject());
    auto* entry = copy != nullptr ? copy->GetComponent<PoolingSliderEntry>() : nullptr;
    if (entry == nullptr) continue;
    copy->SetActive(true);
    entry->SetValues(contentList[static_cast<size_t>(k)], k);
    activeElements.emplace_back(entry);
    // The first copy supplies the height that Place needs, so this block has to run before any
    // entry is placed.
    if (k == 0) {
      if (auto* rect = engine::ui::RectTransform::Of(copy)) oneElementSize = rect->rect().size();
      maxHeight = ListHeight(count);
      const auto* own = engine::ui::RectTransform::Of(gameObject());
      viewHeight = own != nullptr ? own->rect().height : 0.0f;
      maxPosition.y = std::fabs(viewHeight - maxHeight);
      content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, std::max(0.0f, maxHeight));
      // Called for its log line; the entries are still placed when it returns false.
      GeometryUsable();
    }
    Place(entry, k);
    copy->transform()->SetAsFirstSibling();  // lower indices draw above higher ones
  }
  initialized = false;  // the first scroll handling only puts the content back at the top
}

void PoolingScroller::Signal_OnValueChanged(Vector2) {
  if (!canBeUpdated) return;
  if (!initialized) {
    Initialize();
    return;
  }
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (content == nullptr || !GeometryUsable()) return;
  const float p = content->anchoredPosition().y;
  SliderMovedListeners.Invoke(content->anchoredPosition());
  // Releasing comes first so that the entries it frees are already waiting when the insert pass
  // needs some.
  ReleasePass(p);
  InsertPass(p);
}

void PoolingScroller::ReleasePass(float p) {
  // Distances below the content's top, as the insert pass measures them: an
  // entry is out above when it lies above the first entry the insert pass
  // keeps (four before the first visible one, less the tolerance), out below
  // when it starts past the view's bottom.
  const float top = std::fabs(p);
  const float pitch = EntryHeight() - Overlap();
  // With a pitch of 100 and the content scrolled by 700, the first visible index is 7 and the
  // first kept is 3, at 300. Near the top the index is held at 0.
  const float firstKept = static_cast<float>(std::max(static_cast<int32_t>(std::floor(top / pitch)) - 4, 0)) * pitch;
  std::vector<PoolingSliderEntry*> released;
  for (const auto& ref : activeElements) {
    PoolingSliderEntry* entry = ref.get();
    if (entry == nullptr) continue;
    const float distance = -EntryY(entry->Index);
    const bool above = distance + offset < firstKept;
    const bool below = distance + Overlap() >= top + viewHeight;
    // The last maxVisibleElements indices are not released upwards: in a list of 20, that is index
    // 14 and on. They can still be released below the view.
    const bool nearEnd = entry->Index >= elementCount - maxVisibleElements;
    if (!(below || (above && !nearEnd))) continue;
    if (engine::GameObject* waiting = waitingElementsContainer.get()) entry->transform()->SetParent(waiting->transform(), true);
    entry->gameObject()->SetActive(false);
    ElementIsOutListeners.Invoke(entry);
    waitingElements.emplace_back(entry);
    // Collected here and removed after the loop, because the loop is walking activeElements.
    released.push_back(entry);
  }
  slider_rows::Remove(activeElements, released);
}

void PoolingScroller::InsertPass(float p) {
  engine::ui::RectTransform* content = scrollerContentRT.get();
  const float top = std::fabs(p);
  const float pitch = EntryHeight() - Overlap();
  // Same start as firstKept in ReleasePass; a lower one would insert entries that the next release
  // pass takes out again.
  int32_t k = std::max(static_cast<int32_t>(std::floor(top / pitch)) - 4, 0);
  for (int32_t step = 0; step < 100; ++step, ++k) {
    const float startsAt = EntryHeight() * static_cast<float>(k) - Overlap() * static_cast<float>(k - 1);
    // With height 100, no overlap, a view of 500 and a scroll of 700, indices 3 to 11 pass and 12,
    // starting at 1200, ends the walk.
    if (startsAt < top + viewHeight) {
      if (!IsIndexActive(k)) InsertTail(k);
      continue;
    }
    // Stored after the inserts, because InsertTail compares the content's position with the
    // previous value to tell the scroll direction.
    lastFramePosition = content->localPosition();
    slider_rows::DrawInIndexOrder(activeElements, &CompareElementsByIndex);
    return;
  }
}

void PoolingScroller::CreateWaiting() {
  PoolingSliderEntry* source = entryTemplate.get();
  engine::GameObject* waiting = waitingElementsContainer.get();
  if (source == nullptr) return;
  engine::GameObject* copy = engine::Instantiate(*source->gameObject(), waiting);
  auto* entry = copy != nullptr ? copy->GetComponent<PoolingSliderEntry>() : nullptr;
  // Nothing is added to the pool here, which is why InsertTail checks for a null entry.
  if (entry == nullptr) return;
  copy->SetActive(false);
  waitingElements.emplace_back(entry);
}

void PoolingScroller::InsertTail(int32_t contentIndex) {
  // InsertPass does not check for the end of the list, so indices past it are dropped here. Both
  // limits are needed because count is given separately from the list.
  if (contentIndex < 0 || contentIndex > elementCount - 1 || static_cast<size_t>(contentIndex) >= contentList.size()) return;
  PoolingSliderEntry* entry = slider_rows::TakeWaiting(waitingElements, [this] { CreateWaiting(); });
  engine::ui::RectTransform* content = scrollerContentRT.get();
  if (entry == nullptr || content == nullptr) return;
  entry->SetValues(contentList[static_cast<size_t>(contentIndex)], contentIndex);
  slider_rows::JoinContent(entry->transform(), content, content->localPosition().y > lastFramePosition.y);
  // Placed after joining the content, since the anchored position is relative to the parent.
  Place(entry, contentIndex);
  entry->gameObject()->SetActive(true);
  activeElements.emplace_back(entry);
  ElementIsInListeners.Invoke(entry);
}

void PoolingScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("entryTemplate", entryTemplate);
  v.Field("scrollerContent", scrollerContent);
  v.Field("waitingElementsContainer", waitingElementsContainer);
  v.Field("offset", offset);
  v.Field("overlapAmount", overlapAmount);
  v.Field("canBeUpdated", canBeUpdated);
}

const engine::MessageTable& PoolingScroller::Messages() const {
  // The message form carries no position; the handler reads it from the content instead.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnValueChanged", &PoolingScroller::OnValueChangedMessage),
  });
  return table;
}
