/*
 * Feeds logo editor records to recycled grid cells and passes taps back through a callback.
 * Initialize makes a new store, makes sure the grid has started, and then loads the records. When
 * a cell is updated it draws the record at its index and receives a reference to this list, so
 * that its tap can return here.
 */
#include "clubs/pages/LogoCreatorListAdapter.h"

#include "clubs/pages/LogoCreatorElement.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void LogoCreatorElementViewHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) logoCreatorElement = r->gameObject()->GetComponent<LogoCreatorElement>();
}

void LogoCreatorListAdapter::Start() {
  // Initialize can run before the engine's own Start call, so the flag lets the base start once,
  // whichever comes first.
  if (!started_) {
    started_ = true;
    RecyclingGridView::Start();
  }
}

void LogoCreatorListAdapter::Initialize(const std::vector<LogoCreatorElementData>& records) {
  Data = std::make_shared<DataStore>(this, false);
  Start();
  Data->ResetItems(records);
  Refresh(false);
}

void LogoCreatorListAdapter::OnScrollerElementClicked(int32_t id) {
  if (OnElementClicked) OnElementClicked(id);
}

std::vector<LogoCreatorElement*> LogoCreatorListAdapter::VisibleElements() const {
  std::vector<LogoCreatorElement*> out;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    // The index here runs over the holders in view, not over the records.
    auto* holder = dynamic_cast<LogoCreatorElementViewHolder*>(GetItemViewsHolder(i));
    if (holder != nullptr && holder->logoCreatorElement) out.push_back(holder->logoCreatorElement.get());
  }
  return out;
}

std::unique_ptr<engine::ui::ViewsHolder> LogoCreatorListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError(std::string(gameObject()->name()) + ": no item template");
    return nullptr;
  }
  auto holder = std::make_unique<LogoCreatorElementViewHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void LogoCreatorListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* cell = dynamic_cast<LogoCreatorElementViewHolder*>(&holder);
  // An index outside the store leaves the cell as it was.
  if (cell == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  LogoCreatorElement* element = cell->logoCreatorElement.get();
  if (element == nullptr) return;
  const LogoCreatorElementData& record = (*Data)[holder.itemIndex];
  if (record.isColorAsset) {
    // A swatch uses the record's first colour; a record without colours shows white.
    element->SetupColorVisual(record.assetID, record.colors.empty() ? engine::Color(1, 1, 1, 1) : record.colors.front());
  } else {
    element->SetupAssetVisual(record.assetID, record.assetType, record.colors);
  }
  element->SetSelected(record.selected);
  element->SetListAdapterReference(this);
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

ENGINE_REGISTER_TYPE(LogoCreatorListAdapter, engine::ui::RecyclingGridView);
