/*
 * Fills the leave confirmation from the player's current club and turns its buttons into a
 * dismissal or a single leave request. Showing it picks the captain's or the member's description;
 * leaving goes through the club manager's server module. Two flags gate the buttons: exiting stops
 * both of them, leaveAsked_ only the leave, and each Show clears both.
 */
#include "clubs/pages/UILeaveClubPopup.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubPage.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicManager.h"

void UILeaveClubPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("clubNameText", clubNameText);
  v.Field("descriptionText", descriptionText);
  v.Field("clubLogo", clubLogo);
}

const engine::MessageTable& UILeaveClubPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnCancelRelease", &UILeaveClubPopup::Signal_OnCancelRelease),
       engine::Message("Signal_OnLeaveClubRelease", &UILeaveClubPopup::Signal_OnLeaveClubRelease)});
  return table;
}

void UILeaveClubPopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Leave Club Panel"));
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // The nullptr arm makes this expression a temporary, and binding it to a const reference keeps
  // it alive until the method ends.
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  if (club) {
    if (engine::ui::Text* name = clubNameText.get()) name->SetText(clubs_pages::Shown(club->Name));
    if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(club->LogoData, false);
    RYClubs::ClubManager* m = RYClubs::ClubManager::Get();
    const bool captain = m->IsUserRole(m->GetUserId(), RYClubs::MemberRole::Captain);
    if (engine::ui::Text* desc = descriptionText.get())
      desc->SetText(clubs_pages::Text(captain ? CAPTAIN_DESCRIPTION_ID : MEMBER_DESCRIPTION_ID));
  }
  UIDynamic::UIDynamicPopup::Show();
  // The same popup object can be shown again, so flags left by an earlier opening must not block
  // its buttons.
  exiting = false;
  leaveAsked_ = false;
}

void UILeaveClubPopup::Signal_OnCancelRelease() {
  if (!clubs_pages::InputAccepted() || exiting) return;
  clubs_pages::PlayClick();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
}

void UILeaveClubPopup::Signal_OnLeaveClubRelease() {
  // A leave the server refused (its answer is in, the player still in the club) may be asked again.
  if (leaveAsked_ && !LeaveStillOut()) leaveAsked_ = false;
  if (!clubs_pages::InputAccepted() || exiting || leaveAsked_) return;
  clubs_pages::PlayClick();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  if (club && manager->ServerModule() != nullptr) {
    // Set before the request goes out, so a second tap stops at the guard above. The early return
    // keeps the popup open while the answer is on its way.
    leaveAsked_ = true;
    manager->ServerModule()->RequestLeaveClub(club->Id);
    return;
  }
  // With no club or no server module there is nothing to ask, so the popup closes and the active
  // club page, if there is one, is shown again.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
  if (UIClubPage* page = UIClubPage::Active()) page->Show();
}

// Without a manager or module nothing can be pending, so the result is false and the next tap
// clears leaveAsked_.
bool UILeaveClubPopup::LeaveStillOut() {
  const CorvellClubManager* manager = CorvellClubManager::Get();
  const CorvellClubServerModule* module = manager != nullptr ? manager->GameServerModule() : nullptr;
  return module != nullptr && module->IsWaiting();
}

ENGINE_REGISTER_TYPE(UILeaveClubPopup, UIDynamic::UIDynamicPopup);
