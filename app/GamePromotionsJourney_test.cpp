// The game's moments as promotion events through the app's own start-up: the
// session queues its own events for the campaigns to come, a level-up and a
// lost match join them, the store's answers reach the screens that wait for
// them, a match holds the promotion clock, and a campaign downloaded at session
// start shows its popup over the lobby.

#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "economy/ZeviveDoVari.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnectionServices.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraStoreChanges.h"
#include "economy/shop/ShopPromotions.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "ranks/UILeaderboardPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/steps/RewardSteps.h"
#include "protocol/session_state.pb.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "lobby/developer/TagComponent.h"
#include "promotions/ReroraDeliveryDelegate.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/OfferKinds.h"
#include "promotions/panels/UIPopupPromoConfirm.h"
#include "promotions/visuals/PromoConfirmPopupEvaluation.h"
#include "promotions/visuals/UIPromoButtonHandler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "protocol/req.pb.h"
#include "rewards/panels/UIPrizeItem.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/LocalizedText.h"

namespace game_promotions_journey {

using freekick::testing::ClientFixture;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;
using Names = std::vector<std::string>;

constexpr int64_t kGamePromotionsNow = 1735689600;  // 2025-01-01 00:00

class CountingListener : public PromoPurchaseListener {
 public:
  void OnPurchaseComplete() override { ++told; }
  int told = 0;
};

class GamePromotionsJourneyTest : public ClientFixture {
 protected:
  void SignIn(const std::string& userId) {
    ReturningGuest(userId, "token-" + userId, 4);
    PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow; });
  }
  bool EngineBuilt() {
    return RunUntil([] { return SessionOpen() && PromoManager::Instance() != nullptr; });
  }
};

TEST_F(GamePromotionsJourneyTest, SessionAndGameMomentsQueueForTheCampaignsAndAMatchHoldsTheClock) {
  SignIn("guest-gp-a");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(EngineBuilt());
  ASSERT_NE(ReroraPromoManager::Get(), nullptr);
  const Names session = {"SESSION_STARTED", "USER_LOGGED_IN", "USER_LOGGED_IN_AS_GUEST", "IS_NONPAYING_USER",
                         "USER_LOGGED_IN_FIRST_SESSION"};
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), session) << "the campaigns are not in yet: the session's events wait";

  // The reward sequence's level-up and the controller's match end publish through the same queue.
  ASSERT_TRUE(Reward::Steps::services().triggerLevelUpEvents);
  Reward::Steps::services().triggerLevelUpEvents(7);
  Rerora::TierData tier;
  tier.id = 12;
  tier.gameplayType = Rerora::GameplayTypes::TargetRace;
  ::GameManager::Services().PromoTriggerMatchFinished(tier, false);
  Names expected = session;
  for (const char* name : {"PLAYER_LEVEL_UP", "PLAYER_LEVEL_UP_7", "PLAYER_ODD_LEVEL_UP", "MATCH_FINISHED",
                           "MATCH_FINISHED_12", "SH_MATCH_FINISHED", "SH_MATCH_FINISHED_12", "MATCH_LOST", "MATCH_LOST_12",
                           "SH_MATCH_LOST", "SH_MATCH_LOST_12"})
    expected.push_back(name);
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), expected);
  // The reward page's notice of the match, once, beside the other areas' notices.
  ::GameManager::Instance()->CurrentTierData = std::make_shared<Rerora::TierData>(tier);
  ASSERT_TRUE(UIRewardPage::hooks().matchFinishedNotices);
  UIRewardPage::hooks().matchFinishedNotices(true);
  for (const char* name : {"MATCH_FINISHED", "MATCH_FINISHED_12", "SH_MATCH_FINISHED", "SH_MATCH_FINISHED_12", "MATCH_WON",
                           "MATCH_WON_12", "SH_MATCH_WON", "SH_MATCH_WON_12"})
    expected.push_back(name);
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), expected);
  // The match's pairing and start, as the connection reports them, with the current tier.
  using Connection = net::ServerConnectionServices;
  ASSERT_TRUE(Connection::promoMatchStarting && Connection::promoMatchStarted);
  Connection::promoMatchStarting();
  Connection::promoMatchStarted();
  for (const char* name : {"MATCH_STARTING", "MATCH_STARTED", "MATCH_STARTED_12", "SH_MATCH_STARTED", "SH_MATCH_STARTED_12"})
    expected.push_back(name);
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), expected);
  // The season's start and end and a leaderboard visit, as their owners report them.
  ASSERT_TRUE(CorvellSeasonPassManager::hooks().seasonStarted && CorvellSeasonPassManager::hooks().seasonEnded);
  ASSERT_TRUE(UILeaderboardPage::hooks().promoTrigger);
  CorvellSeasonPassManager::hooks().seasonStarted("s3");
  UILeaderboardPage::hooks().promoTrigger(true);
  UILeaderboardPage::hooks().promoTrigger(false);
  CorvellSeasonPassManager::hooks().seasonEnded();
  for (const char* name : {"s3_SEASON_STARTED", "ENTER_LEADERBOARDS", "LEAVE_LEADERBOARDS", "SEASON_ENDED"})
    expected.push_back(name);
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), expected);
  EXPECT_FALSE(::GameManager::Services().PromoIsOfferActive("welcome_starter"));

  // A store answer, failed or not, reaches the screen waiting on an offer's purchase.
  CountingListener waiting;
  ReroraPromoManager::Get()->SubscribeToPromoPurchase(&waiting);
  ASSERT_TRUE(ZeviveDoVari::hooks().promoPurchaseComplete);
  ZeviveDoVari::hooks().promoPurchaseComplete("welcome_starter_pack", false);
  EXPECT_EQ(waiting.told, 1);
  ReroraPromoManager::Get()->UnsubscribeToPromoPurchase(&waiting);
  ZeviveDoVari::hooks().promoPurchaseComplete("welcome_starter_pack", true);
  EXPECT_EQ(waiting.told, 1);

  // A match holds the promotion clock; when it ends the next frame catches up.
  Step(kFrame);
  ASSERT_EQ(PromoManager::Instance()->CurrentTimestamp(), kGamePromotionsNow);
  Rerora::GameplayManager::Services().SetPromoUpdatesLocked(true);
  PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow + 300; });
  Step(kFrame);
  EXPECT_EQ(PromoManager::Instance()->CurrentTimestamp(), kGamePromotionsNow);
  Rerora::GameplayManager::Services().SetPromoUpdatesLocked(false);
  Step(kFrame);
  EXPECT_EQ(PromoManager::Instance()->CurrentTimestamp(), kGamePromotionsNow + 300);
}

TEST_F(GamePromotionsJourneyTest, ACampaignDownloadedAtSessionStartShowsItsPopupOverTheLobby) {
  freekick::testing::PackPromoCampaignSample(ContentRoot());
  // The shop layout with the offers section.
  ReturningGuest("guest-gp-popup", "token-guest-gp-popup", 4,
                 [](protocol::session_state& data) { JoinAbTest(data, "shop_layout", "b"); });
  PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready"); }));
  // Its start trigger waited for the session's own event, published once the campaign was in.
  const ReroraDeliveryDelegate* delivery = ReroraPromoManager::DeliveryDelegate();
  ASSERT_NE(delivery, nullptr);
  EXPECT_TRUE(delivery->AreConfigurationsLoaded);
  EXPECT_EQ(delivery->LoadedBundles().count("starter_pack_visual"), 1u);
  EXPECT_TRUE(::GameManager::Services().PromoIsOfferActive("starter_pack"));
  // The footer's shop button heard of the ready offer from the promotion manager.
  const UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->ActivePromos(), std::vector<std::string>{"starter_pack"});
  // The lobby is free: the engine's start-page display shows the campaign's visual over it.
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  }));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  // In the interface's shared promotion popup, with the visual's popup-only parts and its close button.
  ASSERT_TRUE(UIRoot::IsPromoPopupPanelVisible());
  engine::GameObject* shown = engine::GameObject::Find("PromoPopupPanel/Content/StarterPackVisual(Clone)");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(engine::GameObject::Find("StarterPackVisual(Clone)/PopupRibbon"), nullptr);
  // What the pack holds besides itself, one item view per extra product: the coins with their
  // count, the ball in a view that keeps its own line; the coins tagged for the developer tools.
  const auto line = [](const std::string& path) {
    engine::GameObject* label = engine::GameObject::Find(path);
    const auto* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<missing>");
  };
  Step(kFrame);  // the item views fill themselves when they start, on the first frame they are shown
  EXPECT_EQ(line("StarterPackVisual(Clone)/Items/Item1/Label"), "500 coins");
  EXPECT_EQ(line("StarterPackVisual(Clone)/Items/Item2/Label"), "BONUS");
  engine::GameObject* coins = engine::GameObject::Find("StarterPackVisual(Clone)/Items/Item1");
  ASSERT_NE(coins, nullptr);
  const auto* tag = coins->GetComponent<Development::CorvellTagComponent>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->TagTypeValue(), Development::Tag::PromoCoins);
  EXPECT_EQ(tag->TagExtraData(), "500");
  // The earlier flow's part shows the store's price and no countdown for an offer without an end;
  // the special-event ribbon stays off while no event runs.
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(line("StarterPackVisual(Clone)/Price"), store->GetPriceString("pack_starter"));
  for (const char* hidden : {"Timer", "TimerLabel", "EventRibbon"}) {
    const engine::Transform* part = shown->transform()->Find(hidden);
    ASSERT_NE(part, nullptr) << hidden;
    EXPECT_FALSE(part->gameObject()->activeSelf()) << hidden;
  }

  // The popup as the player sees it (FREEKICK_SNAPSHOTS names a folder to keep it in).
  PageDriver driver(harness());
  const std::filesystem::path picture = PicturePath("StarterPackPopup.png");
  EXPECT_TRUE(driver.Snapshot(picture.string())) << driver.lastError();

  // The player closes it with the visual's close button: the lobby is theirs again.
  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/CloseButton")) << driver.lastError();
  EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("StarterPackVisual(Clone)") == nullptr; }, 60));
  EXPECT_FALSE(UIRoot::IsPromoPopupPanelVisible());
  EXPECT_TRUE(::GameManager::Services().PromoIsOfferActive("starter_pack"));  // closed, not ended

  // The shop's offers section shows the same offer from the same visual bundle.
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as ShopOffersSection");
  }, 600));
  // The carousel's scroller holds it, its popup-only parts on as in the popup.
  engine::GameObject* inShop = engine::GameObject::Find("PromoDisplay/Scroller/Strip/Content/StarterPackVisual(Clone)");
  ASSERT_NE(inShop, nullptr);
  EXPECT_TRUE(inShop->activeInHierarchy());
  EXPECT_NE(engine::GameObject::Find("StarterPackVisual(Clone)/PopupRibbon"), nullptr);
  EXPECT_EQ(ReroraPromoManager::DeliveryDelegate()->LoadedBundles().count("starter_pack_visual"), 1u);
}

// A campaign offer that swaps a kit's product reaches the shop's store changes
// the way the shipped client delivers it: downloaded, activated by the session,
// made ready by its visual, and handed on by the promotion manager.
TEST_F(GamePromotionsJourneyTest, ADownloadedOfferThatSwapsAKitsProductReachesTheShopOnceReady) {
  const std::filesystem::path sample = ContentRoot() / "kit_sale_sample";
  std::filesystem::copy(freekick::testing::PromoCampaignSampleRoot(), sample, std::filesystem::copy_options::recursive);
  const std::filesystem::path offerFile = sample / "starter_campaign" / "StarterPack.json";
  nlohmann::json offer;
  {
    std::ifstream in(offerFile);
    offer = nlohmann::json::parse(in, nullptr, false);
  }
  ASSERT_TRUE(offer.is_object());
  offer["fields"]["storeChanges"] =
      nlohmann::json::array({{{"ProductToActivate", "kit_blue_lions_sale"}, {"ProductToDeactivate", "kit_blue_lions"}}});
  std::ofstream(offerFile) << offer.dump(1);
  freekick::testing::PackPromoCampaignSample(ContentRoot(), sample);
  ReturningGuest("guest-gp-kit-sale", "token-guest-gp-kit-sale", 4);
  PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready"); }));

  const ReroraStoreChanges* changes = ReroraStoreChanges::Instance();
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->GetPromoIdWithStoreChange("kit_blue_lions"), "starter_pack");
  EXPECT_EQ(changes->GetPromoIdsWithStoreChangesForOfficialKits(), std::vector<std::string>{"starter_pack"});
  // The kit page's countdown finds the running offer through the shop's hook.
  const auto& owner = ShopPromotions::hooks().offerChangingProduct;
  ASSERT_TRUE(owner);
  const std::optional<ShopOffer> running = owner("kit_blue_lions");
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ(running->offerId, "starter_pack");
  EXPECT_FALSE(running->offerName.empty()) << "the engine still runs it";
  std::string replacement;
  EXPECT_TRUE(ReroraStoreChanges::TryGetReplacementProduct("kit_blue_lions", replacement));
  EXPECT_EQ(replacement, "kit_blue_lions_sale");
}

// The campaign's visuals carry the purchase popups' parts. The starter pack's
// coins icon comes from its sets data, and its buy button asks about the
// season boost before it buys.
TEST_F(GamePromotionsJourneyTest, TheStarterPacksBuyButtonAsksAboutTheSeasonBoostBeforeItBuys) {
  using Quillon::PromoSystem::ActionManager;
  freekick::testing::PackPromoCampaignSample(ContentRoot());
  SignIn("guest-gp-boost");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  }));
  const UIData* art = UIData::Get();
  ASSERT_NE(art, nullptr);
  engine::GameObject* coins = engine::GameObject::Find("StarterPackVisual(Clone)/CoinsIcon");
  ASSERT_NE(coins, nullptr);
  // The pack's coins, read from the catalogue by the sets data's product and transaction.
  ASSERT_NE(coins->GetComponent<engine::ui::Image>()->sprite(), nullptr);
  EXPECT_EQ(coins->GetComponent<engine::ui::Image>()->sprite(), art->GetSpriteById(8000, 500));

  // No season runs: the season boost would outlast it, so the buy button asks first.
  ASSERT_TRUE(PromoConfirmPopupEvaluation::BoostOutlastsSeason());
  PageDriver driver(harness());
  const auto asked = [] {
    const UIYesOrNoPanel* question = engine::FindObjectOfType<UIYesOrNoPanel>();
    return question != nullptr && question->gameObject()->activeInHierarchy() ? question : nullptr;
  };
  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/BuyButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&asked] { return asked() != nullptr; }, 120));
  EXPECT_EQ(asked()->tfTitle->text(), UIDynamic::LocalizedText("boost_end_soon_title"));
  EXPECT_EQ(asked()->tfDescr->text(), UIDynamic::LocalizedText("boost_end_soon_desc"));
  // The packaged texts hold both: a missing one shows its key to the player.
  EXPECT_NE(asked()->tfTitle->text(), "boost_end_soon_title");
  EXPECT_NE(asked()->tfDescr->text(), "boost_end_soon_desc");
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtNo")) << driver.lastError();
  RunSeconds(0.8);
  EXPECT_TRUE(ActionManager::WaitingActions().empty()) << "answered no: nothing is bought";

  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/BuyButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&asked] { return asked() != nullptr; }, 120));
  RunSeconds(0.8);
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtYes")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !ActionManager::WaitingActions().empty(); }, 120)) << "answered yes: the purchase starts";
  EXPECT_EQ(ActionManager::WaitingActions().front().MethodName, "Purchase");
  EXPECT_EQ(ActionManager::WaitingActions().front().Parameter, "pack_starter");
}

// The shop's cash pack, a coins purchase: its visual's button lists the pack's
// contents in the confirmation popup, and only a buy there asks the server; its
// icons come from its sets data and its hint from the player's coins.
TEST_F(GamePromotionsJourneyTest, TheShopsCashPackConfirmsItsCoinsPurchaseInThePopup) {
  using Quillon::PromoSystem::DisplayType;
  freekick::testing::PackPromoCampaignSample(ContentRoot());
  ReturningGuest("guest-gp-confirm", "token-guest-gp-confirm", 4, [](protocol::session_state& data) {
    JoinAbTest(data, "shop_layout", "b");
    data.set_user_coins(1200);
  });
  PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready") &&
           log().Contains(engine::LogLevel::Log, "[journey] promotion cash_pack ready");
  }));
  // Both wait for the shop's section; the lobby's popup shows the starter pack, which the player closes.
  PromoManager* promotions = PromoManager::Instance();
  EXPECT_EQ(promotions->TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(DisplayType{20}), 2);
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  }));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::IsPromoPopupPanelVisible(); }, 60));

  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as ShopOffersSection");
  }, 600));
  engine::GameObject* pack = nullptr;
  ASSERT_TRUE(RunUntil([&pack] {
    pack = engine::GameObject::Find("CashPackVisual(Clone)");
    return pack != nullptr && pack->activeInHierarchy();
  }, 600));
  Step(kFrame);
  // The visual the section shows; the carousel keeps other copies aside.
  const auto part = [&pack](const std::string& path) {
    engine::Transform* found = pack->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  const auto line = [&part](const std::string& path) {
    engine::GameObject* label = part(path);
    const auto* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<missing>");
  };
  const auto sprite = [&part](const std::string& path) {
    engine::GameObject* go = part(path);
    const auto* image = go != nullptr ? go->GetComponent<engine::ui::Image>() : nullptr;
    return image != nullptr ? image->sprite() : nullptr;
  };
  const UIData* art = UIData::Get();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(line("Hint"), "You have the coins") << "1,200 coins for a price of 500";
  // The visual's purchase button became a coins button, named for its price.
  const auto* button = part("PurchaseButton")->GetComponent<UIPromoButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameCurrencyVersion->activeSelf());
  EXPECT_FALSE(button->inAppVersion->activeSelf());
  EXPECT_EQ(button->gameCurrencyBt->gameObject()->name(), "bt_coins_500_1");
  EXPECT_EQ(button->tfGCCost->text(), "500");
  EXPECT_EQ(sprite("Icons/Pack"), art->GetSpriteById(8001, 25));
  EXPECT_EQ(sprite("Icons/Currency"), art->GetSpriteById(8001, 25));
  EXPECT_EQ(sprite("Icons/CashA"), art->GetHardCurrencyIconByQuantity(1));
  RunSeconds(2.0);  // the shop lays its sections out over its first frames
  // The carousel leads with the starter pack; its arrow brings the cash pack.
  if (!PageDriver::IsShown(button->gameCurrencyBt->gameObject())) {
    ASSERT_TRUE(driver.Tap("PromoDisplay/Scroller/Right")) << driver.lastError();
    ASSERT_TRUE(RunUntil([button] { return PageDriver::IsShown(button->gameCurrencyBt->gameObject()); }, 240));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] promotion cash_pack shown as ShopOffersSection"));
  }
  RunSeconds(0.5);
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopCashPackOffer.png").string())) << driver.lastError();

  // Its coins button asks the confirmation popup, which lists the pack's cash.
  auto* confirm = static_cast<UIPopupPromoConfirm*>(UIRoot::Instance()->popupPromoConfirm.get());
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(driver.Tap(button->gameCurrencyBt->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([confirm] { return confirm->gameObject()->activeInHierarchy(); }, 120));
  RunSeconds(0.2);
  ASSERT_EQ(confirm->PrizeItems().size(), 1u);
  ASSERT_TRUE(confirm->PrizeItems()[0]->product.has_value());
  EXPECT_EQ(confirm->PrizeItems()[0]->product->product_id(), 8001);
  EXPECT_EQ(confirm->PrizeItems()[0]->product->delta_amount(), 25);
  EXPECT_EQ(confirm->tfPrice->text(), "500");
  EXPECT_EQ(confirm->tfTitle->text(), UIDynamic::LocalizedText("cash_pack_coins_1")) << "titled by its action";
  EXPECT_TRUE(driver.Snapshot(PicturePath("PromoConfirmCashPack.png").string())) << driver.lastError();
  const auto purchases = [this] {
    size_t n = 0;
    for (const protocol::req& r : peer_->Received())
      n += r.type() == protocol::req::PurchaseProductRequest &&
           r.purchase_product_request_data().purchase_id() == "cash_pack_coins_1";
    return n;
  };
  EXPECT_EQ(purchases(), 0u) << "nothing is bought before the popup's buy";
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/PopupPromoConfirm/BG/BuyButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&purchases] { return purchases() == 1; }, 300)) << "bought in the popup: the server is asked";
  EXPECT_FALSE(confirm->gameObject()->activeInHierarchy());
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "DataAccess")) << "every binding of the visual took its value";
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Holds a soft tutorial in progress; the root's own answer is back when the test ends, passed or not.
struct SoftTutorialGate {
  SoftTutorialGate() : bound(UIDynamic::UIDynamicManager::isSoftTutorialInProgress) {
    UIDynamic::UIDynamicManager::isSoftTutorialInProgress = [this] { return running || (bound && bound()); };
  }
  ~SoftTutorialGate() { UIDynamic::UIDynamicManager::isSoftTutorialInProgress = bound; }
  std::function<bool()> bound;
  bool running = true;
};

TEST_F(GamePromotionsJourneyTest, AnOfferReadyWhileTheLobbyIsBusyShowsItsPopupOnceTheLobbyIsFree) {
  freekick::testing::PackPromoCampaignSample(ContentRoot());
  SignIn("guest-gp-busy");
  ASSERT_TRUE(StartClient());
  SoftTutorialGate softTutorial;  // bound by the start-up
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready"); }));
  const auto shown = [this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  };
  // A soft tutorial holds the lobby: the popup waits, without another offer's close to bring it up.
  StepSeconds(10);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(UIRoot::IsPromoPopupPanelVisible());

  softTutorial.running = false;
  ASSERT_TRUE(RunUntil(shown, 600));
  ASSERT_TRUE(UIRoot::IsPromoPopupPanelVisible());
  ASSERT_NE(engine::GameObject::Find("PromoPopupPanel/Content/StarterPackVisual(Clone)"), nullptr);

  // The back key closes it as its close button would.
  PageDriver driver(harness());
  driver.PressBack();
  EXPECT_TRUE(RunUntil([] { return !UIRoot::IsPromoPopupPanelVisible(); }, 60));
  EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("StarterPackVisual(Clone)") == nullptr; }, 60));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}


// A player short of the tier's fee: the post-match check keeps the tier and starts
// the out-of-coins promotion on the present clock, before this frame's clock push.
TEST_F(GamePromotionsJourneyTest, TheOutOfCoinsCheckKeepsTheTierAndStartsItsPromotionOnThePresentClock) {
  SignIn("guest-gp-ooc");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(EngineBuilt());
  Step(kFrame);
  ReroraPromoManager* promotions = ReroraPromoManager::Get();
  ASSERT_NE(promotions, nullptr);
  ASSERT_EQ(PromoManager::Instance()->CurrentTimestamp(), kGamePromotionsNow);
  PromoEventDispatcher::SetClockSource([] { return kGamePromotionsNow + 600; });
  ASSERT_TRUE(UIRewardPage::hooks().tryToTriggerOutOfCoins);
  EXPECT_FALSE(UIRewardPage::hooks().tryToTriggerOutOfCoins(12)) << "no campaign holds the promotion";
  EXPECT_EQ(promotions->LastNotAffordableTierId, 12);
  const Names queued = PromoEventDispatcher::QueuedEvents();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued.back(), "OutOfCoins_START_EVENT");
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "OutOfCoins_START_EVENT"), 1);
  EXPECT_EQ(PromoManager::Instance()->CurrentTimestamp(), kGamePromotionsNow + 600);
}

}  // namespace game_promotions_journey
