// A shop visit in the shipped client over the loopback server's deals: opened
// from the footer's button, a deal with a random item bought while it is
// open, and the visit's record, as it stands when the shop closes, names the
// button, the page it came from, every deal item with the product the random
// one turned into, and the purchase's event id once.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/ShopRecords.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "engine/GameObject.h"
#include "lobby/FooterBar.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "testing/DealAnswers.h"
#include "testing/StoreClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_visit_journey {

using freekick::testing::DealAnswers;
using freekick::testing::StoreClientFixture;
using protocol::req;
using ReroraAnalytics::EventsData::DealsItem;
using ReroraAnalytics::EventsData::ShopVisitData;

constexpr const char* kMysteryDeal = "deal_mystery";
constexpr int32_t kRandomItem = 70001;
constexpr int32_t kCoins = 8000;
constexpr int32_t kPremiumBoots = 201;
constexpr uint64_t kEventId = 4242;

class ShopVisitJourneyTest : public StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    answers = std::make_shared<DealAnswers>();
    std::shared_ptr<DealAnswers> server = answers;
    ServeStore("u-visit", "visit-token");
    ReturningGuest("u-visit", "visit-token", 4, [server](protocol::session_state& data) { server->AddToPlayersSession(data); },
                   [server, this](const req& request, std::vector<req>& replies) {
                     return AnswerMystery(request, replies) || server->Answer(request, replies) ||
                            answers_->Answer(request, replies);
                   });
    ASSERT_TRUE(StartWithProducts());
    ASSERT_TRUE(RunUntil([] {
      const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
      return Reached("page MainPage") && deals != nullptr && deals->GetThisDealNumberOfCards() == 3;
    }));
    ReroraAnalyticsEvents::hooks().sendShopVisit = [this](const ShopVisitData& visit) { sent.push_back(visit); };
  }
  void TearDown() override {
    ReroraAnalyticsEvents::hooks().sendShopVisit = nullptr;
    StoreClientFixture::TearDown();
  }

  // The mystery deal gives the premium boots for its random item, and its coins.
  bool AnswerMystery(const req& request, std::vector<req>& replies) const {
    if (request.type() != req::PurchaseProductRequest) return false;
    const protocol::purchase_product& purchase = request.purchase_product_request_data();
    if (purchase.purchase_id() != kMysteryDeal) return false;
    req reply;
    reply.set_type(req::PurchaseProductResponse);
    protocol::purchase_product_result* result = reply.mutable_purchase_product_response_data();
    result->set_purchase_id(purchase.purchase_id());
    result->set_result(protocol::purchase_product_result::Success);
    result->set_virtual_purchase_event_id(kEventId);
    for (const auto& [type, product, amount] :
         {std::tuple{protocol::user_info_update::Product, kPremiumBoots, 1},
          std::tuple{protocol::user_info_update::Coins, kCoins, 1000}}) {
      protocol::user_info_update* item = result->add_product_updates();
      item->set_type(type);
      item->set_delta_amount(amount);
      item->set_final_amount(amount);
      item->set_product_id(product);
    }
    replies.push_back(reply);
    return true;
  }

  void PushSetWithMysteryCard() {
    req push;
    push.set_type(req::UpdateShopCards);
    protocol::shop_deal_status* status = push.mutable_shop_deal_status_data();
    *status = answers->Status();
    protocol::shop_deal_card* card = status->add_cards();
    card->set_box_type(protocol::shop_deal_card::Small);
    card->set_id(kMysteryDeal);
    card->add_items(kRandomItem);
    card->add_quantities(1);
    card->add_items(kCoins);
    card->add_quantities(1000);
    card->add_costs(50);
    card->add_currencies("coin");
    card->set_remaining(2);
    card->set_max_buyable(2);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
    ASSERT_TRUE(RunUntil([] {
      const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
      return deals != nullptr && deals->GetCurrentOfferById(kMysteryDeal) != nullptr;
    }));
  }

  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }
  static UIDailyDealDescriptionPanel* Panel() {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->dailyDealsDescriptionPanel.get() : nullptr;
    return go != nullptr && go->activeSelf() ? go->GetComponent<UIDailyDealDescriptionPanel>() : nullptr;
  }
  static const DealsItem* ItemOf(const std::vector<DealsItem>& items, int32_t id) {
    for (const DealsItem& item : items)
      if (item.id == id) return &item;
    return nullptr;
  }

  std::shared_ptr<DealAnswers> answers;
  std::vector<ShopVisitData> sent;
};

TEST_F(ShopVisitJourneyTest, TheVisitNamesItsButtonItsDealsAndWhatTheRandomItemBecame) {
  PushSetWithMysteryCard();
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  const std::string cameFrom = hub->LastPage();
  FooterBar* footer = engine::FindObjectOfType<FooterBar>();
  ASSERT_NE(footer, nullptr);
  footer->Signal_OnShopButtonRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }, 300));
  EXPECT_EQ(hub->LastPage(), "ShopScrollerPage");
  // Pressed again with the shop open: no known button.
  footer->Signal_OnShopButtonRelease();
  EXPECT_EQ(hub->shopVisit.OpeningButton, ShopVisitData::ButtonPlacement::Unknown);
  hub->shopVisit.OpeningButton = ShopVisitData::ButtonPlacement::FooterBar;

  UIRoot::ShowDailyDealDescriptionPanel(kMysteryDeal);
  UIDailyDealDescriptionPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  RunSeconds(0.1);  // the shop's own taps used this frame's input
  panel->Signal_OnBuyRelease();
  ASSERT_TRUE(RunUntil([] {
    const ReroraAnalyticsEvents* h = ReroraAnalyticsEvents::Instance();
    return h != nullptr && !h->shopVisit.VirtualPurchaseEventIds.empty();
  }, 300));
  RunSeconds(1.0);

  FrontShop()->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([this] { return !sent.empty(); }, 300));
  ASSERT_EQ(sent.size(), 1u);
  const ShopVisitData& visit = sent[0];
  EXPECT_EQ(visit.OpeningButton, ShopVisitData::ButtonPlacement::FooterBar);
  EXPECT_EQ(visit.Origin, cameFrom);
  EXPECT_GT(visit.Duration, 0.9f);
  EXPECT_EQ(visit.VirtualPurchaseEventIds, (std::vector<uint64_t>{kEventId}));
  // The three cards of the set and the mystery card's two items.
  EXPECT_EQ(visit.DealsItems.size(), 5u);
  const DealsItem* mystery = ItemOf(visit.DealsItems, kRandomItem);
  ASSERT_NE(mystery, nullptr);
  EXPECT_TRUE(mystery->isRandom);
  EXPECT_EQ(mystery->SettledId(), kPremiumBoots);
  EXPECT_EQ(mystery->offerId, kMysteryDeal);
  EXPECT_EQ(mystery->type, DealsItem::DealType::SpecialSingleSmall);  // a small box is a medium offer
  EXPECT_EQ(mystery->dealStatus, DealsItem::DealStatus::Purchased);
  EXPECT_EQ(mystery->itemStatusBefore, DealsItem::ItemStatus::Missing);
  EXPECT_EQ(mystery->itemStatusAfter, DealsItem::ItemStatus::IsOwned);
  EXPECT_EQ(mystery->purchaseEventIds, (std::vector<uint64_t>{kEventId}));
  // The first coins item of the list takes the purchase: the coin pack's card.
  const DealsItem* coins = ItemOf(visit.DealsItems, kCoins);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->offerId, DealAnswers::kCoinDeal);
  EXPECT_EQ(coins->type, DealsItem::DealType::SpecialSingleBig);
  EXPECT_EQ(coins->itemStatusAfter, DealsItem::ItemStatus::Undefined);
  // The hub is ready for the next visit.
  EXPECT_TRUE(hub->shopVisit.DealsItems.empty());
  EXPECT_EQ(hub->shopVisit.OpeningButton, ShopVisitData::ButtonPlacement::Unknown);
}

}  // namespace shop_visit_journey
