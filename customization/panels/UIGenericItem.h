#pragma once
// The base of the selectable prize cells of the reward picker: a cell knows
// its product and kind, shows whether it is picked, says which hub section
// and item it would like shown after the claim, and tells its listeners when
// it is tapped. The ball and stat cells derive from it in the balls area;
// the character-item cell is UIItemPickerItem.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// The kind of a picker product (the picker page's ProductType).
enum class PickerProductType : int32_t { ball = 0, skill = 1, item = 2 };

class UIGenericItem : public engine::MonoBehaviour {
 public:
  engine::Event<UIGenericItem*> OnItemClickedListeners;

  int32_t ItemId() const { return itemId; }
  PickerProductType ProductType() const { return productType; }
  bool IsSelected() const { return isSelected; }

  virtual void SetupById(int32_t id, bool selected, int32_t rewardAmount) = 0;
  virtual void SetSelectFeedback(bool val) = 0;
  virtual std::string GetWantedNextPage() const = 0;
  virtual int32_t GetWantedNextItem() const = 0;
  virtual void RefreshBundleData() = 0;
  // Called by the row before the cell is destroyed.
  virtual void OnWillDestroy() {}

  // Tells the listeners, when there are any, that this cell was tapped.
  void TriggerItemClicked();

 protected:
  int32_t itemId = 0;
  bool isSelected = false;
  PickerProductType productType = PickerProductType::item;
};
