#include "app/FreeCashBindings.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "ads/ui/InterstitialsUtils.h"
#include "app/Subsystems.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIUserPanel.h"
#include "login/ReroraLoginFlow.h"
#include "net/FeatureServices.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "social/ReroraFacebook.h"
#include "match_ui/UIRewardPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// The popup while it is up (a closed one keeps its object, only its canvas goes off).
UIFreeCashPopup* ShownPopup() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr || !dynamic->IsElementActive<UIFreeCashPopup>()) return nullptr;
  return dynamic->GetElement<UIFreeCashPopup>();
}

// The shop's daily offers while the shop is up.
UIShopDailyOffersSection* ShownDailyOffers() {
  UIShopScrollerPage* shop = engine::FindObjectOfType<UIShopScrollerPage>();
  if (shop == nullptr || !shop->gameObject()->activeInHierarchy()) return nullptr;
  UIShopDailyOffersSection* section = engine::FindObjectOfType<UIShopDailyOffersSection>();
  return section != nullptr && section->gameObject()->activeInHierarchy() ? section : nullptr;
}

// A ladder answer goes to the popup when it is up, else to the shop's ladder cell.
void LadderAnswer(bool success) {
  if (UIFreeCashPopup* popup = ShownPopup()) {
    if (success) {
      popup->ProgressiveRewardSuccess();
    } else {
      popup->ProgressiveRewardFail();
    }
    return;
  }
  if (UIShopDailyOffersSection* section = ShownDailyOffers()) section->OnFreeRewardResponse(success);
}

bool LadderOpen() {
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr || !ads->ShouldShowVideoButtonForProgressiveRewards()) return false;
  const auto& ladder = ads->ProgressiveVideoAdsCurrent();
  return ladder && ladder->prize_list_size() > 0 && ladder->prize_index() <= ladder->prize_list_size();
}

// The ladder reset's other work keeps its binding; the popup shows the new ladder after it.
struct LadderResetThenPopup {
  std::function<void(const protocol::video_progressive&)> others;
  void operator()(const protocol::video_progressive& ladder) const {
    if (others) others(ladder);
    if (UIFreeCashPopup* popup = ShownPopup()) popup->RefreshProgressiveRewards();
  }
};

}  // namespace

void BindFreeCash(UnwiredList& /*waiting*/) {
  F::freeCashPopupFreeCoins = [](int32_t paid) {
    UIFreeCashPopup* popup = ShownPopup();
    if (popup == nullptr) return false;
    popup->OnFreeCoinsReceived(paid);
    return true;
  };
  F::progressiveRewardShown = LadderAnswer;
  F::freeCashLadderStepDue = [] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook == nullptr || !facebook->IsLoggedIn()) return true;
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (ads == nullptr || !ads->ShouldShowVideoButtonForProgressiveRewards()) return false;
    const auto& ladder = ads->ProgressiveVideoAdsCurrent();
    return ladder.has_value() && ads->ProgressiveVideoAdsProgress() <= ladder->prize_list_size();
  };
  F::preloadLadderAdvert = [] {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) {
      ads->PreloadAd(ReroraVideoAds::progressiveRewardAdId, [](bool ready) {
        if (!ready) engine::Debug::Log("[FreeCash] the ladder's advert did not preload");
      });
    }
  };
  ReroraVideoAds::hooks().freeCashPopupFail = [] {
    if (UIFreeCashPopup* popup = ShownPopup()) popup->ProgressiveRewardFail();
  };
  // The shop's free cells: the free coins while the shop is up, a failed
  // ladder video there when the popup is not over it.
  F::shopFreeCoins = [](int32_t paid) {
    UIShopDailyOffersSection* section = ShownDailyOffers();
    if (section == nullptr) return false;
    section->OnFreeCoinsResponse(paid);
    return true;
  };
  ReroraVideoAds::hooks().shopFreeRewardFail = [] {
    if (ShownPopup() != nullptr) return;
    if (UIShopDailyOffersSection* section = ShownDailyOffers()) section->OnFreeRewardResponse(false);
  };
  auto& reset = F::progressiveLadderReset;
  const LadderResetThenPopup* earlier = reset.target<LadderResetThenPopup>();
  reset = LadderResetThenPopup{earlier != nullptr ? earlier->others : reset};

  // Leaving the reward pages may meet an interstitial first.
  UIRewardPage::hooks().showAdBreakOrGoToPage = InterstitialsUtils::ShowAdBreakOrGoToPage;

  UIUserPanel::hooks().videoLadderOpen = LadderOpen;
  FooterBarBalloonRewards::hooks().videoLadderOpen = LadderOpen;

  UIFreeCashPopup::Hooks& popup = UIFreeCashPopup::hooks();
  popup.loginWithFacebook = [] {
    if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithFacebook(false, false);
  };
  popup.spinAndWin = [] {
    UIPage* page = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr;
    if (UIMainPage* main = page != nullptr ? page->GetComponent<UIMainPage>() : nullptr) main->OnSpinWinClick();
  };
  // The footer's balloon as the promotion badge knows it: only with the badge up.
  popup.hideRewardBalloon = [] {
    if (UIPromoSmallBadgeStateManager::Instance() == nullptr) return;
    if (FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current()) balloon->HideRewardBalloon();
  };

  popup.shopLadderCellsUpdate = [] {
    if (UIShopDailyOffersSection* section = ShownDailyOffers()) section->FreeRewardItemUpdate();
  };
}

}  // namespace freekick::app
