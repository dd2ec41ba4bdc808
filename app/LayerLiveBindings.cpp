/*
 * Answers what the live events, the tiers and the club league ask of the season pass, adverts,
 * ranks and reward page. BindLayerLive assigns the hooks on each call, replacing the earlier
 * lambdas, then calls HearLiveNews, whose subscriptions are made once. Managers and pages are
 * looked up when a hook runs, and a missing one means no action or a false answer. The reward page
 * is reached in two ways: as the active page, or through UIRoot whether or not it is in front.
 */
#include "app/LayerLiveBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/ui/InterstitialsUtils.h"
#include "ads/ui/UIFreeCashButton.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "career/tiers/UITiersPage.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "events/SeasonBundleData.h"
#include "events/SeasonPassDownloadsManager.h"
#include "events/cups/UIKnockoutCupCollectBase.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "events/knockout/UIKnockoutEnterPopup.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "events/postmatch/SpecialEventToListener.h"
#include "events/postmatch/SpecialEvents.h"
#include "promotions/ReroraPromoEvents.h"
#include "ranks/UILeaderboardPopup.h"
#include "match_ui/UIRewardPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

// The match's reward page when it is the page shown.
UIRewardPage* ActiveRewardPage() {
  // An active page without the component gives null, so callers need no check of the page's name.
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
}

void BindSeasonPassAnswers() {
  SeasonPassDownloadsManager::hooks().seasonArtLoaded = [](const std::string& bundleName,
                                                           const std::shared_ptr<CorvellSeasonBundleData>& art) {
    if (CorvellSeasonPassManager* manager = CorvellSeasonPassManager::Get()) manager->AddSeasonBundleData(bundleName, art);
  };
  UIKnockoutEnterPopup::hooks().seasonActive = [] {
    const CorvellSeasonPassManager* pass = CorvellSeasonPassManager::Get();
    return pass != nullptr && pass->State == RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
  };
}

void BindAdverts() {
  UISpecialEventCupRewardPage::cupPageHooks().leaveThroughAdBreak = [](const std::string& page, bool isBackButton) {
    InterstitialsUtils::ShowAdBreakOrGoToPage(page, isBackButton);
  };
  SpecialEventExtraLifePopup::hooks().requestVideo = [](const std::string& placement) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->RequestVideoAds(placement);
  };
  SpecialEvents::hooks().extraLifeVideoOffered = [] {
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    return ads != nullptr && ads->ShouldShowVideoButtonForCupEvent();
  };
  UITiersPage::hooks().setUpFreeCashButton = [](engine::MonoBehaviour& button, engine::GameObject* page, bool online) {
    auto* freeCash = dynamic_cast<UIFreeCashButton*>(&button);
    if (freeCash == nullptr) return;
    freeCash->Setup(page);
    // Comes after Setup so that the online flag is applied last; offline, the button is set up but
    // not interactable.
    if (engine::ui::Button* press = freeCash->button.get()) press->SetInteractable(online);
  };
}

void BindRewardPage() {
  // The flag is static, so it can be set whether or not a reward page is shown at the time.
  UIKnockoutCupCollectBase::hooks().keepRewardPageBundles = [] { UIRewardPage::CanUnloadBundles = false; };
  UISpecialEventCupCollectPopup::hooks().popupOverActivePage = [](bool opened) {
    UIRewardPage* page = ActiveRewardPage();
    if (page == nullptr) return;
    if (opened) {
      page->OnPopupOpened();
    } else {
      page->OnPopupClosed();
    }
  };
  UISpecialEventCupCollectPopup::hooks().showRewardPageBack = [] {
    UIRoot* root = UIRoot::Instance();
    // Goes through UIRoot instead of ActiveRewardPage, so the back button can be shown while
    // another page is in front. A missing root and an empty reference both end as null.
    engine::GameObject* go = root != nullptr ? root->RewardPage.get() : nullptr;
    if (auto* page = go != nullptr ? go->GetComponent<UIRewardPage>() : nullptr) page->ShowBackBtn();
  };
  SpecialEventExtraLifePopup::hooks().offerClosed = [] {
    if (UIRewardPage* page = ActiveRewardPage()) page->ExtraLifeInTournamentPopupShown();
  };
}

void BindRanks() {
  UIChallengeTiersPage::hooks().backToLeaderboard = [] {
    // Set before ShowLeaderboard, so the flag is in place when the popup opens.
    UILeaderboardPopup::NoEnterAnim = true;
    UIRoot::ShowLeaderboard();
  };
}

// News from scenes and pages that live across start-ups: heard once a process.
void HearLiveNews() {
  // Assigning a hook again replaces it, but each Subscribe adds a listener, so repeating these on
  // a second bind would send the promotion events twice.
  static const bool heard = [] {
    SpecialEventToListener::OnCupEventStarted().Subscribe([](const std::string& eventId) {
      // Only the preload depends on the ads manager; the promotion event goes out with the event
      // id in any case.
      if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->PreloadAd(ReroraVideoAds::cupEventAdId, nullptr);
      ReroraPromoEvents::TriggerCupEventStartedEvent(eventId);
    });
    UIClubsLeagueTab::OnLeagueEntered().Subscribe([] { ReroraPromoEvents::TriggerLeaderboardEnterEvent(); });
    return true;
  }();
  (void)heard;
}

}  // namespace

void BindLayerLive(UnwiredList& /*waiting*/) {
  BindSeasonPassAnswers();
  BindAdverts();
  BindRewardPage();
  BindRanks();
  HearLiveNews();
}

}  // namespace freekick::app
