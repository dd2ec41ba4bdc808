/*
 * Extends a section tab so that its state changes also reach a ButtonStateSwapper on the same
 * object. Setup finds the swapper, and later calls notify it only when the state really changes.
 */
#include "ui/widgets/SectionButtonSwapperItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SectionButtonSwapperItem, SectionBarItem);

void SectionButtonSwapperItem::Setup(int32_t index) {
  sectionIndex = index;
  buttonState = GetComponent<ButtonStateSwapper>();
}

void SectionButtonSwapperItem::SetEnabled(bool enabled) {
  // Read before the base call, which overwrites currentState.
  const SectionBarItemState previous = currentState;
  SectionBarItem::SetEnabled(enabled);
  ButtonStateSwapper* swapper = buttonState.get();
  if (swapper == nullptr) return;
  if (enabled && previous == SectionBarItemState::Disabled) {
    swapper->SetEnabled();
  } else if (!enabled && previous != SectionBarItemState::Disabled) {
    swapper->SetDisabled();
  }
}

void SectionButtonSwapperItem::SetSelected(bool selected) {
  const SectionBarItemState previous = currentState;
  if (previous == SectionBarItemState::Disabled) SetEnabled(true);
  currentState = selected ? SectionBarItemState::Selected : SectionBarItemState::Normal;
  // A disabled tab being deselected has already been enabled above, so the swapper gets no further
  // call; one being selected gets SetEnabled and then SetSelected(true).
  const bool changed = selected ? previous != SectionBarItemState::Selected : previous == SectionBarItemState::Selected;
  if (changed) {
    if (ButtonStateSwapper* swapper = buttonState.get()) swapper->SetSelected(selected);
  }
}

void SectionButtonSwapperItem::Fields(engine::FieldVisitor& v) {
  SectionBarItem::Fields(v);
  v.Field("buttonState", buttonState);
}
