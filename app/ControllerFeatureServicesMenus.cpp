// The game controller's calls into the menus' features: the career, friends,
// the shop, sign-in, mini-games, deals, promotions, adverts, the country
// competition, achievements and the welcome bonus.
#include "app/ControllerFeatureServices.h"

#include <algorithm>
#include <vector>

#include <utility>

#include "ads/ReroraVideoAds.h"
#include "career/core/CareerManager.h"
#include "clubs/pages/UIClubUnlockPopup.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "events/WclManager.h"
#include "login/ReroraLoginFlow.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "missions/AchievementsManager.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraRewardedLinks.h"
#include "rewards/WelcomeBonusManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/RoreviVozer.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

// Looks only at the popup in front: a T lying behind another popup is not found. Null stands for
// three cases alike, no UI manager, no popup, or a front popup without a T, so the shop calls
// below need a single test.
template <class T>
T* OnFrontPopup() {
  UIManager* manager = UIManager::Instance();
  UIPopup* front = manager != nullptr ? manager->FrontPopup() : nullptr;
  return front != nullptr ? front->GetComponent<T>() : nullptr;
}

}  // namespace

// Copies three values at the moment of the call; the empty optional keeps "no career manager"
// apart from a career whose values happen to be zero or false.
std::optional<CareerProgress> ControllerFeatureServices::Career() {
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return std::nullopt;
  CareerProgress progress;
  progress.stagePlayedWithInfiniteMatches = career->CareerStageWasPlayedWithInfiniteMatchesActive;
  progress.currentStageId = career->currentStageId;
  progress.use3DCareer = career->use3DCareer;
  return progress;
}

bool ControllerFeatureServices::FriendsChallengeActive() { return PlayWithFriendsManager::Instance().ChallengeActive; }

// Writes the flag that FriendsChallengeActive reads. It lives in the friends manager, so a change
// is seen there as well.
void ControllerFeatureServices::SetFriendsChallengeActive(bool active) {
  PlayWithFriendsManager::Instance().ChallengeActive = active;
}

bool ControllerFeatureServices::FriendsRequesting() { return PlayWithFriendsManager::Instance().IsFriendsRequesting; }

bool ControllerFeatureServices::AnyInvitableFriendCanBeInteractedWith() {
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // The list is kept as a local copy, so the checks in the loop cannot change what is being
  // walked.
  const std::vector<PlayWithFriendsManager::InvitableFriend> contacts = friends.GetInvitableList();
  // Stops at the first friend who can be interacted with; an empty list gives false.
  return std::any_of(contacts.begin(), contacts.end(),
                     [&friends](const PlayWithFriendsManager::InvitableFriend& c) { return friends.CanInteractWithFriend(c.id); });
}

bool ControllerFeatureServices::ClubUnlockPopupActive() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->IsElementActive<UIClubUnlockPopup>();
}

void ControllerFeatureServices::FriendsOnConnectionLost() {
  PlayWithFriendsManager::Instance().OnConnectionLost();
  // A gift flow cannot finish without the connection; its result listeners go with it.
  RoreviVozer::Instance()->OnConnectionLost();
  // Clearing comes last, so a gift result reported during the call above would still find its
  // listeners.
  OnGiftAction::ClearListeners();
}

// True means that a shop popup was in front, not that it showed something: a currency other than
// hard or soft makes neither call and still returns true.
bool ControllerFeatureServices::TellFrontShopPopupNotEnough(int32_t currency) {
  UIShopPopup* shop = OnFrontPopup<UIShopPopup>();
  if (shop == nullptr) return false;
  const auto type = static_cast<PlayerData::CurrencyType>(currency);
  if (type == PlayerData::CurrencyType::HardCurrency) shop->OnNotEnoughHardCurrency();
  if (type == PlayerData::CurrencyType::SoftCurrency) shop->OnNotEnoughSoftCurrency();
  return true;
}

// True means the scrolling was requested on the front page; the area name is passed on without a
// check here.
bool ControllerFeatureServices::ScrollFrontShopPageTo(const std::string& area, float seconds) {
  UIShopScrollerPage* page = OnFrontPopup<UIShopScrollerPage>();
  if (page == nullptr) return false;
  page->AnimateShopScrollerTo(area, seconds);
  return true;
}

bool ControllerFeatureServices::FrontShopPopupBusy() {
  const UIShopPopup* shop = OnFrontPopup<UIShopPopup>();
  // State 0 is the only one that counts as idle. With no shop popup in front the answer is false,
  // so false does not prove that a shop is open.
  return shop != nullptr && shop->currentState != 0;
}

void ControllerFeatureServices::FrontShopPageOnBagBought() {
  if (UIShopScrollerPage* page = OnFrontPopup<UIShopScrollerPage>()) page->OnBagBought();
}

// The field is static and can be set before the page exists. It keeps its value until it is
// written again.
void ControllerFeatureServices::SetShopStartArea(const std::string& area) {
  UIShopScrollerPage::areaToBeShownAtStartup = area;
}

void ControllerFeatureServices::SetShopOpenedFromFooter(bool fromFooter) {
  UIShopScrollerPage::shopOpenedFromFooter = fromFooter;
}

void ControllerFeatureServices::SetShopSelectedBagCategory(int32_t category) {
  UIShopPopup::SelectedBagCategory = category;
}

// The bag page takes its settings from static fields, so this can run before there is a page. The
// three values are written before the mode is set, so that code run by the mode change already
// sees the new ones.
void ControllerFeatureServices::OpenBagPageSetup(const std::string& prevPage, bool fromGiftBag, bool isInCareer) {
  UIOpenBagPage::prevPage = prevPage;
  UIOpenBagPage::fromGifgBag = fromGiftBag;
  UIOpenBagPage::isInCareer = isInCareer;
  UIOpenBagPage::SetOpenSingleBagMode();
}

bool ControllerFeatureServices::RefreshOpenBagPageIfActive() {
  // The name of the active page is tested first, because the page's instance may exist while
  // another page is showing.
  if (UIManager::ActivePageName() != "OpenBagPage") return false;
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  if (page == nullptr) return false;
  // The mode is set before the page is built up again. Unlike OpenBagPageSetup, this leaves
  // prevPage and the two origin flags as they were.
  UIOpenBagPage::SetOpenSingleBagMode();
  page->SetupOpenBagPage();
  return true;
}

void ControllerFeatureServices::LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) {
  ReroraLoginFlow::LoginWithLastUsedCredentials(forceDisconnectionOnInternetNotReachable);
}

// The two tests are independent, so both challenges are ended if both are marked as ongoing;
// without one, the call does nothing.
void ControllerFeatureServices::QuitMiniGameChallenges(bool forced) {
  if (LuckyShotManager* luckyShot = LuckyShotManager::Instance(); luckyShot != nullptr && luckyShot->ChallengeOnGoing) {
    // Mind the argument order: forced goes second here and first in QuitTrickshots below.
    luckyShot->QuitLuckyShot(false, forced);
  }
  if (TrickshotsManager* trickshots = TrickshotsManager::Instance();
      trickshots != nullptr && trickshots->ChallengeOnGoing) {
    trickshots->QuitTrickshots(forced, false);
  }
}

void ControllerFeatureServices::TrickshotsEnterPanelOnChangeLanguage() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UITrickshotsEnterPanel* panel =
      dynamic != nullptr ? dynamic->GetElement<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName) : nullptr;
  if (panel != nullptr) {
    // The handler is found by its name in text, so renaming it on the panel would not break the
    // build. DontRequireReceiver allows for a panel that has no such handler.
    panel->gameObject()->SendMessage("OnChangeLanguage", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

int32_t ControllerFeatureServices::LuckyShotUnlockLevel() { return LuckyShotManager::LS_UNLOCK_LEVEL; }

// Below 0 once the free shot is due, and without a status.
float ControllerFeatureServices::LuckyShotRemainingTime() {
  const LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  // The condition covers both tests before the question mark. Without a manager or data from the
  // server the result is -1.0f, so a caller that tests for below 0 also has to allow for a status
  // that has not arrived.
  return luckyShot != nullptr && luckyShot->hasDataFromServer ? luckyShot->GetRemainingTime() : -1.0f;
}

void ControllerFeatureServices::LuckyShotOnPurchaseSuccessful() {
  // A purchase reported while no challenge is running is ignored, even when the manager exists.
  if (LuckyShotManager* luckyShot = LuckyShotManager::Instance(); luckyShot != nullptr && luckyShot->ChallengeOnGoing)
    luckyShot->OnLuckyShotPurchaseSuccessful();
}

void ControllerFeatureServices::TrickshotsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  if (TrickshotsManager* trickshots = TrickshotsManager::Instance()) trickshots->OnSoftPurchaseResponse(data);
}

void ControllerFeatureServices::PiggyBankOnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  if (CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance()) piggy->OnSoftPurchaseResponse(data);
}

bool ControllerFeatureServices::PiggyBankPopupCanBeShown() {
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  return piggy != nullptr && piggy->CanPiggyBankPopupBeShown();
}

void ControllerFeatureServices::ShowPiggyBankFullPopup() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<DynamicPiggyBankFullPopup>();
}

// The action may queue another one while it runs; only this one is taken.
std::function<void()> ControllerFeatureServices::TakeRewardedLinksPopupAction() {
  ReroraRewardedLinks* links = ReroraRewardedLinks::Instance();
  if (links == nullptr) return nullptr;
  // Moving leaves the stored function in an unspecified state, so the clear that follows is needed
  // to empty it for certain. Both happen before the caller runs the action; clearing afterwards
  // would wipe an action queued during the run.
  std::function<void()> action = std::move(links->showPopupAction);
  links->ClearShowPopupAction();
  return action;
}

bool ControllerFeatureServices::InterstitialShownAfterLastMatch() {
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  return ads != nullptr && ads->InterstitialWasShownAfterLastMatch();
}

bool ControllerFeatureServices::CompetitionEndPageDue() {
  const WclManager* wcl = WclManager::Instance();
  return wcl != nullptr && wcl->WillShowRewardPage();
}

bool ControllerFeatureServices::OpenCompetitionEndPage() {
  // The hook may be unset, so it is tested before it is called. False means either that nothing is
  // bound or that the hook itself answered false.
  return WclManager::endPageOpens && WclManager::endPageOpens();
}

// Each of the four subscriptions holds its own copy of the listeners, so later changes to the
// caller's struct have no effect. An empty listener is allowed: its subscription is still made,
// and the event passes without a call.
std::function<void()> ControllerFeatureServices::SubscribeAchievements(AchievementListeners listeners) {
  using Manager = AchievementsManager;
  Manager& achievements = Manager::Instance();
  const engine::EventToken update = achievements.OnUpdateInterface.Subscribe([listeners] {
    if (listeners.updateInterface) listeners.updateInterface();
  });
  const engine::EventToken levelled =
      achievements.OnAchievementLeveledUp.Subscribe([listeners](const Manager::AchievementEventArgs& args) {
        // The achievement is dereferenced for the listener, so an event without one is dropped.
        if (args.achievement != nullptr && listeners.leveledUp) {
          listeners.leveledUp(*args.achievement, args.achievement->hidden);
        }
      });
  const engine::EventToken unlocked =
      achievements.OnAchievementUnlock.Subscribe([listeners](const Manager::AchievementProgressArgs& args) {
        if (listeners.unlocked) listeners.unlocked(args.androidId, args.callback);
      });
  const engine::EventToken progressed =
      achievements.OnAchievementProgress.Subscribe([listeners](const Manager::AchievementProgressArgs& args) {
        if (listeners.progressed) listeners.progressed(args.androidId, args.progress, args.callback);
      });
  // The four tokens are copied into the returned function, which can therefore outlive this call.
  // Each token has to go back to the event that issued it.
  return [update, levelled, unlocked, progressed] {
    Manager& current = Manager::Instance();
    current.OnUpdateInterface.Unsubscribe(update);
    current.OnAchievementLeveledUp.Unsubscribe(levelled);
    current.OnAchievementUnlock.Unsubscribe(unlocked);
    current.OnAchievementProgress.Unsubscribe(progressed);
  };
}

// An empty listener is subscribed all the same and tested when the bonus arrives, so the returned
// function has a real token to remove in either case. SubscribeSpecialEventUpdate differs: it
// refuses an empty listener at once.
std::function<void()> ControllerFeatureServices::SubscribeWelcomeBonusReceived(
    std::function<void(int32_t amount, const std::string& prizeType)> listener) {
  const engine::EventToken token = WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Subscribe(
      [listener](int32_t amount, const std::string& prizeType) {
        if (listener) listener(amount, prizeType);
      });
  return [token] { WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Unsubscribe(token); };
}

}  // namespace freekick::app
