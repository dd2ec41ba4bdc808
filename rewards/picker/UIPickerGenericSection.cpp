/*
 * Unpacks the generic data for the shared Create, taking the header key from the data; data of
 * another type gives a section with no rows. It also marks a reused cell again from the page's
 * current picks.
 */
#include "rewards/picker/UIPickerGenericSection.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "customization/panels/UIGenericItem.h"

ENGINE_REGISTER_TYPE(UIPickerGenericSection, UIPickerSection);

void UIPickerGenericSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/,
                                      const std::string& /*extraData*/) {
  const auto* section = std::any_cast<GenericPickerData>(&data);
  if (section == nullptr) {
    engine::Debug::LogError("[UIPickerGenericSection] created with data of another kind: the section stays empty");
    Create({}, nullptr, 0, nullptr, false, std::string());
    return;
  }
  Create(section->itemsData, section->pickerPageRef.get(), section->xCount, section->poolingContainer.get(),
         section->useHeader, section->headerStringRef);
}

int32_t UIPickerGenericSection::RowIndexFromPositionFloor(float pos) const {
  if (oneRowSize.y <= 0.0f) return 0;
  // Rounds down: with rows of 100 and a header of 50, position 260 gives 2.1 and so row 2, where
  // RowIndexFromPosition gives 3. The clamp allows rowCount itself, one past the last row.
  const auto index = static_cast<int32_t>(std::floor((pos - HeaderOffset()) / oneRowSize.y));
  return std::clamp(index, 0, rowCount);
}

void UIPickerGenericSection::OnCellChanged(UIGenericItem* cell, int32_t id) {
  UIRewardPickerPage* page = pickerPageRef.get();
  cell->SetSelectFeedback(page != nullptr && page->IsSelected(id));
}
