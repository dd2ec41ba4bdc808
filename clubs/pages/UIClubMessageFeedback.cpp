/*
 * Fills a two-label popup with the localised title and description that match a refusal reason.
 * Setup picks both strings first and writes the labels last, so an unknown reason changes neither.
 */
#include "clubs/pages/UIClubMessageFeedback.h"

#include <string>

#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

void UIClubMessageFeedback::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDesc", tfDesc);
}

void UIClubMessageFeedback::Setup(ClubMessageFeedbackType forType) {
  std::string title, desc;
  switch (forType) {
    case ClubMessageFeedbackType::Invite_MaxMembers:
      title = clubs_pages::Text("clubs_invite");
      desc = clubs_pages::Text("clubs_max_member");
      break;
    case ClubMessageFeedbackType::Join_ReachLevel: {
      // Both the manager and its configuration may be null, and the level then reads "0". With an
      // UnlockLevel of 7, the string "7" is passed as the argument of clubs_reach_level.
      const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
      const auto* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
      title = clubs_pages::Text("clubs_try_join");
      desc = clubs_pages::Text("clubs_reach_level", std::to_string(config != nullptr ? config->UnlockLevel : 0));
      break;
    }
    case ClubMessageFeedbackType::Join_NoRequirements:
      title = clubs_pages::Text("clubs_try_join");
      desc = clubs_pages::Text("clubs_no_requirements");
      break;
    case ClubMessageFeedbackType::Join_Full:
      title = clubs_pages::Text("clubs_try_join");
      desc = clubs_pages::Text("clubs_join_full");
      break;
    // A value outside the enum leaves the labels with their earlier text.
    default:
      return;
  }
  // Each label is tested on its own, so a popup with only one of them still gets that text.
  if (engine::ui::Text* label = tfTitle.get()) label->SetText(title);
  if (engine::ui::Text* label = tfDesc.get()) label->SetText(desc);
}

ENGINE_REGISTER_TYPE(UIClubMessageFeedback, UIDynamic::UIDynamicPopup);
