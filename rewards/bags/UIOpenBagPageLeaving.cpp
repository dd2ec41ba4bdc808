// Leaving the bag opening page: back by the bag's origin, customise, the
// hide handler that clears the bag scene and the flags, the device back key.

#include <string>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "analytics/builders/EconomyEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "customization/page/UICustomizePage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

using Category = BagData::BagCategory;
using VideoAdsPlacement = Services::Analytics::Events::VideoAdsEvent::Placement;

namespace {

// Without an audio manager the click is left out and the press still goes through.
void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f);
}

// The page the last Go went to, for the journey.
std::string lastDestination;

// The destination is stored before the switch, so RecordJourney can name it whatever the page
// change sets off. The game manager hears of the new page after the UI manager has been asked for
// it.
void Go(const std::string& page) {
  lastDestination = page;
  UIManager::GoToPage(page);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
}

// The section goes into the shop's static field before the popup is pushed, because the popup
// takes no argument here. The journey names the popup, not the main page that lies under it.
void OpenShop(const std::string& section) {
  lastDestination = "ShopScrollerPage";
  UIShopScrollerPage::areaToBeShownAtStartup = section;
  UIManager::GoToPage("MainPage");
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

}  // namespace

// The first call after the flag is cleared writes the line and later ones return early, so a bag
// left twice is logged once. The caller passes the card count because the cards may be gone by
// now.
void UIOpenBagPage::RecordJourney(const std::string& to, size_t cards) {
  if (journeyRecorded_) return;
  journeyRecorded_ = true;
  engine::Debug::Log(std::string("[journey] bag opened: ") + BagData::CategoryName(bagCategory) + ", " + std::to_string(cards) +
                     " cards, back to " + to);
}

void UIOpenBagPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !inputsEnabled) return;
  // Set before the ticket check, so Signal_OnHide puts the bag scene away even when the next page
  // is the bag page again.
  backClose = true;
  // The won ticket goes to its counter first; its landing runs back again.
  if (const Hooks::TicketFacts won = TicketFactsNow(); won.object != nullptr && !won.finished) {
    // Returns with inputsEnabled still true: the landing calls this method again, and that second
    // run has to pass the guard at the top.
    Signal_OnTicketItemRelease();
    return;
  }
  if (UIReceiveCardPage::hooks().backPressed) UIReceiveCardPage::hooks().backPressed();
  inputsEnabled = false;
  // A fallback for the branches that leave through a hook without calling Go or OpenShop: their
  // journey line names the page that was active at the press.
  lastDestination = UIManager::ActivePageName();
  // Counted now: leaving the page clears its cards.
  const size_t cards = EquipTokens().size();
  UpdateEquippedItems();
  if (tokenWithVideoAds && !tokenWithVideoAdsClicked)
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
      analytics->OnVideoAdsSuggestionClosed(static_cast<int32_t>(VideoAdsPlacement::bagcommoncard));
  tokenWithVideoAdsClicked = false;
  Click();
  // The category number alone decides and overwrites what the opener set: 6 gives false, 7 gives
  // true. It has to precede anyOrigin, which reads it.
  FromTimedBags = static_cast<int32_t>(bagCategory) > 6;

  const bool anyOrigin = fromGifgBag || FromTimedBags || FromReward || FromSpinAndWin || FromVideoAds || FromLuckyShot ||
                         FromCupRewardPage || FromSeasonPass || FromMissionPopup || FromCareerReward ||
                         FromTrickshotReward || FromKnockoutCup;
  // Tested before the other origins because a career prize can carry FromReward as well, and the
  // career page must win.
  if (isInCareer) {
    // Set by each career prize it opens; the next bag comes from elsewhere.
    isInCareer = false;
    Go("Career3DPage");
  } else if (!anyOrigin) {
    // A promotion gives "Pom", otherwise the requested section is used, and a daily deal overrides
    // both. The request is put back to "Bags" at once, so it holds for one return.
    std::string section = fromPOM ? "Pom" : desiredShopSectionOnBack;
    desiredShopSectionOnBack = "Bags";
    if (FromDailyDeal) {
      section = "DailyDeals";
      FromDailyDeal = false;
    }
    OpenShop(section);
  } else if (FromVideoAds && hooks().takeFreeCashFromShop && hooks().takeFreeCashFromShop()) {
    // Back to the free cash popup over the shop it was opened from.
    FromVideoAds = false;
    // When the hook is unset or answers false, a video's bag falls through to the last branch
    // instead, which shows the popup over the main page.
    OpenShop("DailyDeals");
    UIRoot::ShowFreeCashPopup(true);
  } else if (FromLuckyShot) {
    // FromLuckyShot stays set here, since Signal_OnHide reads it to decide whether the bag camera
    // is put back.
    if (hooks().setupLuckyShot) hooks().setupLuckyShot();
  } else if (FromKnockoutCup) {
    Go("MainPage");
  } else if (FromSeasonPass) {
    Go(hooks().seasonPassRunning && hooks().seasonPassRunning() ? "UISeasonMenu" : "MainPage");
  } else if (FromCupRewardPage) {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
    if (hooks().backToCupEvent) {
      hooks().backToCupEvent();
    } else {
      // No event page to return to: the main page rather than a page with no way out.
      UIManager::GoToPage("MainPage");
    }
    FromCupRewardPage = false;
  } else if (FromCareerReward) {
    // The hook shows an element rather than a page, so Go is not used and the game manager is told
    // by hand.
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("UICareerPrizeMenu", false);
    if (hooks().showDynamicElement) hooks().showDynamicElement("UICareerPrizeMenu");
    FromCareerReward = false;
  } else if (FromTrickshotReward) {
    if (hooks().setupTrickshots) hooks().setupTrickshots();
    FromTrickshotReward = false;
  } else {
    const UIManager* pages = UIManager::Instance();
    prevPage = pages != nullptr ? pages->PreviousPageName() : std::string("MainPage");
    // Copied before the flag is cleared, because the reward check below still needs it.
    const bool timed = FromTimedBags;
    FromTimedBags = false;
    if (FromReward) {
      // Only a return to the reward page continues its sequence; a timed bag
      // goes to the main page, which must start the next sequence afresh.
      if (!timed && *prevPage == "RewardPage" && hooks().returnedToRewardPage) hooks().returnedToRewardPage();
      FromReward = false;
    }
    if (FromSpinAndWin) {
      prevPage = "MainPage";
      UIRoot::ShowWheelPanel();
      if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->BackToPrevious();
      FromSpinAndWin = false;
    }
    if (FromVideoAds) {
      prevPage = "MainPage";
      FromVideoAds = false;
      UIRoot::ShowFreeCashPopup(false);
    }
    if (FromMissionPopup) {
      prevPage = "MainPage";
      // The main page comes first, so that the mission popup is shown after the page change and
      // not before it.
      Go("MainPage");
      if (hooks().showDynamicElement) hooks().showDynamicElement("UIDailyMissionPopup");
      FromMissionPopup = false;
    } else {
      // A previous page that is the bag page itself would lead nowhere, so the main page takes its
      // place. Timed categories, above 6, go there too.
      if (*prevPage == gameObject()->name() || static_cast<int32_t>(bagCategory) > 6) prevPage = "MainPage";
      Go(*prevPage);
    }
  }
  fromPOM = false;
  RecordJourney(lastDestination, cards);
}

void UIOpenBagPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::IsInputValid() || !inputsEnabled) return;
  const size_t cards = EquipTokens().size();
  UpdateEquippedItems();
  // A player who goes off to customise will not play the rematch, so it is declined, unless a
  // match is running or the opponent has already gone.
  if (FromReward)
    if (ServerConnection* connection = ServerConnection::Instance();
        connection != nullptr && connection->CurrentState() != ClientState::Playing && !connection->OpponentDisconnect)
      connection->DeclineRematchRequest();
  backClose = true;
  // Both flags fall before the page change, so the hide handler restores the bag camera.
  FromLuckyShot = false;
  FromTrickshotReward = false;
  Click();
  UICustomizePage::prevPage = "MainPage";
  fromPOM = false;
  Go("HubPage");
  RecordJourney("HubPage", cards);
}

// The page is set up again in place without being hidden, so Signal_OnHide does not run between
// two bags of a series.
void UIOpenBagPage::Signal_OpenAnotherBag() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlaySound("click", 1.0f);
    audio->PlaySound("menu_big_panel_close", 1.0f);
  }
  ReportStep("CanSwipe");
  SetupOpenBagPage();
}

void UIOpenBagPage::Hide() { Signal_OnHide(page_.get()); }

void UIOpenBagPage::Signal_OnHide(UIPage* page) {
  UICustomRewardPage::Signal_OnHide(page);
  GameManager::Services().AnalyticsOnLuckyShotSessionResume();
  // A slot's bag may be opened again once this page is left.
  UITimedBagsBar::goingToOpenTimedBag = false;
  engine::Physics::SetAutoSimulation(false);
  const UIManager* pages = UIManager::Instance();
  const UIPage* next = pages != nullptr ? pages->NextPage() : nullptr;
  const std::string nextName = next != nullptr ? next->gameObject()->name() : std::string();
  // The two flags survive by opposite tests: lucky shot needs its own page next, trickshot ends
  // just on the main page. With no next page the name is empty, so the first is dropped and the
  // second kept.
  if (FromLuckyShot && nextName != "LuckyShotIngame") FromLuckyShot = false;
  if (FromTrickshotReward && nextName == "MainPage") FromTrickshotReward = false;
  if (!FromLuckyShot && !FromTrickshotReward)
    if (engine::Camera* camera = bagCamera.get()) {
      camera->SetFieldOfView(startFieldOfView);
      camera->gameObject()->SetActive(false);
    }
  // Must come before tokenToShow is set to 0 below; that reset keeps a second hide from sending
  // the event again.
  if (tokenToShow > 0) SendOpenBagAchievementEvent(static_cast<int32_t>(bagCategory));
  // Going from this page to itself without back keeps the bag and its cards. Otherwise the
  // equipped items are updated first, while the cards still exist.
  if (nextName != "OpenBagPage" || backClose) {
    if (engine::GameObject* bag = BagObject.get()) bag->SetActive(false);
    UpdateEquippedItems();
    ClearEquipTokens();
    UIRoot::RemovePromoBagProposePanel();
    StopCutScene();
    if (engine::GameObject* scene = bagScene.get()) scene->SetActive(false);
  }
  fromGifgBag = FromTimedBags = FromLuckyShot = FromSeasonPass = FromTrickshotReward = FromKnockoutCup = false;
  tokenToShow = 0;
  // Runs last, so the hook finds the flags above already cleared.
  if (hooks().leftOpenBagPage) hooks().leftOpenBagPage();
}

void UIOpenBagPage::OnClosePromoBagPropose() {
  if (engine::GameObject* back = backButton.get()) back->SetActive(true);
  if (engine::GameObject* customize = customizeButton.get()) customize->SetActive(!isInCareer);
}

// One key walks through the page's stages: it opens a closed bag, then turns cards, then leaves. A
// waiting panel swallows the press.
void UIOpenBagPage::OnBackKey() {
  if (UIRoot::IsWaitingMiniPanelActive()) return;
  if (bagOpened) {
    if (AreBagCardsReady() && !IsBagCardOpen()) TapCards();
    // Asked again after TapCards, because that tap may have changed the state; the visible back
    // button decides whether leaving is allowed.
    if (IsBagCardOpen() && backButton && backButton->activeSelf()) SendMessage("Signal_OnBackRelease");
    return;
  }
  engine::ui::Text* invite = tfOpenBag.get();
  if (invite == nullptr || !invite->gameObject()->activeInHierarchy()) return;
  const engine::Animator* anim = BagAnim.get();
  // A press while the zip is already opening is ignored, so the bag is not opened twice.
  if (anim != nullptr && anim->GetCurrentAnimatorStateInfo(0).IsName("ZipOpenAnim")) return;
  SendMessage("OpenBag");
  // A bag with nothing left to show may be left with the same press.
  if (bagOpened && IsBagCardOpen() && backButton && backButton->activeSelf()) SendMessage("Signal_OnBackRelease");
}
