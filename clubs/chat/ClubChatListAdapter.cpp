/*
 * Binds chat records to recycled rows and lays the list out by the sizes their contents turn out
 * to need. A new or recycled holder passes through UpdateViewsHolder, which sets the grouping,
 * fills the view and, when the record's size is pending, measures the row into `measured_`.
 * GetItemSize reads that map, and a new or different size raises `relayout_`. ApplyMeasuredSizes
 * then rebuilds the layout at the end of LateUpdate, or at once around a scroll to the bottom.
 */
#include "clubs/chat/ClubChatListAdapter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "clubs/chat/BaseData.h"
#include "clubs/chat/ChatItemViewsHolders.h"
#include "clubs/chat/UIChatItem.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"

ENGINE_REGISTER_TYPE(ClubChatListAdapter, engine::ui::RecyclingListView);

namespace {

// The demangled name is a malloc'd buffer, so it is copied before being freed. If demangling
// fails, the raw type name is used.
std::string KindName(const IListItemData& item) {
  const char* raw = typeid(item).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : raw;
  std::free(readable);
  return name;
}

// 0 sent, 1 received, 2 news, 3 divider, 4 sticker; -1 for a kind without a view.
int32_t KindIndex(const IListItemData& item) {
  // These numbers tie three places together: CreateViewsHolder switches on them, and TemplateFor
  // takes alternative template number kind - 1, so the alternatives must be ordered received,
  // news, divider, sticker.
  const std::type_index kind = item.CachedType();
  if (kind == typeid(ChatDataSentStandard)) return 0;
  if (kind == typeid(ChatDataReceivedStandard)) return 1;
  if (kind == typeid(ChatNewsData)) return 2;
  if (kind == typeid(ChatDataDivider)) return 3;
  if (kind == typeid(ChatStickerData)) return 4;
  return -1;
}

// Guards the static_cast to ChatData in UpdateViewsHolder.
bool IsText(const IListItemData& item) {
  const std::type_index kind = item.CachedType();
  return kind == typeid(ChatDataSentStandard) || kind == typeid(ChatDataReceivedStandard);
}

}  // namespace

engine::ui::RectTransform* ClubChatListAdapter::TemplateFor(int32_t itemIndex) const {
  if (Data == nullptr || itemIndex < 0 || itemIndex >= Data->Count()) return itemTemplate.get();
  const int32_t kind = KindIndex(*(*Data)[itemIndex]);
  // Sent texts and unknown kinds both get the main template. Any other kind without its slot gets
  // null: a sticker, kind 4, needs at least four alternatives.
  if (kind <= 0) return itemTemplate.get();
  const auto& alternatives = parameters.alternativeTemplates;
  return static_cast<size_t>(kind - 1) < alternatives.size() ? alternatives[static_cast<size_t>(kind - 1)].get() : nullptr;
}

std::unique_ptr<engine::ui::ViewsHolder> ClubChatListAdapter::CreateViewsHolder(int32_t itemIndex) {
  // Unlike the other overrides here, this needs Data to be set and the index to be in range.
  const IListItemData& item = *(*Data)[itemIndex];
  std::unique_ptr<ChatItemViewsHolderBase> holder;
  switch (KindIndex(item)) {
    case 0: holder = std::make_unique<ChatItemSentViewsHolder>(); break;
    case 1: holder = std::make_unique<ChatItemReceivedViewsHolder>(); break;
    case 2: holder = std::make_unique<ChatItemNewsViewsHolder>(); break;
    case 3: holder = std::make_unique<ChatItemDividerViewsHolder>(); break;
    case 4: holder = std::make_unique<ChatItemStickerViewsHolder>(); break;
    // A kind without a holder class throws, while a missing template below is logged and returns
    // null.
    default: throw std::logic_error("Unrecognized model type: " + KindName(item));
  }
  engine::ui::RectTransform* t = TemplateFor(itemIndex);
  if (t == nullptr) {
    engine::Debug::LogError("ClubChatListAdapter " + name() + ": no template for " + KindName(item));
    return nullptr;
  }
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

bool ClubChatListAdapter::IsRecyclable(const engine::ui::ViewsHolder& holder, int32_t itemIndex) const {
  const auto* chat = dynamic_cast<const GenericItemViewsHolder*>(&holder);
  if (chat == nullptr || Data == nullptr || itemIndex < 0 || itemIndex >= Data->Count()) return false;
  // A row is reused only for the record kind it was built for, since each kind has its own
  // template.
  return chat->CanPresentModelType((*Data)[itemIndex]->CachedType());
}

void ClubChatListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& newOrRecycled) {
  const int32_t index = newOrRecycled.itemIndex;
  if (Data == nullptr || index < 0 || index >= Data->Count()) return;
  // Runs before the view is filled, so changes the callback makes to the record show in this same
  // binding.
  if (OnDataSetup) OnDataSetup(index);
  auto* holder = dynamic_cast<ChatItemViewsHolderBase*>(&newOrRecycled);
  if (holder == nullptr) return;
  const std::shared_ptr<IListItemData>& item = (*Data)[index];
  if (auto* text = dynamic_cast<UIChatItem*>(holder->baseItem.get())) text->SetAdapterReference(this);
  // Grouping: a text under a text of the same sender shows no header.
  if (index > 0) {
    // Worked out at every binding because the row above may have changed since the last one, and
    // before Setup so that the view sees the result. A previous row that is not a text gives an
    // empty sender, which never matches.
    const IListItemData& previous = *(*Data)[index - 1];
    const std::string previousSender = IsText(previous) ? static_cast<const ChatData&>(previous).SenderId : std::string();
    if (auto* chat = dynamic_cast<ChatData*>(item.get()); chat != nullptr && !chat->SenderId.empty())
      chat->isSameSender = chat->SenderId == previousSender;
  }
  if (UIBaseItem* view = holder->baseItem.get()) view->Setup(item, index);
  if (engine::ui::RectTransform* r = holder->root()) r->gameObject()->SetName("item_" + std::to_string(index));
  // Cleared only after Setup, so the view sees the first showing once and later bindings of the
  // same record do not.
  if (auto* base = dynamic_cast<BaseData*>(item.get())) base->firstTimeShowingMessage = false;
  if (engine::ui::ContentSizeFitter* fitter = holder->CSF.get(); fitter != nullptr && fitter->enabled())
    fitter->SetEnabled(false);
  if (!item->HasPendingSizeChanges && !forceSizeChanges) return;
  // Measured once, by its content; the list lays out again with that size.
  holder->MarkForRebuild();
  engine::ui::RectTransform* r = holder->root();
  if (r != nullptr && holder->CSF) {
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    const float size = r->size()[axis()];
    // Only an unknown or different size asks for a relayout. A row known as 120 that measures 120
    // again leaves the flag alone, which lets the passes settle.
    const auto known = measured_.find(item.get());
    if (known == measured_.end() || known->second != size) relayout_ = true;
    measured_[item.get()] = size;
  }
  item->HasPendingSizeChanges = false;
  if (engine::ui::ContentSizeFitter* fitter = holder->CSF.get()) fitter->SetEnabled(false);
}

// Prefers the measured size, then the template's size with a floor of 1, then the base class's
// answer, so rows not yet bound still take up room.
float ClubChatListAdapter::GetItemSize(int32_t itemIndex) const {
  if (Data != nullptr && itemIndex >= 0 && itemIndex < Data->Count()) {
    if (const auto known = measured_.find((*Data)[itemIndex].get()); known != measured_.end()) return known->second;
  }
  if (engine::ui::RectTransform* t = TemplateFor(itemIndex)) return std::max(1.0f, t->size()[axis()]);
  return RecyclingListView::GetItemSize(itemIndex);
}

void ClubChatListAdapter::ApplyMeasuredSizes() {
  // A relayout binds rows that come into view, which may measure again; a few passes settle it.
  for (int32_t pass = 0; pass < 4 && relayout_; ++pass) {
    // Lowered before the rebuild because UpdateVisible can bind rows that raise it again; clearing
    // it afterwards would lose their request. If it is still raised after four passes, the next
    // LateUpdate carries on.
    relayout_ = false;
    RebuildGeometry();
    UpdateVisible(false);
  }
}

// Marks every record, not just the visible ones, so rows off screen are measured again when they
// are next bound.
void ClubChatListAdapter::OnViewportSizeChanged() {
  if (Data == nullptr) return;
  for (int32_t i = 0; i < Data->Count(); ++i) (*Data)[i]->HasPendingSizeChanges = true;
  Refresh(true);
}

void ClubChatListAdapter::LateUpdate() {
  engine::ui::ScrollRect* s = scroller();
  if (engine::ui::RectTransform* view = s != nullptr ? s->viewRect() : nullptr) {
    const engine::Vector2 size = view->size();
    // A negative width means no size has been seen yet, so the first frame only records it and
    // does not trigger a full refresh.
    const bool changed = lastViewportWidth_ >= 0.0f && (size.x != lastViewportWidth_ || size.y != lastViewportHeight_);
    lastViewportWidth_ = size.x;
    lastViewportHeight_ = size.y;
    if (changed) OnViewportSizeChanged();
  }
  GenericListAdapter<MultipleTemplatesParam>::LateUpdate();
  // Comes after the base update, so sizes measured by rows bound there take effect in the same
  // frame.
  ApplyMeasuredSizes();
}

void ClubChatListAdapter::ScrollToBottom() {
  if (Data == nullptr || Data->Count() == 0) return;
  // Pending sizes go in first, so the scroll aims at the real end. The scroll can bind rows not
  // measured before, hence the second call, and stopping the movement keeps leftover speed from
  // carrying the list away.
  ApplyMeasuredSizes();
  ScrollTo(Data->Count() - 1, 0.0f, 0.0f);
  ApplyMeasuredSizes();
  if (engine::ui::ScrollRect* s = scroller()) s->StopMovement();
}

bool ClubChatListAdapter::IsLastItemVisible() const {
  if (Data == nullptr || Data->Count() == 0 || VisibleItemsCount() == 0) return false;
  const engine::ui::ViewsHolder* last = GetItemViewsHolder(VisibleItemsCount() - 1);
  return last != nullptr && last->itemIndex == Data->Count() - 1;
}

bool ClubChatListAdapter::IsFistItemVisible() const {
  if (Data == nullptr || Data->Count() == 0 || VisibleItemsCount() == 0) return false;
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr && first->itemIndex == 0;
}

bool ClubChatListAdapter::IsSecondToLastItemVisible() const {
  if (Data == nullptr || Data->Count() < 2 || VisibleItemsCount() < 2) return false;
  // With 10 items and rows 5 to 9 visible, this holder has index 8 and the answer is true. With
  // rows 5 to 8 visible it has index 7, so the answer is false although item 8 is on screen.
  const engine::ui::ViewsHolder* h = GetItemViewsHolder(VisibleItemsCount() - 2);
  return (h != nullptr ? h->itemIndex : 0) == Data->Count() - 2;
}

void ClubChatListAdapter::Fields(engine::FieldVisitor& v) {
  GenericListAdapter<MultipleTemplatesParam>::Fields(v);
  v.Field("forceSizeChanges", forceSizeChanges);
}
