/*
 * Shows the banner for a sent challenge and takes it down again. OnShow fills in name and picture,
 * raises the ChallengeSentNotice state and starts the timeout; Update then steps the timers, and a
 * tap or the back button leads to Close sooner. The state has to be removed on both ways out: in
 * Close as the exit starts, and in Update when the queue hides the banner without closing it.
 */
#include "social/friends/UIChallengeSentNotice.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/TextPlaceholders.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/friends/FriendNotices.h"

ENGINE_REGISTER_TYPE(UIChallengeSentNotice, ReroraNotification::Notification);

namespace {

using Quillon::Core::ReplacedFirst;

using StateManagement::AppStateManager;
using StateManagement::ExtraState;

}  // namespace

// The reset is registered once, by the initializer of the second static; the comma operator merely
// gives it a value. Each engine reset then empties the hooks, so callbacks bound in one run do not
// reach the next.
UIChallengeSentNotice::Hooks& UIChallengeSentNotice::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIChallengeSentNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("Anim", Anim);
  v.Field("content", content);
}

const engine::MessageTable& UIChallengeSentNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnDismissRelease", &UIChallengeSentNotice::Signal_OnDismissRelease),
       engine::Message("OnBackButtonAction", &UIChallengeSentNotice::OnBackButtonAction)});
  return table;
}

engine::GameObject* UIChallengeSentNotice::Content() {
  return content.get() != nullptr ? content.get() : gameObject();
}

void UIChallengeSentNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) {
  ReroraNotification::Notification::OnShow(notice);
  // The cast gives null for a notice of another class, even one that reports the same type, so the
  // check below covers both that and a null notice.
  const auto* sent = dynamic_cast<const ReroraNotification::ChallangeSentNotifData*>(notice.get());
  if (sent == nullptr) {
    Refuse("[UIChallengeSentNotice] the notice holds no friend; it is closed");
    return;
  }
  data = sent->data;
  if (tfUserName.get() != nullptr) {
    // The name is escaped before it goes in, so markup typed into a display name is shown as text
    // instead of styling the label.
    tfUserName->SetText(ReplacedFirst(LocalizationManager::Localized("challenge_sent_notice"), "$",
                                     Rerora::Friends::EscapeRichText(data.display_name())));
  }
  avatar.Request(avatarImage, data.user_id(), data.display_name(), PlayerData::AvatarUrlSizeTier::Default);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_panel", false);
  PlayClip(Anim.get(), "FriendChallengeNotice@");
  if (AppStateManager* states = AppStateManager::Get()) states->AddExtraState(ExtraState::ChallengeSentNotice);
  // Half the configured time: 3 seconds give 1.5, and without a hook 2.0 gives 1.
  StartTimeout((hooks().showSeconds ? hooks().showSeconds() : 2.0f) / 2.0f);
}

void UIChallengeSentNotice::Update() {
  if (notificationData == nullptr) return;
  // The queue hid the banner (an urgent notice, or its kind removed): it shows afresh when its turn comes.
  if (!Content()->activeSelf() && !IsClosing()) {
    // Close does not run on this path, so the state is dropped here. Clearing notificationData
    // makes the next Update return at once.
    if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::ChallengeSentNotice);
    notificationData.reset();
    timeoutTimer = -1.0f;
    return;
  }
  StepTimers(kCloseSeconds);
}

void UIChallengeSentNotice::Close() {
  // A refused BeginClose ends the call, so the state removal and the exit clip are not repeated.
  if (!BeginClose()) return;
  if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::ChallengeSentNotice);
  PlayClip(Anim.get(), "FriendChallengeNoticeClose@");
}

void UIChallengeSentNotice::Signal_OnDismissRelease() {
  // Dismissals that come during the exit or while the banner is hidden are ignored, so sound and
  // analytics fire once per dismissal.
  if (notificationData == nullptr || IsClosing() || !Content()->activeSelf()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnFacebookFriendStatusNotificationDismiss();
  timeoutTimer = -1.0f;
  Close();
}
