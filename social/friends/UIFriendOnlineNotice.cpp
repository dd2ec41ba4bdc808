/*
 * Runs one banner from showing to leaving. OnShow checks the notice, fills in the labels and
 * avatar, adds the extra state and starts the time-out. Update then looks each frame for a reason
 * to leave, and the button handlers offer others. Whichever comes first sets actionTaken, which
 * shuts out the rest until the next OnShow. They end in Close, which drops the extra state and
 * plays the exit clip, while StepTimers in Update carries the exit on.
 */
#include "social/friends/UIFriendOnlineNotice.h"

#include "core/TextPlaceholders.h"
#include "core/TimeManager.h"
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
#include "presentation/audio/GameAudioManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/FriendPresence.h"

ENGINE_REGISTER_TYPE(UIFriendOnlineNotice, ReroraNotification::Notification);

namespace Rerora::Friends {

// "<b>" becomes "<", the zero-width space, then "b>". Looking at single bytes works for UTF-8, as
// no byte of a longer character equals "<". Each "<" adds three bytes.
std::string EscapeRichText(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    out += c;
    // A zero-width space after "<" keeps the label from reading a tag.
    if (c == '<') out += "\xE2\x80\x8B";
  }
  return out;
}

}  // namespace Rerora::Friends

namespace {

using Quillon::Core::ReplacedFirst;

using StateManagement::AppStateManager;
using StateManagement::ExtraState;

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

UIFriendOnlineNotice::Hooks& UIFriendOnlineNotice::hooks() {
  static Hooks h;
  // Registers the reset once, on the first call. It assigns an empty Hooks to the same object, so
  // references handed out earlier stay valid but lose their bindings.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIFriendOnlineNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("tfChallengeLabel", tfChallengeLabel);
  v.Field("Anim", Anim);
  v.Field("content", content);
}

const engine::MessageTable& UIFriendOnlineNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnDismissRelease", &UIFriendOnlineNotice::Signal_OnDismissRelease),
       engine::Message("Signal_OnCloseRelease", &UIFriendOnlineNotice::Signal_OnCloseRelease),
       engine::Message("Signal_OnLaterRelease", &UIFriendOnlineNotice::Signal_OnLaterRelease),
       engine::Message("Signal_OnChallengeRelease", &UIFriendOnlineNotice::Signal_OnChallengeRelease),
       engine::Message("OnBackButtonAction", &UIFriendOnlineNotice::OnBackButtonAction)});
  return table;
}

engine::GameObject* UIFriendOnlineNotice::Content() {
  return content.get() != nullptr ? content.get() : gameObject();
}

void UIFriendOnlineNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) {
  ReroraNotification::Notification::OnShow(notice);
  // A null notice also gives null here and takes the same way out as one of another class. Setting
  // actionTaken keeps the buttons and the time-out from acting on a banner without a friend.
  const auto* online = dynamic_cast<const ReroraNotification::FirendOnlineNotifData*>(notice.get());
  if (online == nullptr) {
    actionTaken = true;
    Refuse("[UIFriendOnlineNotice] the notice holds no friend; it is closed");
    return;
  }
  mustExit = false;
  data = online->data;
  if (tfChallengeLabel.get() != nullptr) tfChallengeLabel->SetText(LocalizationManager::Localized("friends_challenge"));
  const std::string name = Rerora::Friends::EscapeRichText(data.display_name());
  if (tfUserName.get() != nullptr) {
    // The second form replaces only the first "$" of the text. The name is escaped before either
    // form is built, so markup in it stays visible in both.
    tfUserName->SetText(Rerora::Friends::IsOnline(data)
                            ? name + " " + LocalizationManager::Localized("friend_online_notice_descr")
                            : ReplacedFirst(LocalizationManager::Localized("friend_recently_online_notice_descr"), "$", name));
  }
  avatar.Request(avatarImage, data.user_id(), data.display_name(), PlayerData::AvatarUrlSizeTier::Small);
  Sound("menu_panel");
  PlayClip(Anim.get(), "FriendChallengeNotice@");
  // The state machine's listeners know a notice is up until it starts closing.
  if (AppStateManager* states = AppStateManager::Get()) states->AddExtraState(ExtraState::FriendOnlineNotice);
  StartTimeout(hooks().showSeconds ? hooks().showSeconds() : 2.0f);
  actionTaken = false;
}

void UIFriendOnlineNotice::Update() {
  if (notificationData == nullptr) return;
  // The queue hid the banner for an urgent notice: it holds the state no longer.
  if (!Content()->activeSelf() && !IsClosing()) {
    if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::FriendOnlineNotice);
  }
  const std::string page = PlayWithFriendsManager::hooks().activePage ? PlayWithFriendsManager::hooks().activePage() : "";
  if (!actionTaken && (!PlayWithFriendsManager::Instance().CanShowPlayWithFriendsPanel() || page == "RewardPage" ||
                       page == "ChallengeTiersPage")) {
    mustExit = true;
  }
  // timeoutTimer holds the start time, and -1 means unarmed: started at 10.0 with 2 s, it expires
  // once the time passes 12.0. It is tested before mustExit, so a banner due on both counts
  // reports "expire"; leaving through mustExit reports nothing.
  if (timeoutTimer > 0.0f && TimeManager::time() - timeoutTimer > timeout && !actionTaken && !IsClosing()) {
    actionTaken = true;
    if (hooks().report) hooks().report("expire");
    timeoutTimer = -1.0f;
    Close();
  } else if (mustExit && !actionTaken && !IsClosing()) {
    timeoutTimer = -1.0f;
    actionTaken = true;
    Close();
  }
  // The time-out is handled above; the base only runs the exit.
  const float saved = timeoutTimer;
  timeoutTimer = -1.0f;
  StepTimers(kCloseSeconds);
  // The start time goes back unchanged, as the next frame's comparison above needs it.
  timeoutTimer = saved;
}

void UIFriendOnlineNotice::Close() {
  // When BeginClose refuses, the state is not dropped again and the clip does not restart.
  if (!BeginClose()) return;
  if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::FriendOnlineNotice);
  PlayClip(Anim.get(), "FriendChallengeNoticeClose@");
}

// The gate in front of the button handlers. The first press sets actionTaken and gets true; a
// second one, or one during the exit, gets false, so a double tap reports or challenges once.
bool UIFriendOnlineNotice::TakeAction() {
  if (notificationData == nullptr || IsClosing() || actionTaken) return false;
  actionTaken = true;
  Sound("click");
  return true;
}

void UIFriendOnlineNotice::Signal_OnDismissRelease() {
  if (!TakeAction()) return;
  if (hooks().report) hooks().report("dismiss");
  Close();
}

// Unlike Later, this also empties the online notices still waiting in the manager, so they do not
// follow this one.
void UIFriendOnlineNotice::Signal_OnCloseRelease() {
  if (!TakeAction()) return;
  PlayWithFriendsManager::Instance().RemoveAllFriendOnlineNotices();
  Close();
}

void UIFriendOnlineNotice::Signal_OnLaterRelease() {
  if (!TakeAction()) return;
  Close();
}

void UIFriendOnlineNotice::Signal_OnChallengeRelease() {
  if (!TakeAction()) return;
  if (hooks().challenge) hooks().challenge(data);
  Close();
}
