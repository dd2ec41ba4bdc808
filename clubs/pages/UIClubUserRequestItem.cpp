/*
 * Shows one application and carries out the admit, reject and profile taps for it. Setup copies
 * the application and works out once whether the club has room; Signal_OnAccept relies on that
 * flag. Admitting subscribes to the manager's admission event and the server module's error event,
 * and whichever answers first removes both subscriptions.
 */
#include "clubs/pages/UIClubUserRequestItem.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubsRequestTab.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UICustomBalloon.h"

void UIClubUserRequestItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("username", username);
  v.Field("level", level);
  v.Field("avatarImage", avatarImage);
  v.Field("avatar", avatar);
  v.Field("acceptButton", acceptButton);
  v.Field("acceptButtonImage", acceptButtonImage);
  v.Field("activeButtonSprite", activeButtonSprite);
  v.Field("deactiveButtonSprite", deactiveButtonSprite);
  v.Field("balloon", balloon);
}

const engine::MessageTable& UIClubUserRequestItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnUserInfo", &UIClubUserRequestItem::Signal_OnUserInfo),
       engine::Message("Signal_OnAccept", &UIClubUserRequestItem::Signal_OnAccept),
       engine::Message("Signal_OnReject", &UIClubUserRequestItem::Signal_OnReject)});
  return table;
}

void UIClubUserRequestItem::Setup(UIClubsRequestTab* tab, const RYClubs::UserApplicationData& application) {
  requestTab = tab;
  data = application;
  if (username) username->SetText(clubs_pages::Shown(clubs_pages::MemberName(application.displayName)));
  if (level) level->SetText(std::to_string(application.level));
  if (UIAvatar* picture = avatar.get()) picture->Setup(application.userId, application.displayName);
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  // No manager, no club and a full club all end in false. The flag is a snapshot and changes only
  // at the next Setup.
  isInteractable = club && !club->MaxMembersReached();
  // Only the sprite changes here; a tap is still handled, and Signal_OnAccept answers it with a
  // balloon giving the reason.
  if (acceptButtonImage) acceptButtonImage->SetSprite(isInteractable ? activeButtonSprite : deactiveButtonSprite);
}

void UIClubUserRequestItem::ShowBalloon(const std::string& localizationId) {
  if (UICustomBalloon* b = balloon.get()) {
    b->SetBalloonState(true);
    b->Show(localizationId, kBalloonSeconds);
  }
}

void UIClubUserRequestItem::Signal_OnUserInfo() {
  if (!clubs_pages::InputAccepted()) return;
  UIRoot::ShowUserInfoPanelForUserId(data.userId, false, false);
}

void UIClubUserRequestItem::Signal_OnAccept() {
  if (!clubs_pages::InputAccepted()) return;
  if (!isInteractable) {
    ShowBalloon("club_accept_application_failed_maximum_members");
    return;
  }
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  // Drops the subscriptions of an earlier accept. Without this a second tap would overwrite the
  // tokens and leave the old handlers attached with no way to remove them.
  StopListening();
  manager->AdmitUserToClub(data);
  admittedToken_ = manager->onUserAdmittedToClub.Subscribe(
      [this](const RYClubs::ClubInfo* club, const std::vector<std::string>& refused) { OnUserAdmittedToClub(club, refused); });
  if (RYClubs::ClubServerModule* server = manager->ServerModule())
    errorToken_ = server->onErrorResponse.Subscribe([this](int32_t error) { OnErrorResponse(error); });
}

void UIClubUserRequestItem::Signal_OnReject() {
  if (!clubs_pages::InputAccepted()) return;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  // The local copy keeps the user id usable for Remove even if the reject call leads to this row's
  // data being changed.
  const RYClubs::UserApplicationData rejected = data;
  manager->RejectApplicationOfUserToClub(rejected);
  // The row is taken off the tab at once, without waiting for an answer to the rejection.
  if (UIClubsRequestTab* tab = requestTab.get()) tab->Remove({rejected.userId});
}

// Both arguments are left unused: any admission event ends this row's wait.
void UIClubUserRequestItem::OnUserAdmittedToClub(const RYClubs::ClubInfo*, const std::vector<std::string>&) {
  StopListening();
}

void UIClubUserRequestItem::OnErrorResponse(int32_t error) {
  // Done for every error code, so errors raised later by other requests do not reach this row.
  // Only kUserHasClub also shows a balloon; other codes end the wait silently.
  StopListening();
  if (error == kUserHasClub) ShowBalloon("club_user_already_in_club");
}

// A token of 0 means no subscription. Both are set to 0 at the end, so a second call finds nothing
// to remove.
void UIClubUserRequestItem::StopListening() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr && admittedToken_ != 0) manager->onUserAdmittedToClub.Unsubscribe(admittedToken_);
  if (manager != nullptr && manager->ServerModule() != nullptr && errorToken_ != 0)
    manager->ServerModule()->onErrorResponse.Unsubscribe(errorToken_);
  admittedToken_ = errorToken_ = 0;
}

// The event handlers capture a raw this, so they must be gone before the row is.
void UIClubUserRequestItem::OnDestroy() { StopListening(); }

ENGINE_REGISTER_TYPE(UIClubUserRequestItem, engine::Component);
