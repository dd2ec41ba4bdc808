// An offer's purchase buttons: one per "Purchase" action, named by currency
// and price, and a coins or cash button that runs its action only once the
// player bought in the confirmation popup, with the waiting panel only for a
// purchase that now waits for its answer.

#include "promotions/visuals/UIPromoButtonHandler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "persistence/PersistenceService.h"
#include "persistence/VolatilePersistenceService.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "promotions/visuals/PromoConfirmPopupEvaluation.h"
#include "promotions/visuals/PromoGfx.h"

namespace promo_button_test {

using namespace Quillon::PromoSystem;

// Purchases wait for the store, or are refused at once.
class Store : public DefaultActionDelegate {
 public:
  // Records each purchase. With refuse set it reports the failure from inside the call, before
  // Delayed is returned, so the purchase is already settled when the handler compares the waiting
  // actions.
  ActionResult Purchase(const std::string& transactionId) override {
    purchases.push_back(transactionId);
    if (refuse) ActionManager::NotifySuccess("Purchase", transactionId, false);
    return ActionResult::Delayed;
  }
  std::vector<std::string> purchases;
  bool refuse = false;
};

class PromoButtonTest : public SystemPanelsTest {
 protected:
  // The offer's end date. The fixture starts at 1000, and the expiry test moves the time to
  // exactly this value.
  static constexpr int64_t kPackEnds = 2000;

  // Builds the products first, then the promotion system and its offer, and last the visual, whose
  // action components need that offer. Tests that use the buttons call SetupButtons themselves.
  void SetUp() override {
    SystemPanelsTest::SetUp();
    Quillon::Persistence::PersistenceService::SetImplementation(&store_);
    // A fixed clock that agrees with the timestamp set below, so the offer's state does not depend
    // on when the test runs.
    PromoEventDispatcher::SetClockSource([] { return int64_t{1000}; });
    auto* configuration = CreateWith<ConfigurationManager>("configuration");
    // Two products cost the same 500 coins, which forces the numbering of equal button names.
    // Their purchaseType differs, yet both have to count as paid in game.
    const struct {
      const char* id;
      const char* type;
      const char* currency;
      int32_t price;
    } products[] = {{"pack_coins", "soft_purchase", "coins", 500},
                    {"pack_coins_b", "coins_purchase", "coins", 500},  // the catalogue's own name
                    {"pack_store", "inapp_purchase", "", 0}};
    for (const auto& p : products) {
      auto product = std::make_shared<ProductData>();
      product->id = p.id;
      product->purchaseType = p.type;
      product->currency = p.currency;
      product->price = p.price;
      configuration->productsDictionary.Add(p.id, product);
    }
    // Only the action delegate is given, so that purchases reach the Store; the other arguments
    // are null.
    PromoManager::SetInstance(std::make_unique<PromoManager>(actions_, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                             nullptr, nullptr, nullptr, nullptr));
    PromoManager::Instance()->InitializeAndLoadSystems();
    auto config = std::make_shared<OfferConfig>();
    config->name = config->offerId = "pack";
    config->campaignId = "Pack";
    config->endDate = kPackEnds;
    // "close" must take no button, and "purchase" in lower case must still get one. The limits
    // cover no limit, a limit not yet reached, and one that is used up below.
    const struct {
      const char* id;
      const char* method;
      const char* parameter;
      int32_t limit;
    } actions[] = {{"buy_coins", "Purchase", "pack_coins", 0},
                   {"close", "Dismiss", "", 0},
                   {"buy_more", "purchase", "pack_coins_b", 2},
                   {"buy_store", "Purchase", "pack_store", 1}};
    for (const auto& a : actions) {
      ActionConfig action;
      action.ActionId = a.id;
      action.MethodName = a.method;
      action.Parameter = a.parameter;
      action.ActionLimit = a.limit;
      action.OfferName = "pack";
      config->actionConfigs.push_back(action);
    }
    PromoManager::Instance()->LoadCampaign({config});
    PromoManager::Instance()->SetCurrentTimestamp(1000, true);
    offer = PromoSystem::Instance()->GetOffer("pack");
    ASSERT_NE(offer, nullptr);
    offer->IncreaseActionCount("buy_store");  // its one purchase is spent

    engine::GameObject* visual = CreateObject("Visual");
    // Inactive until its components have their fields and the handler has its offer; activated as
    // the last step.
    visual->SetActive(false);
    auto* display = CreateObject("Display")->AddComponent<SingleDisplayComponent>();
    handler = visual->AddComponent<UIPromoButtonHandler>();
    for (const auto& a : actions) {
      auto* component = CreateObject(std::string("Action_") + a.id, visual)->AddComponent<ActionComponent>();
      component->actionId = a.id;
      component->SetOffer(offer);
      // All actions share one display, which lies outside the visual.
      component->SetPromotionComponent(display);
      handler->promoActions.push_back(component);
    }
    // Four buttons for three purchase actions, so one is left over and has to be hidden.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* go = CreateObject("Button" + std::to_string(i), visual);
      auto* button = go->AddComponent<UIPromoButton>();
      button->inAppVersion = CreateObject("InApp", go);
      button->gameCurrencyVersion = CreateObject("Coins", go);
      button->inAppBt = CreateObject("InAppBt", button->inAppVersion.get())->AddComponent<engine::ui::Button>();
      button->gameCurrencyBt = CreateObject("CoinsBt", button->gameCurrencyVersion.get())->AddComponent<engine::ui::Button>();
      handler->promoButtons.push_back(button);
    }
    handler->SetOffer(offer);
    visual->SetActive(true);
  }
  // These instances are static and would carry over into the next test. The waiting actions go
  // first, while the promotion system still exists.
  void TearDown() override {
    ActionManager::ClearWaitingActions();
    PromoSystem::SetInstance(nullptr);
    PromoManager::SetInstance(nullptr);
    // The service was given a pointer to store_, which is destroyed with the fixture, so it must
    // be taken back here.
    Quillon::Persistence::PersistenceService::SetImplementation(nullptr);
    SystemPanelsTest::TearDown();
  }
  bool WaitingPanelUp() const { return Up(Dynamic()->GetElement<UIWaitingPanel>()); }

  Quillon::Persistence::VolatilePersistenceService store_;
  // Shared with the PromoManager, so a test can read the recorded purchases and switch refuse
  // between clicks.
  std::shared_ptr<Store> actions_ = std::make_shared<Store>();
  Offer* offer = nullptr;
  UIPromoButtonHandler* handler = nullptr;
};

TEST_F(PromoButtonTest, EachPurchaseActionGetsTheNextButtonNamedByCurrencyAndPrice) {
  handler->SetupButtons("pack", nullptr);
  // Row i is button i: "buy_coins" takes 0, "close" is passed over, "buy_more" takes 1,
  // "buy_store" takes 2, and 3 stays free. "buy_more" has used 0 of 2 purchases and is enabled;
  // "buy_store" has used 1 of 1 and is not.
  const struct {
    bool shown;
    bool coins;
    std::string name;
    bool interactable;
  } expected[] = {{true, true, "bt_coins_500_1", true},
                  {true, true, "bt_coins_500_2", true},
                  // No store here: an empty price; its one purchase is spent.
                  {true, false, "bt_inapp_purchase__1", false},
                  {false, false, "", false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    UIPromoButton* button = handler->promoButtons[i].get();
    EXPECT_EQ(button->gameObject()->activeSelf(), e.shown) << i;
    // A left-over button was never set up, so its halves and name have nothing to compare.
    if (!e.shown) continue;
    EXPECT_EQ(button->gameCurrencyVersion->activeSelf(), e.coins) << i;
    EXPECT_EQ(button->inAppVersion->activeSelf(), !e.coins) << i;
    // The name and the interactable state are read from the half that is shown, as the name is
    // given only to that one.
    engine::ui::Button* bt = e.coins ? button->gameCurrencyBt.get() : button->inAppBt.get();
    EXPECT_EQ(bt->gameObject()->name(), e.name) << i;
    EXPECT_EQ(bt->interactable(), e.interactable) << i;
  }
  std::map<std::string, int32_t> names;
  EXPECT_EQ(UIPromoButtonHandler::GenerateBtName("inapp_purchase", "0,99 EUR", names), "bt_inapp_purchase_0,99_1")
      << "only the price's part before its first space";
}

// Answers one click three times: not bought, bought but refused, and bought and pending. Just the
// last may bring up the waiting panel.
TEST_F(PromoButtonTest, ACoinsButtonBuysOnlyWhenThePlayerBoughtAndWaitsOnlyForAPurchaseThatWaits) {
  handler->SetupButtons("pack", nullptr);
  std::function<void(bool)> close;
  std::string asked;
  // Notes what was asked and keeps the callback, so the test decides when to answer and with what.
  UIPromoButtonHandler::hooks().showConfirmation = [&](const std::string& productId, int32_t price, bool cash,
                                                       const std::string&, std::function<void(bool)> onClose) {
    asked = productId + " " + std::to_string(price) + (cash ? " cash" : " coins");
    close = std::move(onClose);
  };
  handler->promoButtons[0]->OnGameCurrencyClick();
  EXPECT_EQ(asked, "pack_coins 500 coins");
  ASSERT_TRUE(close);
  close(false);
  EXPECT_TRUE(actions_->purchases.empty()) << "not bought: no action";
  EXPECT_FALSE(WaitingPanelUp());

  // Refused at once (the player could not pay after all): nobody would take the panel away.
  actions_->refuse = true;
  close(true);
  EXPECT_EQ(actions_->purchases, std::vector<std::string>{"pack_coins"});
  // The refusal came while the action was running, so the waiting list is 0 before and after, and
  // the handler returns before it shows the panel.
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
  EXPECT_FALSE(WaitingPanelUp());

  actions_->refuse = false;
  // Now the purchase is only delayed: the list grows from 0 to 1, which lets the handler show the
  // panel.
  close(true);
  EXPECT_EQ(actions_->purchases.size(), 2u);
  EXPECT_EQ(ActionManager::WaitingActions().size(), 1u);
  Step();
  EXPECT_TRUE(WaitingPanelUp()) << "the purchase waits for the game server's answer";
}

// A buy button that asks first while its condition holds: the yes/no answer
// decides whether the button's action runs; without the condition it runs at once.
TEST_F(PromoButtonTest, ABuyButtonWithAConditionRunsItsActionOnlyOnAYes) {
  // The last column is the number of purchases expected: one without a question, none after a no,
  // one after a yes.
  const struct {
    const char* what;
    bool ask;
    bool yes;
    size_t bought;
  } cases[] = {{"no question", false, false, 1}, {"answered no", true, false, 0}, {"answered yes", true, true, 1}};
  EXPECT_FALSE(PromoConfirmPopupEvaluation::BoostOutlastsSeason()) << "no boosts and no season: nothing to warn of";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Purchases and waiting actions outlast a round, so without this a purchase from one case
    // would count in the next.
    actions_->purchases.clear();
    ActionManager::ClearWaitingActions();
    auto* evaluation = CreateObject("BuyNow")->AddComponent<PromoConfirmPopupEvaluation>();
    // This is "buy_coins", which has no limit, so a purchase in one round does not use it up for
    // the next.
    evaluation->actionComponent = handler->promoActions[0];
    // A copy, so that the condition holds the value itself and not a reference to the table's row.
    const bool ask = c.ask;
    evaluation->Setup([ask] { return ask; });
    evaluation->Signal_OnBuyNowClick();
    UIYesOrNoPanel* question = Dynamic()->GetElement<UIYesOrNoPanel>();
    // The question must be up exactly when the condition holds. It is an ASSERT because the answer
    // below uses the panel.
    ASSERT_EQ(Up(question), c.ask);
    if (c.ask) {
      EXPECT_TRUE(actions_->purchases.empty()) << "nothing before the answer";
      for (int i = 0; i < 30; ++i) Step();
      if (c.yes) question->Signal_BtYesRelease(); else question->Signal_BtNoRelease();
      // The purchases are counted only after the panel has gone and one more step has run, so an
      // answer that takes effect while it closes is included.
      StepUntilGone(question);
      Step();
    }
    EXPECT_EQ(actions_->purchases.size(), c.bought);
  }
}

// A visual whose offer ran out while it is still on screen (its display keeps
// it in focus): neither its coins button nor a button that would ask first
// buys anything.
TEST_F(PromoButtonTest, AVisualWhoseOfferRanOutBuysNothing) {
  // Sits on the handler's own object, with the second button on a child of it, so both ways to buy
  // belong to the visual whose offer ends.
  auto* visual = handler->gameObject()->AddComponent<PromoGfx>();
  visual->SetOffer(offer);
  handler->SetupButtons("pack", visual);
  auto* evaluation = CreateObject("BuyNow", handler->gameObject())->AddComponent<PromoConfirmPopupEvaluation>();
  evaluation->actionComponent = handler->promoActions[0];
  int asked = 0;
  // Says yes at once, so a popup opened after the end would also lead to a purchase, and both
  // checks below would notice it.
  UIPromoButtonHandler::hooks().showConfirmation = [&asked](const std::string&, int32_t, bool, const std::string&,
                                                            std::function<void(bool)> onClose) {
    ++asked;
    onClose(true);
  };
  // The end date itself already counts as over: at 2000 the visual has to report itself expired
  // after one step.
  PromoManager::Instance()->SetCurrentTimestamp(kPackEnds, true);
  Step();
  ASSERT_TRUE(visual->IsExpired());

  handler->promoButtons[0]->OnGameCurrencyClick();
  EXPECT_EQ(asked, 0) << "no confirmation for an offer that is over";
  // This button was given no condition and is checked separately, because its click does not pass
  // through OnButtonClicked.
  evaluation->Signal_OnBuyNowClick();
  EXPECT_TRUE(actions_->purchases.empty());
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
}

}  // namespace promo_button_test
