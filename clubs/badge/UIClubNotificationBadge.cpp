/*
 * Keeps a small badge in step with what waits for the player in the clubs feature. Start
 * subscribes to three ClubManager events, each of which reruns Setup, and Setup works out the
 * whole state anew from the manager and the chat hooks. The first matching source decides the
 * text, and if none matches the badge hides. Subscriptions outlast hiding, so an event can bring
 * the badge back; OnDestroy ends them.
 */
#include "clubs/badge/UIClubNotificationBadge.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

void UIClubNotificationBadge::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfValue", tfValue);
  v.Field("anim", anim);
  v.Field("rectTransform", rectTransform);
}

void UIClubNotificationBadge::Start() {
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // The flag prevents double subscription and tells OnDestroy whether the tokens are valid.
  // Without a manager nothing is subscribed, and the badge changes only when Setup is called
  // directly.
  if (clubs == nullptr || subscribed_) return;
  subscribed_ = true;
  listToken_ = clubs->onClubInvitesAndApplicationsListReceived.Subscribe(
      [this](const std::vector<std::shared_ptr<RYClubs::ClubEntryItem>>&, const std::string&) { Setup(false, false); });
  applicationsToken_ = clubs->onApplicationsForClubReceived.Subscribe(
      [this](const std::vector<RYClubs::UserApplicationData>&) { Setup(false, false); });
  inviteToken_ = clubs->onInviteReceived.Subscribe([this](const std::string&, const RYClubs::ClubInfo&) { Setup(false, false); });
}

// The callbacks capture this object directly, so they must be removed before it goes away.
void UIClubNotificationBadge::OnDestroy() {
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  if (clubs == nullptr || !subscribed_) return;
  clubs->onClubInvitesAndApplicationsListReceived.Unsubscribe(listToken_);
  clubs->onApplicationsForClubReceived.Unsubscribe(applicationsToken_);
  clubs->onInviteReceived.Unsubscribe(inviteToken_);
  subscribed_ = false;
}

bool UIClubNotificationBadge::Shown() const { return gameObject()->activeSelf(); }

std::string UIClubNotificationBadge::Value() const { return tfValue ? tfValue->text() : std::string(); }

void UIClubNotificationBadge::Show(const std::string& value) {
  if (engine::ui::Text* text = tfValue.get()) text->SetText(value);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void UIClubNotificationBadge::Hide() {
  if (!gameObject()->activeSelf()) return;
  // Hiding a visible badge arms the grow animation again for the next first unread message. A
  // badge that is already hidden returns above and leaves the flag alone.
  canPlayEnterAnim = true;
  gameObject()->SetActive(false);
}

void UIClubNotificationBadge::PlayGrow() {
  // A missing component or clip just skips the animation; the badge still shows.
  if (engine::Animation* a = anim.get(); a != nullptr && a->GetState(kGrowClip) != nullptr) a->Play(kGrowClip);
}

void UIClubNotificationBadge::Setup(bool forceHide, bool setupFromHistory) {
  if (forceHide) {
    gameObject()->SetActive(false);
    return;
  }
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  if (clubs == nullptr || !clubs->IsFeatureEnabled() || !clubs->ClubUnlocked()) {
    Hide();
    return;
  }
  // Shows and animates before anything is known to be pending; the checks below then set the text
  // or hide the badge again.
  if (setupFromHistory) {
    gameObject()->SetActive(true);
    PlayGrow();
  }
  using E = RYClubs::ServerEventType;
  // These notices have no count and outrank the numbers: a role change together with three invites
  // shows "!" and not 3.
  if (clubs->HasPendingEvent(E::ApplicationAccepted) || clubs->HasPendingEvent(E::UserKicked) ||
      clubs->HasPendingEvent(E::RoleChanged) || clubs->HasPrizeToClaim()) {
    Show("!");
    return;
  }
  if (clubs->HasPendingInvites()) {
    Show(std::to_string(clubs->GetUnseenInvites()));
    return;
  }
  if (clubs->HasPendingApplication()) {
    Show(std::to_string(clubs->GetUnseenApplication()));
    return;
  }
  const ClubPagesHooks& chat = ClubPagesHooks::Get();
  // Hooks may be unset, and unread messages count as 0 until the history has loaded.
  const bool loaded = chat.chatHistoryLoaded && chat.chatHistoryLoaded();
  const int32_t unread = loaded && chat.unreadChatMessages ? chat.unreadChatMessages() : 0;
  if (unread > 0) {
    Show(chat.unreadChatMessageText ? chat.unreadChatMessageText(unread) : std::to_string(unread));
    if (setupFromHistory) {
      canPlayEnterAnim = false;
    } else if (unread == 1 && canPlayEnterAnim) {
      // Grows on the step from none to one unread message: 0 to 1 plays, 1 to 2 does not, and only
      // after Hide can a new 1 play again. A setup from history has already played it above, so it
      // only clears the flag.
      PlayGrow();
      canPlayEnterAnim = false;
    }
    return;
  }
  Hide();
}

ENGINE_REGISTER_TYPE(UIClubNotificationBadge, engine::Component);
