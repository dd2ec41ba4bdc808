#pragma once
// Picks a club's type (open, invite-only, closed) and hands it to the
// opener's confirm action.

#include <cstdint>
#include <functional>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
}

class UIClubTypeSelectionPanel : public UIDynamic::UIDynamicPanel {
 public:
  // The highlights of Open, InviteOnly and Closed, in that order.
  std::vector<engine::Ref<engine::GameObject>> selectionBGs;
  int32_t selectionID = 0;
  std::function<void()> confirmAction;
  RYClubs::ClubInviteType selectedInviteType = RYClubs::ClubInviteType::Open;

  void Setup(RYClubs::ClubInviteType inviteType);
  void UpdateSelections();
  void Reset();
  void SetOnConfirmAction(std::function<void()> _confirmAction) { confirmAction = std::move(_confirmAction); }
  void Signal_OnSelectRelease(int32_t index);
  void Signal_OnConfirmRelease();

  void Show() override;
  void Hide(bool animate) override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
