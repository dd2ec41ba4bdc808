/*
 * Shows a popup with the profile of one player, and carries out the club actions that can be
 * started from it. OnShow blanks the previous record and starts DataRoutine, which waits for a
 * record from OnDataReceived, or for an opponent from OtherUserDataStorage, and hands it to Fill
 * for the header and the content. Club buttons read that record; joining first asks for the club's
 * own record, and the answer comes back through the watch set in OnEnable. A normal close only
 * starts the exit animation, and Update removes the popup later, while a forced close hides it at
 * once. OnHide ends both paths and undoes what OnShow took: the minor state, the career map lock
 * and the running routine.
 */
#include "social/panels/UIUserDataPanel.h"

#include <optional>
#include <utility>

#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/animation/Animator.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "config/ConfigurationManager.h"
#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/OtherUserDataStorage.h"
#include "social/friends/FriendNotices.h"
#include "social/profile/ProfileClub.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/UICustomBalloon.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIUserDataPanel, UIScenePanel);

// The reset callback is registered once, on the first call. It assigns a fresh Hooks in place, so
// references already handed out stay valid but find their bindings gone after an engine reset.
UIUserDataPanel::Hooks& UIUserDataPanel::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIUserDataPanel::Fields(engine::FieldVisitor& v) {
  v.Field("userDataContent", userDataContent);
  v.Field("userDataHeader", userDataHeader);
  v.Field("feedbackBalloon", feedbackBalloon);
  v.Field("anim", anim);
}

// Extends the base panel's table and is built once. The close message is bound to OnCloseButton,
// not to the method that bears the message's name, since that one takes a force flag.
const engine::MessageTable& UIUserDataPanel::Messages() const {
  using P = UIUserDataPanel;
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &P::OnCloseButton),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("Signal_OnClubInviteUserRelease", &P::Signal_OnClubInviteUserRelease),
       engine::Message("Signal_OnClubJoinRequestRelease", &P::Signal_OnClubJoinRequestRelease),
       engine::Message("Signal_OnRequestJoinRelease", &P::Signal_OnRequestJoinRelease),
       engine::Message("Signal_OnClubInfoReleased", &P::Signal_OnClubInfoReleased),
       engine::Message("Signal_OnClubKickRelease", &P::Signal_OnClubKickRelease),
       engine::Message("Signal_OnPromoteToCaptainRelease", &P::Signal_OnPromoteToCaptainRelease),
       engine::Message("Signal_OnPromoteToViceCaptainRelease", &P::Signal_OnPromoteToViceCaptainRelease),
       engine::Message("Signal_OnDemoteToMemberRelease", &P::Signal_OnDemoteToMemberRelease)});
  return table;
}

namespace {

// A message to the page under the popup; it need not answer.
void ToActivePage(const char* message) {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || pages->ActivePage() == nullptr) return;
  pages->ActivePage()->gameObject()->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}

ProfileClubs::Hooks& Clubs() { return ProfileClubs::hooks(); }

// An unbound hook reads the same as a player without a club, so callers need only test the
// optional.
std::optional<ProfileClub> UserClub() { return Clubs().userClub ? Clubs().userClub() : std::nullopt; }

}  // namespace

// The hash is of the full path, layer name included, because Update compares it with fullPathHash.
int32_t UIUserDataPanel::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupExit");
  return id;
}

void UIUserDataPanel::Signal_OnCloseRelease(bool force) {
  if (exiting) return;
  if (!force) Sound("click");
  // A zoomed picture takes the press for itself: the first press closes the picture, and the popup
  // goes only with the next one.
  if (userDataHeader && userDataHeader->ZoomedImageOpen()) {
    userDataHeader->Signal_OnZoomObjectClosed();
    return;
  }
  ClosePopupInternal(force);
}

// The normal path tells the state manager and the page at once but leaves the object alive for its
// exit animation. OnHide comes later, sees exiting set and the minor state flag down, and so does
// not tell them a second time.
void UIUserDataPanel::ClosePopupInternal(bool force) {
  if (force) {
    if (userDataHeader) userDataHeader->OnHide();
    if (userDataContent) userDataContent->ResetData();
    // Gone at once: the hide leaves the state and tells the page below.
    forcedClose = true;
    OnHide();
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    return;
  }
  if (exiting) return;
  if (!force) Sound("menu_panel");
  LeaveMinorState();
  ToActivePage("OnPopupClosed");
  exiting = true;
  if (enteringAnimation) {
    if (anim) anim->SetBool("entering", false);
    enteringAnimation = false;
  }
}

// Leaves only a state that this popup set itself. The flag drops before the manager is called, so
// a second or nested call does nothing and cannot clear a minor state that another screen has set
// since.
void UIUserDataPanel::LeaveMinorState() {
  if (!minorStateSet_) return;
  minorStateSet_ = false;
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::nullopt);
}

void UIUserDataPanel::Update() {
  if (!exiting) return;
  // The exit has begun (or the popup never left its rest state): the popup goes.
  static const int32_t kRest = engine::Animator::StringToHash("Base Layer.PopupStart");
  // Without an animator the exit state is taken as reached, so the popup is removed on the next
  // update instead of waiting for an animation that cannot play.
  const int32_t state = anim != nullptr ? anim->GetCurrentAnimatorStateInfo(0).fullPathHash : pageExitId();
  if (state != pageExitId() && state != kRest) return;
  UIRoot::RemoveUserInfoPanel(false);
}

// ---------------------------------------------------------------- club actions

void UIUserDataPanel::OnEnable() {
  // The watch lasts as long as the panel is enabled. Both callbacks hold a bare pointer to the
  // panel, so OnDisable must end the watch before the panel can go. A record with an empty id
  // passes the filter and counts as the answer; OnClubAnswer fills the id in.
  UIScenePanel::OnEnable();
  if (Clubs().watch) {
    stopWatchingClubs_ = Clubs().watch(
        [this](const ProfileClub& info) {
          // Another club's record (the player's own, a page's) is no answer to this request.
          if (!awaitingClubInfo_ || (!info.id.empty() && info.id != userData.club_id())) return;
          if (awaitingForJoin_) RecievedClubInfoResponseForJoin(info);
          else ReceivedClubInfoResponseForRequestJoin(info);
        },
        [this](int32_t code) { OnRequestError(code); });
  }
}

void UIUserDataPanel::OnDisable() {
  // The member is emptied before the stop function runs, so it cannot be called twice. Dropping
  // the awaiting flag as well keeps a late club record from starting a join once the panel is
  // enabled again.
  if (std::function<void()> stop = std::exchange(stopWatchingClubs_, nullptr)) stop();
  awaitingClubInfo_ = false;
  UIScenePanel::OnDisable();
}

// The buttons act on the user shown: none while the next one loads.
bool UIUserDataPanel::ClubInputAllowed() const {
  // OnShow blanks userData, so an empty user id means that no record has arrived yet, or that
  // loading failed; in both cases there is nobody to act on.
  return !userData.user_id().empty() && UIRoot::IsInputValid() && UIRoot::InputsEnabled();
}

// With localised true the text is shown as it is; otherwise it is a key to look up. A duration
// above zero is passed to the balloon, and zero or less picks its other form of Show. The final
// text is kept in lastFeedback even when there is no balloon.
void UIUserDataPanel::Feedback(const std::string& text, bool localised, float seconds) {
  lastFeedback = localised ? text : UIDynamic::LocalizedText(text);
  if (UICustomBalloon* balloon = feedbackBalloon.get()) {
    if (seconds > 0.0f) balloon->Show(lastFeedback, seconds);
    else balloon->Show(lastFeedback, true);
  }
}

// The checks run in order: a player's club that takes no invitations gives a message, then a shown
// user whose club id is "unavailable" gets only the invited feedback. Just the last step sends
// anything, and it needs the player to have a club.
void UIUserDataPanel::Signal_OnClubInviteUserRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  const std::optional<ProfileClub> mine = UserClub();
  if (mine && !mine->invites) {
    Feedback(MAX_MEMBERS_ID, false);
    return;
  }
  if (userData.club_id() == "unavailable") {
    if (userDataContent) userDataContent->ShowInvitedFeedback(true);
    return;
  }
  if (mine && Clubs().invite) Clubs().invite(mine->id, userData.user_id(), userData.display_name());
}

void UIUserDataPanel::Signal_OnClubJoinRequestRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  // A value here is the level still to be reached, and it stops the join before any club record is
  // asked for. It replaces each '$' in the text: with 12, "Level $" becomes "Level 12". An unbound
  // hook means no level lock.
  if (const std::optional<int32_t> locked = Clubs().lockedBelowLevel ? Clubs().lockedBelowLevel() : std::nullopt) {
    std::string text = UIDynamic::LocalizedText(LEVEL_TOO_LOW_ID);
    const std::string level = std::to_string(*locked);
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + level.size())) text.replace(at, 1, level);
    Feedback(text, true);
    return;
  }
  AskForClubInfo(true);
}

void UIUserDataPanel::Signal_OnRequestJoinRelease() {
  if (!ClubInputAllowed()) return;
  AskForClubInfo(false);
}

// Does nothing when the shown user has no club. Both flags are restored together because an
// earlier request may still be open: if a request to join is pending and a direct join then fails
// to be sent, the pending answer is still handled as a request to join.
void UIUserDataPanel::AskForClubInfo(bool join) {
  if (!Clubs().requestClub || userData.club_id().empty()) return;
  // Set before asking, as the answer may come at once; put back when no server was there to ask.
  const bool wasAwaiting = awaitingClubInfo_, wasForJoin = awaitingForJoin_;
  awaitingClubInfo_ = true;
  awaitingForJoin_ = join;
  if (!Clubs().requestClub(userData.club_id())) {
    awaitingClubInfo_ = wasAwaiting;
    awaitingForJoin_ = wasForJoin;
  }
}

void UIUserDataPanel::RecievedClubInfoResponseForJoin(const ProfileClub& info) { OnClubAnswer(info, true); }
void UIUserDataPanel::ReceivedClubInfoResponseForRequestJoin(const ProfileClub& info) { OnClubAnswer(info, false); }

// Shared end of both ways into a club. The first refusal wins and shows its own message, so the
// order of the checks decides what the player reads. A closed club refuses only a direct join, as
// a request to join is still possible there. An unbound requirements or region hook counts as no
// restriction.
void UIUserDataPanel::OnClubAnswer(const ProfileClub& info, bool join) {
  // The first record of the asked club after the request is its answer.
  awaitingClubInfo_ = false;
  if (!info.invites) {
    Feedback(CLUB_FULL_ID, false);
    return;
  }
  if (join && info.closed) {
    Feedback("clubs_closed_cannot_join", false);
    return;
  }
  if (Clubs().checksRequirements && Clubs().checksRequirements() && !RequirementsMet(info)) {
    Feedback(NOT_MET_REQUIREMENTS_ID, false);
    return;
  }
  if (Clubs().regionAllowed && !Clubs().regionAllowed(userData.club_region_id())) {
    Feedback("club_another_region", false);
    return;
  }
  // The shown user's club, with the answer's logo.
  ProfileClub club = info;
  // The answer may have come without an id, so the id is taken from the shown user, whose club was
  // the one asked for. The second argument of join is true for a request and false for a direct
  // join.
  club.id = userData.club_id();
  if (Clubs().join) Clubs().join(club, !join);
}

bool UIUserDataPanel::RequirementsMet(const ProfileClub& info) {
  // A club record without requirements cannot be checked against the player: nothing is sent.
  if (info.requirementIds.empty()) {
    engine::Debug::LogWarning("profile popup: club " + info.id + " has no requirement to check");
    return false;
  }
  // Here an unbound hook means not met, so a club that checks requirements is never joined
  // unchecked.
  return ProfileClubs::hooks().meetsRequirement && ProfileClubs::hooks().meetsRequirement(info.requirementIds[0]);
}

void UIUserDataPanel::Signal_OnClubInfoReleased() {
  // Id and region are copied before the popup is removed, so nothing after the removal reads the
  // panel's own record.
  const std::string clubId = userData.club_id();
  const std::string region = userData.club_region_id();
  UIRoot::RemoveUserInfoPanel(true);
  Sound("click");
  const std::optional<ProfileClub> mine = UserClub();
  const bool own = mine && mine->id == clubId;
  if (hooks().showClubInfo) hooks().showClubInfo(clubId, own, region);
}

// Puts the shown user's name in place of each '$'. Names that are empty or begin with "Guest" or
// "Player" stay whole; others are shortened to the configured limit. Shortening comes before
// escaping, so the limit counts the name's own characters and cannot cut an escape in half.
std::string UIUserDataPanel::ConfirmationText(const std::string& localisedText) const {
  std::string name = userData.display_name();
  const bool keep = name.empty() || name.rfind("Guest", 0) == 0 || name.rfind("Player", 0) == 0;
  if (!keep) {
    ConfigurationManager* config = ConfigurationManager::Instance();
    if (config != nullptr) name = GameUtils::GetSubstringBeforeLastOcurrenceOf(name, config->GetUsernameLimitCharacters());
  }
  // Another player's name: never markup.
  name = Rerora::Friends::EscapeRichText(name);
  std::string text = localisedText;
  // The search goes on behind the inserted name, so a '$' inside the name is not replaced again,
  // which would never end. With "Kick $?" and the name "A$B" the match is at 5, the text becomes
  // "Kick A$B?" and the search resumes at 8.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + name.size())) text.replace(at, 1, name);
  return text;
}

// If the question cannot be shown, the action is dropped instead of being done unasked. Any answer
// but yes does nothing.
void UIUserDataPanel::Confirm(const char* title, const char* text, std::function<void()> onYes) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIYesOrNoPanel* panel = dynamic != nullptr ? dynamic->Show<UIYesOrNoPanel>() : nullptr;
  if (panel == nullptr) return;
  panel->Configure(title, ConfirmationText(UIDynamic::LocalizedText(text)), "", "menu_yes", "menu_cancel",
                   [onYes = std::move(onYes)](bool yes) {
                     if (yes && onYes) onYes();
                   });
}

void UIUserDataPanel::Signal_OnClubKickRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  // Club and user are copied into the callback, which does not touch the panel: by the time the
  // player answers, this popup may be gone or show somebody else. The promotions and the demotion
  // below do the same.
  const std::string club = userData.club_id(), user = userData.user_id();
  Confirm("clubs_kick_title", "clubs_kick_confirm", [club, user] {
    if (Clubs().kick) Clubs().kick(club, user);
  });
}

void UIUserDataPanel::Signal_OnPromoteToCaptainRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  const std::string club = userData.club_id(), user = userData.user_id();
  Confirm("clubs_promote_captain", "clubs_promote_confirm_captain", [club, user] {
    if (Clubs().makeCaptain) Clubs().makeCaptain(club, user);
  });
}

void UIUserDataPanel::Signal_OnPromoteToViceCaptainRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  const std::string club = userData.club_id(), user = userData.user_id();
  Confirm("clubs_promote_vicecaptain", "clubs_promote_confirm_vicecaptain", [club, user] {
    if (Clubs().setRole) Clubs().setRole(club, user, ProfileClubs::Role::ViceCaptain);
  });
}

void UIUserDataPanel::Signal_OnDemoteToMemberRelease() {
  if (!ClubInputAllowed()) return;
  Sound("click");
  const std::string club = userData.club_id(), user = userData.user_id();
  Confirm("clubs_demote_member", "clubs_demote_confirm", [club, user] {
    if (Clubs().setRole) Clubs().setRole(club, user, ProfileClubs::Role::Member);
  });
}

void UIUserDataPanel::OnRequestError(int32_t errorcode) {
  // Only "not available" concerns this popup; other errors belong to their own screens.
  if (errorcode == kClubInfoNotAvailable) Feedback("clubs_info_not_available", false, 5.0f);
}

void UIUserDataPanel::OnShow(const std::string& user, bool hideNumber, bool forceSameClub, bool hidePerks) {
  if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get()) {
    states->ChangeMinorState(std::string("UserProfilePopup"));
    minorStateSet_ = true;
  }
  Sound("menu_panel");
  // The last user's record must not answer for this one while it loads.
  userData = protocol::user_data{};
  awaitingClubInfo_ = false;
  userId = user;
  hideNumbers = hideNumber;
  forceIsInSameClub = forceSameClub;
  hidePerksInfo = hidePerks;
  forcedClose = false;
  hidden_ = false;
  UIScenePanel::OnShow();
  // In career mode the map under the popup neither drags nor takes taps until it goes.
  if (GameManager::isInCareerMode && !careerMapLocked_ && hooks().lockCareerMap) {
    hooks().lockCareerMap(true);
    careerMapLocked_ = true;
  }
  if (userDataContent) userDataContent->ResetData();
  if (userDataHeader) {
    userDataHeader->ResetData();
    if (hidePerksInfo) userDataHeader->HidePerkData();
  }
  // Both flags are set before the routine starts, so one that finishes without waiting leaves its
  // own values standing. The new run number makes any older routine give up when it next wakes.
  if (routineRunning_) StopRoutine(dataRoutine_);
  filled_ = false;
  routineRunning_ = true;
  dataRoutine_ = StartRoutine(DataRoutine(this, ++run_));
  if (UICustomBalloon* balloon = feedbackBalloon.get()) balloon->SetBalloonState(false);
  // The reward page under the popup holds its own steps meanwhile.
  ToActivePage("OnPopupOpened");
  if (anim) {
    anim->Play("PopupStart", 0, 0.0f);
    anim->SetBool("entering", true);
  }
  // Showing the popup again during its exit cancels the exit; otherwise Update would still remove
  // it.
  exiting = false;
  enteringAnimation = true;
}

// Runs once per showing, since a forced close and the removal by the root can both lead here;
// OnShow arms it again.
void UIUserDataPanel::OnHide() {
  if (hidden_) return;
  hidden_ = true;
  // Gone without its own close (the root took it away): the state and the page below are told here.
  if (!exiting && minorStateSet_) {
    LeaveMinorState();
    ToActivePage("OnPopupClosed");
  }
  exiting = false;
  enteringAnimation = false;
  if (routineRunning_) StopRoutine(dataRoutine_);
  routineRunning_ = false;
  // Retires the routine's number too, so a routine that still wakes after the stop leaves without
  // filling a hidden popup.
  ++run_;
  if (userDataContent) userDataContent->ResetData();
  // The header's strip lets its pictures go and closes a cup presentation it opened.
  if (userDataHeader) userDataHeader->OnHide();
  if (careerMapLocked_) {
    careerMapLocked_ = false;
    if (hooks().lockCareerMap) hooks().lockCareerMap(false);
  }
  UIScenePanel::OnHide();
}

// Records are taken only while the routine waits, and only for the user asked for. One that
// arrives after the time-out is ignored, so the popup does not fill late.
void UIUserDataPanel::OnDataReceived(const protocol::user_data& data) {
  if (!routineRunning_) return;
  if (!userId.empty() && data.user_id() != userId) return;
  userData = data;
  dataReceived = true;
}

// An empty userId means the current opponent, whose data is polled from the storage; any other
// user is requested and awaited. Every wait is followed by a check of the run number before the
// panel is filled, because another showing may own the fields by then.
engine::Routine UIUserDataPanel::DataRoutine(UIUserDataPanel* self, uint64_t run) {
  bool failed = false;
  // Cleared before the request goes out, so an answer given during the call itself is not lost.
  self->dataReceived = false;
  self->requestTime = engine::Time::realtimeSinceStartup();
  auto late = [self] { return engine::Time::realtimeSinceStartup() - self->requestTime > kDataWaitSeconds; };
  const bool opponent = self->userId.empty();
  bool madeUp = false;
  if (!opponent) {
    if (hooks().requestUserInfo) hooks().requestUserInfo(self->userId);
    while (!self->dataReceived) {
      co_await engine::EndOfFrame{};
      if (self->run_ != run) co_return;
      if (!self->dataReceived && late()) {
        // Setting dataReceived ends the loop, while failed remembers that no record came. The run
        // check behind the loop covers the extra frame waited here.
        self->dataReceived = failed = true;
        co_await engine::NextFrame{};
      }
    }
  } else {
    OtherUserDataStorage& store = OtherUserDataStorage::Instance();
    madeUp = store.IsBot() && !store.CurrentOpponentHasFakeAvatar();
    store.ComputeUserData();
    while (true) {
      // Looked up before any waiting, so data that is ready at once fills the popup without a
      // frame's delay.
      if (const auto& data = store.GetUserData()) {
        self->userData = *data;
        break;
      }
      if (late()) {
        failed = true;
        break;
      }
      co_await engine::EndOfFrame{};
      if (self->run_ != run) co_return;
    }
    self->dataReceived = true;
  }
  if (self->run_ != run) co_return;
  self->routineRunning_ = false;
  if (!failed) {
    self->Fill(opponent, madeUp);
    co_return;
  }
  // The popup keeps its empty look, but nothing turns as if a profile were on its way.
  if (self->userDataContent) self->userDataContent->EndLoading();
  if (self->userDataHeader) self->userDataHeader->EndLoading();
}

// The opponent's picture id and possible fake avatar come from the storage, as there is no userId
// to go by; for others the userId itself serves. The filled flag is set before the hook runs, so a
// listener already sees the panel as filled.
void UIUserDataPanel::Fill(bool opponent, bool madeUp) {
  if (userDataContent) userDataContent->FillData(userData, forceIsInSameClub);
  if (userDataHeader) {
    if (opponent) {
      const OtherUserDataStorage& store = OtherUserDataStorage::Instance();
      userDataHeader->FillData(userData, store.GetOpponentIdForImage().value_or(""), false, hideNumbers, store.GetFakeAvatarId());
    } else {
      userDataHeader->FillData(userData, userId, true, hideNumbers, std::nullopt);
    }
  }
  filled_ = true;
  if (hooks().filled) hooks().filled(*this, madeUp);
}
