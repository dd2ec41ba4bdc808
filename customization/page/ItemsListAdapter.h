#pragma once
// The customise page's item list: one cell per item of the selected group,
// made from the list's item template under its content.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class CustomizationItemData;
class UICustomizationItemData;

class ItemsListAdapter : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> itemTemplate;
  engine::Ref<engine::GameObject> content;

  void Fields(engine::FieldVisitor& v) override;

  void Initialize(const std::vector<CustomizationItemData*>& customizationItemData);
  void OnDataRetrieved(const std::vector<CustomizationItemData*>& newItems);
  void UpdateItemsStatus(const std::string& packageName, bool animateIcon);
  int32_t GetActualItemIdx() const { return 0; }
  int32_t IGetItemsCount() const { return static_cast<int32_t>(data_.size()); }
  // The cells that show an item, in list order.
  std::vector<UICustomizationItemData*> VisibleCells() const;

 private:
  void Refresh();
  std::vector<CustomizationItemData*> data_;
  std::vector<engine::Ref<UICustomizationItemData>> cells_;
};
