/*
 * Adapts the shared section to two cells a row and to a header key that arrives with the data.
 * OnCreate expects exactly a GenericPickerData, and OnCellChanged is the hook that marks a reused
 * cell.
 */
#pragma once
// The picker's section for stats and for character items: two cells a row,
// under a header the page names.

#include "rewards/picker/UIPickerSection.h"

class UIPickerGenericSection : public UIPickerSection {
 public:
  static constexpr int32_t itemsPerRow = 2;

  struct GenericPickerData {
    std::vector<UIRewardPickerPage::PickerItemData> itemsData;
    engine::Ref<UIRewardPickerPage> pickerPageRef;
    int32_t xCount = 1;
    // A localization key, not finished text: Create looks it up and puts xCount in place of "$".
    std::string headerStringRef;
    engine::Ref<engine::GameObject> poolingContainer;
    bool useHeader = false;
  };

  engine::Ref<engine::GameObject> waitingRowsContainer;

  void OnCreate(const std::any& data, UIRuvivaScroller* ruvivaScrollerReference, const std::string& dynamicExtraData) override;
  int32_t CellsPerRow() const override { return itemsPerRow; }
  int32_t RowIndexFromPositionFloor(float pos) const;

 protected:
  // Rounds up: 5 items give (5 + 1) / 2 = 3 rows, the last with one cell.
  int32_t RowCountOf(int32_t items) const override { return (items + itemsPerRow - 1) / itemsPerRow; }
  void OnCellChanged(UIGenericItem* cell, int32_t id) override;
  engine::GameObject* WaitingContainer() const override { return waitingRowsContainer.get(); }
  void SetWaitingContainer(engine::GameObject* container) override {
    waitingRowsContainer = engine::Ref<engine::GameObject>(container);
  }
};
