// Purchases with the game's currencies against the loopback game server, and
// the free bonuses' timers.

#include <gtest/gtest.h>

#include "testing/controller/GameManagerTestFixture.h"
#include "core/TaskExecutorScript.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "login/ReroraLoginFlow.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "net/ShopAnswerGrant.h"
#include "testing/ConnectionTestSupport.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "testing/ui/UIShellTestScene.h"

namespace {

using Result = protocol::purchase_product_result;
using protocol::req;

// A shop popup that remembers what it was told.
class RecordingShopPopup : public UIShopPopup {
 public:
  // Both counters are public so the funds test can set them back to zero before each case and read
  // them after it.
  int32_t soft = 0;
  int32_t hard = 0;
  void OnNotEnoughSoftCurrency() override { ++soft; }
  void OnNotEnoughHardCurrency() override { ++hard; }
};

// The wheel panel's messages.
class WheelRecorder : public engine::MonoBehaviour {
 public:
  // Holds the messages in the order they came, so a test can check both which were sent and how
  // often.
  std::vector<std::string> heard;
  void StartWheel() { heard.push_back("StartWheel"); }
  void UnfreezeButtons() { heard.push_back("UnfreezeButtons"); }
  void OnFreeSpinAvailable() { heard.push_back("OnFreeSpinAvailable"); }
  // Adds the three handlers by name to those of the base class. The table is a function-local
  // static, built on the first call and shared by later ones, so it must not depend on an
  // instance.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("StartWheel", &WheelRecorder::StartWheel),
                                             engine::Message("UnfreezeButtons", &WheelRecorder::UnfreezeButtons),
                                             engine::Message("OnFreeSpinAvailable", &WheelRecorder::OnFreeSpinAvailable)});
    return table;
  }
};

}  // namespace

// The unnamed namespace is closed just before this macro and reopened after it, so the macro
// expands at global scope. WheelRecorder can still be named here because members of an unnamed
// namespace are visible in the scope around it.
ENGINE_REGISTER_TYPE(WheelRecorder, engine::Component);

namespace {

// Builds the product rows as one comma-separated list with no trailing comma. Three rows share the
// id 8000, so purchase history kept under that id adds up across them. The currency "1" of
// coins_pack_1 marks a price in real money.
std::string Catalogue() {
  using game_manager_test::ProductRow;
  return ProductRow("bag_premium", 3001, "type_bag", "cash", 30) + "," +
         ProductRow("product_daily_spin_0", 99990, "type_daily_spin", "coins", 100, 1) + "," +
         ProductRow("coins_pack_1", 8000, "type_coins", "1", 1, 5000) + "," +
         ProductRow("golden_shot_2", 99991, "type_golden_shot", "cash", 10, 2) + "," +
         ProductRow("cup_ticket", 50013, "type_cup_event_ticket", "coins", 50) + "," +
         ProductRow("career_refill", 99992, "type_career_refill", "cash", 5) + "," +
         ProductRow("coins_for_coins", 8000, "type_coins", "coins", 10, 100) + "," +
         ProductRow("coins_for_cash", 8000, "type_coins", "cash", 10, 1000) + "," +
         ProductRow("cash_for_coins", 8001, "type_cash", "coins", 10, 10) + "," +
         ProductRow("legends_bag", 3050, "type_bag", "cash", 50) + "," +
         ProductRow("mission_new", 100026, "type_daily_mission", "cash", 10) + "," +
         ProductRow("piggy_bank_open", 99993, "type_piggy_bank", "cash", 20) + "," +
         ProductRow("trickshot_ticket", 99994, "type_trickshot_ticket", "coins", 50);
}

// The bags of the sheet: the premium bag and a VIP bag sold under a name of its own.
std::string Bags() {
  // Both ids match bag rows in the catalogue. The second bag's tag, bag_of_legends, differs from
  // its purchase id, legends_bag, so a purchase made by tag would be caught. No bag has the common
  // type, which the category test relies on.
  return R"({"id": 3001, "tag": "bag_premium", "itemsType": "premium", "itemsNumber": 5},
            {"id": 3050, "tag": "bag_of_legends", "itemsType": "vip", "itemsNumber": 8})";
}

// Runs the real controller and connection against a peer in the same process. A typical test calls
// SignIn with the answer the peer shall give, buys through the controller, steps frames until the
// purchase is no longer pending, then checks the player's goods and the calls noted by the
// services double. SignIn has to come before anything that uses peer_ or connection.
class ControllerPurchasesTest : public game_manager_test::ControllerFixture<freekick::testing::LoopbackServerFixture<UIShellTest>> {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor");
    // A lost connection does nothing here unless a test installs a handler of its own. Since SetUp
    // runs before each test, it also replaces a handler left behind by an earlier one.
    net::ServerConnectionServices::onConnectionLost = [](bool, bool) {};
    engine::GameObject* rootObject = CreateObject("UIRoot");
    // The root stays inactive until its panels are assigned, so whatever it does on becoming
    // active finds them in place.
    rootObject->SetActive(false);
    root = rootObject->AddComponent<UIRoot>();
    root->inputBlockingPanel = CreateObject("InputBlocking");
    root->wheelPanel = CreateObject("Wheel");
    wheel = root->wheelPanel->AddComponent<WheelRecorder>();
    rootObject->SetActive(true);
    CreateController();
    CreateCatalogue(Catalogue(), Bags());
    Step();
  }
  void TearDown() override {
    // The pointer is null when the test never signed in, or when it destroyed the connection
    // itself and cleared the pointer.
    if (connection != nullptr) {
      engine::Object::DestroyImmediate(connection->gameObject());
      // Runs a frame without letting time pass after the connection is destroyed and before the
      // peer goes away.
      Step(0.0);
    }
    connection = nullptr;
    peer_.reset();
    ControllerFixture::TearDown();
  }

  // Signs in to the loopback server, which answers purchases with `result`
  // (none: it stays silent), and hands its answers to the controller as the
  // composition root does.
  void SignIn(std::optional<Result::result_enum> result) {
    StartPeer();
    // The result is captured by value because the responder is called long after SignIn has
    // returned.
    peer_->SetResponder([result](const req& request, std::vector<req>& replies) {
      // Other requests get no reply from this responder, and with no result set, purchases get
      // none either. They still show up in peer_->Received().
      if (request.type() != req::PurchaseProductRequest || !result) return;
      req answer;
      answer.set_type(req::PurchaseProductResponse);
      // The answer repeats the id of the request, as that is how an answer is matched to its
      // purchase.
      answer.mutable_purchase_product_response_data()->set_purchase_id(
          request.purchase_product_request_data().purchase_id());
      answer.mutable_purchase_product_response_data()->set_result(*result);
      replies.push_back(answer);
    });
    connection = AddConnection(peer_->Port());
    connection->SetMessageHandler(req::PurchaseProductResponse,
                                  [](const req& r) { Handle(r.purchase_product_response_data()); });
    connection->LoginToServer();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on without the funds set below.
    ASSERT_TRUE(StepUntil([this] { return connection->SessionStateArrived(); }));
    // Set after the session state has arrived, and enough for the purchases that are meant to go
    // through. The longest run, in the test of successful answers, costs 170 coins and 25 cash at
    // catalogue prices.
    player->userData.hardCurrency = 100;
    player->userData.softCurrency = 1000;
  }
  // The connection pays the answer, then the controller acts on it.
  static void Handle(const Result& data) {
    // One list of updates is made and handed to both calls, so payment and controller work from
    // the same data.
    const std::vector<protocol::user_info_update> updates(data.product_updates().begin(), data.product_updates().end());
    // Payment comes first, so the controller finds the goods already with the player when it
    // reacts to the answer.
    net::PayShopAnswer(data, updates, false);
    GameManager::Instance()->OnPurchaseProductResponse(data, updates);
  }
  // An answer the server pushes late, read as the connection reads any: it is
  // named by the purchase request it answers.
  void Deliver(const Result& data) {
    req answer;
    answer.set_type(req::PurchaseProductResponse);
    *answer.mutable_purchase_product_response_data() = data;
    connection->HandleIncoming(answer, 0.0);
  }
  UIWaitingPanel* WaitingPanel() const { return dynamic_->GetElement<UIWaitingPanel>(); }
  // A missing panel, an inactive parent or a disabled canvas all count as not up. The null check
  // comes first, so this can be asked when there is no waiting panel at all.
  bool WaitingPanelUp() const {
    UIWaitingPanel* panel = WaitingPanel();
    return panel != nullptr && panel->gameObject()->activeInHierarchy() && panel->canvas && panel->canvas->enabled();
  }
  // Picks the purchases out of everything the peer has received so far, in order of arrival. The
  // result is a copy made at the time of the call, so a test that waits must call it again each
  // time.
  std::vector<req> Purchases() const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::PurchaseProductRequest) out.push_back(r);
    return out;
  }

  UIRoot* root = nullptr;
  WheelRecorder* wheel = nullptr;
  // Set by SignIn. A test that destroys the connection early must set this back to null, or
  // TearDown would destroy it a second time.
  ServerConnection* connection = nullptr;
};

TEST_F(ControllerPurchasesTest, ABagBoughtIsRequestedWaitedForAndRecorded) {
  SignIn(Result::Success);
  game->BuyBag(GameManager::BagCategory::premium);

  // No frame has run since BuyBag, so the panel must come up within the call itself.
  ASSERT_TRUE(WaitingPanelUp());
  EXPECT_EQ(WaitingPanel()->tfFeedback->text(), "feedback_please_wait");
  EXPECT_TRUE(WaitingPanel()->BGObject->activeSelf());
  ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
  // The panel may still be on its way out when the purchase is no longer pending, so its hiding is
  // waited for separately.
  StepUntilHidden(WaitingPanel());

  const std::vector<req> sent = Purchases();
  ASSERT_EQ(sent.size(), 1u);
  const protocol::purchase_product& request = sent[0].purchase_product_request_data();
  EXPECT_EQ(request.purchase_id(), "bag_premium");
  EXPECT_EQ(request.quantity(), 1);
  EXPECT_FALSE(request.is_deal());
  EXPECT_FALSE(request.use_cash_conversion());
  EXPECT_EQ(player->GetBagsInfo(3001)->quantity, 1);
  EXPECT_EQ(player->GetPurchaseHistory(3001), 1u);
  EXPECT_EQ(services->Count("PurchaseCompleted bag_premium"), 1u);
  EXPECT_FALSE(WaitingPanelUp());
  EXPECT_TRUE(services->feedback.empty());
}

// A bag is bought as the product the configuration sells for its category;
// a category it has no bag of buys nothing.
TEST_F(ControllerPurchasesTest, ABagIsBoughtAsTheConfiguredProductOfItsCategory) {
  SignIn(Result::Success);
  game->BuyBag(GameManager::BagCategory::vip);
  // Not pending would also hold if nothing had been bought, so the request must have reached the
  // server as well.
  ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending() && !Purchases().empty(); }));
  ASSERT_EQ(Purchases().size(), 1u);
  EXPECT_EQ(Purchases()[0].purchase_product_request_data().purchase_id(), "legends_bag");
  EXPECT_EQ(player->GetBagsInfo(3050)->quantity, 1);

  game->BuyBag(GameManager::BagCategory::common);
  // Gives a wrongly sent request a few frames to reach the peer. The count below then still has to
  // be the one from the VIP bag.
  StepFrames(5);
  EXPECT_EQ(Purchases().size(), 1u);
  EXPECT_FALSE(game->IsPurchasePending());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no bag of category 0"));
}

TEST_F(ControllerPurchasesTest, SuccessfulAnswersActByProductType) {
  SignIn(Result::Success);
  root->wheelPanel->SetActive(true);
  // The player starts with two tickets and must end with one: buying cup_ticket leads straight to
  // an event entry, and the count drops from 2 to 1.
  player->AddProduct(50013, 2);
  struct Case {
    const char* product;
    std::vector<std::string> notes;  // besides the common "PurchaseCompleted"
  };
  const Case cases[] = {
      {"product_daily_spin_0", {"WheelStarted", "SpinRequest"}},
      {"golden_shot_2", {"LuckyShotPurchased"}},
      {"cup_ticket", {"EventEntryRequest"}},
      // The refill panel is closed: the lives are asked for all the same.
      {"career_refill", {"CareerRefillRequest"}},
      {"coins_for_coins", {}},
      {"coins_for_cash", {"ShopAcquisition"}},
      {"cash_for_coins", {"ShopAcquisition"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // Cleared for each product, so the notes compared below belong to this purchase alone.
    services->calls.clear();
    game->BuyProductByPurchaseId(c.product, 0, 0.0f);
    ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
    std::vector<std::string> notes;
    for (const auto& call : services->calls) notes.push_back(call.name);
    std::vector<std::string> expected = c.notes;
    expected.push_back(std::string("PurchaseCompleted ") + c.product);
    // The whole lists are compared, so an extra call, a missing one or a changed order fails.
    // PurchaseCompleted has to come last, after the calls particular to the product type.
    EXPECT_EQ(notes, expected);
  }
  EXPECT_EQ(player->GetDailySpinLeft(), 1);
  EXPECT_EQ(player->GetPremiumLuckyShotOwned(), 2);
  EXPECT_EQ(player->GetProductInfo(50013)->quantity, 1);
  // coins_for_coins and coins_for_cash are both recorded under the id 8000, which makes two.
  // cash_for_coins has the id 8001 and does not count here.
  EXPECT_EQ(player->GetPurchaseHistory(8000), 2u);
  EXPECT_TRUE(services->feedback.empty());
}

TEST_F(ControllerPurchasesTest, AFailedDailySpinFreesTheWheelsButtons) {
  SignIn(Result::TransientError);
  // The wheel panel is open as it would be for a player buying a spin from it.
  root->wheelPanel->SetActive(true);
  game->BuyProductByPurchaseId("product_daily_spin_0", 0, 0.0f);
  ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
  EXPECT_EQ(services->Count("WheelButtonsBack"), 1u);
  // The refused purchase must leave no spin behind. The same product adds one when it succeeds.
  EXPECT_EQ(player->GetDailySpinLeft(), 0);
}

TEST_F(ControllerPurchasesTest, EachFailedAnswerShowsItsText) {
  const std::pair<Result::result_enum, const char*> cases[] = {
      {Result::TransientError, "feedback_transient_error"},
      {Result::InvalidPurchase, "feedback_invalid_purchase"},
      {Result::InsufficientFunds, "feedback_insufficient_funds"},
  };
  for (const auto& [result, text] : cases) {
    SCOPED_TRACE(text);
    // The peer's answer is fixed at sign-in, so each case needs a new peer and a new connection.
    SignIn(result);
    services->feedback.clear();
    game->BuyProductByPurchaseId("bag_premium", 0, 0.0f);
    ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
    EXPECT_EQ(services->feedback, std::vector<std::string>{text});
    EXPECT_EQ(services->failedPurchases, std::vector<std::string>{"bag_premium"});
    services->failedPurchases.clear();
    // An empty optional means that the player has no entry for this bag at all, not one with
    // quantity zero.
    EXPECT_FALSE(player->GetBagsInfo(3001).has_value());
    EXPECT_FALSE(root->inputBlockingPanel->activeSelf());
    // Takes the case down in the same order as TearDown: connection, a frame, then peer. The
    // pointer is cleared at once so that TearDown skips it after the last case.
    engine::Object::DestroyImmediate(connection->gameObject());
    connection = nullptr;
    Step(0.0);
    peer_.reset();
  }
}

TEST_F(ControllerPurchasesTest, ASilentServerEndsTheWaitAtTheTimeOutAndALateAnswerStillCounts) {
  SignIn(std::nullopt);
  game->purchaseAnswerTimeout = 5.0f;
  game->BuyDealProduct("bag_premium", 30, "cash");
  // The request must be with the server before the clock is moved on, so that the silence tested
  // is the server's.
  ASSERT_TRUE(StepUntil([this] { return Purchases().size() == 1; }));
  EXPECT_TRUE(Purchases()[0].purchase_product_request_data().is_deal());
  EXPECT_TRUE(root->inputBlockingPanel->activeSelf());

  // Steps of 0.1 s up to 4.9 s stay inside the 5 s limit with the input still blocked. The next
  // 0.2 s make 5.1 s and end the wait.
  StepSeconds(4.9, 0.1);
  EXPECT_TRUE(game->IsPurchasePending());
  EXPECT_TRUE(root->inputBlockingPanel->activeSelf());
  StepSeconds(0.2, 0.1);
  EXPECT_FALSE(game->IsPurchasePending());
  EXPECT_FALSE(root->inputBlockingPanel->activeSelf());
  // An answer that never comes shows the same text as a transient error sent by the server.
  EXPECT_EQ(services->feedback, std::vector<std::string>{"feedback_transient_error"});
  EXPECT_EQ(services->failedPurchases, std::vector<std::string>{"bag_premium"});

  // The server charged after all: the bag is the player's.
  Result late;
  late.set_purchase_id("bag_premium");
  late.set_result(Result::Success);
  Deliver(late);
  EXPECT_EQ(player->GetBagsInfo(3001)->quantity, 1);
  // The count stays at the one text from the time-out: the late success pays the bag without
  // further feedback.
  EXPECT_EQ(services->feedback.size(), 1u);
  // Only once: a second copy of the answer has nothing waiting for it.
  Deliver(late);
  EXPECT_EQ(player->GetBagsInfo(3001)->quantity, 1);
}

// A feature that waits for a purchase of its own product hears of its failure
// too, refused or unanswered, so its wait ends with the shop's answer.
TEST_F(ControllerPurchasesTest, AFailedPurchaseOfAFeaturesOwnProductReachesThatFeature) {
  const std::pair<const char*, const char*> cases[] = {
      {"mission_new", "MissionsPurchase"},
      {"piggy_bank_open", "PiggyBankPurchase"},
      {"trickshot_ticket", "TrickshotsPurchase"},
  };
  // The services double notes these calls as name, product and numeric result, separated by
  // spaces. The two suffixes give the expected result part.
  const std::string refused = " " + std::to_string(Result::InsufficientFunds);
  const std::string unanswered = " " + std::to_string(Result::TransientError);
  SignIn(Result::InsufficientFunds);
  for (const auto& [product, heard] : cases) {
    SCOPED_TRACE(product);
    services->calls.clear();
    game->BuyProductByPurchaseId(product, 0, 0.0f);
    // Also waits for the failure to be reported, since the feature's note is checked right after.
    ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending() && !services->failedPurchases.empty(); }));
    // Emptied so that the next product's wait cannot be met by this one's failure.
    services->failedPurchases.clear();
    EXPECT_EQ(services->Count(heard + (" " + std::string(product)) + refused), 1u);
  }
  // The peer that refuses is replaced by one that stays silent. The old connection and peer have
  // to go first, as SignIn makes new ones.
  engine::Object::DestroyImmediate(connection->gameObject());
  connection = nullptr;
  Step(0.0);
  peer_.reset();
  SignIn(std::nullopt);
  game->purchaseAnswerTimeout = 1.0f;
  services->calls.clear();
  game->BuyProductByPurchaseId("mission_new", 0, 0.0f);
  StepSeconds(1.2, 0.1);
  EXPECT_FALSE(game->IsPurchasePending());
  // The server sent no result, so the feature is told TransientError, the value that stands for an
  // unanswered purchase.
  EXPECT_EQ(services->Count("MissionsPurchase mission_new" + unanswered), 1u);
}

// The do-nothing handler from SetUp is still in place here, so the wait must end without
// onConnectionLost passing the news to the controller.
TEST_F(ControllerPurchasesTest, ALostConnectionEndsTheWait) {
  SignIn(std::nullopt);
  game->BuyProductByPurchaseId("bag_premium", 0, 0.0f);
  // Waits for the request to arrive, so the drop falls in the middle of the purchase and not
  // before it was sent.
  ASSERT_TRUE(StepUntil([this] { return Purchases().size() == 1; }));
  ASSERT_TRUE(WaitingPanelUp());
  peer_->DropAll();
  ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
  StepUntilHidden(WaitingPanel());
  EXPECT_FALSE(WaitingPanelUp());
  EXPECT_EQ(services->feedback, std::vector<std::string>{"feedback_transient_error"});
}

// As the client has it, the connection's loss reaches the controller, which
// ends the wait itself: whoever waits for the purchase hears it failed.
TEST_F(ControllerPurchasesTest, APurchaseALostConnectionEndsIsReportedFailed) {
  // Replaces the do-nothing handler for this test. The controller is looked up on each call and
  // may be null, so a loss reported when there is no controller is ignored.
  net::ServerConnectionServices::onConnectionLost = [](bool forced, bool doLogin) {
    if (GameManager* controller = GameManager::Instance()) controller->OnConnectionLost(forced, doLogin);
  };
  SignIn(std::nullopt);
  game->SetCurrentGameplay(GameManager::GameplayTypes::None);  // the menus, after the connection's start
  game->BuyProductByPurchaseId("bag_premium", 0, 0.0f);
  ASSERT_TRUE(StepUntil([this] { return Purchases().size() == 1; }));
  peer_->DropAll();
  ASSERT_TRUE(StepUntil([this] { return !game->IsPurchasePending(); }));
  EXPECT_EQ(services->failedPurchases, std::vector<std::string>{"bag_premium"});
  // Exactly one text is expected, so the loss must not be shown to the player twice.
  EXPECT_EQ(services->feedback, std::vector<std::string>{"feedback_transient_error"});
}

TEST_F(ControllerPurchasesTest, AProductOutsideTheCatalogueSendsNothing) {
  SignIn(Result::Success);
  game->BuyProductByPurchaseId("no_such_product", 0, 0.0f);
  // Leaves time for a stray request to arrive before the peer's list is checked for being empty.
  StepFrames(5);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_FALSE(WaitingPanelUp());
  // The failure is still reported to whoever handles promotions, although no request was ever
  // made.
  EXPECT_EQ(services->promoResults, (std::vector<std::pair<std::string, bool>>{{"no_such_product", false}}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no_such_product"));
}

// Nobody signs in here, as the purchase must stop at the funds check. With no shop popup in front,
// the start area is set to the missing currency. With one in front, the popup is told and the
// start area stays as it was.
TEST_F(ControllerPurchasesTest, WithoutTheFundsTheShopOpensOnTheMissingCurrency) {
  struct Case {
    const char* product;
    // As the rows show, 1 sets the footer flag, -1 clears it and 0 leaves it as it was.
    int32_t showMode;
    bool shopPopupInFront;
    bool footerBefore;
    bool footerAfter;
    const char* area;  // the shop's start area afterwards
    int32_t soft, hard;
  };
  const Case cases[] = {
      {"bag_premium", 0, false, true, true, "Cash", 0, 0},
      {"bag_premium", -1, false, true, false, "Cash", 0, 0},
      {"product_daily_spin_0", 1, false, false, true, "Coins", 0, 0},
      // A real-money price: the shop opens where it was.
      {"coins_pack_1", 0, false, false, false, "start", 0, 0},
      {"bag_premium", 0, true, false, false, "start", 0, 1},
      {"product_daily_spin_0", 0, true, false, false, "start", 1, 0},
      {"coins_pack_1", 0, true, false, false, "start", 0, 0},
  };
  engine::GameObject* shopObject = CreateObject("ShopPopup", pagesRoot_);
  shopObject->SetActive(false);
  auto* shopPopup = shopObject->AddComponent<UIPopup>();
  auto* shop = shopObject->AddComponent<RecordingShopPopup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.showMode) + (c.shopPopupInFront ? " popup" : ""));
    // Pops until nothing is left, so the popup in front depends on this case alone.
    while (corvell_->PopPopup()) {
    }
    if (c.shopPopupInFront) corvell_->PushPopup(shopPopup);
    shop->soft = shop->hard = 0;
    player->userData.softCurrency = 0;
    player->userData.hardCurrency = 0;
    UIShopScrollerPage::shopOpenedFromFooter = c.footerBefore;
    // A marker that is no currency's area. If it is still there afterwards, the purchase did not
    // choose an area.
    UIShopScrollerPage::areaToBeShownAtStartup = "start";

    game->BuyProductByPurchaseId(c.product, c.showMode, 0.0f);

    EXPECT_EQ(UIShopScrollerPage::shopOpenedFromFooter, c.footerAfter);
    EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, c.area);
    EXPECT_EQ(shop->soft, c.soft);
    EXPECT_EQ(shop->hard, c.hard);
    EXPECT_FALSE(game->IsPurchasePending());
    // The list is not cleared between cases, so only the last entry belongs to this one.
    EXPECT_EQ(services->promoResults.back(), (std::pair<std::string, bool>{c.product, false}));
  }
}

// The time left is the server's count less the time since it arrived. With 60 s received at 100,
// the clock at 130 gives 60 - 30 = 30, at 160 it gives 0 and the spin is ready, and at 161 it
// gives -1 and is still ready.
TEST_F(ControllerPurchasesTest, FreeSpinIsReadyExactlyWhenItsCountdownEnds) {
  services->freeBonus.freeSpinSecsUntilNext = 60;
  services->freeBonus.freeSpinDataReceiveTime = 100.0f;
  struct Case {
    float now, timeToNext;
    bool ready;
  };
  for (const Case& c : {Case{130.0f, 30.0f, false}, Case{160.0f, 0.0f, true}, Case{161.0f, -1.0f, true}}) {
    services->nativeNow = c.now;
    EXPECT_FLOAT_EQ(game->TimeToNextFreeSpin(), c.timeToNext) << c.now;
    EXPECT_EQ(game->UpdateFreeSpinReady(false), c.ready) << c.now;
  }
  // The clock still reads 161, so plain subtraction would give -61. The -1 expected here marks
  // that there is no countdown, and unlike the -1 above it must not count as ready.
  services->freeBonus.freeSpinSecsUntilNext = 0;  // no countdown arrived
  EXPECT_FLOAT_EQ(game->TimeToNextFreeSpin(), -1.0f);
  EXPECT_FALSE(game->UpdateFreeSpinReady(false));
}

TEST_F(ControllerPurchasesTest, TheMenusOpenTheWheelOnceAFreeSpinIsDue) {
  services->freeBonus.freeSpinSecsUntilNext = 10;
  // Ten seconds counted from 1.0 end at 11.0. The clock at 5.0 is therefore too early, and at 11.0
  // the spin is just due.
  services->freeBonus.freeSpinDataReceiveTime = 1.0f;
  services->nativeNow = 5.0f;
  root->wheelPanel->SetActive(true);
  // The test never asks for the check itself: a frame of the menus has to make it.
  Step();
  EXPECT_FALSE(GameManager::FreeSpinAvailable);
  services->nativeNow = 11.0f;
  Step();
  EXPECT_TRUE(GameManager::FreeSpinAvailable);
  EXPECT_EQ(wheel->heard, std::vector<std::string>{"OnFreeSpinAvailable"});
  Step();
  EXPECT_EQ(wheel->heard.size(), 1u);  // told once
}

TEST_F(ControllerPurchasesTest, ALostConnectionInPracticeOnlyChangesTheBackground) {
  AddPopup("ShopScrollerPage");
  corvell_->PushPopup(popup("InfoPopup"));
  // The count is kept across tests, so it is compared with its value from before the loss.
  const int32_t logins = ReroraLoginFlow::LoginCount();
  game->SetCurrentGameplay(GameManager::GameplayTypes::Practice);
  // A sign-in is asked for, yet none may happen during practice, and the popup in front stays
  // open.
  game->OnConnectionLost(false, true);
  std::vector<std::string> notes;
  for (const auto& call : services->calls) notes.push_back(call.name);
  EXPECT_EQ(notes, std::vector<std::string>{"BackgroundStandardMaterial"});
  EXPECT_EQ(corvell_->FrontPopup(), popup("InfoPopup"));
  EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins);
}

TEST_F(ControllerPurchasesTest, ALostConnectionClosesTheFrontPopupAndSignsInAgainWhenAsked) {
  engine::GameObject* shopObject = CreateObject("ShopPopup", pagesRoot_);
  shopObject->SetActive(false);
  auto* shopPopup = shopObject->AddComponent<UIPopup>();
  shopObject->AddComponent<UIShopPopup>()->currentState = UIShopPopup::MenuPage;
  game->SetCurrentGameplay(GameManager::GameplayTypes::Penaltykick);
  struct Case {
    UIPopup* front;
    bool doLogin;
    // How many sign-ins the loss adds, not the total. It is 1 exactly when doLogin is set,
    // whatever popup is in front.
    int32_t logins;
  };
  // (The sign-in sweeps the popups itself, so a shop kept mid-way by the
  // controller is gone afterwards too.)
  const Case cases[] = {{shopPopup, false, 0}, {popup("InfoPopup"), false, 0}, {shopPopup, true, 1},
                        {popup("InfoPopup"), true, 1}, {nullptr, false, 0}, {nullptr, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.front != nullptr ? c.front->gameObject()->name() : "none") + (c.doLogin ? " login" : ""));
    while (corvell_->PopPopup()) {
    }
    if (c.front != nullptr) corvell_->PushPopup(c.front);
    const int32_t before = ReroraLoginFlow::LoginCount();
    game->OnConnectionLost(false, c.doLogin);
    EXPECT_EQ(corvell_->FrontPopup(), nullptr);
    EXPECT_EQ(ReroraLoginFlow::LoginCount() - before, c.logins);
  }
}

TEST_F(ControllerPurchasesTest, FreeCoinsAreTheServerAmountOrTheConfiguredBonus) {
  EXPECT_EQ(game->FreeCoinsBonusAmount(), 500);  // nothing configured, no server data, no ball bonus
  services->coinsBonus = 40.7f;
  // The ball bonus is added to the default of 500 and the fraction dropped: 540.7 becomes 540.
  EXPECT_EQ(game->FreeCoinsBonusAmount(), 540);
  services->freeBonus.deltaAmount = 800;
  services->freeBonus.freeCoinsBonusDataReceiveTime = 1.0f;
  // Once server data has arrived, its amount replaces the configured sum and is not added to it.
  EXPECT_EQ(game->FreeCoinsBonusAmount(), 800);
  // The interval runs from the server's count plus the time since arrival.
  services->freeBonus.intervalInSecs = 100;
  services->freeBonus.secsSinceLast = 30;
  services->nativeNow = 21.0f;
  // 30 s had passed on arrival at 1.0 and 20 s have passed since, so 100 - 30 - 20 leaves 50. At
  // 72.0 it is 100 - 30 - 71, which is -1.
  EXPECT_FLOAT_EQ(game->TimeToNextFreeCoinsBonus(), 50.0f);
  services->nativeNow = 72.0f;
  EXPECT_FLOAT_EQ(game->TimeToNextFreeCoinsBonus(), -1.0f);
}

// The promotion popup waits the cooldown the configuration names, from now.
TEST_F(ControllerPurchasesTest, ThePromotionPopupCooldownIsTheConfiguredOne) {
  ConfigValue parsed = QRT::JSON::Json::Deserialize(R"({"generalList": [{"promotionPopUpCooldownTime": 300}]})");
  // The parsed sheet is put in place of the configuration and then read in two steps, the general
  // list first and the cooldown after it.
  config->latestConfiguration = config_test::SheetsToCells(*parsed.AsObject());
  config->ParseGeneralList();
  config->ParsePromotionPopupCooldownTime();
  // Moves the clock off its start, so a timer set to a bare 300 instead of now plus 300 would be
  // noticed.
  StepSeconds(2.0);
  game->ResetShowPromotionPopup();
  EXPECT_FLOAT_EQ(game->showPromotionPopupTimer, TimeManager::time() + 300.0f);
}

}  // namespace

namespace {

// A consolation prize the server sends twice is paid once and told of once:
// the copy finds its answer paid already.
TEST_F(ControllerPurchasesTest, AConsolationPrizeSentTwiceIsToldOfOnce) {
  SignIn(std::nullopt);
  connection->SetMessageHandler(req::LuckyShotConsolationResponse, [](const req& r) {
    GameManager::Instance()->OnConsolationPrizeReceived(&r.lucky_shot_consolation_data().consolation_prize());
  });
  connection->SendLSConsolationRequest();
  // The request has to be on its way before the answer is delivered by hand, since the peer does
  // not answer it.
  ASSERT_TRUE(StepUntil([this] {
    for (const req& r : peer_->Received())
      if (r.type() == req::LuckyShotConsolationRequest) return true;
    return false;
  }));
  req answer;
  answer.set_type(req::LuckyShotConsolationResponse);
  protocol::lucky_shot_consolation* data = answer.mutable_lucky_shot_consolation_data();
  data->set_result(protocol::lucky_shot_consolation::Success);
  protocol::user_info_update* prize = data->mutable_consolation_prize();
  prize->set_type(protocol::user_info_update::Coins);
  prize->set_delta_amount(50);
  // SignIn left the player 1000 coins, so a prize of 50 makes 1050.
  prize->set_final_amount(1050);
  connection->HandleIncoming(answer, 0.0);
  EXPECT_EQ(player->userData.softCurrency, 1050u);
  EXPECT_EQ(services->Count("AcquisitionFeedback 50"), 1u);
  connection->HandleIncoming(answer, 0.0);
  EXPECT_EQ(player->userData.softCurrency, 1050u);
  // The balance alone would not show a second payment that wrote the same final amount again. The
  // count of the feedback calls shows that the copy was not acted on.
  EXPECT_EQ(services->Count("AcquisitionFeedback 50"), 1u);
}

}  // namespace
