/*
 * Moves a container's entries under the scroller content and keeps buttons, drag freedom and dots
 * in step with the item shown. InitScroller takes the entries over, draws one dot from the pool
 * for each and passes the count to the ScrollerController. Signal_OnActualItemChanged then leads
 * to UpdateScrollButtonsState with the new index. ClearScroller hands the entries back to the
 * container remembered in previousParent.
 */
#include "ui/widgets/UIListScroller.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(UIListScroller, engine::Component);

// Builds the dot pool if there is a dots container; without one dotsQueuePool stays null and the
// scroller works without dots. The flag keeps InitScroller from building the pool a second time.
void UIListScroller::InitOnAwake() {
  initOnAwake = true;
  if (engine::ui::LayoutGroup* dots = dotsContainer.get()) {
    dotsQueuePool = std::make_unique<QueuePool<UIDotItem>>(dotItemTemplate.get(), dots->transform(), 0);
  }
}

void UIListScroller::InitScroller(engine::Transform* entriesContainer, int32_t forceIndex) {
  if (!initOnAwake) InitOnAwake();
  ScrollerController* scroller = scrollerController.get();
  engine::GameObject* content = scrollerContent.get();
  if (scroller == nullptr || content == nullptr || entriesContainer == nullptr) {
    engine::Debug::LogError("UIListScroller " + name() + ": no scroller, content or entries to show");
    return;
  }
  // Kept so that ClearScroller knows where the entries go back to.
  previousParent = entriesContainer;
  scrollerEntries.clear();
  hasEntries = true;
  // Takes child 0 again and again, because moving an entry out shifts the rest down; counting an
  // index up would skip every second one. The loop ends when the container is empty, so it must be
  // another object than the content.
  while (entriesContainer->childCount() > 0) {
    engine::Transform* entry = entriesContainer->GetChild(0);
    entry->SetParent(content->transform(), false);
    entry->gameObject()->SetActive(true);
    scrollerEntries.emplace_back(entry->gameObject());
    if (dotsQueuePool) dotsQueuePool->GetItemFromPool();
  }
  scrollTotItems = static_cast<int32_t>(scrollerEntries.size());
  scroller->snappingOn = true;
  scroller->disactivateItemsOutOfScroll = false;
  scroller->Init(scrollTotItems);
  // Lets the drag go a little under half an item past either end: four items give -0.45 to 3.45.
  // With one item or none the upper bound stays at 0.45, so the range cannot turn over.
  scroller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(scrollTotItems - 1) + 0.45f));
  scroller->SetScrollActualItemIdx(forceIndex);
}

void UIListScroller::ClearScroller() {
  if (engine::GameObject* content = scrollerContent.get()) {
    engine::Transform* back = previousParent.get();
    // With no container to go back to, the entries stay under the content.
    while (back != nullptr && content->transform()->childCount() > 0) {
      content->transform()->GetChild(0)->SetParent(back, false);
    }
  }
  // InitScroller draws one dot per entry, so the old ones have to be released before the next list
  // or the row would grow too long.
  if (dotsQueuePool) dotsQueuePool->ReleaseAllItems();
}

void UIListScroller::EnableDotsForScroller(bool enabled) {
  engine::ui::LayoutGroup* dots = dotsContainer.get();
  if (dots == nullptr) return;
  bool active = enabled;
  // Before the first InitScroller the request is taken as it is; after it, dots show for two
  // entries or more.
  if (enabled && hasEntries) active = scrollerEntries.size() > 1;
  dots->gameObject()->SetActive(active);
}

void UIListScroller::UpdateScrollButtonsState(int32_t idx) {
  // With three items, index 0 hides the left button and index 2 the right one; with a single item
  // both are hidden.
  if (engine::ui::Button* left = btScrollLeft.get()) left->gameObject()->SetActive(idx > 0);
  if (engine::ui::Button* right = btScrollRight.get()) right->gameObject()->SetActive(idx < scrollTotItems - 1);
  const bool frozen = scrollTotItems < 2;
  if (ScrollerController* scroller = scrollerController.get()) {
    if (engine::ui::ScrollRect* rect = scroller->GetScrollRect()) {
      // Two ways to freeze the strip: clearing both axes leaves the ScrollRect itself enabled, the
      // other way disables it as a whole. The axes are set again from isHorizontal and isVertical
      // once there are two items.
      if (disableDirectionInsteadOfInput) {
        rect->horizontal = frozen ? false : isHorizontal;
        rect->vertical = frozen ? false : isVertical;
      } else {
        rect->SetEnabled(!frozen);
      }
    }
  }
  if (engine::ui::LayoutGroup* dots = dotsContainer.get()) {
    dots->gameObject()->SetActive(scrollTotItems > 1);
    const auto& children = dots->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
      // A dot's place among the children is its page index, so a child without a UIDotItem still
      // uses up a number.
      if (auto* dot = children[i]->gameObject()->GetComponent<UIDotItem>()) dot->SetFilled(static_cast<int32_t>(i) == idx);
    }
  }
}

void UIListScroller::Signal_OnLeftRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  // No button is updated here; that happens when the item change is signalled back.
  if (ScrollerController* scroller = scrollerController.get()) scroller->GoToPrevious();
}

void UIListScroller::Signal_OnRightRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (ScrollerController* scroller = scrollerController.get()) scroller->GoToNext();
}

void UIListScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scrollerContent", scrollerContent);
  v.Field("scrollerController", scrollerController);
  v.Field("btScrollLeft", btScrollLeft);
  v.Field("btScrollRight", btScrollRight);
  v.Field("dotsContainer", dotsContainer);
  v.Field("dotItemTemplate", dotItemTemplate);
  v.Field("disableDirectionInsteadOfInput", disableDirectionInsteadOfInput);
  v.Field("isHorizontal", isHorizontal);
  v.Field("isVertical", isVertical);
}

const engine::MessageTable& UIListScroller::Messages() const {
  // Built once on first use and shared by all instances; the base class table goes in first, so
  // its messages stay reachable.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnActualItemChanged", &UIListScroller::Signal_OnActualItemChanged),
      engine::Message("Signal_OnLeftRelease", &UIListScroller::Signal_OnLeftRelease),
      engine::Message("Signal_OnRightRelease", &UIListScroller::Signal_OnRightRelease),
      engine::Message("ClearScroller", &UIListScroller::ClearScroller),
  });
  return table;
}
