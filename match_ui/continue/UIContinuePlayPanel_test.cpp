#include "match_ui/continue/UIContinuePlayPanel.h"

#include <gtest/gtest.h>

#include "app/InterfaceRootBindings.h"
#include "config/records/CareerStageData.h"
#include "app/GameMatchServices.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "testing/ui/SystemPanelsTestScene.h"

namespace {

using Reason = UIContinuePlayPanel::LoseReason;

class ContinuePanelTest : public game_manager_test::ControllerFixture<SystemPanelsTest> {
 protected:
  void SetUp() override {
    game_manager_test::ControllerFixture<SystemPanelsTest>::SetUp();
    // The registry sets the panel up as the composition root binds it.
    freekick::app::UnwiredList waiting;
    freekick::app::BindInterfaceRoot(waiting);
    game_ = GameManager::Instance() != nullptr ? GameManager::Instance() : CreateWith<GameManager>("GameManager");
    config_ = ConfigurationManager::Get() != nullptr ? ConfigurationManager::Get()
                                                     : CreateWith<ConfigurationManager>("configuration");
    match_ = Rerora::GameplayManager::Get() != nullptr ? Rerora::GameplayManager::Get()
                                                        : CreateWith<Rerora::GameplayManager>("GameplayManager");
    auto product = std::make_shared<ProductData>();
    product->id = "try_again_refill";
    product->productType = "type_try_again_refill";
    product->price = 10;
    product->currency = "cash";
    config_->productsDictionary.Add(product->id, product);
    auto stage = std::make_shared<CareerStageData>(1, 1, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02",
                                                   std::nullopt, Rerora::CareerStageTypes::multi, 0, 0,
                                                   Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 0.0f, false);
    stage->tryAgainValue = 15.9f;
    // The stage's own figure differs from the product's: the panel shows what is charged.
    stage->tryAgainCost = 3;
    game_->CurrentCareerStageData = stage;
    Step();
  }

  UIContinuePlayPanel* Offer(Reason reason) {
    UIRoot::ShowContinuePlayPanel(static_cast<int32_t>(reason));
    StepFrames(30);
    return Dynamic()->GetElement<UIContinuePlayPanel>();
  }

  GameManager* game_ = nullptr;
  ConfigurationManager* config_ = nullptr;
  Rerora::GameplayManager* match_ = nullptr;
};

TEST_F(ContinuePanelTest, EachReasonShowsItsVariantAndThePriceCharged) {
  struct Case {
    Reason reason;
    const char* shownRoot;
    std::string extra;
  };
  for (const Case& c : {Case{Reason::LifeLimit, "Lives", "+15"}, Case{Reason::TimeLimit, "Time", "+time_second_single_text"},
                        Case{Reason::RedBoxDown, "RedBox", ""}}) {
    UIContinuePlayPanel* panel = Offer(c.reason);
    ASSERT_TRUE(Up(panel));
    EXPECT_EQ(panel->tfContinueValue->text(), "10");
    EXPECT_EQ(panel->lifeInterfaceRoot->activeSelf(), c.reason == Reason::LifeLimit);
    EXPECT_EQ(panel->timeInterfaceRoot->activeSelf(), c.reason == Reason::TimeLimit);
    EXPECT_EQ(panel->redBoxInterfaceRoot->activeSelf(), c.reason == Reason::RedBoxDown);
    if (c.reason == Reason::LifeLimit) { EXPECT_EQ(panel->extraLifeText->text(), c.extra); }
    // Without a language the key has no "$" for the seconds.
    if (c.reason == Reason::TimeLimit) { EXPECT_EQ(panel->extraTimeText->text(), c.extra); }
    Dynamic()->Hide<UIContinuePlayPanel>(false);
    Step();
  }
  // Without a career stage: the default refill, the same charged price.
  game_->CurrentCareerStageData = nullptr;
  UIContinuePlayPanel* panel = Offer(Reason::LifeLimit);
  EXPECT_EQ(panel->extraLifeText->text(), "+5");
  EXPECT_EQ(panel->tfContinueValue->text(), "10");
}

// A hidden panel keeps its object with its canvas off: it counts as closed, so
// the match offers to continue again and the root does not hide it twice.
TEST_F(ContinuePanelTest, AnOfferThatWasHiddenCountsAsClosed) {
  freekick::app::GameMatchServices services;
  EXPECT_FALSE(services.IsContinuePlayPanelOpen());
  ASSERT_TRUE(Up(Offer(Reason::LifeLimit)));
  EXPECT_TRUE(services.IsContinuePlayPanelOpen());
  UIRoot::RemoveContinuePlayPanel();
  StepFrames(60);
  EXPECT_FALSE(services.IsContinuePlayPanelOpen());
  ASSERT_TRUE(Up(Offer(Reason::TimeLimit)));
  EXPECT_TRUE(services.IsContinuePlayPanelOpen());
}

TEST_F(ContinuePanelTest, TheRefillAddsWholeLivesAndExactSeconds) {
  auto& mini = match_->GetStateData().miniGameData;
  mini.lifesRemaining = 0;
  Offer(Reason::LifeLimit)->OnTryAgainRefillProductPurchased();
  EXPECT_EQ(mini.lifesRemaining, 15);
  StepFrames(30);

  Offer(Reason::TimeLimit)->OnTryAgainRefillProductPurchased();
  EXPECT_FLOAT_EQ(mini.timeLimit, 15.9f);
  EXPECT_FLOAT_EQ(mini.timeRemaining, 15.9f);
  EXPECT_FLOAT_EQ(mini.timeOffset, match_->GetMatchTime());
}

TEST_F(ContinuePanelTest, AFailedPurchaseBringsTheOfferBack) {
  // Not enough cash: the game controller opens the shop instead, and it closes without a purchase.
  PlayerData* player = PlayerData::Instance() != nullptr ? PlayerData::Instance() : CreateWith<PlayerData>("player");
  player->userData.hardCurrency = 0;
  UIContinuePlayPanel* panel = Offer(Reason::LifeLimit);
  ASSERT_TRUE(driver->Tap("UIContinuePlayPanel/Panel/ContinueButton")) << driver->lastError();
  EXPECT_TRUE(panel->awaitingRefill);
  EXPECT_FALSE(panel->IsShown()) << "not hidden";
  StepFrames(5);
  EXPECT_TRUE(UIRoot::IsInShopPage()) << "no shop";
  // The offer waits while the shop is open, and comes back once it is left.
  if (UIRoot::IsInShopPage()) {
    StepFrames(20);
    EXPECT_FALSE(Up(panel));
    UIManager::Instance()->PopPopup();
  }
  StepFrames(40);
  EXPECT_TRUE(Up(panel));
  EXPECT_FALSE(panel->awaitingRefill);
  EXPECT_EQ(panel->extraLifeText->text(), "+15");
  // Closing ends the mini-game instead, with no second offer.
  ASSERT_TRUE(driver->Tap("UIContinuePlayPanel/CloseButton")) << driver->lastError();
  StepFrames(40);
  EXPECT_FALSE(Up(panel));
}

}  // namespace
