/*
 * Shows a club invitation as a timed banner. OnShow checks the record, fills in the logo and
 * sentence, plays the enter clip and starts the timeout; Update steps the base class's timers, and
 * Close plays the exit clip. A press on the button runs showClubPage and then closes the banner.
 */
#include "clubs/notice/UIClubsInvitationNotification.h"

#include "clubs/CorvellClubsLogoData.h"

#include "clubs/UIClubLogo.h"
#include "clubs/notice/ClubsInvitationNotifData.h"
#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"

void UIClubsInvitationNotification::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("animation", animation);
  v.Field("clubLogo", clubLogo);
  v.Field("invitationText", invitationText);
  v.Field("content", content);
}

const engine::MessageTable& UIClubsInvitationNotification::Messages() const {
  // Built on first use and chained to the base table, so messages handled there keep working.
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("OnShowMeReleased", &UIClubsInvitationNotification::OnShowMeReleased)});
  return table;
}

// Cuts at the last separator: if that were "#", "Ana#B#12" would become "Ana#B". Empty names,
// names starting with the guest or player prefix, and a missing separator leave the name whole.
std::string UIClubsInvitationNotification::InviterName(const std::string& displayName) {
  const auto startsWith = [&](const char* prefix) { return displayName.rfind(prefix, 0) == 0; };
  if (displayName.empty() || startsWith(ServerConnection::kGuestPrefix) || startsWith(ServerConnection::kPlayerPrefix))
    return displayName;
  ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string separator = config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
  return separator.empty() ? displayName : GameUtils::GetSubstringBeforeLastOcurrenceOf(displayName, separator);
}

// Falls back to the banner's own object when no content is assigned, so OnShow has something to
// switch on or off.
engine::GameObject* UIClubsInvitationNotification::Content() { return content ? content.get() : gameObject(); }

void UIClubsInvitationNotification::PlayClip(const char* clip) {
  if (engine::Animation* a = animation.get(); a != nullptr && a->GetState(clip) != nullptr) {
    // Rewound so that a banner shown again plays the clip from its start; a missing animation or
    // clip is skipped.
    a->Rewind(clip);
    a->Play(clip);
  }
}

void UIClubsInvitationNotification::OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) {
  ReroraNotification::Notification::OnShow(data);
  // Gives null for a missing record as well as for one of another type.
  notifData = std::dynamic_pointer_cast<ReroraNotification::ClubsInvitationNotifData>(data);
  if (notifData == nullptr) {
    // Another notice's record: nothing to show, the queue goes on.
    engine::Debug::LogError("[UIClubsInvitationNotification] the notice holds no club invitation; it is skipped");
    Content()->SetActive(false);
    OnHide();
    return;
  }
  // Needed because a skipped record leaves the content switched off.
  Content()->SetActive(true);
  if (engine::ui::Text* text = invitationText.get())
    text->SetText(clubs_pages::Text("clubs_invitation_notif", clubs_pages::Shown(notifData->fromUserName),
                                    clubs_pages::Shown(notifData->fromClubName)));
  // The server's value is packed in the game's layout, not the library's.
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(std::make_shared<CorvellClubsLogoData>(notifData->logo), false);
  PlayClip(kEnterClip);
  clubs_pages::PlaySound("achievement_popup");
  StartTimeout(kShowSeconds);
}

void UIClubsInvitationNotification::Close() {
  // The exit clip plays only if BeginClose agrees to start closing.
  if (BeginClose()) PlayClip(kExitClip);
}

void UIClubsInvitationNotification::OnShowMeReleased() {
  // A press while the banner is leaving is dropped, so it can't open the club page a second time.
  if (IsClosing() || !clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  // Calling an unbound std::function would throw, so without a binding the press just closes the
  // banner.
  if (showClubPage) showClubPage();
  Close();
}

void UIClubsInvitationNotification::Update() { StepTimers(kCloseSeconds); }

ENGINE_REGISTER_TYPE(UIClubsInvitationNotification, ReroraNotification::Notification);
