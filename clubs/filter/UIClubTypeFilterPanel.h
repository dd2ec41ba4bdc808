#pragma once
// The club search filter's type picker: any club the player may enter, open
// clubs only, or invite-only clubs only. Closed clubs are never searched.

#include <cstdint>
#include <functional>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
}

class UIClubTypeFilterPanel : public UIDynamic::UIDynamicPanel {
 public:
  enum class ClubTypeFilterOptions : int32_t { ANY = 0, OPEN = 1, INVITE_ONLY = 2 };
  static constexpr const char* ANY_ID = "clubs_requirement_any";
  static constexpr const char* OPEN_ID = "clubs_type_open";
  static constexpr const char* INVITE_ONLY_ID = "clubs_type_inviteonly";

  // The highlight of each option, in option order.
  std::vector<engine::Ref<engine::GameObject>> selectionBGs;
  int32_t selectionID = 0;
  std::function<void()> confirmAction;

  // The admission types an option searches; an unknown option none.
  static std::vector<RYClubs::ClubInviteType> InviteTypesOf(int32_t option);
  // The option the club configuration starts from.
  static int32_t DefaultOption();

  void Setup(int32_t currentSelectedIndex);
  void SetOnConfirmAction(std::function<void()> action) { confirmAction = std::move(action); }
  void Reset();
  void UpdateSelections();
  std::vector<RYClubs::ClubInviteType> GetSelectedInviteTypes() const { return InviteTypesOf(selectionID); }
  void Show() override;
  void Hide(bool animate) override;

  void Signal_OnSelectRelease(int32_t index);
  void Signal_OnConfirmRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
