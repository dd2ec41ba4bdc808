/*
 * Keeps the visible chat list in step with the message list that the chat manager owns. OnShow
 * points elements at that list, puts the unread divider into it, resets the unread count and hands
 * the rows to the adapter; OnHide takes the divider out again. Between those calls the manager's
 * events append, reload or clear rows, and the scroll rect's change event updates the arrow.
 * InitList runs its body once, from whichever of Start and OnShow comes first, and OnDestroy gives
 * the subscriptions back. After rows are set or added, their measured sizes are applied before
 * scrollability is worked out.
 */
#include "clubs/chat/ClubChatScroller.h"

#include <algorithm>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/ClubChatListAdapter.h"
#include "clubs/chat/UIChatItem.h"
#include "core/Scheduler.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "persistence/PlayerPrefWrapper.h"

ENGINE_REGISTER_TYPE(ClubChatScroller, engine::Component);

namespace {

CorvellClubChatManager* Chat() { return CorvellClubChatManager::Instance(); }

// Accepts a null adapter, so callers can pass listAdapter.get() unchecked and test only the
// result.
engine::ui::ScrollRect* ScrollOf(const ClubChatListAdapter* adapter) {
  return adapter != nullptr ? adapter->GetComponent<engine::ui::ScrollRect>() : nullptr;
}

}  // namespace

void ClubChatScroller::Start() {
  InitList();
  // A zero token means not yet subscribed. The handlers capture this, which is why OnDestroy has
  // to unsubscribe them.
  if (CorvellClubChatManager* chat = Chat(); chat != nullptr && clearedToken_ == 0) {
    clearedToken_ = chat->OnChatMessagesCleared.Subscribe([this] { RemoveAllMessages(); });
    historyToken_ = chat->OnChatHistoryRecieved.Subscribe([this] { OnHistoryReloaded(); });
  }
}

void ClubChatScroller::OnHistoryReloaded() {
  // A history replaces the manager's list without telling it, and its lines
  // came in as new items on top of the old ones: while shown, take the list again.
  ClubChatListAdapter* adapter = listAdapter.get();
  // elements stays null until the first OnShow, so a history that arrives before the tab was ever
  // opened is left for OnShow to read.
  if (adapter == nullptr || adapter->Data == nullptr || elements == nullptr || Chat() == nullptr) return;
  if (!gameObject()->activeInHierarchy()) return;
  adapter->Clear();
  // elements points at the manager's vector itself, so it already sees the new contents and needs
  // no new assignment. No divider is placed on this path.
  adapter->SetData(*elements);
  adapter->ApplyMeasuredSizes();
  if (noMessagesGO) noMessagesGO->SetActive(elements->empty());
  UpdateScrollability();
  ScrollToBottom();
}

void ClubChatScroller::InitList() {
  ClubChatListAdapter* adapter = listAdapter.get();
  // Once: a fill asked before the first frame starts the list itself.
  if (adapter == nullptr || listStarted_) return;
  listStarted_ = true;
  if (CorvellClubChatManager* chat = Chat())
    newMessageToken_ = chat->OnNewMessage.Subscribe([this](const std::shared_ptr<IListItemData>& item) { OnNewMessage(item); });
  // Hidden until OnShow or a reload knows whether the list is empty.
  if (noMessagesGO) noMessagesGO->SetActive(false);
  adapter->Initialize({});
  if (engine::ui::ScrollRect* scroll = ScrollOf(adapter)) {
    // The position only serves as a signal: OnScrolling ignores its value and asks the adapter
    // what is visible.
    scrollToken_ = scroll->onValueChanged.AddListener([this](engine::Vector2 p) { OnScrolling(p.y); });
  }
}

void ClubChatScroller::OnDestroy() {
  // The manager may already be gone here, and a zero token marks a subscription that was never
  // made.
  if (CorvellClubChatManager* chat = Chat()) {
    if (newMessageToken_ != 0) chat->OnNewMessage.Unsubscribe(newMessageToken_);
    if (clearedToken_ != 0) chat->OnChatMessagesCleared.Unsubscribe(clearedToken_);
    if (historyToken_ != 0) chat->OnChatHistoryRecieved.Unsubscribe(historyToken_);
  }
  if (engine::ui::ScrollRect* scroll = ScrollOf(listAdapter.get()); scroll != nullptr && scrollToken_ != 0)
    scroll->onValueChanged.RemoveListener(scrollToken_);
  newMessageToken_ = clearedToken_ = historyToken_ = scrollToken_ = 0;
  engine::MonoBehaviour::OnDestroy();
}

void ClubChatScroller::OnShow() {
  InitList();
  ClubChatListAdapter* adapter = listAdapter.get();
  CorvellClubChatManager* chat = Chat();
  if (adapter == nullptr || chat == nullptr || adapter->Data == nullptr) return;
  adapter->Clear();
  // A pointer to the manager's list, so the divider inserted below is seen by its other readers
  // until OnHide removes it.
  elements = &chat->GetMessages();
  const int32_t n = static_cast<int32_t>(elements->size());
  const int32_t u = chat->unreadChatMessages;
  // With 40 items and 3 unread the divider goes to index 37. The u <= n test matters when the
  // count exceeds the list: 5 unread of 3 items would insert before the beginning.
  const bool divider = u >= 1 && u <= kMaxUnreadForDivider && u <= n;
  if (divider) elements->insert(elements->begin() + (n - u), std::make_shared<ChatDataDivider>());
  // Must follow the copy into u, which still places the divider and the scroll target.
  chat->SetUnreadMessageCount(0);
  if (!elements->empty()) {
    // The divider is never the last element, since it needs at least one unread item after it;
    // back() is therefore the newest item.
    if (const auto* last = dynamic_cast<const BaseData*>(elements->back().get())) {
      RYPlayerPref::PlayerPrefWrapper::SaveInt(CorvellClubChatManager::LAST_SEEN_KEY, last->MessageId);
      RYPlayerPref::PlayerPrefWrapper::SaveUserData();
    }
    chat->OnUnreadMessageCountChanged.Invoke();
  }
  if (CorvellClubChatManager::hooks().refreshFooterBadge) CorvellClubChatManager::hooks().refreshFooterBadge();
  // The divider cannot make an empty chat look filled, because it is placed only when n is at
  // least 1.
  if (noMessagesGO) noMessagesGO->SetActive(elements->empty());
  adapter->SetData(*elements);
  adapter->ApplyMeasuredSizes();
  UpdateScrollability();
  if (divider) {
    // Twice: the first pass measures the rows it brings into view.
    for (int32_t pass = 0; pass < 2; ++pass) {
      // After the insertion n - u is the index of the divider itself, so it is the divider that is
      // scrolled to, not the first unread item.
      adapter->ScrollTo(n - u, 0.0f, 0.0f);
      adapter->ApplyMeasuredSizes();
    }
  } else {
    ScrollToBottom();
  }
}

void ClubChatScroller::OnHide() {
  // The list is the manager's: gone with it.
  if (Chat() == nullptr) elements = nullptr;
  // A divider left behind would be counted in n by the next OnShow and could end up beside a
  // second one.
  if (elements != nullptr) RemoveChatDivider(*elements);
}

void ClubChatScroller::RemoveChatDivider(Items& list) {
  // Removes however many dividers there are and keeps the order of the rest; null entries stay.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const std::shared_ptr<IListItemData>& item) {
                              return item != nullptr && item->CachedType() == typeid(ChatDataDivider);
                            }),
             list.end());
}

void ClubChatScroller::OnNewMessage(const std::shared_ptr<IListItemData>& item) {
  ClubChatListAdapter* adapter = listAdapter.get();
  if (adapter == nullptr || adapter->Data == nullptr || !item) return;
  if (noMessagesGO && noMessagesGO->activeSelf()) noMessagesGO->SetActive(false);
  // Read before the append, because afterwards the last item is the new one and the answer would
  // no longer tell where the player was.
  const bool wasAtBottom = adapter->IsLastItemVisible();
  adapter->AddItemsAtEnd({item});
  adapter->ApplyMeasuredSizes();
  if (engine::ui::ScrollRect* scroll = ScrollOf(adapter)) {
    scroll->movementType = adapter->VisibleItemsCount() < adapter->Data->Count() ? engine::ui::ScrollRect::MovementType::Elastic
                                                                                  : engine::ui::ScrollRect::MovementType::Clamped;
  }
  const std::type_index kind = item->CachedType();
  // Stickers follow whoever sent them; a text from someone else follows only if the player was at
  // the bottom.
  if (wasAtBottom || kind == typeid(ChatDataSentStandard) || kind == typeid(ChatStickerData)) ScrollToBottom();
  UpdateScrollability();
}

void ClubChatScroller::RemoveAllMessages() {
  // Empties the adapter alone; the list behind elements belongs to the manager.
  if (ClubChatListAdapter* adapter = listAdapter.get(); adapter != nullptr && adapter->Data != nullptr) adapter->Clear();
}

void ClubChatScroller::ScrollToBottom() {
  // The action runs later, possibly after this component is destroyed, so it holds a Ref that it
  // can test instead of a bare this.
  engine::Ref<ClubChatScroller> self(this);
  Scheduler::Add(
      [self] {
        if (!self) return;
        if (ClubChatListAdapter* adapter = self->listAdapter.get()) {
          adapter->ScrollToBottom();
          adapter->ScrollToBottom();
        }
        if (engine::ui::Image* arrow = self->scrollArrow.get()) arrow->gameObject()->SetActive(false);
      },
      0.0f);
}

void ClubChatScroller::OnScrolling(double /*position*/) {
  ClubChatListAdapter* adapter = listAdapter.get();
  engine::ui::Image* arrow = scrollArrow.get();
  if (adapter == nullptr || arrow == nullptr) return;
  if (adapter->VisibleItemsCount() == 0) {
    arrow->gameObject()->SetActive(false);
    return;
  }
  const bool show = !adapter->IsLastItemVisible();
  // Scroll events come in quick succession, so the object is touched only when its state has to
  // change.
  if (arrow->gameObject()->activeSelf() != show) arrow->gameObject()->SetActive(show);
}

bool ClubChatScroller::AllItemsAreVisible() const {
  const ClubChatListAdapter* adapter = listAdapter.get();
  // With nothing to show everything counts as visible, which makes UpdateScrollability hide the
  // bar and lock scrolling.
  if (adapter == nullptr || adapter->Data == nullptr) return true;
  const int32_t views = adapter->VisibleItemsCount();
  // Fewer views than items means some row is out of view. Past this test the views cover the
  // items, so adding up their heights gives the whole list.
  if (views < adapter->Data->Count()) return false;
  float sum = 0.0f;
  for (int32_t i = 0; i < views; ++i) {
    if (const engine::ui::ViewsHolder* h = adapter->GetItemViewsHolder(i); h != nullptr && h->root() != nullptr)
      sum += h->root()->size().y;
  }
  // Gaps lie between rows: three rows of 100 with spacing 10 make 320. The max keeps zero views
  // from subtracting a gap.
  sum += adapter->spacing * static_cast<float>(std::max(0, views - 1));
  const engine::ui::RectTransform* area = contentRectTransform.get();
  const float height = area != nullptr ? area->size().y : 0.0f;
  // The list counts as fitting only below 95 percent of the area: in 1000 units, 940 fits and 960
  // scrolls. Without an area the height is 0, so the list stays scrollable.
  return sum < 0.95f * height;
}

void ClubChatScroller::UpdateScrollability() {
  const bool scrollable = !AllItemsAreVisible();
  if (scrollBar) scrollBar->SetActive(scrollable);
  if (engine::ui::ScrollRect* scroll = ScrollOf(listAdapter.get())) scroll->vertical = scrollable;
}

void ClubChatScroller::UpdateAnyOnlineStatus(bool playAnims) {
  ClubChatListAdapter* adapter = listAdapter.get();
  if (adapter == nullptr) return;
  for (int32_t i = 0; i < adapter->VisibleItemsCount(); ++i) {
    const auto* holder = dynamic_cast<const GenericItemViewsHolder*>(adapter->GetItemViewsHolder(i));
    if (holder == nullptr) continue;
    auto* text = dynamic_cast<UIChatItem*>(holder->baseItem.get());
    // Only sent and received text views are refreshed; other kinds of row are passed over.
    if (text != nullptr && (dynamic_cast<UIChatItemSent*>(text) != nullptr || dynamic_cast<UIChatItemReceive*>(text) != nullptr))
      text->UpdateOnlineStatus(playAnims);
  }
}

// Base fields go first. elements, the tokens and listStarted_ are run-time state and are not
// offered to the visitor.
void ClubChatScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("listAdapter", listAdapter);
  v.Field("scrollArrow", scrollArrow);
  v.Field("noMessagesGO", noMessagesGO);
  v.Field("scrollBar", scrollBar);
  v.Field("contentRectTransform", contentRectTransform);
}
