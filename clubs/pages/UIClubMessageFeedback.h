#pragma once
// A small popup that says why a club action cannot be taken.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}

class UIClubMessageFeedback : public UIDynamic::UIDynamicPopup {
 public:
  enum class ClubMessageFeedbackType : int32_t { Invite_MaxMembers = 0, Join_ReachLevel = 1, Join_NoRequirements = 2, Join_Full = 3 };

  engine::Ref<engine::ui::Text> tfTitle, tfDesc;

  void Setup(ClubMessageFeedbackType forType);
  void Fields(engine::FieldVisitor& v) override;
};
