#include "customization/page/ItemsListAdapter.h"

#include "customization/page/UICustomizationItemData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

void ItemsListAdapter::Fields(engine::FieldVisitor& v) {
  v.Field("itemTemplate", itemTemplate);
  v.Field("content", content);
}

void ItemsListAdapter::Initialize(const std::vector<CustomizationItemData*>& customizationItemData) {
  OnDataRetrieved(customizationItemData);
  Refresh();
}

void ItemsListAdapter::OnDataRetrieved(const std::vector<CustomizationItemData*>& newItems) {
  data_.clear();
  data_.insert(data_.end(), newItems.begin(), newItems.end());
}

void ItemsListAdapter::UpdateItemsStatus(const std::string& packageName, bool animateIcon) {
  for (UICustomizationItemData* cell : VisibleCells()) cell->UpdateStatus(packageName, animateIcon);
}

std::vector<UICustomizationItemData*> ItemsListAdapter::VisibleCells() const {
  std::vector<UICustomizationItemData*> out;
  for (size_t i = 0; i < cells_.size() && i < data_.size(); ++i) {
    if (UICustomizationItemData* cell = cells_[i].get()) out.push_back(cell);
  }
  return out;
}

void ItemsListAdapter::Refresh() {
  engine::GameObject* parent = content ? content.get() : gameObject();
  engine::GameObject* original = itemTemplate.get();
  // Cells are kept and rebound; the ones past the data only hide.
  while (cells_.size() < data_.size() && original != nullptr) {
    engine::GameObject* copy = engine::Instantiate(*original, parent);
    copy->SetName("Item" + std::to_string(cells_.size()));
    cells_.emplace_back(copy->GetComponent<UICustomizationItemData>());
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    UICustomizationItemData* cell = cells_[i].get();
    if (cell == nullptr) continue;
    const bool used = i < data_.size();
    cell->gameObject()->SetActive(used);
    if (used) cell->Setup(data_[i], true);
  }
}

ENGINE_REGISTER_TYPE(ItemsListAdapter, engine::Component);
