/*
 * Decides, when the player leaves for another page, whether an advert comes first, and opens the
 * page afterwards. The wanted page waits in savedPage while the advert runs, and GoToSavedPage
 * takes it out at the end. A page held there while a panel still covers the screen marks an advert
 * in progress, so a second request only changes the destination.
 */
#include "ads/ui/InterstitialsUtils.h"

#include "ads/ReroraVideoAds.h"
#include "ads/ui/UIAdBreakPanel.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

// The saved page is static and would outlive an engine reset. The comma expression registers the
// clean-up while statics are initialised.
const bool kResetRegistered = (engine::OnEngineReset([] { InterstitialsUtils::savedPage.clear(); }), true);

void HideWaitingPanel() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>()) dynamic->Hide<UIWaitingPanel>(true);
}

// An advert's break still covers the page: its panel, or the waiting panel shown in its place.
bool BreakCovering() {
  const UIAdBreakPanel* adBreak = UIAdBreakPanel::Registered();
  if (adBreak != nullptr && adBreak->gameObject()->activeSelf()) return true;
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>();
}

}  // namespace

std::string InterstitialsUtils::TriggerKey(const std::string& pageName, bool isBackButton) {
  return std::string("triggerPercent") + (isBackButton ? "BackButton" : pageName);
}

void InterstitialsUtils::ShowAdBreakOrGoToPage(const std::string& pageName, bool isBackButton) {
  // An advert already on its way ends on the page asked for last: the one
  // asked for before it is a page the player has left.
  if (!savedPage.empty() && BreakCovering()) {
    // Never stored empty, because an empty saved page means that no advert is under way.
    savedPage = pageName.empty() ? "MainPage" : pageName;
    return;
  }
  // A page left here with no panel covering it belongs to an advert that is no longer shown.
  savedPage.clear();
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const bool allowed = ads != nullptr && ads->GameLogicAllowsInterstitial();
  const bool available = ads != nullptr && ads->InterstitialVideoIsAvailable();
  ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the percentage is 0, and no draw is below 0, so no advert is offered.
  const int32_t percent = config != nullptr ? config->GetInterstitialsTriggerPercent(TriggerKey(pageName, isBackButton)) : 0;
  const int32_t draw = engine::Random::Range(0, kDrawValues);
  const bool offered = DrawOffers(draw, percent) && allowed;
  // Counted even when no video is ready. An offer implies that the manager exists, since allowed
  // is false without one.
  if (offered) ads->TrackInterstitialOpportunity();
  if (offered && available) {
    savedPage = pageName.empty() ? "MainPage" : pageName;
    if (UIAdBreakPanel* adBreak = config != nullptr && config->AdBreakIsEnabled() ? UIAdBreakPanel::Registered() : nullptr) {
      adBreak->OnShow();
      return;
    }
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr) {
      panel->Setup(UIDynamic::LocalizedText("feedback_please_wait"), true, 0.0f);
    }
    // Whatever the advert's end, the player reaches the page they asked for.
    ads->ShowInterstitialVideo([](const Adcenter::AdShownData&) {
      HideWaitingPanel();
      GoToSavedPage();
    });
    return;
  }
  GoToPageInternal(pageName);
  // Loads a video for the next match only if none was ready now.
  if (ads != nullptr && ads->GameLogicAllowsInterstitialOnNextMatch() && !available) {
    ads->PreloadAd(ReroraVideoAds::interstitialAdId, nullptr);
  }
}

void InterstitialsUtils::GoToPageInternal(const std::string& pageName) {
  const std::string page = pageName.empty() ? "MainPage" : pageName;
  UIManager* pages = UIManager::Instance();
  if (page == "ShopScrollerPage") {
    if (pages == nullptr) return;
    pages->PushPopup(page);
    UIPopup* front = pages->FrontPopup();
    if (UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr) shop->OnShow();
    return;
  }
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  if (pages != nullptr) UIManager::GoToPage(page);
}

void InterstitialsUtils::GoToSavedPage() {
  if (UIAdBreakPanel* adBreak = UIAdBreakPanel::Registered()) adBreak->OnHide();
  // Copied before the clear, which would otherwise empty the name, and cleared before the page
  // opens, so a request made meanwhile is not taken for a running advert.
  const std::string page = savedPage;
  savedPage.clear();
  GoToPageInternal(page);
}
