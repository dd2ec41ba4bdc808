// A shop visit in the shipped client over the loopback server's deals: opened
// from the footer's button, a deal with a random item bought while it is
// open, and the visit's "shop_visit" event, posted when the shop closes, names
// the button, the page it came from, every deal item with the product the
// random one turned into, and the purchase's event id once.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/FakeProductData.h"
#include <nlohmann/json.hpp>

#include "analytics/builders/EventsSwitch.h"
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
#include "testing/PostedAnalyticsEvents.h"
#include "testing/StoreClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_visit_journey {

using freekick::testing::DealAnswers;
using freekick::testing::StoreClientFixture;
using protocol::req;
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
    posted.Listen();
    // The run has no collector: the builders queue as if it had one.
    savedAnalyticsOn = Services::Analytics::Events::analyticsOn();
    Services::Analytics::Events::analyticsOn() = [] { return true; };
  }
  void TearDown() override {
    posted.Stop();
    Services::Analytics::Events::analyticsOn() = savedAnalyticsOn;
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
    // The random item is a placeholder the configuration knows, so the deal's panel can show its card.
    ConfigurationManager* config = ParsedConfiguration();
    ASSERT_TRUE(config != nullptr && config->productsPlaceholderDictionary.has_value());
    auto placeholder = std::make_shared<FakeProductData>();
    placeholder->id = kRandomItem;
    placeholder->type = FakeProductData::FakeProductType::item;
    placeholder->filter = FakeProductData::FakeProductFilter::premium;
    (*config->productsPlaceholderDictionary)[kRandomItem] = placeholder;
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
  static const nlohmann::json* ItemOf(const nlohmann::json& items, int32_t id) {
    for (const nlohmann::json& item : items)
      if (item.at("item_id") == id) return &item;
    return nullptr;
  }

  std::shared_ptr<DealAnswers> answers;
  freekick::testing::PostedAnalyticsEvents posted;
  std::function<bool()> savedAnalyticsOn;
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
  ASSERT_TRUE(RunUntil([this] { return !posted.OfType("shop_visit").empty(); }, 300));
  const std::vector<std::string> sent = posted.OfType("shop_visit");
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::json visit = nlohmann::json::parse(sent[0]);
  EXPECT_EQ(visit.at("shop_button_placement"), "footer");
  EXPECT_EQ(visit.at("placement"), cameFrom);
  EXPECT_GE(visit.at("duration").get<int64_t>(), 1);
  EXPECT_EQ(visit.at("virtual_purchase_event_ids"), nlohmann::json::parse("[[4242]]"));
  EXPECT_FALSE(visit.contains("in_app_purchase_event_ids"));
  // The three cards of the set and the mystery card's two items.
  EXPECT_EQ(visit.at("deals_items").size(), 5u);
  // The random item goes out as the boots it became.
  EXPECT_EQ(ItemOf(visit.at("deals_items"), kRandomItem), nullptr);
  const nlohmann::json* mystery = ItemOf(visit.at("deals_items"), kPremiumBoots);
  ASSERT_NE(mystery, nullptr);
  EXPECT_EQ(mystery->dump(), nlohmann::json::parse(R"({"item_id":201,"deal_type":"special_single_small",
      "deal_status":"purchased","item_status_before":"missing","item_status_after":"wallet","is_random_item":1,
      "deal_id":"deal_mystery"})").dump());  // a small box is a medium offer
  // The first coins item of the list takes the purchase: the coin pack's card.
  const nlohmann::json* coins = ItemOf(visit.at("deals_items"), kCoins);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->at("deal_id"), DealAnswers::kCoinDeal);
  EXPECT_EQ(coins->at("deal_type"), "special_single_big");
  EXPECT_EQ(coins->at("item_status_after"), "undefined");
  // One entry per bought item, in the list's order: the coin card comes first.
  EXPECT_EQ(visit.at("deals_purchases"), nlohmann::json::parse(R"([{"item_id":8000,"purchase_event_id":4242},
      {"item_id":201,"purchase_event_id":4242}])"));
  // The hub is ready for the next visit.
  EXPECT_TRUE(hub->shopVisit.DealsItems.empty());
  EXPECT_EQ(hub->shopVisit.OpeningButton, ShopVisitData::ButtonPlacement::Unknown);
}

}  // namespace shop_visit_journey
