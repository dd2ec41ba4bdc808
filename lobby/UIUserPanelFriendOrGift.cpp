/*
 * Decides whether a user panel slot offers the gift button or the friends button, and what a press
 * on the friends button does. Setup looks at the club status first and the sign-in second, and
 * stores loggedInWithFacebook and numOfGifts. Signal_OnFriendsRelease works from those stored
 * values and does not read their sources again, so a press reflects the last Setup. Slots enter a
 * shared list on construction and leave it on destruction, which is how Find reaches them.
 */
#include "lobby/UIUserPanelFriendOrGift.h"

#include "clubs/ClubManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/friends/RoreviVozer.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIUserPanelFriendOrGift, engine::MonoBehaviour);

namespace {
// Never freed: a slot may outlive the statics at exit.
engine::InstanceList<UIUserPanelFriendOrGift>& Made() {
  static auto* slots = new engine::InstanceList<UIUserPanelFriendOrGift>();
  return *slots;
}
}  // namespace

UIUserPanelFriendOrGift::UIUserPanelFriendOrGift() { Made().Add(this); }
UIUserPanelFriendOrGift::~UIUserPanelFriendOrGift() { Made().Remove(this); }
std::vector<UIUserPanelFriendOrGift*> UIUserPanelFriendOrGift::Find(bool includeInactive) {
  return Made().Find(includeInactive);
}

namespace {

// Compares with activeSelf first, so repeated Setup calls do not set a state that already holds;
// an empty reference is skipped.
void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void UIUserPanelFriendOrGift::Fields(engine::FieldVisitor& v) {
  v.Field("giftHolder", giftHolder);
  v.Field("friendsHolder", friendsHolder);
  v.Field("friendsOnlineBadge", friendsOnlineBadge);
  v.Field("friendsOnlineText", friendsOnlineText);
  v.Field("giftsFromFriendsHolder", giftsFromFriendsHolder);
}

const engine::MessageTable& UIUserPanelFriendOrGift::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnFriendsRelease", &UIUserPanelFriendOrGift::Signal_OnFriendsRelease)});
  return table;
}

void UIUserPanelFriendOrGift::Setup() {
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // A missing club manager counts as clubs closed. Both the feature status and the player's own
  // unlock must hold.
  const bool clubsOpen = clubs != nullptr && clubs->ClubFeatureStatus == RYClubs::StatusType::Unlocked && clubs->ClubUnlocked();
  if (!clubsOpen) {
    Visible(giftHolder, true);
    Visible(friendsHolder, false);
    return;
  }
  Visible(giftHolder, false);
  Visible(friendsHolder, true);
  const PlayerData* player = PlayerData::Instance();
  loggedInWithFacebook = player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
  if (loggedInWithFacebook) {
    UpdateFriendsOnlineText();
    const RoreviVozer* gifts = RoreviVozer::Instance();
    // Without an inbox source the count is 0, which hides the marker and sends a later press to
    // the play section.
    numOfGifts = gifts != nullptr ? gifts->GetInboxCount() : 0;
    Visible(giftsFromFriendsHolder, numOfGifts >= 1);
    return;
  }
  Visible(giftsFromFriendsHolder, false);
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  // A guest gets a fixed "1" in place of an online count until the prefs say the badge was shown.
  // The flag is only read here, so showing the badge does not use it up.
  if (prefs != nullptr && prefs->GuestFriendBadgeShown()) {
    Visible(friendsOnlineBadge, false);
  } else {
    Visible(friendsOnlineBadge, true);
    if (friendsOnlineText) friendsOnlineText->SetText("1");
  }
}

void UIUserPanelFriendOrGift::UpdateFriendsOnlineText() {
  // An inactive slot keeps its earlier badge and text until a call finds it active.
  if (!gameObject()->activeInHierarchy()) return;
  const int32_t n = PlayWithFriendsManager::Instance().GetFriendsOnlineNumber();
  Visible(friendsOnlineBadge, n > 0);
  if (n > 0 && friendsOnlineText) friendsOnlineText->SetText(std::to_string(n));
}

void UIUserPanelFriendOrGift::Signal_OnFriendsRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (!loggedInWithFacebook) {
    UIRoot::ShowFacebookInviteLoginPanel(false);
    return;
  }
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  if (facebook == nullptr) return;
  // Without the permission this press only asks for it. The answer is not used; a later press runs
  // the check again.
  if (!facebook->CheckPermission("user_friends")) {
    // The platform's native dialog asks; the player stays on the lobby either way.
    facebook->RequestPermission([](bool) {}, "user_friends");
    return;
  }
  // Set before GoToPage so the section is already chosen when the page opens. A single gift is
  // enough for the inbox.
  UIPlayWithFriendsPage::requestedSection =
      numOfGifts >= 1 ? UIPlayWithFriendsPage::Sections::inboxSection : UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->PlayWithFriendsPage.get() : nullptr;
  if (UIPlayWithFriendsPage* friends = page != nullptr ? page->GetComponent<UIPlayWithFriendsPage>() : nullptr)
    friends->SetupWithNoFooter();
}
