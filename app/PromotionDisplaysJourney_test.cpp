// An offer's popup through the app's own start-up: a popup display in the
// lobby places the welcome offer's template filled from its sets data, counts
// one impression, and its buy button's purchase, answered later, is booked
// after a restart and kills the offer at its limit.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraLocalizationDelegate.h"
#include "promotions/ReroraPersistenceDelegate.h"
#include "promotions/ReroraTimerDelegate.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/DefaultSingleDisplayManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::testing::ClientFixture;
using Quillon::PromoSystem::ActionManager;
using Quillon::PromoSystem::ActionResult;
using Quillon::PromoSystem::AnalyticsParameters;
using Quillon::PromoSystem::DefaultActionDelegate;
using Quillon::PromoSystem::DefaultHalvardDelegate;
using Quillon::PromoSystem::DefaultSingleDisplayManager;
using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::OfferState;
using Quillon::PromoSystem::PackageFile;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;
using Quillon::PromoSystem::SingleDisplayComponent;

// Runs one offer through two client runs on a fixed clock. The fixture swaps in delegates that
// record purchases, analytics events and template loads, loads the packaged campaign and hangs a
// popup display under the lobby page; the test compares those records with what the page shows.
// Order matters: delegates first, then the campaign, then a frame that starts the offer, and only
// then the popup, which looks for its offer as soon as it is activated. The recorders are not
// installed again after the restart, so the second run works from stored state and the delegates
// the app sets up.
constexpr int64_t kPromotionDisplaysJourneyNow = 1735689600;  // 2025-01-01 00:00
constexpr int32_t kStartPagePopup = 20;

// The store's purchase answers later, as a real one does.
class LaterPurchases : public DefaultActionDelegate {
 public:
  // Delayed makes the engine keep the action among ActionManager's waiting actions without
  // counting it, until PromoActionPurchaseComplete reports the same transaction id.
  ActionResult Purchase(const std::string& transactionId) override {
    bought.push_back(transactionId);
    return ActionResult::Delayed;
  }
  std::vector<std::string> bought;
};

class RecordedAnalytics : public DefaultHalvardDelegate {
 public:
  // Names are kept in order of arrival, but parameters only for impressions, so the click that
  // follows does not overwrite the ones the test reads.
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters& parameters) override {
    events.push_back(pair.first);
    if (pair.first.ends_with("_impression")) impressionParameters = parameters;
  }
  std::vector<std::string> events;
  AnalyticsParameters impressionParameters;
};

class PromotionDisplaysJourneyTest : public ClientFixture {
 protected:
  // An open session alone is not enough: the engine must be built before delegates and campaign go
  // in, and MainPage must be up before a popup can hang under it.
  bool AtTheLobby() {
    return RunUntil([] {
      return SessionOpen() && PromoSystem::Instance() != nullptr && UIManager::ActivePageName() == "MainPage";
    }, 3000);
  }
  // The game's delegates where it has them; the store, the templates and
  // analytics are the test's.
  void UseTestDelegates() {
    // Persistence is of the same type the app installs at sign-in, so what this run saves is found
    // again by the engine built after the restart.
    PromoManager::Instance()->SetupPromoManager(actions_, nullptr, std::make_shared<ReroraLocalizationDelegate>(), nullptr,
                                                delivery_, nullptr, analytics_, nullptr,
                                                std::make_shared<ReroraTimerDelegate>(),
                                                std::make_shared<ReroraPersistenceDelegate>());
  }
  // Returns void because the ASSERT macros need it. A failed one leaves only this function, and
  // the test goes on to fail at its next state check.
  static void LoadTestCampaign() {
    std::vector<std::shared_ptr<OfferConfig>> configs;
    const auto index = PackageFile::Load("promotions/CampaignsInfo");
    ASSERT_TRUE(index);
    for (const std::string& campaign : index->CampaignsToDownload(kPromotionDisplaysJourneyNow))
      for (const char* offer : {"StarterOffer", "SessionOffer"})
        if (auto config = OfferConfig::Load("promotions/" + campaign + "/" + offer)) configs.push_back(config);
    // A config that fails to load is skipped above, so this count is what reveals a missing offer.
    ASSERT_EQ(configs.size(), 2u);
    PromoManager::Instance()->LoadCampaign(configs);
  }
  // A popup display under the lobby's page, placing its views over the page.
  static SingleDisplayComponent* AddPopupToLobby() {
    UIPage* lobby = UIManager::Instance()->GetPage("MainPage");
    if (lobby == nullptr) return nullptr;
    auto* spot = engine::GameObject::Create("PromoPopupSpot", lobby->gameObject());
    auto* rect = spot->AddComponent<engine::ui::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the spot over the whole page.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* holder = engine::GameObject::Create("StartPagePopupDisplay", lobby->gameObject());
    // Kept inactive while it is put together, so the components do not start with their fields
    // unset.
    holder->SetActive(false);
    auto* popup = holder->AddComponent<SingleDisplayComponent>();
    popup->displayType = kStartPagePopup;
    // Lowercased, this name turns up in the analytics events: StartPagePopup gives
    // promo_startpagepopup_impression and promo_startpagepopup_click.
    popup->promotionComponentName = "StartPagePopup";
    popup->showsAutoDisplays = true;
    popup->autoCooldownSeconds = 300;
    popup->exitButtonTemplate = "promotions/PromoExitButton";
    auto* manager = holder->AddComponent<DefaultSingleDisplayManager>();
    manager->component = popup;
    manager->displayPlaceholderTransform = spot->transform();
    // Activation starts the display with everything in place. The test expects an offer to be
    // showing right after this call, with no frame in between.
    holder->SetActive(true);
    return popup;
  }
  static OfferState StarterState() {
    const auto* offer = PromoSystem::Instance()->GetOffer("StarterOffer");
    // No offer gives -1, so a missing offer fails the comparison instead of dereferencing null.
    return offer != nullptr ? offer->State() : static_cast<OfferState>(-1);
  }

  std::shared_ptr<LaterPurchases> actions_ = std::make_shared<LaterPurchases>();
  std::shared_ptr<RecordedAnalytics> analytics_ = std::make_shared<RecordedAnalytics>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
};

TEST_F(PromotionDisplaysJourneyTest, ThePopupPlacesTheTopOfferAndItsDelayedPurchaseIsBookedAfterARestart) {
  ReturningGuest("guest-promo-display", "token-guest-promo-display", 4);
  // Set before the client starts, so the promotion clock never reads real time during start-up.
  PromoEventDispatcher::SetClockSource([] { return kPromotionDisplaysJourneyNow; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(AtTheLobby());
  UseTestDelegates();
  LoadTestCampaign();
  // Loading a campaign does not start its offers; the clock pushed by this frame does.
  Step(kFrame);
  ASSERT_EQ(StarterState(), OfferState::Active);

  SingleDisplayComponent* popup = AddPopupToLobby();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShowingDisplay());
  EXPECT_EQ(popup->CurrentOffer->OfferName(), "StarterOffer") << "the top ready offer with a popup that shows itself";
  EXPECT_EQ(delivery_->loaded, (std::vector<std::string>{"StarterOfferPopup"}));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("StarterOfferPopup(Clone)/BuyButton")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("StarterOfferPopup(Clone)/Title"), "Welcome pack");
  EXPECT_EQ(driver.TextOf("StarterOfferPopup(Clone)/Price"), "Only [Price]");
  // Purchases made over the action's limit: none yet out of one.
  EXPECT_EQ(driver.TextOf("StarterOfferPopup(Clone)/Limit"), "0/1");
  EXPECT_EQ(driver.Find("StarterOfferPopup(Clone)/Badge"), nullptr) << "the sets data hide the badge";
  EXPECT_NE(driver.Find("StarterOfferPopup(Clone)/PromoExitButton(Clone)"), nullptr);
  // Comparing the whole list also shows that there was just one impression and no other event.
  EXPECT_EQ(analytics_->events, (std::vector<std::string>{"promo_startpagepopup_impression"}));
  ASSERT_FALSE(analytics_->impressionParameters.empty());
  // Analytics carry the offer's id, welcome_starter, and not the name StarterOffer by which the
  // engine looks it up.
  EXPECT_EQ(analytics_->impressionParameters.front(), (std::pair<std::string, std::string>{"offer_id", "welcome_starter"}));

  // The buy button runs the offer's purchase; the store answers later.
  ASSERT_TRUE(driver.Tap("StarterOfferPopup(Clone)/BuyButton")) << driver.lastError();
  EXPECT_EQ(actions_->bought, (std::vector<std::string>{"welcome_starter_pack"}));
  EXPECT_EQ(analytics_->events.back(), "promo_startpagepopup_click");
  // The tap reached the store, yet the purchase only waits: one waiting action, and a count still
  // at 0.
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  EXPECT_EQ(PromoSystem::Instance()->GetOffer("StarterOffer")->GetActionCount("buy"), 0);

  // Next run on the same device: the store's report books the waiting purchase,
  // and at the action's limit of one the offer is killed.
  ASSERT_TRUE(RestartClient());
  // The second run's clock stands a minute later, at 1735689660.
  PromoEventDispatcher::SetClockSource([] { return kPromotionDisplaysJourneyNow + 60; });
  ASSERT_TRUE(AtTheLobby());
  // Configurations do not outlive the session, so the campaign has to be loaded again before its
  // offers can be looked up.
  LoadTestCampaign();
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  // No frame has been stepped since loading, so Active comes from the stored state and not from
  // the clock starting the offer afresh.
  EXPECT_EQ(StarterState(), OfferState::Active);
  ::GameManager::Services().PromoActionPurchaseComplete("welcome_starter_pack", true);
  // The report takes the action off the waiting list and raises the count from 0 to 1, which meets
  // the limit of 1 and kills the offer.
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
  EXPECT_EQ(PromoSystem::Instance()->GetOffer("StarterOffer")->GetActionCount("buy"), 1);
  EXPECT_EQ(StarterState(), OfferState::Killed);
}

}  // namespace
