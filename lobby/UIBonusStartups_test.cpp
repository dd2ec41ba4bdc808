// The first-session gift's and the welcome bonus's start-up entries: their
// own triggers in front of the common gate.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "lobby/UIDailyBonusStartup.h"
#include "lobby/UIWelcomeBonusStartup.h"
#include "rewards/WelcomeBonusManager.h"
#include "testing/ui/UIShellTestScene.h"
#include "ui/shell/UIManager.h"

namespace bonus_startups_test {

// Lets a test switch the two conditions of the gift and records the panels it opens. Other
// tutorial states read as done and other offers as inactive, so they do not hold the entry back.
class GiftServices : public GameManagerServices {
 public:
  bool lessonDone = true;
  bool outOfCoins = false;
  std::vector<std::string> shown;
  bool TutorialStateDone(const std::string& state) override { return state != "OpenTimedBagsTutorial" || lessonDone; }
  bool PromoIsOfferActive(const std::string& offer) override { return offer == "OutOfCoins" && outOfCoins; }
  void ShowDailyBonusPanel(const std::string& title, const std::string&, int32_t amount, bool isGold,
                           int32_t index) override {
    // One line per panel, for example "gift_first_session_gift 250 coins 2" for title, amount,
    // currency and icon index.
    shown.push_back(title + " " + std::to_string(amount) + (isGold ? " cash " : " coins ") + std::to_string(index));
  }
};

class BonusStartupsTest : public UIShellTest {
 protected:
  // The page change needs a step to take effect, and the entries are checked against the page that
  // is active: on the shop page the welcome bonus is refused.
  void SetUp() override {
    UIShellTest::SetUp();
    UIManager::GoToPage("MainPage");
    Step();
    engine::GameObject* holder = CreateObject("StartupElements");
    gift_ = holder->AddComponent<UIDailyBonusStartup>();
    welcome_ = holder->AddComponent<UIWelcomeBonusStartup>();
    services_ = std::make_shared<GiftServices>();
    GameManager::SetServices(services_);
  }
  // The services and the gift flag are static and would leak into the next test.
  void TearDown() override {
    GameManager::SetServices(nullptr);
    GameManager::FirstSessionGiftAvailable = false;
    UIShellTest::TearDown();
  }
  UIDailyBonusStartup* gift_ = nullptr;
  UIWelcomeBonusStartup* welcome_ = nullptr;
  std::shared_ptr<GiftServices> services_;
};

TEST_F(BonusStartupsTest, TheGiftWaitsForTheBagLessonAndNoOutOfCoinsOffer) {
  EXPECT_FALSE(gift_->EvaluateShow());  // not made available by the server
  GameManager::FirstSessionGiftAvailable = true;
  GameManager::DailyBonusQuantity = 250;
  // Type 2 means cash; 1 makes the panel show coins.
  GameManager::DailyBonusType = 1;
  services_->lessonDone = false;
  EXPECT_FALSE(gift_->EvaluateShow());
  services_->lessonDone = true;
  services_->outOfCoins = true;
  EXPECT_FALSE(gift_->EvaluateShow());
  services_->outOfCoins = false;
  ASSERT_TRUE(gift_->EvaluateShow());
  gift_->Show();
  EXPECT_FALSE(GameManager::FirstSessionGiftAvailable);
  EXPECT_EQ(services_->shown, std::vector<std::string>{"gift_first_session_gift 250 coins 2"});
  // Show used up the flag, so the same gift is not offered twice.
  EXPECT_FALSE(gift_->EvaluateShow());
}

// Enabled alone is not enough: the player must be eligible too, and the main page must be active.
TEST_F(BonusStartupsTest, TheWelcomeBonusIsOfferedOnlyWhileDue) {
  WelcomeBonusManager& bonus = WelcomeBonusManager::Instance();
  EXPECT_FALSE(welcome_->EvaluateShow());
  bonus.WelcomeBonusEnabled = true;
  EXPECT_FALSE(welcome_->EvaluateShow());
  bonus.EligibleForWelcomeBonus = true;
  EXPECT_TRUE(welcome_->EvaluateShow());
  UIManager::GoToPage("ShopPage");
  Step();
  EXPECT_FALSE(welcome_->EvaluateShow());
}

}  // namespace bonus_startups_test
