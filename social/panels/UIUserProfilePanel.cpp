/*
 * Shows the player's own full-screen profile, filled from the local player record and not from a
 * request. ShowRoutine resets and fills the header and content, then starts the entrance at the
 * end of the frame. From there Update polls the animator: once the entrance is over it pauses the
 * rendering underneath, and once an unforced exit is at rest it clears the views and has UIRoot
 * remove the panel. ClosePopupInternal only begins the exit, so the flags exiting, forcedClose,
 * checkIfEnterFinished and renderingPaused_ carry the progress between frames.
 */
#include "social/panels/UIUserProfilePanel.h"

#include <algorithm>
#include <cstdlib>

#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/AchievementsManager.h"
#include "missions/UIAchievementsMenu.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/profile/ProfileClub.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIUserProfilePanel, UIScenePanel);

using StateManagement::AppStateManager;

namespace {

// Opening, closing and removing the state parenthesis must all use this same key.
constexpr const char* kSubFlow = "UserProfile";

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}
// Accepts an empty reference and skips objects already in the wanted state, so callers can repeat
// it freely. It compares the object's own flag, not whether its parents are active.
void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
// The full-screen profile covers the 3D menu and the page background: they stop drawing under it.
void CoveredRendering(bool paused) {
  // Scene and background are handled separately; either may be absent.
  if (UI3DManagerBase* scene = engine::FindObjectOfType<UI3DManagerBase>()) {
    if (paused) scene->PauseRendering();
    else scene->ResumeRendering();
  }
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    if (paused) background->PauseRendering();
    else background->ResumeRendering();
  }
}
bool InputOk() { return UIRoot::IsInputValid() && UIRoot::InputsEnabled(); }

}  // namespace

UIUserProfilePanel::Hooks& UIUserProfilePanel::hooks() {
  // One set shared by all panels, created on first use. Callers here test each hook before calling
  // it, so any may stay unset.
  static Hooks h;
  return h;
}

int32_t UIUserProfilePanel::pageEnterId() {
  return UIDynamic::PopupEnterStateHash();
}
// The exit counts as finished when the animator is back in its resting state, hence the resting
// hash and not one of a closing state.
int32_t UIUserProfilePanel::pageExitId() {
  return UIDynamic::PopupRestingStateHash();
}

void UIUserProfilePanel::Fields(engine::FieldVisitor& v) {
  v.Field("userDataContent", userDataContent);
  v.Field("userDataHeader", userDataHeader);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("anim", anim);
  v.Field("achievementsBadgeGo", achievementsBadgeGo);
  v.Field("tfAchievementsLabel", tfAchievementsLabel);
  v.Field("tfAchievementsTotal", tfAchievementsTotal);
  v.Field("tfAchievementsBadgeValue", tfAchievementsBadgeValue);
  v.Field("AchiGoogleButton", AchiGoogleButton);
  v.Field("AchievementsButton", AchievementsButton);
  v.Field("FooterBar", FooterBar);
  v.Field("btBack", btBack);
}

const engine::MessageTable& UIUserProfilePanel::Messages() const {
  using P = UIUserProfilePanel;
  // Built once, on the first call, and shared by all instances: it holds member pointers, not
  // objects.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnShow", &P::Signal_OnShow), engine::Message("Signal_OnBackButton", &P::Signal_OnBackButton),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction), engine::Message("RestoreBtns", &P::RestoreBtns),
       engine::Message("ActivateChildren", &P::ActivateChildren),
       engine::Message("Signal_OnBallsRelease", &P::Signal_OnBallsRelease),
       engine::Message("Signal_OnAchiRelease", &P::Signal_OnAchiRelease),
       engine::Message("Signal_OnAchievementsClick", &P::Signal_OnAchievementsClick),
       engine::Message("Signal_OnAchievementsGooglePlayRelease", &P::Signal_OnAchievementsGooglePlayRelease),
       engine::Message("Signal_OnJoinClubReleased", &P::Signal_OnJoinClubReleased),
       engine::Message("Signal_OnClubInfoReleased", &P::Signal_OnClubInfoReleased)});
  return table;
}

void UIUserProfilePanel::Start() { Visible(AchiGoogleButton, true); }

void UIUserProfilePanel::OnEnable() {
  UIScenePanel::OnEnable();
  // The buttons may have been hidden for the achievements menu, so each enabling brings them back.
  RestoreBtns();
}

void UIUserProfilePanel::OnShow() {
  UIScenePanel::OnShow();
  Signal_OnShow();
}

void UIUserProfilePanel::Signal_OnShow() { StartRoutine(ShowRoutine(this)); }

// Takes a Ref and not a bare pointer because the panel can be destroyed while the routine waits
// for the end of the frame.
engine::Routine UIUserProfilePanel::ShowRoutine(engine::Ref<UIUserProfilePanel> self) {
  // The parenthesis opened here is closed in Update when an unforced exit ends, or removed by
  // GoToBallPage.
  if (AppStateManager* states = AppStateManager::Get()) {
    states->OpenParenthesis(kSubFlow, false);
    states->ChangeState(StateManagement::State::UserProfilePanel, std::nullopt);
  }
  Sound("menu_big_panel_open");
  panelStillOpened = false;
  // The last exit leaves this true. If it stayed so, Update would skip its exit branch and the
  // reopened profile would never be removed by it.
  self->forcedClose = false;
  if (hooks().showCurrencyBar) hooks().showCurrencyBar(self->currencyBarPlaceholder.get());
  self->SetBackAndFooter(true);
  // ClosePopupInternal disables the back button for the exit, so a reopening has to enable it
  // again.
  if (self->btBack) self->btBack->SetInteractable(true);
  // Reset comes before the fill: with no PlayerData instance the views keep their reset look
  // instead of old values.
  if (self->userDataContent) self->userDataContent->ResetData();
  if (self->userDataHeader) self->userDataHeader->ResetData();
  if (const PlayerData* player = PlayerData::Instance()) {
    const protocol::user_data record = player->GetAsUser_data();
    if (self->userDataContent) self->userDataContent->FillData(record, false);
    if (self->userDataHeader) self->userDataHeader->FillData(record, record.user_id(), false, false, std::nullopt);
  }
  // Arms the entrance check in Update. The animator still has to reach the enter state, so arming
  // it before the animation starts does not pause the rendering early.
  self->checkIfEnterFinished = true;
  self->exiting = false;
  self->UpdateAchievementsBadge();
  co_await engine::EndOfFrame{};
  // The panel may have gone during the wait; nothing of it may be touched before this test.
  if (!self) co_return;
  if (self->anim) {
    self->anim->Play("PopupStart", 0, 0.0f);
    self->anim->SetBool("entering", true);
  }
  // Tells ClosePopupInternal that the "entering" flag is set and has to be cleared to start the
  // exit.
  self->enteringAnimation = true;
}

void UIUserProfilePanel::SetBackAndFooter(bool shown) {
  if (btBack) Visible(engine::Ref<engine::GameObject>(btBack->gameObject()), shown);
  Visible(FooterBar, shown);
}

void UIUserProfilePanel::RestoreBtns() { SetBackAndFooter(true); }

// For 12 completed of 40 the player reads "12 / 40", the 12 in yellow and the 40 in white through
// rich-text colours.
std::string UIUserProfilePanel::AchievementsTotalText(int32_t completed, int32_t total) {
  return "<color=#FEFE01>" + std::to_string(completed) + "</color> / <color=#FFFFFF>" + std::to_string(total) + "</color>";
}

// Runs at each opening and again when the achievements menu has gone, since the counts may have
// changed there.
void UIUserProfilePanel::UpdateAchievementsBadge() {
  const AchievementsManager& achievements = AchievementsManager::Instance();
  const int32_t collectable = CollectableBadge(achievements.GetCollectableAchievementsCount(false));
  if (tfAchievementsTotal)
    tfAchievementsTotal->SetText(AchievementsTotalText(achievements.GetCompletedAchievementsCount(false, false),
                                                       achievements.GetTotalAchievementsCount(false)));
  if (tfAchievementsLabel) tfAchievementsLabel->SetText(UIDynamic::LocalizedText("achievements"));
  // A count of 3 shows the badge with "3"; 0 hides it, though the text is still written.
  Visible(achievementsBadgeGo, collectable > 0);
  if (tfAchievementsBadgeValue) tfAchievementsBadgeValue->SetText(std::to_string(collectable));
}

void UIUserProfilePanel::CenterAchievementsButton() {
  if (!AchievementsButton) return;
  if (auto* rect = AchievementsButton->GetComponent<engine::ui::RectTransform>()) {
    // Reads the position back first so that only x changes and the button keeps its height.
    engine::Vector2 p = rect->anchoredPosition();
    p.x = 23.0f;
    rect->SetAnchoredPosition(p);
  }
}

// ---------------------------------------------------------------- closing

void UIUserProfilePanel::Signal_OnBackRelease(bool forced) {
  // Stored before any early return, because Update reads it to decide whether the exit is its
  // business.
  forcedClose = forced;
  // Update does not finish a forced close, so the views are cleared here at once.
  if (forced) {
    if (userDataHeader) userDataHeader->OnHide();
    if (userDataContent) userDataContent->ResetData();
  }
  // The achievements menu over the profile takes the back key itself.
  if (panelStillOpened && !forced) return;
  if (!forced) Sound("click");
  // An open zoomed picture uses up the press: it closes and the profile stays. A forced close
  // skips this.
  if (!forced && userDataHeader && userDataHeader->ZoomedImageOpen()) {
    userDataHeader->Signal_OnZoomObjectClosed();
    return;
  }
  ClosePopupInternal(forced);
}

void UIUserProfilePanel::ClosePopupInternal(bool force) {
  // The root also closes the profile when it was never opened: nothing of it is out.
  if (exiting || !gameObject()->activeInHierarchy()) return;
  // Takes back the placeholder that ShowRoutine handed to the currency bar.
  if (hooks().showCurrencyBar) hooks().showCurrencyBar(nullptr);
  // Closed with the achievements menu still over it: the lobby's footer comes back too.
  if (hooks().restoreLobbyFooter) hooks().restoreLobbyFooter();
  // Resumes only what this panel paused. Closed before the entrance ended, it has paused nothing
  // and must not send a stray resume.
  if (renderingPaused_) CoveredRendering(false);
  renderingPaused_ = false;
  if (!force) Sound("menu_big_panel_close");
  // The main page underneath refreshes what it shows; a page without a handler for the message is
  // no error.
  if (UIManager::ActivePageName() == "MainPage") {
    if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->ActivePage() != nullptr)
      pages->ActivePage()->gameObject()->SendMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  if (btBack) btBack->SetInteractable(false);
  // From here a second close returns at the top, and Update starts watching for the end of the
  // exit.
  exiting = true;
  if (enteringAnimation) {
    if (anim) anim->SetBool("entering", false);
    enteringAnimation = false;
  }
}

void UIUserProfilePanel::Update() {
  if (panelStillOpened) {
    // The menu has gone: the profile takes its buttons back.
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    // Without a manager the menu counts as gone, so the profile cannot stay stuck without its
    // buttons.
    const UIAchievementsMenu* menu = dynamic != nullptr ? dynamic->GetElement<UIAchievementsMenu>() : nullptr;
    // A hidden menu may keep its object and only lose its canvas.
    if (menu == nullptr || !menu->IsShown() || !menu->gameObject()->activeInHierarchy()) {
      // Cleared first, so the return from the menu is handled once and the back key works again.
      panelStillOpened = false;
      RestoreBtns();
      if (hooks().restoreLobbyFooter) hooks().restoreLobbyFooter();
      UpdateAchievementsBadge();
    }
  }
  if (checkIfEnterFinished && !exiting) {
    bool ended = anim == nullptr;
    if (anim) {
      const auto state = anim->GetCurrentAnimatorStateInfo(0);
      // Both conditions are needed: the enter state alone is also true halfway, say at 0.4, when
      // the menu is still visible around the popup and must go on drawing. Without an animator the
      // entrance counts as ended at once.
      ended = state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f;
    }
    if (ended) {
      CoveredRendering(true);
      renderingPaused_ = true;
      // Makes the pause a single event per opening.
      checkIfEnterFinished = false;
    }
  }
  if (exiting && !forcedClose) {
    // Only the state is compared, not its progress; without an animator the panel goes on the next
    // Update.
    const bool atRest = anim == nullptr || anim->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId();
    if (atRest) {
      if (userDataHeader) userDataHeader->OnHide();
      if (userDataContent) userDataContent->ResetData();
      if (AppStateManager* states = AppStateManager::Get()) states->CloseParenthesis(kSubFlow);
      // Set before the removal so that this branch cannot run a second time if Update is called
      // again.
      forcedClose = true;
      UIRoot::RemoveUserProfile(true);
    }
  }
}

// ---------------------------------------------------------------- buttons

void UIUserProfilePanel::Signal_OnBallsRelease() {
  if (!InputOk() || exiting) return;
  Sound("click");
  // The ball the profile shows; none opens the page on its first ball.
  const int32_t ballId = userDataContent ? userDataContent->BallId : -1;
  // Both missing content and a negative BallId end up as 0, while a BallId of 7 is passed on as 7.
  GoToBallPage(ballId >= 0 ? ballId : 0);
  if (UIBackgroundController* background = UIBackgroundController::Instance())
    background->SetState(UIBackgroundController::States::Offgame_HubPage);
  // Leaves by the ordinary unforced route, so the exit animation plays and Update does the
  // removal.
  Signal_OnBackRelease(false);
}

void UIUserProfilePanel::GoToBallPage(int32_t showBallAtBeginning) {
  // Taken off before the hook changes the page, by RemoveParenthesis and not the CloseParenthesis
  // of a normal exit.
  if (AppStateManager* states = AppStateManager::Get()) states->RemoveParenthesis(kSubFlow);
  if (hooks().goToBallPage) hooks().goToBallPage(showBallAtBeginning);
}

void UIUserProfilePanel::Signal_OnAchiRelease() {
  if (!UIRoot::InputsEnabled()) return;
  // While this is set, an unforced back is ignored and Update watches for the menu's end. It is
  // withdrawn below if the menu cannot be shown, or back would stay blocked until the next Update.
  panelStillOpened = true;
  Sound("click");
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIAchievementsMenu* menu = dynamic != nullptr ? dynamic->Show<UIAchievementsMenu>() : nullptr) {
    menu->Configure(true, nullptr);
  } else {
    panelStillOpened = false;
    return;
  }
  // Hidden only once the menu is really up. Update brings the buttons and the lobby's footer back
  // when it goes.
  SetBackAndFooter(false);
  if (hooks().hideLobbyFooter) hooks().hideLobbyFooter();
}

// The profile stays open, and panelStillOpened is left alone because there is no menu of the
// game's own to wait for.
void UIUserProfilePanel::Signal_OnAchievementsGooglePlayRelease() {
  Sound("click");
  if (hooks().gamesPlatformAchievements) hooks().gamesPlatformAchievements();
}

void UIUserProfilePanel::Signal_OnJoinClubReleased() {
  if (!InputOk()) return;
  // Calls the close directly, past the checks in Signal_OnBackRelease, so neither a zoomed picture
  // nor an open achievements menu holds it up. The exit goes on in Update after the clubs open.
  ClosePopupInternal(false);
  if (hooks().openClubs) hooks().openClubs();
}

void UIUserProfilePanel::Signal_OnClubInfoReleased() {
  if (!InputOk()) return;
  const ProfileClubs::Hooks& clubs = ProfileClubs::hooks();
  const std::optional<ProfileClub> mine = clubs.userClub ? clubs.userClub() : std::nullopt;
  // A player without a club gets no reaction, not even the click.
  if (!mine) return;
  Sound("click");
  // Borrows the other profile panel's hook; true marks the club as the player's own. This profile
  // stays open.
  if (UIUserDataPanel::hooks().showClubInfo) UIUserDataPanel::hooks().showClubInfo(mine->id, true, "");
}
