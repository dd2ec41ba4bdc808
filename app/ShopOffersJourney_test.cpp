// The shop's offers through the shipped client against the loopback game
// server: a full piggy bank opened from the shop is bought, claimed and
// broken open on its own page; the claim's coins and cash reach the wallet
// once, its cards are laid out, and back returns to the shop's piggy-bank
// section. The full piggy bank's popup offers it from the lobby, and the
// footer's shop button tells of a running promotion. A promotion's coin pack
// is bought only once the player confirms it in the popup that lists it, and
// the bag offer buys the bag it shows.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/ZeviveDoVari.h"
#include "rewards/bags/PiggyCoinSound.h"
#include "rewards/bags/UIOpenPiggyPage.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/dailydeals/UIDailyDealsOfferItem.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "economy/piggy/UIPiggyRewards.h"
#include "economy/piggy/UIShopPiggyBankSection.h"
#include "economy/shop/UIOfficialKitBanner.h"
#include "economy/shop/UIShopOfferSection.h"
#include "economy/shop/UIShopOfficialKitsSection.h"
#include "economy/shop/UIViewPagerPageContainer.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraStoreChanges.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "promotions/panels/UIPopupPromoConfirm.h"
#include "promotions/panels/UIPromoBagPropose.h"
#include "promotions/visuals/UIPromoButtonHandler.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "engine/Template.h"
#include "rewards/panels/UIPrizeItem.h"
#include "config/records/BagData.h"
#include "ui/UIRoot.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "ui/shell/UIDynamicManager.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/req.pb.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/ClientFixture.h"
#include "testing/DealAnswers.h"
#include "testing/PageDriver.h"
#include "testing/PurchaseAnswers.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/ViewPager.h"

namespace shop_offers_journey {

using freekick::testing::ClientFixture;
using freekick::testing::DealAnswers;
using protocol::req;

// Builds one entry of a claim's contents. A duplicate of 0 marks an item won outright; Won(8001,
// 30, 6000) is 30 cash given in place of item 6000, which the client shows as a card instead of
// crediting.
protocol::item_won Won(int32_t id, int32_t quantity, int32_t duplicate = 0) {
  protocol::item_won won;
  won.set_items_id(id);
  won.set_quantity(quantity);
  won.set_duplicate_id(duplicate);
  return won;
}

// Builds a server record of a credit that carries its change in the delta alone. The final amount
// stays 0, so the tests that expect the old balance plus 1200 hold only if the client adds the
// delta and does not copy the final amount into the wallet.
protocol::user_info_update Credited(protocol::user_info_update::type_enum type, int32_t delta) {
  protocol::user_info_update update;
  update.set_type(type);
  update.set_delta_amount(delta);
  update.set_final_amount(0);
  return update;
}

// A promotion's coin pack, paid with cash: the server takes the price and
// grants the coins, each as the player's new balance.
struct CoinPackAnswers {
  static constexpr const char* kPack = "promo_coins_pack";
  static constexpr int32_t kPrice = 20;
  static constexpr int32_t kCoins = 3000;
  // Returning false leaves the request to whoever is asked next and adds no reply; true means that
  // one reply was appended. Other product ids are refused too, so purchases of bags and kits are
  // not answered from here.
  bool Answer(const req& request, std::vector<req>& replies) {
    if (request.type() != req::PurchaseProductRequest || request.purchase_product_request_data().purchase_id() != kPack)
      return false;
    req reply;
    reply.set_type(req::PurchaseProductResponse);
    protocol::purchase_product_result* result = reply.mutable_purchase_product_response_data();
    result->set_purchase_id(kPack);
    result->set_result(protocol::purchase_product_result::Success);
    // Writes through result, which points into reply, so the updates have to be added before reply
    // is copied into replies below.
    auto add = [result](protocol::user_info_update::type_enum type, int32_t delta, int32_t final) {
      protocol::user_info_update* update = result->add_product_updates();
      update->set_type(type);
      update->set_delta_amount(delta);
      update->set_final_amount(final);
    };
    // The deal journeys' player starts with 1000 coins and 100 cash.
    add(protocol::user_info_update::Cash, -kPrice, 100 - kPrice);
    // The final amounts are worked out from the starting balances: 100 - 20 = 80 cash and 1000 +
    // 3000 = 4000 coins. They are fixed, so a second purchase would be answered with the same
    // balances, and a test that spends beforehand would see them jump.
    add(protocol::user_info_update::Coins, kCoins, 1000 + kCoins);
    replies.push_back(reply);
    return true;
  }
};

// Signs a returning guest in against the loopback server and leaves the client in the lobby with
// the piggy bank's status known. The test and the server's callbacks share one DealAnswers object,
// so a test can change the progress or the claim's contents while the client is running.
class ShopOffersJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    answers = std::make_shared<DealAnswers>();
    // A local copy, because a lambda cannot capture the member by value without capturing this.
    // The callbacks then own the answers themselves.
    std::shared_ptr<DealAnswers> server = answers;
    auto packs = std::make_shared<CoinPackAnswers>();
    ReturningGuest("u-offers", "offers-token", 4, [server](protocol::session_state& data) { server->AddToPlayersSession(data); },
                   [server, packs](const req& request, std::vector<req>& replies) {
                     // The order decides who answers: the coin pack is tried only for requests
                     // that the deal answers turn down.
                     return server->Answer(request, replies) || packs->Answer(request, replies);
                   });
    ASSERT_TRUE(StartClient());
    // Piggy() and Player() dereference their singletons unchecked. Waiting for the main page and
    // for a piggy bank status makes the first of them valid before a test body starts.
    ASSERT_TRUE(RunUntil([] {
      const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
      return Reached("page MainPage") && piggy != nullptr && piggy->GetStatus().has_value();
    }));
  }

  static CorvellPiggyBankManager& Piggy() { return *CorvellPiggyBankManager::Instance(); }
  static PlayerData& Player() { return *PlayerData::Instance(); }
  // Gives the shop only while it is the front popup; no manager, no popup or another popup in
  // front all give null. Tests therefore use it both to wait for the shop to open and to check
  // that it has gone.
  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }

  // Returns once the client itself regards the bank as complete, not merely once the push is sent,
  // so a purchase may follow directly.
  void FillPiggyBank() {
    PushProgress(DealAnswers::kPiggyGoal);
    ASSERT_TRUE(RunUntil([] { return Piggy().IsPiggyBankCompleted(); }));
  }
  void PushProgress(uint32_t points) {
    // The server's own answers change before the push goes out, so a status request that crosses
    // the push reports the same progress. The points are the new total and not an increment: after
    // PushProgress(40) the client is expected to stand at exactly 40.
    answers->SetProgress(points);
    req push;
    push.set_type(req::UpdatePiggyStatus);
    push.mutable_update_piggy_status_data()->set_current_progression(points);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  }
  static UIShopDailyOffersSection* ShopDailyOffers() {
    UIShopScrollerPage* shop = FrontShop();
    // The search passes true so that the section is also found while it is not in view. Finding it
    // therefore proves nothing about visibility, which the tests check separately.
    return shop != nullptr ? shop->GetComponentInChildren<UIShopDailyOffersSection>(true) : nullptr;
  }
  // The packaged campaign's offer running, as the footer-badge journey starts it.
  void RunThePackagedOffer() {
    using namespace Quillon::PromoSystem;
    // One fixed time serves both as the dispatcher's clock and as the date the campaigns are
    // chosen by. Otherwise an offer could be picked at one time and judged expired at another, and
    // the outcome would depend on the machine's date.
    constexpr int64_t kNow = 1735689600;
    PromoEventDispatcher::SetClockSource([] { return kNow; });
    std::vector<std::shared_ptr<OfferConfig>> campaign;
    const auto index = PackageFile::Load("promotions/CampaignsInfo");
    ASSERT_TRUE(index);
    for (const std::string& pack : index->CampaignsToDownload(kNow))
      if (auto config = OfferConfig::Load("promotions/" + pack + "/StarterOffer")) campaign.push_back(config);
    // Packs whose StarterOffer does not load are passed over in the loop above. This check stops
    // the test when none is left, instead of letting it wait below for an offer that cannot start.
    ASSERT_FALSE(campaign.empty());
    PromoManager::Instance()->LoadCampaign(campaign);
    ASSERT_TRUE(RunUntil([] { return !PromoManager::Instance()->GetActiveOfferIds().empty(); }, 60));
  }
  void OpenShopOnDailyDeals() {
    // Set before the popup is pushed, because the shop picks its starting area as it opens.
    UIShopScrollerPage::areaToBeShownAtStartup = "DailyDeals";
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    // The section can exist before its cells do, so both are awaited. The lookup is repeated on
    // each try, which avoids holding a pointer from before the shop was in front.
    ASSERT_TRUE(RunUntil([] { return ShopDailyOffers() != nullptr && !ShopDailyOffers()->CellList().empty(); }, 600));
    RunSeconds(1.5);
  }
  static UIShopPiggyBankSection* ShopPiggySection() {
    UIShopScrollerPage* shop = FrontShop();
    return shop != nullptr ? shop->GetComponentInChildren<UIShopPiggyBankSection>(true) : nullptr;
  }

  // A finger down and up on an empty part of the screen, a frame apart.
  void TapEmptySpace() {
    // Near the left edge, at six tenths of the height: on a screen 1000 high the touch lands at
    // (20, 600).
    const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
    engine::Input::InjectTouchBegin(0, at);
    // A predicate that is never true with a limit of 1 is used to step a single frame. The false
    // result is expected and ignored.
    RunUntil([] { return false; }, 1);
    engine::Input::InjectTouchEnd(0, at);
    RunUntil([] { return false; }, 1);
  }

  // Looks for an exact clip name among the sounds playing at this moment. A clip may be short, so
  // callers poll this through RunUntil rather than asking once.
  static bool Sounding(const std::string& clip) {
    for (const engine::AudioSource* source : engine::AudioSource::all())
      for (const std::string& name : source->soundingClips())
        if (name == clip) return true;
    return false;
  }

  // The coin purchases of `purchaseId` the game server received.
  size_t PurchasesOf(const std::string& purchaseId) const {
    // Counts over everything the server has received since the test began, so the number never
    // falls. A test that expects 0 and later 1 proves that the purchase was sent in between and
    // sent once.
    size_t n = 0;
    for (const req& r : peer_->Received())
      if (r.type() == req::PurchaseProductRequest && r.purchase_product_request_data().purchase_id() == purchaseId) ++n;
    return n;
  }

  // Shows the VIP bag's proposal and waits until it is in place.
  void ShowTheVipBagOffer(UIPromoBagPropose*& offer) {
    // The pointer comes back through a reference because the ASSERT macros need a function that
    // returns void. A failed ASSERT leaves just this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    UIRoot::ShowPromoBagProposePanel(static_cast<int32_t>(BagData::BagCategory::vip));
    UIRoot* root = UIRoot::Instance();
    ASSERT_TRUE(root->promoBagProposePanel);
    offer = root->promoBagProposePanel->GetComponent<UIPromoBagPropose>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(RunUntil([root] { return root->promoBagProposePanel->activeInHierarchy(); }, 60));
  }

  std::shared_ptr<DealAnswers> answers;
};

// Follows the claim through two separate paths: the server's records feed the wallet, while the
// won items feed the page's totals and cards. The balances are checked before the bank breaks and
// again after its cards are laid out, so a credit made by the page itself would show up.
TEST_F(ShopOffersJourneyTest, AFullPiggyBankOpenedFromTheShopBreaksOpenIntoItsCardsAndLeadsBackToTheShop) {
  FillPiggyBank();
  // 1200 coins, 30 cash and two ball cards; the next bank comes as a third
  // card. The server's records say it credited the coins and cash itself.
  answers->SetClaimContents({Won(8000, 1200), Won(8001, 30), Won(6000, 5), Won(6006, 3)},
                            {Credited(protocol::user_info_update::Coins, 1200),
                             Credited(protocol::user_info_update::Cash, 30)});
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(0.3);
  // Taken before the purchase, so that the later expectations are changes and do not depend on the
  // player's starting balances.
  const uint64_t coins = Player().userData.softCurrency;
  const uint64_t cash = Player().userData.hardCurrency;

  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }))
      << UIManager::ActivePageName();
  UIOpenPiggyPage* page = UIOpenPiggyPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(UIOpenPiggyPage::FromShop);
  // The opening hook has popped the shop by now. FromShop, checked above, is what remembers to
  // bring it back.
  EXPECT_EQ(FrontShop(), nullptr);
  // Credited once, by the server's records, before the page breaks anything.
  EXPECT_EQ(Player().userData.softCurrency, coins + 1200);
  // The bank's price of 40 leaves and its 30 cash arrive. From 100 cash that gives 90; crediting
  // the contents a second time would give 120.
  EXPECT_EQ(Player().userData.hardCurrency, cash - 40 + 30);
  EXPECT_EQ(page->ShownCoins(), 1200);
  EXPECT_EQ(page->ShownCash(), 30);
  // Coins and cash become totals, not cards, so the count is the two ball cards plus the next
  // bank.
  EXPECT_EQ(page->equipTokensCount, 3);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] piggy bank opened: 1200 coins, 30 cash, 3 cards"));

  // A tap in the first second does nothing; the next one breaks the bank.
  TapEmptySpace();
  // The tap came before canOpenWithOneTap was set, so it must have no effect. The wait that
  // follows makes the second tap count.
  EXPECT_FALSE(page->IsPiggyOpen());
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  EXPECT_EQ(PageDriver(harness()).TextOf("InviteLabel/Invite"), "Tap the piggy bank to break it")
      << "the invite shows its text, not its key";
  TapEmptySpace();
  ASSERT_TRUE(page->IsPiggyOpen());
  // The bank's opening animation shakes its coins, then lands.
  ASSERT_TRUE(RunUntil([] { return Sounding(PiggyCoinSound::kCoinShakeSound); }, 120));
  // Polled after the shake has been heard, so the two waits also check the order of the sounds.
  ASSERT_TRUE(RunUntil([] { return Sounding(PiggyCoinSound::kLandSound); }, 120));
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated; }, 600));
  ASSERT_EQ(page->EquipTokens().size(), 3u);
  ASSERT_EQ(page->equipTokenPositions.size(), 3u);
  for (const auto& slot : page->equipTokenPositions) {
    ASSERT_TRUE(slot);
    ASSERT_NE(slot->parent(), nullptr);
    // The card slots come from a layout that fits the number of cards. Three cards have to sit
    // under _3Tokens, and a slot from another layout would fail here.
    EXPECT_EQ(slot->parent()->name(), "_3Tokens");
  }
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("OpenPiggyPage.png").string())) << driver.lastError();

  // The page itself credits nothing more.
  RunSeconds(0.5);
  EXPECT_EQ(Player().userData.softCurrency, coins + 1200);
  EXPECT_EQ(Player().userData.hardCurrency, cash - 40 + 30);

  RunSeconds(0.3);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300));
  // The flag is static and outlives the page. Going back has to clear it, or it would still be set
  // for whatever reads it next.
  EXPECT_FALSE(UIOpenPiggyPage::FromShop);
  // The claim has moved the player on to the following bank, the one that was laid out as the
  // third card.
  EXPECT_EQ(Piggy().GetPiggyBankCurrentLevel(), 2);
}

// The device's back key walks the player through the opening: nothing while
// the bank makes its entrance, then it breaks the bank, turns the cards one
// by one and, with all of them shown, leads back to the shop.
TEST_F(ShopOffersJourneyTest, TheBackKeyBreaksTheBankTurnsItsCardsAndLeadsBackToTheShop) {
  FillPiggyBank();
  // Coins and cash, and the next bank as the one card.
  answers->SetClaimContents({Won(8000, 1200), Won(8001, 30)},
                            {Credited(protocol::user_info_update::Coins, 1200),
                             Credited(protocol::user_info_update::Cash, 30)});
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(0.3);
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }))
      << UIManager::ActivePageName();
  UIOpenPiggyPage* page = UIOpenPiggyPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetPiggyAnimator(), nullptr);
  // Presses the key and lets a tenth of a second pass, so that the page has frames in which to
  // handle it before the test looks at the result.
  const auto pressBack = [this] {
    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    RunSeconds(0.1);
  };

  pressBack();
  EXPECT_FALSE(page->IsPiggyOpen()) << "the bank still makes its entrance";
  // Waits for the animator to leave its Start state instead of sleeping for a fixed time. The next
  // press is then made as soon as the entrance is over, however long the animation runs.
  ASSERT_TRUE(RunUntil([page] { return !page->GetPiggyAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Start"); },
                       120));
  pressBack();
  ASSERT_TRUE(page->IsPiggyOpen());
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated; }, 600));
  RunSeconds(0.5);
  EXPECT_FALSE(page->BackButton()->activeSelf()) << "no way back before the cards are seen";

  // One press does not have to match one card, so the loop presses until the shop is in front and
  // then stops, which keeps further presses from reaching the shop. The bound of 12 ends the test
  // in about 19 seconds if the page never lets go.
  for (int32_t press = 0; press < 12 && FrontShop() == nullptr; ++press) {
    pressBack();
    RunSeconds(1.5);
  }
  EXPECT_TRUE(page->allTokenShown) << "every card turned before the page let the player go";
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300)) << UIManager::ActivePageName();
  EXPECT_FALSE(UIOpenPiggyPage::FromShop);
}

// With an empty list of records the client has to work the credit out from the won items. The
// coins count because they were won outright; the cash carries a duplicate id and must stay out of
// the wallet, where adding it would give 90 instead of 60.
TEST_F(ShopOffersJourneyTest, WithoutTheServersRecordsOnlyWonCurrenciesAreCreditedAndADuplicateStaysACard) {
  FillPiggyBank();
  // Coins won, and cash given for a duplicate: the latter is a card, not a
  // credit, beside the ball card and the next bank.
  answers->SetClaimContents({Won(8000, 1200), Won(8001, 30, 6000), Won(6006, 3)}, {});
  const uint64_t coins = Player().userData.softCurrency;
  const uint64_t cash = Player().userData.hardCurrency;
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }))
      << UIManager::ActivePageName();
  UIOpenPiggyPage* page = UIOpenPiggyPage::Instance();
  ASSERT_NE(page, nullptr);
  // This time the purchase starts in the lobby with no shop in front, so the hook pops nothing and
  // back leads to the main page.
  EXPECT_FALSE(UIOpenPiggyPage::FromShop);
  EXPECT_EQ(Player().userData.softCurrency, coins + 1200);
  // Only the price leaves: 100 - 40 = 60, with the duplicate's 30 cash not added.
  EXPECT_EQ(Player().userData.hardCurrency, cash - 40);
  EXPECT_EQ(page->ShownCash(), 0);
  // The cash given for the duplicate, the ball card and the next bank.
  EXPECT_EQ(page->equipTokensCount, 3);

  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  TapEmptySpace();
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated; }, 600));
  ASSERT_EQ(page->equipTokenPositions.size(), 3u);
  EXPECT_EQ(page->equipTokenPositions[0]->parent()->name(), "_3Tokens");
  RunSeconds(0.3);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300));
  EXPECT_EQ(FrontShop(), nullptr);
  // Back in the lobby for good: analytics counts the lobby as the last page.
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  // Checked once the page has changed, because the opening page also reports itself on the way in.
  // A lobby that failed to report would leave the earlier page as the last one.
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastPage(), "MainPage");
}

TEST_F(ShopOffersJourneyTest, TheShopShowsAFillingPiggyBankGreyedAndItsOpenButtonOnlyExplains) {
  // Below the goal, so the bank counts as filling. The wait that follows makes sure the client has
  // the number before the shop builds its section.
  PushProgress(40);
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentProgression() == 40; }));
  UIShopScrollerPage::areaToBeShownAtStartup = "PiggyBank";
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return ShopPiggySection() != nullptr; }, 600));
  UIShopPiggyBankSection* section = ShopPiggySection();
  RunSeconds(0.8);
  // The section is found even when it is hidden, so this is the check that the requested area was
  // really opened.
  ASSERT_TRUE(section->gameObject()->activeInHierarchy()) << "the shop opened on its piggy bank";
  EXPECT_FALSE(section->isFull);
  EXPECT_TRUE(section->Greyed());
  EXPECT_TRUE(section->strokeEmpty->activeSelf());
  EXPECT_FALSE(section->titleFull->activeSelf());
  EXPECT_EQ(section->costText->text(), "40");
  EXPECT_EQ(section->levelText->text(), std::to_string(Piggy().GetPiggyBankCurrentLevel()));
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopPiggyBank.png").string())) << driver.lastError();

  // Read right before the button is pressed, so that any price taken by the press would show in
  // the comparison at the end.
  const uint64_t cash = Player().userData.hardCurrency;
  section->signal_OnOpenRelease();
  EXPECT_TRUE(section->baloonShowing);
  EXPECT_TRUE(section->openBagBubble->activeSelf());
  // Slightly longer than the balloon's two seconds, so that it has closed by the next check.
  RunSeconds(2.2);
  EXPECT_FALSE(section->openBagBubble->activeSelf()) << "the balloon leaves after two seconds";
  // Looks for a request under way as well as for a changed balance, since a purchase still waiting
  // for its answer might not have touched the cash yet.
  EXPECT_FALSE(Piggy().IsBuying());
  EXPECT_EQ(Player().userData.hardCurrency, cash) << "nothing was bought";
}

TEST_F(ShopOffersJourneyTest, AFullPiggyBanksPopupShowsItsPriceAndRewardsAndItsOpenButtonBuysIt) {
  FillPiggyBank();
  // The idle main page offers it by itself, through its start-up entry.
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  // Nothing in the test opens the popup. The generous limit leaves the idle main page time to
  // reach its own start-up entry.
  ASSERT_TRUE(RunUntil([dynamic] { return dynamic->IsElementActive<DynamicPiggyBankFullPopup>(); }, 1200));
  DynamicPiggyBankFullPopup* popup = dynamic->GetElement<DynamicPiggyBankFullPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->priceToOpen, 40);
  ASSERT_TRUE(popup->costText);
  EXPECT_EQ(popup->costText->text(), "40");
  ASSERT_TRUE(popup->piggyRewards);
  EXPECT_GT(popup->piggyRewards->coinNumber, 0) << "the bank's rewards from the configuration";
  // Showing the popup uses up the permission to show it, so the lobby does not offer the same full
  // bank again straight away.
  EXPECT_FALSE(Piggy().CanPiggyBankPopupBeShown()) << "recorded as shown when it opened";
  RunSeconds(0.5);
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("PiggyBankFullPopup.png").string())) << driver.lastError();

  const uint64_t cash = Player().userData.hardCurrency;
  popup->signal_OnOpenRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }))
      << UIManager::ActivePageName();
  // The popup's price of 40 is paid once; a press handled twice would take 80. The claim's
  // contents are not set in this test, so no cash comes back.
  EXPECT_EQ(Player().userData.hardCurrency, cash - 40) << "bought once, with the popup's price";
}

// The promotion manager's fan-out of ready offers is another area's; the test
// tells the badge of the packaged campaign's running offer in its place.
TEST_F(ShopOffersJourneyTest, TheFootersShopButtonShowsTheNewDealBubbleUntilTheShopIsEntered) {
  using Badge = UIPromoSmallBadgeStateManager;
  using namespace Quillon::PromoSystem;
  Badge* badge = Badge::Instance();
  ASSERT_NE(badge, nullptr) << "the footer's shop button carries the badges";
  // The badge keeps its state in the player's preferences, which the end of this test reads back,
  // so they have to be ready before the state is checked.
  ASSERT_TRUE(RunUntil([] { return RYPlayerPref::PlayerPrefWrapper::IsInitialized(); }));
  // The lobby has signalled the packaged kit the player has not seen yet; a deal goes over it.
  EXPECT_EQ(badge->CurrentState(), Badge::State::NewKit);
  EXPECT_EQ(badge->NewOfficialKitId(), 1);

  constexpr int64_t kNow = 1735689600;
  PromoEventDispatcher::SetClockSource([] { return kNow; });
  std::vector<std::shared_ptr<OfferConfig>> campaign;
  const auto index = PackageFile::Load("promotions/CampaignsInfo");
  ASSERT_TRUE(index);
  for (const std::string& pack : index->CampaignsToDownload(kNow))
    if (auto config = OfferConfig::Load("promotions/" + pack + "/StarterOffer")) campaign.push_back(config);
  ASSERT_FALSE(campaign.empty());
  PromoManager::Instance()->LoadCampaign(campaign);
  ASSERT_TRUE(RunUntil([] { return !PromoManager::Instance()->GetActiveOfferIds().empty(); }, 60));
  const std::string offerId = PromoManager::Instance()->GetActiveOfferIds().front();
  // Called by hand with the id of an offer that really runs, so the badge can find it among the
  // active ones when it counts them for its bubble.
  badge->OnPromoActivation(offerId);

  EXPECT_EQ(badge->CurrentState(), Badge::State::NewDeal);
  EXPECT_TRUE(badge->IsBubbleNewDealVisible());
  // One offer runs, so the bubble shows 1. The red badge is another state and must stay hidden
  // while the bubble is up.
  EXPECT_EQ(badge->tfBubbleNewDealNum->text(), "1");
  EXPECT_FALSE(badge->IsRedNotificationVisible());
  RunSeconds(0.3);
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("FooterNewDealBubble.png").string())) << driver.lastError();

  FooterManager::Instance()->Footer->Signal_OnShopButtonRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300));
  // What the shop's special-offers section tells the badge as it shows.
  ASSERT_TRUE(UIShopOfferSection::hooks().onShopEnter);
  // Runs the lambda that BindPromoBadges stored, so the binding is tested together with the badge.
  // The line above makes sure the slot is filled before it is called.
  UIShopOfferSection::hooks().onShopEnter();
  EXPECT_EQ(badge->CurrentState(), Badge::State::RedNotification);
  // The state is stored as 3. The default of -1 tells a value that was never written from a wrong
  // one.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt(Badge::pprefsKey_state, -1), 3);
  EXPECT_FALSE(badge->IsBubbleNewDealVisible());
  EXPECT_FALSE(badge->IsRedNotificationVisible()) << "the red badge waits for the next start";
}

TEST_F(ShopOffersJourneyTest, ABagOfferWithoutItsDiscountedProductOffersTheRegularBagAndUnaffordableIsNotCountedAsBought) {
  UIPromoBagPropose* offer = nullptr;
  // Without this wrapper a failure inside the helper would let the test run on with offer still
  // null.
  ASSERT_NO_FATAL_FAILURE(ShowTheVipBagOffer(offer));
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->sportbag.placement, "DiscountOffer") << "the bag's opening is placed on the offer";
  // The packaged catalogue sells no discounted bag: the regular one is offered.
  EXPECT_FALSE(offer->withDiscount);
  EXPECT_EQ(offer->ProductId(), "bag_vip");
  // Both balances are emptied, so the regular bag is out of reach whichever currency its price is
  // in.
  Player().userData.softCurrency = 0;
  Player().userData.hardCurrency = 0;
  offer->Signal_OnBuyRelease();
  // The flag marks a purchase on its way, so a press that ends in the shop must leave it unset and
  // the offer must stay open.
  EXPECT_FALSE(GameManager::Instance()->BoughtAPromoBag);
  EXPECT_FALSE(offer->exiting) << "still offered";
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300)) << "the shop opens on the missing currency";
}

// Closing the proposal unbought leaves the next bag the placement it had.
TEST_F(ShopOffersJourneyTest, ABagOfferClosedUnboughtGivesTheNextBagBackItsOwnPlacement) {
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  // Copied as a string before the offer is shown, because showing it overwrites the placement. A
  // reference would follow the change and make the last check compare the value with itself.
  const std::string before = hub->sportbag.placement;
  UIPromoBagPropose* offer = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTheVipBagOffer(offer));
  ASSERT_EQ(hub->sportbag.placement, "DiscountOffer");
  offer->Signal_OnCloseRelease();
  EXPECT_EQ(hub->sportbag.placement, before);
}

// The server's set opens on its big coin offer; the section marks the set
// seen as it enters, and the offer opens the deal's description.
TEST_F(ShopOffersJourneyTest, TheShopsDailyOffersShowTheSetsBigOfferAndMarkTheSetSeen) {
  DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance();
  const std::string& user = RYPlayerPref::PlayerPrefWrapper::CurrentUserId();
  // The set has to be new at this point; otherwise the later check that it is no longer new would
  // pass without the section having done anything.
  ASSERT_TRUE(deals->isDealNew(user));
  OpenShopOnDailyDeals();
  UIShopDailyOffersSection* section = ShopDailyOffers();
  ASSERT_EQ(section->SpecialOffers().size(), 1u) << "a big offer first: the only one shown";
  UIDailyDealsOfferItem* offer = section->SpecialOffers()[0].get();
  EXPECT_EQ(offer->dailyOffer->offerData->offerID, DealAnswers::kCoinDeal);
  EXPECT_TRUE(offer->gameObject()->activeInHierarchy());
  EXPECT_EQ(offer->tfProductPrice->text(), "100");
  EXPECT_FALSE(deals->isDealNew(user));
  EXPECT_FALSE(section->tfCountDown->text().empty()) << "the set's countdown";
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopDailyOffers.png").string())) << driver.lastError();

  // On the shop's cell the buy button leads to the description panel and does not buy. The panel
  // is tested for existence before it is asked whether it is active, because it may not be created
  // until it is first shown.
  offer->Signal_OnBuyRelease();
  UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(RunUntil([root] { return root->dailyDealsDescriptionPanel && root->dailyDealsDescriptionPanel->activeInHierarchy(); }, 120));
}

// A new set that meets a running promotion's bubble keeps its special offers
// hidden, also when the shop is opened again.
TEST_F(ShopOffersJourneyTest, ANewSetArrivingWhileAPromotionShowsItsBubbleKeepsItsSpecialOffersHidden) {
  RunThePackagedOffer();
  // Makes sure the promotion already counts with the badge when the shop opens. If it started
  // later, the section would not meet it and would show its special offers.
  ASSERT_GE(UIPromoSmallBadgeStateManager::Instance()->NumActivePopupAndPromotions(), 1);
  ASSERT_NE(ReroraStoreChanges::Instance(), nullptr) << "the shop's view of store changes follows the promotions";
  EXPECT_TRUE(ReroraStoreChanges::Instance()->PromosWithStoreChanges().empty()) << "the sample offer changes no product";
  OpenShopOnDailyDeals();
  UIShopDailyOffersSection* section = ShopDailyOffers();
  // The decision appears in three places: the section's flag, its empty list and the mark kept for
  // this user. The mark is what outlives the section.
  EXPECT_TRUE(section->shouldKillDeal);
  EXPECT_TRUE(section->SpecialOffers().empty());
  const std::string& user = RYPlayerPref::PlayerPrefWrapper::CurrentUserId();
  EXPECT_TRUE(DailyDeals::DailyDealsManager::Instance()->IsDealKilled(user));

  UIManager::Instance()->PopPopup();
  ASSERT_TRUE(RunUntil([] { return FrontShop() == nullptr; }, 300));
  // The second visit checks that the set stays hidden because of the stored mark and not merely
  // because of what the first section remembered.
  OpenShopOnDailyDeals();
  EXPECT_TRUE(ShopDailyOffers()->SpecialOffers().empty()) << "hidden for the whole set";
}

// A bag bought with a deal from the shop opens on the bag page, which knows
// the bag came from a deal.
TEST_F(ShopOffersJourneyTest, ABagDealBoughtInTheShopOpensTheBagPage) {
  OpenShopOnDailyDeals();
  // The flag is static, so an earlier test in the same process may have left it set. Clearing it
  // makes the final check prove that this purchase set it.
  UIOpenBagPage::FromDailyDeal = false;
  UIRoot::ShowDailyDealDescriptionPanel(DealAnswers::kCashDeal);
  UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(RunUntil([root] { return root->dailyDealsDescriptionPanel && root->dailyDealsDescriptionPanel->activeInHierarchy(); }, 120));
  auto* panel = root->dailyDealsDescriptionPanel->GetComponent<UIDailyDealDescriptionPanel>();
  ASSERT_NE(panel, nullptr);
  // Buys the cash deal through the panel's own button. The bag page comes up after the server has
  // answered, hence the wait on the page name.
  panel->Signal_OnBuyRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600)) << UIManager::ActivePageName();
  EXPECT_TRUE(UIOpenBagPage::FromDailyDeal);
}

// Follows one notice from the push to the screen. It is cached while no bag is being revealed,
// survives buying a bag and arriving at its page, and is released when the bag opens, through the
// enqueueNotice hook.
TEST_F(ShopOffersJourneyTest, APiggyBankProgressPushedInTheLobbyShowsOnceTheNextBagIsOpened) {
  using ReroraNotification::NotificationsManager;
  using ReroraNotification::NotificationType;
  PushProgress(30);
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentProgression() == 30u; }));
  EXPECT_TRUE(Piggy().HasCachedNotice()) << "no bag was being revealed: the notice waits";
  // Counts the notice on screen as well as those in the queue, because one just released may be in
  // either place. The early return is written size_t{0} to match n, as a lambda with a deduced
  // type needs one return type.
  const auto piggyNotices = [] {
    const NotificationsManager* notices = NotificationsManager::Instance();
    if (notices == nullptr) return size_t{0};
    size_t n = notices->IsShowingNotificationOfType(NotificationType::PiggyBank) ? 1 : 0;
    for (const auto& queued : notices->Queued()) n += queued->Type() == NotificationType::PiggyBank ? 1 : 0;
    return n;
  };
  EXPECT_EQ(piggyNotices(), 0u);

  OpenShopOnDailyDeals();
  UIRoot::ShowDailyDealDescriptionPanel(DealAnswers::kCashDeal);
  UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(RunUntil([root] { return root->dailyDealsDescriptionPanel && root->dailyDealsDescriptionPanel->activeInHierarchy(); }, 120));
  root->dailyDealsDescriptionPanel->GetComponent<UIDailyDealDescriptionPanel>()->Signal_OnBuyRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600)) << UIManager::ActivePageName();
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  // Waits until a tap would open the bag, so the count below is taken at the last moment before it
  // does.
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
  EXPECT_EQ(piggyNotices(), 0u) << "the notice waits for the bag to open, not for its page";
  TapEmptySpace();
  ASSERT_TRUE(page->IsBagOpened());
  EXPECT_FALSE(Piggy().HasCachedNotice());
  // Exactly one: 0 would mean that the notice was dropped, and 2 that it was left in the cache or
  // queued twice.
  EXPECT_EQ(piggyNotices(), 1u);
}

// ---- the official kits' pager ----

// The kits section of the shop in front, its page in view and that page's banner.
class ShopKitsJourney {
 public:
  static UIShopOfficialKitsSection* Section() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
    return shop != nullptr ? shop->GetComponentInChildren<UIShopOfficialKitsSection>(true) : nullptr;
  }
  static UIViewPagerPageContainer* MainPage() {
    UIShopOfficialKitsSection* section = Section();
    ViewPager* pager = section != nullptr ? section->viewPager.get() : nullptr;
    // The pager hands its page out as a more general type. The cast gives null for a page of
    // another kind, which Banner then accepts.
    return pager != nullptr ? dynamic_cast<UIViewPagerPageContainer*>(pager->MainPage()) : nullptr;
  }
  static UIOfficialKitBanner* Banner(UIViewPagerPageContainer* page) {
    return page != nullptr && page->thisBanner ? page->thisBanner->GetComponent<UIOfficialKitBanner>() : nullptr;
  }
};

// The same player, with the packaged item bundles on the content host, so
// that a bought kit's pieces can be worn.
class ShopKitsJourneyTest : public ShopOffersJourneyTest {
 protected:
  void SetUp() override {
    // Calls the base fixture directly and passes over ShopOffersJourneyTest::SetUp, which would
    // sign in the other guest and start the client before the bundles and this server's answers
    // are in place.
    ClientFixture::SetUp();
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    // The bundles are on the content host before StartClient, so they are there for the client's
    // first request.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux",
        freekick::testing::BundlePacker::SpecsOfFolders(freekick::testing::BundlePacker::PackagedCategoryRoot("Linux")));
    answers = std::make_shared<DealAnswers>();
    std::shared_ptr<DealAnswers> deals = answers;
    const std::filesystem::path configuration =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / "config" / "GameConfiguration.json";
    auto store = std::make_shared<freekick::testing::PurchaseAnswers>(configuration.string(), 0, 0);
    ReturningGuest("u-kits", "kits-token", 4,
                   [deals](protocol::session_state& data) {
                     deals->AddToPlayersSession(data);
                     // The sample equipment goes into the session on top of the deals, giving the
                     // player pieces to wear before the kit is bought.
                     freekick::testing::AddSampleEquipment(data);
                   },
                   [deals, store](const req& request, std::vector<req>& replies) {
                     // Deals are tried first and the store second. The store's answers stand in
                     // the place that the coin pack has in the parent fixture.
                     return deals->Answer(request, replies) || store->Answer(request, replies);
                   });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      // The store's products must be loaded as well, because the kit's price and its buy button
      // depend on them.
      const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
      return Reached("page MainPage") && purchases != nullptr && purchases->ProductsHaveBeenLoadedOnce();
    }));
  }
};

TEST_F(ShopKitsJourneyTest, TheKitsPagerShowsTheFirstKitsBannerSellsTheKitAndWearsIt) {
  // Static and possibly left set by an earlier test. It has to start out false for the purchase
  // below to be seen turning it on.
  OfficialKitsManager::AnimateExultForOfficialKit = false;

  UIShopScrollerPage::areaToBeShownAtStartup = UIShopOfficialKitsSection::kSectionName;
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  // The limit is large because the banner arrives only after the section, its pager and a bundle
  // are all ready.
  ASSERT_TRUE(RunUntil([] { return ShopKitsJourney::Banner(ShopKitsJourney::MainPage()) != nullptr; }, 1200))
      << "the first kit's banner comes with its bundle";
  UIShopOfficialKitsSection* section = ShopKitsJourney::Section();
  const auto& kits = section->Kits();
  ASSERT_EQ(kits.size(), 3u) << "two kits and the closing text, country '" << Player().userData.country_code << "'";
  EXPECT_EQ(kits.back().textId, "more_kits_coming_sonn");
  // The closing text is an entry of the same list, so an entry need not carry a kit. This is
  // checked before the name is read through the pointer.
  ASSERT_TRUE(kits[0].kit);
  EXPECT_EQ(kits[0].kit->name.value_or(""), "Blue Lions");

  UIViewPagerPageContainer* page = ShopKitsJourney::MainPage();
  UIOfficialKitBanner* banner = ShopKitsJourney::Banner(page);
  ASSERT_EQ(banner->descriptionTexts.size(), 2u);
  EXPECT_EQ(banner->descriptionTexts[0]->text(), "Blue Lions");
  EXPECT_EQ(banner->descriptionTexts[1]->text(), "Home kit, this season");
  EXPECT_FALSE(banner->ownedRibbonImg->gameObject()->activeSelf());
  EXPECT_FALSE(page->loadingGo->activeSelf());
  EXPECT_TRUE(page->newLabelGo->activeSelf());
  EXPECT_EQ(page->tfNewLabel->text(), "New");
  const auto& seen = UserPlayerPrefsHandler::Get()->ShownNewOfficialKitsIds();
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end()) << "the new kit is recorded as seen";
  EXPECT_TRUE(page->btBuyGo->activeSelf());
  EXPECT_FALSE(page->btEquipGo->activeSelf());
  // Being active and being interactable are separate conditions: the button could be on show and
  // still refuse a press while the product is unavailable.
  EXPECT_TRUE(page->btBuyGo->GetComponent<engine::ui::Selectable>()->interactable());
  EXPECT_EQ(page->tfButtonLabel->text(), "Buy");
  EXPECT_EQ(page->tfPrice->text(), "$4.99");
  EXPECT_FALSE(page->offerBadge->activeSelf()) << "no offer runs";
  RunSeconds(0.5);
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopOfficialKits.png").string())) << driver.lastError();

  // Bought with real money; the server grants the kit's pieces.
  page->Signal_OnBtBuyRelease();
  // The purchase is only under way here. The page shows the equip button once the grant has
  // arrived, which is what the next line waits for.
  EXPECT_TRUE(page->WaitingForPurchase());
  ASSERT_TRUE(RunUntil([page] { return page->btEquipGo->activeSelf(); }, 1200)) << "the kit was granted";
  // The kit is one product in the shop but is granted as separate pieces, so ownership is checked
  // piece by piece.
  EXPECT_TRUE(Player().OwnProduct(110));
  EXPECT_TRUE(Player().OwnProduct(210));
  EXPECT_FALSE(page->btBuyGo->activeSelf());
  EXPECT_TRUE(banner->ownedRibbonImg->gameObject()->activeSelf());
  EXPECT_EQ(banner->tfRibbonLabel->text(), "Owned");
  EXPECT_TRUE(OfficialKitsManager::AnimateExultForOfficialKit) << "the main page cheers next time";
  EXPECT_TRUE(page->changedEquipment);
  // The purchase puts a bought kit on at once.
  auto* equipment = rerora::PlayerCustomizationDataManager::Get();
  EXPECT_EQ(page->tfEquipButtonLabel->text(), "Equipped");
  EXPECT_TRUE(equipment->IsEquipped(CharacterFilterFlag::Striker, 110, true));

  // Taken off with the page's button, then worn again on the best-fit slots.
  RunSeconds(0.5);
  // The same button works both ways: the first press takes the kit off and the label turns to Use,
  // the second puts it on again. Label and equipment are checked together because either could
  // change without the other.
  page->Signal_OnBtSetEquipmentRelease();
  EXPECT_EQ(page->tfEquipButtonLabel->text(), "Use");
  EXPECT_FALSE(equipment->IsEquipped(CharacterFilterFlag::Striker, 110, true));
  RunSeconds(0.5);
  page->Signal_OnBtSetEquipmentRelease();
  EXPECT_EQ(page->tfEquipButtonLabel->text(), "Equipped");
  EXPECT_TRUE(equipment->IsEquipped(CharacterFilterFlag::Striker, 110, true));

  UIManager::Instance()->PopPopup();
  ASSERT_TRUE(RunUntil([] { return FrontShop() == nullptr; }, 300));
  // Checked once the shop is really gone, as the templates are released with it.
  EXPECT_FALSE(OfficialKitsManager::Get()->HasBannerTemplate(1)) << "the banners leave memory with the shop";

  // The lobby's next showing cheers the new kit once.
  const auto cheering = [] {
    for (const engine::AudioSource* source : engine::AudioSource::all())
      for (const std::string& name : source->soundingClips())
        if (name.rfind("courtyard_exult", 0) == 0) return true;
    return false;
  };
  UIManager::GoToPage("MainPage");
  // The flag going back to false shows that the main page has taken the request to cheer, which
  // keeps the next showing from cheering again. The sound is waited for separately.
  ASSERT_TRUE(RunUntil([] { return !OfficialKitsManager::AnimateExultForOfficialKit; }, 60));
  EXPECT_TRUE(RunUntil(cheering, 30)) << "the crowd cheers";
}

// An offer whose store change replaces the kit's product sells the kit at
// the replacement's price, with the old price and the offer's countdown; the
// pager opens on the discounted kit.
TEST_F(ShopOffersJourneyTest, ARunningOfferThatReplacesAKitsPurchaseShowsTheSalePriceAndCountdown) {
  using namespace Quillon::PromoSystem;
  // The parent fixture does not wait for the store's products, and without them the kit would have
  // no prices to compare.
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); }));
  constexpr int64_t kNow = 1735689600;
  PromoEventDispatcher::SetClockSource([] { return kNow; });
  std::vector<std::shared_ptr<OfferConfig>> campaign;
  const auto index = PackageFile::Load("promotions/CampaignsInfo");
  ASSERT_TRUE(index);
  for (const std::string& pack : index->CampaignsToDownload(kNow))
    if (auto config = OfferConfig::Load("promotions/" + pack + "/StarterOffer")) {
      // Works on a copy, so the loaded offer keeps its own store changes and end date.
      auto sale = std::make_shared<OfferConfig>(*config);
      // The replacement comes first and the product it replaces second. The lookup further down
      // goes by the replaced id, kit_blue_lions, while the page's purchase id becomes the sale
      // one.
      sale->storeChanges = {{"kit_blue_lions_sale", "kit_blue_lions"}};
      sale->endDate = kNow + 3600;
      campaign.push_back(sale);
    }
  ASSERT_FALSE(campaign.empty());
  PromoManager::Instance()->LoadCampaign(campaign);
  ASSERT_TRUE(RunUntil([] { return !PromoManager::Instance()->GetActiveOfferIds().empty(); }, 60));
  ReroraStoreChanges* changes = ReroraStoreChanges::Instance();
  // The promotion manager tells of ready offers in another area's flow; here the test does.
  if (changes->PromosWithStoreChanges().empty()) changes->OnPromoActivated(*campaign.front());
  const std::string offerId = campaign.front()->offerId;
  EXPECT_EQ(changes->GetPromoIdWithStoreChange("kit_blue_lions"), offerId);

  UIShopScrollerPage::areaToBeShownAtStartup = UIShopOfficialKitsSection::kSectionName;
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return ShopKitsJourney::Banner(ShopKitsJourney::MainPage()) != nullptr; }, 1200));
  UIViewPagerPageContainer* page = ShopKitsJourney::MainPage();
  EXPECT_EQ(page->internalData->id, 1);
  EXPECT_TRUE(page->PriceOfferIsActive());
  EXPECT_EQ(page->GetPurchaseId(), "kit_blue_lions_sale");
  EXPECT_EQ(page->tfPrice->text(), "$2.99");
  EXPECT_EQ(page->tfOfferPrevPrice->text(), "$4.99");
  // A price of $2.99 against $4.99 is 40.08 percent less, shown as 40.
  EXPECT_EQ(page->tfOfferTitle->text(), "-40%");
  EXPECT_EQ(page->tfSpecialOfferBadge->text(), "Special offer");
  EXPECT_EQ(page->tfOfferTimerLabel->text(), "Time left");
  EXPECT_TRUE(page->offerBadge->activeSelf());
  EXPECT_TRUE(page->specialOfferLabel->activeSelf());
  // Gives the page time to run its countdown, whose label is checked next.
  RunSeconds(0.6);
  EXPECT_TRUE(page->tfOfferTimer->gameObject()->activeSelf());
  // Found by the offer's id, though the engine names it by its configuration.
  EXPECT_NE(campaign.front()->offerId, campaign.front()->name);
  // The clock is held at kNow and the offer ends at kNow + 3600, so the full hour remains however
  // long the test has taken to get here. One second of tolerance is left.
  EXPECT_NEAR(page->offerRemainigTimeAtSetup, 3600.0, 1.0);
  EXPECT_FALSE(page->tfOfferTimer->text().empty()) << "the offer's remaining time";
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("ShopOfficialKitsOffer.png").string())) << driver.lastError();

  // The store's news reaches the page in view: a change of the running offers sets its price again.
  page->tfPrice->SetText("");
  changes->OnPromoActivated(*campaign.front());
  EXPECT_EQ(page->tfPrice->text(), "$2.99");
}

// A campaign's coins button on a visual of the running engine: the pack's
// confirmation lists what it brings; closing it buys nothing, buying it sends
// the purchase, and the wallet shows the server's balances.
TEST_F(ShopOffersJourneyTest, ACoinPacksConfirmationListsItsContentsAndOnlyItsBuyButtonBuysIt) {
  using namespace Quillon::PromoSystem;
  ConfigurationManager* configuration = ConfigurationManager::Instance();
  // The product is put into the configuration by the test, before the button is set up, because
  // the button and the popup take the price and contents from there.
  auto pack = std::make_shared<ProductData>();
  pack->id = CoinPackAnswers::kPack;
  pack->purchaseType = "soft_purchase";
  pack->productType = "type_coins";
  pack->productId = 8000;
  pack->amount = CoinPackAnswers::kCoins;
  pack->currency = "cash";
  pack->price = CoinPackAnswers::kPrice;
  configuration->productsDictionary.Add(pack->id, pack);

  auto config = std::make_shared<OfferConfig>();
  // Name and id are made equal here so that a lookup by either finds the offer. With loaded offers
  // the two can differ.
  config->name = config->offerId = "CoinPackOffer";
  config->campaignId = "CoinPacks";
  ActionConfig buy;
  // This id ties three things together: the offer's action, the component on the visual that
  // triggers it, and the count checked at the end. All three have to use the same string.
  buy.ActionId = "buy_pack";
  buy.MethodName = "Purchase";
  buy.Parameter = CoinPackAnswers::kPack;
  buy.OfferName = "CoinPackOffer";
  config->actionConfigs.push_back(buy);
  PromoManager::Instance()->LoadCampaign({config});
  Offer* offer = nullptr;
  // The assignment inside the condition keeps the offer that ended the wait, so it need not be
  // looked up again.
  ASSERT_TRUE(RunUntil([&offer] { return (offer = PromoSystem::Instance()->GetOffer("CoinPackOffer")) != nullptr; }, 60));

  // The visual: its button from the packaged template, wired to the offer's action.
  engine::GameObject* visual = engine::GameObject::Find("Interface/Canvas");
  ASSERT_NE(visual, nullptr);
  engine::GameObject* root = CreateObject("CoinPackVisual", visual);
  root->transform()->SetAsFirstSibling();  // under the interface's popups, as a campaign's visual is
  // Switched off while its parts are added, so the handler does not become active half wired. It
  // is switched on after the actions, the button and the offer are set.
  root->SetActive(false);
  auto* display = CreateObject("CoinPackDisplay")->AddComponent<SingleDisplayComponent>();
  auto* handler = root->AddComponent<UIPromoButtonHandler>();
  auto* action = CreateObject("BuyPack", root)->AddComponent<ActionComponent>();
  action->actionId = "buy_pack";
  action->SetOffer(offer);
  action->SetPromotionComponent(display);
  handler->promoActions.push_back(action);
  engine::GameObject* button = engine::Instantiate(engine::Template::Load("promotions/PromoPurchaseButton"), root);
  ASSERT_NE(button, nullptr);
  handler->promoButtons.push_back(button->GetComponent<UIPromoButton>());
  // The offer is set before the visual goes live, and the buttons are set up after. By then the
  // handler has its action and its button in the same position of their lists.
  handler->SetOffer(offer);
  root->SetActive(true);
  handler->SetupButtons("CoinPackOffer", nullptr);
  UIPromoButton* coinsButton = handler->promoButtons[0].get();
  ASSERT_TRUE(coinsButton->gameCurrencyVersion->activeSelf()) << "a coins or cash button";
  EXPECT_EQ(coinsButton->tfGCCost->text(), "20");

  UIRoot* ui = UIRoot::Instance();
  auto* popup = static_cast<UIPopupPromoConfirm*>(ui->popupPromoConfirm.get());
  ASSERT_NE(popup, nullptr);
  // Returns the result instead of asserting inside, so that each caller's ASSERT ends the test
  // itself. It is used twice, which also shows that the popup can be opened again after being
  // closed.
  auto open = [&] {
    coinsButton->OnGameCurrencyClick();
    return RunUntil([popup] { return popup->gameObject()->activeInHierarchy(); }, 30);
  };
  ASSERT_TRUE(open());
  RunSeconds(0.2);
  // The pack's one grant, the catalogue's coins product.
  ASSERT_EQ(popup->PrizeItems().size(), 1u);
  const UIPrizeItem* cell = popup->PrizeItems()[0].get();
  EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
  ASSERT_TRUE(cell->product.has_value());
  EXPECT_EQ(cell->product->product_id(), 8000);
  EXPECT_EQ(cell->product->delta_amount(), CoinPackAnswers::kCoins);
  EXPECT_FALSE(popup->ShowsEquipment());
  EXPECT_EQ(popup->tfPrice->text(), "20");
  PageDriver driver(harness());
  EXPECT_TRUE(driver.Snapshot(PicturePath("PromoConfirmCoinPack.png").string())) << driver.lastError();

  const uint64_t coins = Player().userData.softCurrency;
  const uint64_t cash = Player().userData.hardCurrency;
  // A real tap at the button's place in the scene, not a call to its handler, so a button that is
  // covered or not wired would fail here.
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/PopupPromoConfirm/BG/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([popup] { return !popup->gameObject()->activeInHierarchy(); }, 30));
  // Leaves time for a purchase sent by mistake to reach the server before it is counted.
  RunSeconds(0.5);
  EXPECT_EQ(PurchasesOf(CoinPackAnswers::kPack), 0u) << "closed: nothing bought";
  EXPECT_EQ(Player().userData.softCurrency, coins);

  ASSERT_TRUE(open());
  RunSeconds(0.2);
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/PopupPromoConfirm/BG/BuyButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return PurchasesOf(CoinPackAnswers::kPack) == 1; }, 120));
  // The server states the balance as 1000 + 3000 = 4000 coins, so the wait ends when exactly that
  // figure is in the wallet.
  ASSERT_TRUE(RunUntil([] { return Player().userData.softCurrency == 1000 + CoinPackAnswers::kCoins; }, 300))
      << Player().userData.softCurrency;
  // 100 - 20 = 80. If the client also took the price on its own after accepting the server's
  // balance, 60 would be left.
  EXPECT_EQ(Player().userData.hardCurrency, cash - CoinPackAnswers::kPrice) << "the server's balances, taken once";
  EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
  // A press alone should not count as an action taken; the offer counts the purchase once it has
  // settled.
  EXPECT_EQ(offer->GetActionCount("buy_pack"), 1) << "the offer's waiting purchase settled as bought";
}

// The discounted bag offered is the one bought, and only a purchase on its
// way counts as a promotion bag; short of cash the press only opens the shop.
TEST_F(ShopOffersJourneyTest, TheDiscountedBagOfferBuysTheBagItShowsAndCountsItOnlyOnceItsPurchaseIsSent) {
  ConfigurationManager* configuration = ConfigurationManager::Instance();
  auto bag = std::make_shared<BagData>();
  bag->id = 3102;
  bag->category = BagData::BagCategory::vipPromo;
  // The packaged catalogue has no discounted bag, so the bag and its product are added here,
  // before the panel is shown and chooses between the discounted and the regular one.
  configuration->bagsDictionary.Add(bag->id, bag);
  auto product = std::make_shared<ProductData>();
  product->id = "promo_bag_vip";
  product->purchaseType = "cash_purchase";
  product->productType = "type_bag";
  product->productId = 3002;
  product->amount = 1;
  product->currency = "cash";
  product->price = 60;
  product->previousPrice = 80;
  // Agrees with the two prices: 80 - 60 = 20, a quarter of 80.
  product->freePercentage = 25;
  configuration->productsDictionary.Add(product->id, product);

  UIRoot::ShowPromoBagProposePanel(static_cast<int32_t>(BagData::BagCategory::vipPromo));
  UIRoot* root = UIRoot::Instance();
  auto* offer = root->promoBagProposePanel->GetComponent<UIPromoBagPropose>();
  ASSERT_TRUE(RunUntil([root] { return root->promoBagProposePanel->activeInHierarchy(); }, 60));
  ASSERT_TRUE(offer->withDiscount);
  EXPECT_EQ(offer->ProductId(), "promo_bag_vip");
  EXPECT_EQ(offer->tfPrice->text(), "60");
  EXPECT_EQ(offer->tfPreviousPrice->text(), "80");

  const uint64_t cash = Player().userData.hardCurrency;
  // Less than the price of 60 but not zero, so the press has to fail on comparing the amounts and
  // not on an empty wallet.
  Player().userData.hardCurrency = 10;
  offer->Signal_OnBuyRelease();
  EXPECT_FALSE(GameManager::Instance()->BoughtAPromoBag) << "short of cash: nothing bought";
  EXPECT_FALSE(offer->exiting);
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300));
  // The shop has opened, and the server has still seen no request for the bag.
  EXPECT_EQ(PurchasesOf("promo_bag_vip"), 0u);

  // The refused offer is still open, so the same object can be pressed again once the cash is
  // back. The balance is the one difference between the two presses.
  Player().userData.hardCurrency = cash;
  offer->Signal_OnBuyRelease();
  EXPECT_TRUE(GameManager::Instance()->BoughtAPromoBag);
  EXPECT_TRUE(offer->exiting);
  ASSERT_TRUE(RunUntil([this] { return PurchasesOf("promo_bag_vip") == 1; }, 120)) << "the bag shown is the bag bought";
  // The regular bag must not be bought in place of the discounted one, nor along with it.
  EXPECT_EQ(PurchasesOf("bag_vip"), 0u);
}

}  // namespace shop_offers_journey
