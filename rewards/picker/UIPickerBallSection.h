/*
 * Supplies the ball-specific answers the shared section asks for: cells per row, row count and the
 * container for waiting rows. OnCreate expects its data to hold exactly a PickerBallSectionData.
 */
#pragma once
// The picker's ball section: three ball cells a row, under the
// "picker_ball_header" header.

#include "rewards/picker/UIPickerSection.h"

class UIPickerBallSection : public UIPickerSection {
 public:
  static constexpr int32_t ballsPerRow = 3;

  struct PickerBallSectionData {
    std::vector<UIRewardPickerPage::PickerItemData> itemsData;
    engine::Ref<UIRewardPickerPage> pickerPageRef;
    int32_t xCount = 1;
    engine::Ref<engine::GameObject> poolingContainer;
    bool useHeader = false;
  };

  engine::Ref<engine::GameObject> waitingRowContainer;

  void OnCreate(const std::any& data, UIRuvivaScroller* ruvivaScrollerReference, const std::string& dynamicExtraData) override;
  int32_t CellsPerRow() const override { return ballsPerRow; }

 protected:
  // Rounds up so a short last row still gets its place: 7 items give (7 + 2) / 3 = 3 rows, and 0
  // items give 0.
  int32_t RowCountOf(int32_t items) const override { return (items + ballsPerRow - 1) / ballsPerRow; }
  engine::GameObject* WaitingContainer() const override { return waitingRowContainer.get(); }
  void SetWaitingContainer(engine::GameObject* container) override {
    waitingRowContainer = engine::Ref<engine::GameObject>(container);
  }
};
