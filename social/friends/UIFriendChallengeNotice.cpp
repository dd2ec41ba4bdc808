/*
 * Shows a challenge from a friend, or the news that one was declined, and carries the player's
 * answer back. OnShow chooses between the two layouts, enters the matching app state and starts
 * the timeout. After that a button, the timeout or a request that can no longer be shown settles
 * the notice: it is accepted, declined, postponed or just closed. The flag actionTaken is shared
 * by all these paths so that the first one wins, and Close then leaves the app state and plays the
 * exit.
 */
#include "social/friends/UIFriendChallengeNotice.h"

#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/friends/FriendNotices.h"

ENGINE_REGISTER_TYPE(UIFriendChallengeNotice, ReroraNotification::Notification);

namespace {

// Replaces the first "$n" and does not scan the result again, so a name that itself contains "$n"
// is left as it is. Text without the mark comes back unchanged.
std::string WithName(std::string text, const std::string& name) {
  const size_t at = text.find("$n");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go.get() != nullptr) go->SetActive(shown);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// A tier logo not loaded yet is asked for again this often.
constexpr float kTierLogoRetrySeconds = 0.2f;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label.get() != nullptr) label->SetText(text);
}

}  // namespace

// The second static registers the reset a single time; from then on each engine reset puts back
// empty hooks.
UIFriendChallengeNotice::Hooks& UIFriendChallengeNotice::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIFriendChallengeNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("content", content);
  v.Field("avatarImage", avatarImage);
  v.Field("tierLogo", tierLogo);
  v.Field("MatchRequestGo", MatchRequestGo);
  v.Field("MatchRequestText", MatchRequestText);
  v.Field("DeclineGo", DeclineGo);
  v.Field("DeclineText", DeclineText);
  v.Field("AcceptText", AcceptText);
  v.Field("RejectText", RejectText);
  v.Field("LaterText", LaterText);
  v.Field("btAccept", btAccept);
  v.Field("btDecline", btDecline);
  v.Field("btLater", btLater);
  v.Field("Anim", Anim);
}

const engine::MessageTable& UIFriendChallengeNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnAcceptClick", &UIFriendChallengeNotice::Signal_OnAcceptClick),
       engine::Message("Signal_OnRejectClick", &UIFriendChallengeNotice::Signal_OnRejectClick),
       engine::Message("Signal_OnLaterClick", &UIFriendChallengeNotice::Signal_OnLaterClick),
       engine::Message("OnBackButtonAction", &UIFriendChallengeNotice::OnBackButtonAction)});
  return table;
}

// Remembers where the buttons were laid out, before OnShow moves the accept button. These two
// values are what later notices are placed by.
void UIFriendChallengeNotice::Awake() {
  ReroraNotification::Notification::Awake();
  if (btAccept.get() != nullptr) backupAcceptPosX = btAccept->transform()->localPosition().x;
  if (btDecline.get() != nullptr) backupDeclinePosX = btDecline->transform()->localPosition().x;
}

void UIFriendChallengeNotice::SetAcceptX(float x) {
  if (btAccept.get() == nullptr) return;
  engine::Vector3 at = btAccept->transform()->localPosition();
  at.x = x;
  btAccept->transform()->SetLocalPosition(at);
}

// Asks for the logo of the challenge's tier and hides the image while there is none. A miss stamps
// the time, from which Update counts the wait before the next try.
void UIFriendChallengeNotice::SetupTierLogo() {
  std::shared_ptr<engine::Sprite> logo;
  if (hooks().tierLogo && data && data->matchRequestData) logo = hooks().tierLogo(data->matchRequestData->tier_id());
  imagesReady = logo != nullptr;
  imagesReadyTime = TimeManager::time();
  if (tierLogo.get() == nullptr) return;
  if (logo) tierLogo->SetSprite(logo);
  tierLogo->gameObject()->SetActive(imagesReady);
}

void UIFriendChallengeNotice::LeaveState() {
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get()) states->RemoveExtraState(myCurrentState);
}

engine::GameObject* UIFriendChallengeNotice::Content() {
  return content.get() != nullptr ? content.get() : gameObject();
}

// Without a bound isOffgame hook the player counts as off-game, and so does a player in practice
// play.
bool UIFriendChallengeNotice::Offgame() const {
  const auto& h = PlayWithFriendsManager::hooks();
  return (h.isOffgame ? h.isOffgame() : true) || (h.isInPracticeGameplay && h.isInPracticeGameplay());
}

bool UIFriendChallengeNotice::InvalidRequest() const { return notice_ != nullptr && notice_->invalidRequest; }

void UIFriendChallengeNotice::Report(const std::string& action) const {
  if (hooks().report && data && data->matchRequestData) hooks().report(action, data->matchRequestData->tier_id());
}

void UIFriendChallengeNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) {
  ReroraNotification::Notification::OnShow(notice);
  // Kept next to data because invalidRequest sits on the notice itself and may change while the
  // banner is up; Update reads it again on each frame.
  notice_ = dynamic_cast<ReroraNotification::FriendChallangeNotifData*>(notice.get());
  if (notice_ == nullptr || notice_->data == nullptr) {
    // With data empty, Update and the three button handlers return at once, so nothing from an
    // earlier notice can be answered by mistake.
    notice_ = nullptr;
    data.reset();
    actionTaken = true;
    Refuse("[UIFriendChallengeNotice] the notice holds no challenge; it is closed");
    return;
  }
  data = notice_->data;
  const bool offgame = Offgame();
  // Without a hook a request stays 10.5 s off-game and 4.5 s in game, counting the half second
  // added below; a declined notice stays 10 s or 4 s.
  float seconds = hooks().showSeconds ? hooks().showSeconds(offgame) : (offgame ? 10.0f : 4.0f);
  isChallengeRequest = data->matchRequestData.has_value();
  if (isChallengeRequest) {
    const protocol::match_request& request = *data->matchRequestData;
    Show(MatchRequestGo, true);
    Show(DeclineGo, false);
    seconds += 0.5f;
    isAttackerDefenderChallenge = hooks().isFreeKickTier && hooks().isFreeKickTier(request.tier_id());
    // Two yes-or-no choices pick one of four texts. A new challenge on a free kick tier, for
    // example, gives "friends_challenge_freekicks".
    const char* key = data->accepting ? (isAttackerDefenderChallenge ? "friends_challenge_accepted_freekicks"
                                                                     : "friends_challenge_accepted_shooting")
                                      : (isAttackerDefenderChallenge ? "friends_challenge_freekicks"
                                                                     : "friends_challenge_shooting");
    SetText(MatchRequestText,
            WithName(LocalizationManager::Localized(key), Rerora::Friends::EscapeRichText(request.opponent_name())));
    avatar.Request(avatarImage, request.opponent_id(), request.opponent_name(), PlayerData::AvatarUrlSizeTier::Default);
    SetText(AcceptText, LocalizationManager::Localized("friends_challenge_accept"));
    SetText(RejectText, LocalizationManager::Localized("friends_challenge_reject"));
    SetText(LaterText, LocalizationManager::Localized("menu_later"));
    // An earlier declined notice may have left the button in the middle, as the same view is used
    // for both layouts.
    SetAcceptX(backupAcceptPosX);
    // Exactly one of the two is shown: off-game the player can refuse, during a match the answer
    // can wait.
    Show(btDecline, offgame);
    Show(btLater, !offgame);
    Sound("challenge");
    SetupTierLogo();
  } else {
    Show(MatchRequestGo, false);
    Show(DeclineGo, true);
    const std::string name = data->declinedData ? data->declinedData->opponent_display_name() : std::string();
    avatar.Request(avatarImage, data->declinedData ? data->declinedData->opponent_id() : std::string(), name,
                   PlayerData::AvatarUrlSizeTier::Default);
    SetText(DeclineText, WithName(LocalizationManager::Localized("friends_challenge_declined"),
                                  Rerora::Friends::EscapeRichText(hooks().shortName ? hooks().shortName(name) : name)));
    SetText(AcceptText, LocalizationManager::Localized("pausepopup_close"));
    // Close alone, in the middle.
    SetAcceptX((backupAcceptPosX + backupDeclinePosX) / 2.0f);
    Show(btDecline, false);
    Show(btLater, false);
    Sound("menu_panel");
    // This layout asks for no tier logo; the flag keeps Update from retrying one.
    imagesReady = true;
  }
  PlayClip(Anim.get(), "FriendChallengeNotice@");
  // Stored in a member so that LeaveState later removes the same state that is added here.
  myCurrentState = !isChallengeRequest  ? StateManagement::ExtraState::ChallengeRefusedNotice
                   : data->accepting    ? StateManagement::ExtraState::ChallengeAcceptedNotice
                                        : StateManagement::ExtraState::ChallengeReceivedNotice;
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get()) states->AddExtraState(myCurrentState);
  StartTimeout(seconds);
  // Cleared last, once the notice is fully set up; from here on buttons and timeout may settle it.
  actionTaken = false;
}

void UIFriendChallengeNotice::Update() {
  if (data == nullptr) return;
  // The queue hid the banner for an urgent notice: it holds the state no longer.
  if (!Content()->activeSelf() && !IsClosing()) LeaveState();
  if (!imagesReady && TimeManager::time() - imagesReadyTime >= kTierLogoRetrySeconds) SetupTierLogo();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // Applies to requests not yet answered: the challenge became invalid, or the friends panel may
  // not be shown at present.
  const bool mustLeave = isChallengeRequest && !actionTaken && (InvalidRequest() || !friends.CanShowPlayWithFriendsPanel());
  // timeoutTimer holds the time the wait began, not what is left of it, and a negative value means
  // no wait is running. This test comes before mustLeave, so a notice that expires in the same
  // frame is treated as expired.
  if (timeoutTimer >= 0.0f && TimeManager::time() - timeoutTimer > timeout && !actionTaken) {
    if (isChallengeRequest) Report("expired");
    // Asked again now rather than taken from OnShow, as the player may have entered or left a
    // match while the banner was up.
    if (Offgame()) {
      // Left alone off-game: the friend is told no.
      if (data->DeclineCallback && data->matchRequestData) data->DeclineCallback(data->matchRequestData);
    } else {
      // Both marks are set before the hand-over, so PostponeRequest already finds them on the
      // data.
      data->postponed = true;
      data->onlyOffgame = true;
      friends.PostponeRequest(data);
    }
    timeoutTimer = -1.0f;
    // Together with the stopped timer this keeps the branch from running again, and buttons
    // pressed during the exit do nothing.
    actionTaken = true;
    Close();
  } else if (mustLeave && !IsClosing()) {
    actionTaken = true;
    // An invalid request is closed without being kept; one that merely cannot be shown now is
    // postponed for later.
    if (!InvalidRequest()) friends.PostponeRequest(data);
    timeoutTimer = -1.0f;
    Close();
  }
  // The timeout was decided above, where it must also report, decline or postpone. It is masked
  // during StepTimers so that the base class does not act on it too, and put back afterwards; left
  // at -1, it would not expire on a later frame.
  const float saved = timeoutTimer;
  timeoutTimer = -1.0f;
  StepTimers(kCloseSeconds);
  timeoutTimer = saved;
}

void UIFriendChallengeNotice::Close() {
  // A second call stops here, so the exit clip does not start over.
  if (!BeginClose()) return;
  LeaveState();
  PlayClip(Anim.get(), "FriendChallengeNoticeClose@");
}

void UIFriendChallengeNotice::Signal_OnAcceptClick() {
  if (data == nullptr || IsClosing() || actionTaken || (hooks().inputBlocked && hooks().inputBlocked())) return;
  actionTaken = true;
  Sound("click");
  // On a declined notice there is no match request, and the button merely closes the banner.
  if (data->matchRequestData) {
    const int32_t tier = data->matchRequestData->tier_id();
    const auto& h = PlayWithFriendsManager::hooks();
    // An unbound hook counts as not affordable. The request is then postponed and the coin shop
    // opened; neither the "yes" report nor AcceptCallback runs.
    if (!(h.canAffordTier && h.canAffordTier(tier))) {
      PlayWithFriendsManager::Instance().PostponeRequest(data);
      if (hooks().openCoinsShop) hooks().openCoinsShop();
      data->postponedInsuffFounds = true;
      Close();
      return;
    }
    Report("yes");
    if (data->AcceptCallback) data->AcceptCallback(data->matchRequestData);
  }
  Close();
}

void UIFriendChallengeNotice::Signal_OnRejectClick() {
  if (data == nullptr || IsClosing() || actionTaken) return;
  actionTaken = true;
  Sound("click");
  // The friend is answered before the banner closes; a notice without a match request has nobody
  // to answer.
  if (data->DeclineCallback && data->matchRequestData) data->DeclineCallback(data->matchRequestData);
  if (isChallengeRequest) Report("no");
  Close();
}

void UIFriendChallengeNotice::Signal_OnLaterClick() {
  if (data == nullptr || IsClosing() || actionTaken) return;
  actionTaken = true;
  Sound("click");
  // Marked for off-game showing before the hand-over. DeclineCallback is not called, so the
  // challenge stays open.
  data->postponed = true;
  data->onlyOffgame = true;
  PlayWithFriendsManager::Instance().PostponeRequest(data);
  Report("later");
  Close();
}

// Stands in for the second button of a request: reject off-game, later during a match. The choice
// follows the situation at the time of the press.
void UIFriendChallengeNotice::OnBackButtonAction() {
  if (Offgame()) {
    Signal_OnRejectClick();
  } else {
    Signal_OnLaterClick();
  }
}
