/*
 * Unpacks the ball data handed over as std::any and passes it to the shared Create. The pointer
 * form of any_cast yields null for another type instead of throwing, and that case builds a
 * section with zero rows.
 */
#include "rewards/picker/UIPickerBallSection.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPickerBallSection, UIPickerSection);

void UIPickerBallSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/, const std::string& /*extraData*/) {
  const auto* section = std::any_cast<PickerBallSectionData>(&data);
  if (section == nullptr) {
    engine::Debug::LogError("[UIPickerBallSection] created with data of another kind: the section stays empty");
    Create({}, nullptr, 0, nullptr, false, "picker_ball_header");
    return;
  }
  Create(section->itemsData, section->pickerPageRef.get(), section->xCount, section->poolingContainer.get(),
         section->useHeader, "picker_ball_header");
}
