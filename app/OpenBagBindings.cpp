/*
 * Connects the bag opening page to the rest of the client by assigning lambdas to static hooks on
 * the network services, player data, the timed bag manager and the card and bag pages. BindOpenBag
 * is the one entry point: it resets the page's modes, then installs the hooks group by group. The
 * lambdas capture nothing and look up their page or singleton when they run, so they can be
 * installed before any page exists. When that target is absent, the call is dropped, or false or
 * null goes back to the caller.
 */
#include "app/OpenBagBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/ReroraVideoAds.h"
#include "app/Subsystems.h"
#include "customization/BallsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/Debug.h"
#include "lobby/UIMainPage.h"
#include "net/BagOpeningServices.h"
#include "net/FeatureServices.h"
#include "net/RequestLedger.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPom.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/UIGenericItemToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// The bag page while it shows; answers that arrive elsewhere have nobody waiting.
UIOpenBagPage* ShownBagPage() {
  if (UIManager::ActivePageName() != "OpenBagPage") return nullptr;
  // The name check comes first so that an instance is not used while another page is active;
  // callers still test the result for null.
  return UIOpenBagPage::Instance();
}

// Null when another page is active, when there is no manager or active page, or when that page
// carries no UIMainPage component, so one test covers every case.
UIMainPage* ShownMainPage() {
  if (UIManager::ActivePageName() != "MainPage") return nullptr;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

void BindAnswers() {
  F::bagItemsReceived = [](const std::vector<BagsProduct>& shown) {
    if (UIOpenBagPage* page = ShownBagPage()) {
      page->ReceivedItems(shown);
    } else {
      engine::Debug::LogWarning("[OpenBag] bag contents arrived with no bag page showing; applied, not shown");
    }
  };
  net::BagOpeningServices::bagOpeningRefused = [] {
    if (UIOpenBagPage* page = ShownBagPage()) page->OnOpeningRefused();
  };
  F::commonBagCard = [](const std::optional<BagsProduct>& card) {
    UIOpenBagPage* page = ShownBagPage();
    if (page == nullptr) return;
    // An empty optional means that no card was won, which the page must hear as a failure; with no
    // bag page showing, both outcomes are dropped without a log line.
    if (card) {
      page->OnVideoAdResponseSuccess(*card);
    } else {
      page->OnVideoAdResponseFail();
    }
  };
  // This hook passes a quantity id, while the PlayerData hook below passes a ball id. Each needs
  // its own BallsManager lookup, so the two handlers cannot be merged.
  F::ballCardsCollected = [](int32_t ballQuantityId) {
    if (BallsManager* balls = BallsManager::Get())
      UIReceiveCardPage::SendBallCollectedAchievementEvent(balls->GetBallByQuantityIdForDataAccess(ballQuantityId));
  };
  PlayerData::onBallCollected = [](int32_t ballId) {
    if (BallsManager* balls = BallsManager::Get())
      UIReceiveCardPage::SendBallCollectedAchievementEvent(balls->GetBallForDataAccess(ballId));
  };
  net::BagOpeningServices::silentReward = [](const std::vector<protocol::user_info_update>& records) {
    // A push nothing asked for, with no id: each one the server sends is its own pay-out.
    GenericPrizeHandler::SilentHandlePrizes(records, {"silent", net::RequestLedger::KeyOfAnswer("silent")});
  };
}

void BindOpeners() {
  TimedBagManager::hooks().openBagFromMainPage = [](const std::shared_ptr<TimedBag>& bag) {
    UIMainPage* page = ShownMainPage();
    // The bag is dereferenced below, so a null pointer has to stop here; a request made away from
    // the main page is ignored.
    if (page == nullptr || !bag) return;
    page->GoToOpenBagPage(*bag);
  };
}

void BindCards(UnwiredList& /*waiting*/) {
  UIReceiveCardPage::Hooks& cards = UIReceiveCardPage::hooks();
  cards.sendPlayerDataToServer = [] {
    if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->SendPlayerDataToServer();
  };
  UIReceiveCardPage::hooks().requestVideoAds = [](const std::string& placement) {
    ReroraVideoAds* ads = ReroraVideoAds::Instance();
    // False tells the caller that no request was made; true means only that it was handed over,
    // not that an ad was shown.
    if (ads == nullptr) return false;
    ads->RequestVideoAds(placement);
    return true;
  };
  UIReceiveCardPage::hooks().preloadAd = [](const std::string& placement) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->PreloadAd(placement, nullptr);
  };
}

void BindLeaving(UnwiredList& /*waiting*/) {
  UIOpenBagPage::Hooks& page = UIOpenBagPage::hooks();
  // The main page's own hooks reach the mini-games once they land.
  page.setupLuckyShot = [] {
    // The main page's hook is read at call time, not copied now, so it may be bound after this
    // one; while it is empty, the call does nothing.
    if (UIMainPage::hooks().setupLuckyShot) UIMainPage::hooks().setupLuckyShot();
  };
  page.setupTrickshots = [] {
    if (UIMainPage::hooks().setupTrickshots) UIMainPage::hooks().setupTrickshots();
  };
  // Back to the career's rank reward menu or the daily missions popup.
  page.showDynamicElement = [](const std::string& name) {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement(name);
  };
  // A promotion's bag is set up from the promotion before its redeem button leads here.
  page.activePromotion = []() -> std::shared_ptr<Vel_Pom::PomPromotion> {
    const ReroraPom* pom = ReroraPom::Instance();
    // Null covers both a missing ReroraPom and no active promotion, so the page cannot tell them
    // apart.
    return pom != nullptr ? pom->activePromo() : nullptr;
  };
}

}  // namespace

void BindOpenBag(UnwiredList& waiting) {
  UIOpenBagPage::ResetModes();
  BindAnswers();
  BindOpeners();
  BindCards(waiting);
  BindLeaving(waiting);
}

}  // namespace freekick::app
