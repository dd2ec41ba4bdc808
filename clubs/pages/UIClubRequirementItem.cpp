/*
 * Fills one row of the requirement list, decides whether the row is highlighted, and forwards a
 * tap to the panel that owns the selection. Setup copies the requirement, writes its label and
 * compares it with the panel's selectedRequirement. A tap does not change the highlight here; it
 * sends the stored copy to the panel's SelectItem, which updates the whole list.
 */
#include "clubs/pages/UIClubRequirementItem.h"

#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

using WinningType = WinningsRequirement::WinningType;

void UIClubRequirementItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("highlightedBG", highlightedBG);
  v.Field("amountText", amountText);
  v.Field("requirementsPopup", requirementsPopup);
}

const engine::MessageTable& UIClubRequirementItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(), {engine::Message("Signal_OnItemSelected", &UIClubRequirementItem::Signal_OnItemSelected)});
  return table;
}

void UIClubRequirementItem::Setup(const WinningsRequirement& data, UIClubRequirementsPanel* _requirementsPopup) {
  requirementData = data;
  requirementsPopup = _requirementsPopup;
  SetSelected(false);
  if (engine::ui::Text* text = amountText.get()) {
    switch (data.winningType) {
      case WinningType::DefinedValue:
        text->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(data.amount) + "+");
        break;
      case WinningType::AnyValue:
        text->SetText(clubs_pages::Text(CLUB_REQUIREMENT_ANY_ID));
        break;
      case WinningType::UsersWinnings:
        text->SetText(clubs_pages::Text(CLUB_REQUIREMENT_USERWINNINGS_ID));
        break;
    }
  }
  // With no panel there is no selection to compare with, so the row keeps its label and the
  // highlight cleared above.
  if (_requirementsPopup == nullptr) return;
  const WinningsRequirement& selected = _requirementsPopup->selectedRequirement;
  const bool sameKind = data.winningType == selected.winningType && data.winningType != WinningType::DefinedValue;
  // FillScroller turns a value of 0 into an AnyValue row, so a defined row built there has a
  // non-zero amount and cannot match a selection whose amount is 0.
  const bool sameAmount = data.winningType == WinningType::DefinedValue && data.amount == selected.amount;
  SetSelected(sameKind || sameAmount);
}

void UIClubRequirementItem::SetSelected(bool isSelected) {
  // The active state is compared first, so a row that is already right gets no needless SetActive
  // call.
  if (highlightedBG && highlightedBG->activeSelf() != isSelected) highlightedBG->SetActive(isSelected);
}

bool UIClubRequirementItem::IsSelected() const { return highlightedBG && highlightedBG->activeSelf(); }

void UIClubRequirementItem::Signal_OnItemSelected() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIClubRequirementsPanel* panel = requirementsPopup.get()) panel->SelectItem(requirementData);
}

ENGINE_REGISTER_TYPE(UIClubRequirementItem, engine::Component);
