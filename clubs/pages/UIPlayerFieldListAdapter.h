#pragma once
// The members of the player's club beyond the eleven on the pitch, in a
// scrolling list with a "+N" marker while its first item shows.

#include <cstdint>
#include <vector>

#include "clubs/pages/ClubPickerListAdapter.h"
#include "clubs/pages/FieldPlayerElement.h"

namespace engine::ui {
class Text;
}

using FieldPlayerElementViewHolder = ClubPickerItemViewsHolder<FieldPlayerElement>;

class UIPlayerFieldListAdapter : public ClubPickerListAdapter<FieldPlayerElementData, FieldPlayerElement> {
 public:
  engine::Ref<engine::GameObject> rightShadow;
  engine::Ref<engine::ui::Text> hiddenElementText;
  int32_t elements = 0;
  bool isHiddenElementVisible = true;

  void Initialize(const std::vector<FieldPlayerElementData>& records);
  // The online circles of the rows shown.
  void UpdateOnlineStatus();
  // The more-members marker after the list moved.
  void UpdateHiddenMarker();

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void SetupRow(FieldPlayerElement& item, const FieldPlayerElementData& entry) override;
};
