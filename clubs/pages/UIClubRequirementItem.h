/*
 * Declares a list row that keeps its own copy of a requirement and uses the active state of the
 * highlight object as its only record of being selected.
 */
#pragma once
// One row of the requirement picker: the amount (or "any", or "your
// winnings") and the highlight of the selection.

#include "clubs/CorvellClubsRequirementsHandler.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class UIClubRequirementsPanel;

class UIClubRequirementItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* CLUB_REQUIREMENT_ANY_ID = "clubs_requirement_any";
  static constexpr const char* CLUB_REQUIREMENT_USERWINNINGS_ID = "clubs_requirement_userwinnings";

  engine::Ref<engine::GameObject> highlightedBG;
  engine::Ref<engine::ui::Text> amountText;
  engine::Ref<UIClubRequirementsPanel> requirementsPopup;
  // Copied in Setup and sent back whole on a tap, so kind and amount reach the panel together.
  WinningsRequirement requirementData;

  void Setup(const WinningsRequirement& data, UIClubRequirementsPanel* _requirementsPopup);
  void SetSelected(bool isSelected);
  bool IsSelected() const;
  void Signal_OnItemSelected();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
