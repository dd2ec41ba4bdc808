/*
 * Feeds rows of sticker ids to a recycling list, making row holders from one template and filling
 * them when they are bound. Initialize starts the base list once, stores the rows in entries and,
 * if there are some, copies them to Data. Counting and binding read Data alone, so a row reaches
 * the screen only through OnDataRetrieved.
 */
#include "clubs/chat/ClubChatStickerListAdapter.h"

#include "clubs/chat/UIClubChatStickerRow.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ClubChatStickerListAdapter, engine::ui::RecyclingListView);

void ClubsChatStickerItemViewsHolder::CollectViews() {
  rt = root();
  item = root() != nullptr ? root()->gameObject()->GetComponent<UIClubChatStickerRow>() : nullptr;
}

void ClubChatStickerListAdapter::InitialiseScroller() {
  // Initialize comes through here each time, so the flag keeps the base Start from being run
  // again.
  if (started_) return;
  started_ = true;
  RecyclingListView::Start();
}

void ClubChatStickerListAdapter::Initialize(const std::vector<std::shared_ptr<ClubChatStickerItem>>& rows) {
  InitialiseScroller();
  entries = rows;
  forcedBottom = false;
  RetrieveDataAndUpdate();
}

void ClubChatStickerListAdapter::RetrieveDataAndUpdate() {
  // Empty rows change nothing: Data and the rows on screen stay as they were.
  if (!entries.empty()) OnDataRetrieved(entries);
}

void ClubChatStickerListAdapter::OnDataRetrieved(const std::vector<std::shared_ptr<ClubChatStickerItem>>& rows) {
  // Data has to be replaced before the reset, because GetItemsCount and UpdateViewsHolder read it.
  Data = rows;
  ResetItems(static_cast<int32_t>(Data.size()));
  Refresh(false);
}

int32_t ClubChatStickerListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  // The first holder's item index, or 0 while no row has a view.
  return first != nullptr ? first->itemIndex : 0;
}

void ClubChatStickerListAdapter::ChangeViewportPosition(int32_t y) {
  engine::ui::ScrollRect* s = scroller();
  if (engine::ui::RectTransform* view = s != nullptr ? s->viewRect() : nullptr)
    view->SetOffsetMax(engine::Vector2{0.0f, static_cast<float>(y)});
  Refresh(true);
}

std::unique_ptr<engine::ui::ViewsHolder> ClubChatStickerListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError("ClubChatStickerListAdapter " + name() + ": no row template");
    return nullptr;
  }
  auto holder = std::make_unique<ClubsChatStickerItemViewsHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void ClubChatStickerListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  const int32_t i = holder.itemIndex;
  // Keeps a holder with an index outside Data from reading past its end.
  if (i < 0 || i >= GetItemsCount()) return;
  auto* row = dynamic_cast<ClubsChatStickerItemViewsHolder*>(&holder);
  if (row == nullptr || !row->item || !Data[static_cast<size_t>(i)]) return;
  // The full row width is passed even for a short last row, so its buttons are spaced like those
  // above.
  row->item->Setup(*Data[static_cast<size_t>(i)], numOfElementsInRow);
  row->item->RetrieveData();
}

void ClubChatStickerListAdapter::ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) {
  SmoothScrollTo(itemIndex, duration, offsetFromStart, 0.0f, {}, {}, false);
}

void ClubChatStickerListAdapter::Fields(engine::FieldVisitor& v) {
  RecyclingListView::Fields(v);
  v.Field("snapMargin", snapMargin);
  v.Field("numOfElementsInRow", numOfElementsInRow);
}
