/*
 * Fills the hook tables of the friends page, the profile panel and the screens around them with
 * lambdas, so those classes can reach the footer, currency bar, shop, clubs and hub through
 * callbacks. Managers and pages are looked up when a callback runs, not when it is bound, and a
 * null result skips the step that needs it. The section the friends page should open on travels
 * through the static Page::requestedSection, written by the main page, shop and tiers hooks.
 * Changes in a friend's state flow the other way, from PlayWithFriendsManager out to the views.
 */
#include "app/FriendsPageBindings.h"

#include <string>
#include <utility>

#include "app/Subsystems.h"
#include "career/tiers/UITiersPage.h"
#include "controller/GameManager.h"
#include "customization/page/UICustomizePage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIUserPanel.h"
#include "lobby/UIUserPanelFriendOrGift.h"
#include "social/PlayWithFriendsManager.h"
#include "promotions/ReroraPromoEvents.h"
#include "social/ReroraFacebook.h"
#include "social/friends/RoreviVozer.h"
#include "social/gifts/UIGiftButton.h"
#include "ranks/UILeaderboardPage.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using Page = UIPlayWithFriendsPage;
using Sections = UIPlayWithFriendsPage::Sections;

// Through the user panel's gift button the page opens on the inbox when
// something waits there, else on the gifts tab.
Sections SectionFor(const std::string& section) {
  // The flag outranks the section name and is used up by this read, so call this once per
  // navigation. With the flag set, "playSection" and an empty inbox, a first call gives
  // sendGiftSection and a second gives playSection.
  if (UIUserPanel::goingToGiftingPage) {
    UIUserPanel::goingToGiftingPage = false;
    const RoreviVozer* gifts = RoreviVozer::Instance();
    return gifts != nullptr && gifts->GetInboxCount() >= 1 ? Sections::inboxSection : Sections::sendGiftSection;
  }
  if (section == "inboxSection") return Sections::inboxSection;
  if (section == "sendGiftSection") return Sections::sendGiftSection;
  // Any other name, the empty one included, falls back to the play tab.
  return Sections::playSection;
}

void BindPageHooks() {
  Page::Hooks& h = Page::hooks();
  h.footer = [](engine::GameObject* page, bool shown) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr) return;
    if (shown) footer->Setup(page, FooterBar::FooterStatus::friend_);
    else footer->HideBar();
  };
  h.promoTrigger = [](bool entered) {
    if (entered) ReroraPromoEvents::TriggerEnterPlayWithFriendsEvent();
    else ReroraPromoEvents::TriggerLeavePlayWithFriendsEvent();
  };
  h.showCurrencyBar = [](engine::ui::RectTransform* placeholder) {
    CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate();
    if (bar == nullptr || placeholder == nullptr) return;
    // Both requests use the same placeholder; the one with true comes second, so lerping is
    // switched on last.
    bar->ShowCurrencyBar(placeholder->transform(), false)->SetLerpingActiveForBoth(false);
    bar->ShowCurrencyBar(placeholder->transform(), true)->SetLerpingActiveForBoth(true);
  };
  h.currencyBarUpdates = [](bool enabled) {
    // Instance, not GetOrCreate as above: switching updates on or off is no reason to create a
    // bar.
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->SetUpdateInterfaceEnabled(enabled);
  };
  h.customizeReturnTo = [](const std::string& page) { UICustomizePage::prevPage = page; };
  h.openShop = [] {
    // Set before the push, so the flag is already in place when the shop popup opens.
    UIShopScrollerPage::shopOpenedFromFooter = true;
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
  };
  h.openClubs = [] {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement("UIClubPage");
  };
  h.changingToPage = [](const std::string& page) {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  };
}

// The own profile's ways out: the currency bar, the hub's balls panel, the clubs.
void BindOwnProfile() {
  UIUserProfilePanel::Hooks& h = UIUserProfilePanel::hooks();
  h.showCurrencyBar = [](engine::ui::RectTransform* placeholder) {
    CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate();
    if (bar == nullptr) return;
    // A null placeholder is the request to give the bar back: it returns to its previous place and
    // its buttons, switched off by the call with a placeholder, come on again.
    if (placeholder != nullptr) {
      bar->ShowCurrencyBar(placeholder->transform(), true)->SetButtonActiveForBoth(false);
    } else {
      bar->BackToPrevious();
      bar->SetButtonActiveForBoth(true);
    }
  };
  h.goToBallPage = [](int32_t ballId) {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->HubPage.get() : nullptr;
    // The hub's fields are filled before GoToPage so that they are there when the page opens.
    // Without a hub component the player still goes to the hub page, only with no ball chosen.
    if (UIHubPage* hub = go != nullptr ? go->GetComponent<UIHubPage>() : nullptr) {
      hub->showBallAtBeginning = ballId;
      hub->goToBallPageImmediate = true;
      hub->forceBallPanelTab = 0;
    }
    UICustomizePage::prevPage = "MainPage";
    UIManager::GoToPage("HubPage");
  };
  h.openClubs = [] {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("ClubsPage", false);
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement("UIClubPage");
  };
  // Only a bar the menu hid comes back: a page change meanwhile set up its own.
  static bool hiddenForAchievements = false;
  // A static's initialiser runs once per process, so a second binding needs this assignment. Being
  // static also lets both lambdas below share the flag without a capture.
  hiddenForAchievements = false;  // a new start holds no bar hidden by the last one
  h.hideLobbyFooter = [] {
    FooterManager* footer = FooterManager::Instance();
    // A bar that is already hidden leaves the flag as it was. If something else hid it, the flag
    // stays false and the restore does nothing; a repeated hide keeps it true for one restore.
    if (footer == nullptr || footer->Footer == nullptr || !footer->Footer->gameObject()->activeSelf()) return;
    footer->HideBar();
    hiddenForAchievements = true;
  };
  h.restoreLobbyFooter = [] {
    // Reading the flag also clears it, so one hide allows at most one restore.
    if (!std::exchange(hiddenForAchievements, false)) return;
    if (FooterManager* footer = FooterManager::Instance()) footer->RestoreBar();
  };
}

}  // namespace

// Assignments here replace the hook's earlier handler, except friendsOnlineChanged, which is
// wrapped.
void BindFriendsPage(UnwiredList& /*waiting*/) {
  BindOwnProfile();
  BindPageHooks();
  // The user panel's friends-or-gift slot: chosen at each panel set-up, its
  // online count refreshed when a friend's state changes.
  UIUserPanel::hooks().setupFriendOrGift = [] {
    for (UIUserPanelFriendOrGift* slot : UIUserPanelFriendOrGift::Find()) slot->Setup();
    // The sign-in state may have changed with the panel: the gifts button follows.
    for (UIGiftButton* button : UIGiftButton::Find()) button->Setup();
  };
  UIGiftButton::hooks().giftingRelease = [](bool signedInWithSocialNetwork) {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->MainPage.get() : nullptr;
    UIMainPage* main = go != nullptr ? go->GetComponent<UIMainPage>() : nullptr;
    if (main == nullptr) return;
    if (signedInWithSocialNetwork) main->OnGiftingRelease();
    else main->OnGiftingDisabledRelease();
  };
  // The handler installed earlier is taken out and run first, then the slots redraw their count.
  // Binding order matters: a handler assigned to this hook afterwards without the same wrapping
  // would stop the slots from refreshing.
  auto onlineChanged = std::move(PlayWithFriendsManager::hooks().friendsOnlineChanged);
  PlayWithFriendsManager::hooks().friendsOnlineChanged = [onlineChanged] {
    if (onlineChanged) onlineChanged();
    for (UIUserPanelFriendOrGift* slot : UIUserPanelFriendOrGift::Find()) slot->UpdateFriendsOnlineText();
  };
  // The three views are tested independently, so one change can update several of them. A view
  // that is not active in the hierarchy is skipped.
  PlayWithFriendsManager::hooks().friendStatusChanged = [](const protocol::friend_info& record) {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->PlayWithFriendsPage.get() : nullptr;
    if (go != nullptr && go->activeInHierarchy())
      if (Page* page = go->GetComponent<Page>()) page->UpdateFriendStatus(record);
    engine::GameObject* panelGo = root != nullptr ? root->playWithFriendsPanel.get() : nullptr;
    if (panelGo != nullptr && panelGo->activeInHierarchy())
      if (UIPlayWithFriendsPanel* panel = panelGo->GetComponent<UIPlayWithFriendsPanel>()) panel->UpdateFriendStatus(record);
    UILeaderboardPage* board = UILeaderboardPage::Instance();
    // The leaderboard takes the record only while it lists friends.
    if (board != nullptr && board->gameObject()->activeInHierarchy() && board->IsFriendLeaderboard())
      board->UpdateFriendStatus(record);
  };
  UIMainPage::hooks().setFriendsSection = [](const std::string& section) { Page::requestedSection = SectionFor(section); };
  // Goes round SectionFor, so a pending goingToGiftingPage is neither obeyed nor cleared here.
  UIShopScrollerPage::hooks().openFriendsAtPreviousSection = [] { Page::requestedSection = Page::prevSectionBeforeShop; };
  UITiersPage::hooks().playWithFriends = [] {
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook == nullptr) return;
    // Returning before SectionFor keeps goingToGiftingPage set, so a press after the permission is
    // granted still opens on the gifts.
    if (!facebook->CheckPermission("user_friends")) {
      // The native dialog asks; the player stays on the tiers page and presses again.
      facebook->RequestPermission([](bool) {}, "user_friends");
      return;
    }
    // The user panel's gift button comes through here too: it opens on the gifts.
    Page::requestedSection = SectionFor("playSection");
    // The section is already stored at this point, ahead of the page change that uses it.
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->TiersPage.get() : nullptr;
    if (UITiersPage* tiers = go != nullptr ? go->GetComponent<UITiersPage>() : nullptr) tiers->GoToPageInternal("PlayWithFriendsPage");
  };

}

}  // namespace freekick::app
