/*
 * Decides what the club invitations popup displays and switches between its friends and
 * applications tabs. Show derives two flags from the player's club role and sign-in realm, and
 * SetupTabs and ShowTab read them, so Show has to run first. SetupTabs picks the opening tab, and
 * the tab buttons arrive later as messages. Both routes end in ShowTab, which keeps currentTab,
 * the tab objects and the button states in step. The message handlers do nothing while input is
 * not accepted.
 */
#include "clubs/pages/UIClubInvitesPopup.h"

#include "clubs/pages/ClubPageViews.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubsInviteFriendsTab.h"
#include "clubs/pages/UIClubsRequestTab.h"
#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "ui/widgets/UITab.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/ButtonStateSwapper.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Shown;
}  // namespace

// Visits the parent's fields before its own. currentTab, the two flags and shownOnce_ are not
// visited, as they are run-time state that Show and ShowTab set.
void UIClubInvitesPopup::Fields(engine::FieldVisitor& v) {
  UIDynamicPopup::Fields(v);
  v.Field("friendsTab", friendsTab);
  v.Field("requestTab", requestTab);
  v.Field("btFriendsTab", btFriendsTab);
  v.Field("btRequestTab", btRequestTab);
  v.Field("buttons", buttons);
  v.Field("tfDescr1", tfDescr1);
  v.Field("tfDescr1b", tfDescr1b);
  v.Field("tfDescr2", tfDescr2);
  v.Field("tfDescr3", tfDescr3);
  v.Field("tfDescr4", tfDescr4);
  v.Field("tfLoginFacebookBtnLabel", tfLoginFacebookBtnLabel);
  v.Field("tfLoginFacebookDescrBtnLabel", tfLoginFacebookDescrBtnLabel);
  v.Field("guestContent", guestContent);
  v.Field("fbContent", fbContent);
  v.Field("layoutRoot", layoutRoot);
}

const engine::MessageTable& UIClubInvitesPopup::Messages() const {
  using P = UIClubInvitesPopup;
  // Built on the first call and shared by every instance after that. It starts from the parent's
  // table, so the parent's messages stay available.
  static const engine::MessageTable table(
      UIDynamicPopup::Messages(), {engine::Message("Signal_ClosePopup", &P::Signal_ClosePopup),
                                   engine::Message("Signal_ShowFriendsTab", &P::Signal_ShowFriendsTab),
                                   engine::Message("Signal_ShowRequestTab", &P::Signal_ShowRequestTab),
                                   engine::Message("Signal_OnLoginWithFacebookRelease", &P::Signal_OnLoginWithFacebookRelease)});
  return table;
}

void UIClubInvitesPopup::Show() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const PlayerData* player = PlayerData::Instance();
  const std::string me = player != nullptr ? player->userData.id : std::string();
  // Without a club manager the role falls back to Member, which keeps the application controls
  // hidden.
  const RYClubs::MemberRole role = manager != nullptr ? manager->GetUserRole(me) : RYClubs::MemberRole::Member;
  requestButtonActive = role == RYClubs::MemberRole::Captain || role == RYClubs::MemberRole::ViceCaptain;
  friendsButtonActive = player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
  UIDynamicPopup::Show();
  // Cleared on each showing, because a set flag makes the sign-in handler ignore its button.
  exiting = false;
  Shown(buttons, requestButtonActive);
  Shown(guestContent, !friendsButtonActive);
  Shown(fbContent, friendsButtonActive);
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  if (btRequestTab) {
    // The role decides whether the button row appears at all; the club type decides whether the
    // request button is in it. A captain of a club that isn't invite-only therefore sees the row
    // without that button, and having no club counts the same way.
    const bool byApplication = club && club->ClubType == RYClubs::ClubInviteType::InviteOnly;
    if (btRequestTab->gameObject()->activeSelf() != byApplication) btRequestTab->gameObject()->SetActive(byApplication);
  }
  SetupFbTexts();
}

void UIClubInvitesPopup::SetupFbTexts() {
  Label(tfDescr1, clubs_pages::Text("fb_login_invite_descr1"));
  Label(tfDescr1b, clubs_pages::Text("fb_login_invite_descr1b"));
  Label(tfDescr2, clubs_pages::Text("fb_login_invite_descr2"));
  Label(tfDescr3, clubs_pages::Text("fb_login_invite_descr3"));
  Label(tfDescr4, clubs_pages::Text("fb_login_invite_descr4"));
  Label(tfLoginFacebookBtnLabel, clubs_pages::Text("login_facebook_upgrade_account"));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The prize text takes the bonus as a string; without a configuration it is filled with "0".
  Label(tfLoginFacebookDescrBtnLabel,
        clubs_pages::Text("menu_login_fb_prize", std::to_string(config != nullptr ? config->GetFacebookBonusValue() : 0)));
}

// Asking for the requests tab is only a wish: it opens if there is at least one application and
// the role allows it, otherwise the friends tab does. The role comes from requestButtonActive, so
// a call before Show would use a stale or default value.
void UIClubInvitesPopup::SetupTabs(bool openRequest) {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const bool hasApplications = manager != nullptr && !manager->GetAllClubApplications().empty();
  ShowTab(openRequest && hasApplications && requestButtonActive ? Tab::Request : Tab::Friends);
}

void UIClubInvitesPopup::ShowTab(Tab newTab) {
  UITab* current = currentTab == Tab::Friends ? static_cast<UITab*>(friendsTab.get()) : requestTab.get();
  UITab* next = newTab == Tab::Friends ? static_cast<UITab*>(friendsTab.get()) : requestTab.get();
  // On the very first call currentTab is still Friends though nothing has been shown, so opening
  // Friends skips OnHide. From then on the current tab is hidden even when it is also the next
  // one, so that reopening it runs a full hide and show.
  if (current != nullptr && (shownOnce_ || current != next)) current->OnHide();
  // Friends are listed only to a player signed in through the social network.
  if (next != nullptr && (newTab == Tab::Request || friendsButtonActive)) next->OnShow();
  else if (next != nullptr && !next->gameObject()->activeSelf()) next->gameObject()->SetActive(true);
  shownOnce_ = true;
  // Opening the applications updates the stored application count; the friends tab leaves it
  // alone.
  if (newTab == Tab::Request)
    if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) manager->UpdateApplicationCountPref();
  if (ButtonStateSwapper* b = btFriendsTab.get()) b->SetSelected(newTab == Tab::Friends);
  if (ButtonStateSwapper* b = btRequestTab.get()) b->SetSelected(newTab == Tab::Request);
  // Comes after the tabs and buttons have changed, so that the layout is computed from their new
  // state.
  if (layoutRoot) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRoot.get());
  // Stored last, because the tab to hide was looked up from the old value above.
  currentTab = newTab;
}

void UIClubInvitesPopup::Signal_ClosePopup() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIClubInvitesPopup::Signal_ShowFriendsTab() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  ShowTab(Tab::Friends);
}

void UIClubInvitesPopup::Signal_ShowRequestTab() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  ShowTab(Tab::Request);
}

// Each hook is optional and skipped when unset. The click is reported before sign-in starts, and
// the popup is hidden last, whether or not a sign-in hook exists.
void UIClubInvitesPopup::Signal_OnLoginWithFacebookRelease() {
  if (!clubs_pages::InputAccepted() || exiting) return;
  const ClubPagesHooks& hooks = ClubPagesHooks::Get();
  if (hooks.incentivePopupClick) hooks.incentivePopupClick("login");
  clubs_pages::PlayClick();
  if (hooks.startSocialSignIn) hooks.startSocialSignIn();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

ENGINE_REGISTER_TYPE(UIClubInvitesPopup, UIDynamic::UIDynamicPopup);
