// The balls panel through the client's own start-up: the hub opens it, a card
// buys a level through the loopback server (answered, refused, never
// answered), a trail is equipped once, and back closes it after its exit.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/BagData.h"
#include "config/records/TimedBagReward.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/TrailsGridAdapter.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UIBallsBonusPanel.h"
#include "customization/panels/UIBallsPerkInformationPopup.h"
#include "customization/panels/UIInfoBalls.h"
#include "customization/panels/UIInfoSkills.h"
#include "customization/panels/UISkillItem.h"
#include "customization/panels/UISkillsPanel.h"
#include "customization/SkillsManager.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "lobby/UIHubPage.h"
#include "persistence/PlayerData.h"
#include "engine/render/Light.h"
#include "presentation/LightingManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/CollectorClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UpgradeAnswers.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UIElasticInAndOut.h"
#include "engine/ui/RectTransform.h"

namespace balls_panel_journey {

using freekick::testing::CollectorClientFixture;
using protocol::req;
using Result = protocol::purchase_other_result;

constexpr int32_t kBall = 5000;
constexpr int32_t kBallCards = 6000;
constexpr int32_t kOwnedTrail = 30007;
constexpr int32_t kPower = 9001;
constexpr int32_t kPowerCards = 9501;

class BallsPanelJourneyTest : public CollectorClientFixture {
 protected:
  enum class Answer { Success, Refuse, None };

  void SetUp() override {
    ClientFixture::SetUp();
    UIBallsPanel::NoEnterAnim = false;
    ReturningGuest(
        "u-balls", "balls-token", 8,
        [](protocol::session_state& data) {
          // Level 1 with the five cards level 2 needs, and one trail.
          // Power at level 1 with the cards of level 2 (its table starts at 10).
          for (auto [id, quantity] : std::vector<std::pair<int32_t, int32_t>>{
                   {kBall, 1}, {kBallCards, 5}, {kOwnedTrail, 1}, {kPower, 1}, {kPowerCards, 20}}) {
            auto* product = data.add_products();
            product->set_id(id);
            product->set_quantity(quantity);
          }
        },
        [this](const req& request, std::vector<req>& replies) {
          if (request.type() != req::PurchaseOtherRequest) return false;
          if (answer_ == Answer::None) return true;
          return freekick::testing::UpgradeAnswers::Answer(
              request, replies, answer_ == Answer::Success ? Result::Success : Result::InsufficientFunds);
        });
    ServeCollector("balls");
  }

  size_t Sent(req::type_enum type) const {
    size_t n = 0;
    for (const req& r : peer_->Received())
      if (r.type() == type) ++n;
    return n;
  }

  UIBallsPanel* OpenFromTheHub(PageDriver& driver, const std::function<void()>& onTheHub = {}) {
    EXPECT_TRUE(Start());
    EXPECT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    EXPECT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError() << driver.DumpVisible();
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
    engine::GameObject* hubGo = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage");
    UIHubPage* hub = hubGo != nullptr ? hubGo->GetComponent<UIHubPage>() : nullptr;
    if (hub == nullptr) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 120));
    EXPECT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/HubPage")) << driver.lastError();
    if (onTheHub) onTheHub();
    EXPECT_TRUE(driver.Tap("BtBalls")) << driver.lastError() << driver.DumpVisible();
    UIRoot* root = UIRoot::Instance();
    UIBallsPanel* panel = root != nullptr && root->ballsPanel ? root->ballsPanel->GetComponent<UIBallsPanel>() : nullptr;
    if (panel == nullptr) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return panel->gameObject()->activeInHierarchy() && !panel->checkIfEnterFinished; }, 300));
    EXPECT_TRUE(RunUntil([&] { return CardOf(*panel, kBall) != nullptr; }, 300)) << driver.DumpVisible();
    RunSeconds(1.5);  // the rows slide in
    PlayerData::Instance()->userData.softCurrency = 100000;
    driver.SetPage("Interface/Canvas/UIRoot/Panels/BallsPanel");
    return panel;
  }

  // The stats panel, opened from the hub once the balls panel has gone.
  UISkillsPanel* OpenStatsFromTheHub(PageDriver& driver, const std::function<void()>& onTheHub = {}) {
    OpenFromTheHub(driver, onTheHub);
    UIRoot::RemoveBallsPanel();
    RunSeconds(0.5);
    EXPECT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/HubPage")) << driver.lastError();
    EXPECT_TRUE(driver.Tap("BtSkills")) << driver.lastError() << driver.DumpVisible();
    UISkillsPanel* panel = UIRoot::Instance()->skillsPanel->GetComponent<UISkillsPanel>();
    const bool filled = RunUntil(
        [&] { return panel->gameObject()->activeInHierarchy() && !panel->fillingScroller && !panel->scrollerItems.empty(); }, 300);
    EXPECT_TRUE(filled);
    RunSeconds(0.5);
    return filled ? panel : nullptr;
  }

  static UIBallItem* CardOf(const UIBallsPanel& panel, int32_t ballId) {
    if (!panel.newScroller) return nullptr;
    for (const auto& row : panel.newScroller->pool()) {
      if (!row || !row->activeInHierarchy()) continue;
      for (UIBallItem* card : row->GetComponentsInChildren<UIBallItem>()) {
        if (card->ball() != nullptr && card->ball()->ID == ballId) return card;
      }
    }
    return nullptr;
  }

  static engine::GameObject* UpgradeButtonOf(UIBallItem* card) {
    engine::Transform* t = card->transform()->Find("Upgrade");
    return t != nullptr ? t->gameObject() : nullptr;
  }

  // Records the sections the shop opens on, still reporting them as the client does.
  void RecordShopSections() {
    auto shopEnter = UIShopScrollerPage::hooks().shopEnter;
    UIShopScrollerPage::hooks().shopEnter = [this, shopEnter](const std::string& section) {
      shopSections_.push_back(section);
      if (shopEnter) shopEnter(section);
    };
  }

  static bool ShopShown() {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  }

  // The currency bar, shown under the placeholder with its buy buttons (the client is online).
  static UICurrencyBar* BarShownUnder(const engine::Transform* placeholder) {
    const CurrencyBarManager* bars = CurrencyBarManager::Instance();
    UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
    if (bar == nullptr) return nullptr;
    EXPECT_EQ(bar->transform()->parent(), placeholder);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar->buttonsActive);
    return bar;
  }

  Answer answer_ = Answer::Success;
  std::vector<std::string> shopSections_;
};

TEST_F(BallsPanelJourneyTest, TheHubOpensThePanelWhoseCardBuysALevelAndBackClosesItAfterTheExit) {
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  UIBallItem* card = CardOf(*panel, kBall);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->tfLevel->text(), "1");
  ASSERT_GT(card->upgradeButton->alpha(), 0.5f) << "five cards: the upgrade shows";
  // The hub background's light has faded out behind the panel.
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  engine::Transform* light = background->hubElementsGO->transform()->Find("Glow/light");
  ASSERT_NE(light, nullptr);
  EXPECT_LT(light->gameObject()->GetComponent<engine::ui::Image>()->color().a, 0.01f);
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;

  ASSERT_TRUE(driver.Tap(UpgradeButtonOf(card))) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return !card->IsUpgrading(); }, 600));
  BallsManager* balls = BallsManager::Get();
  EXPECT_EQ(balls->GetBallForDataAccess(kBall)->level, 2);
  EXPECT_EQ(Sent(req::PurchaseOtherRequest), 1u);
  EXPECT_LT(PlayerData::Instance()->userData.softCurrency, coins) << "the price is spent";
  EXPECT_EQ(card->tfLevel->text(), "2");
  EXPECT_TRUE(Reached("ball 5000 upgraded to level 2")) << ::testing::PrintToString(Journey()->Steps());
  // The purchase is reported as a ball upgrade paid in coins.
  EXPECT_TRUE(Collected("\"currency_name\":\"coins\",\"upgrade_id\":\"5000\",\"upgrade_type\":\"ball\""));

  // The info button explains the three stats.
  ASSERT_TRUE(driver.Tap("InfoButton")) << driver.lastError();
  RunSeconds(0.5);
  UIInfoBalls* info = engine::FindObjectOfType<UIInfoBalls>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->tfTitle->text(), "Ball stats");
  EXPECT_EQ(info->tfPower->text(), "Power:");
  UIDynamic::UIDynamicManager::Instance()->HideNow<UIInfoBalls>();
  RunSeconds(0.5);

  // The common perk's information counts the player's common balls and their levels.
  ASSERT_TRUE(driver.Tap("Perks/Old/Common")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.5);
  UIBallsPerkInformationPopup* perk = engine::FindObjectOfType<UIBallsPerkInformationPopup>();
  ASSERT_NE(perk, nullptr);
  EXPECT_EQ(perk->titleText->text(), "Free coins");
  EXPECT_EQ(perk->contentTextTop->text(), "1 balls, 2 levels\n=");
  UIDynamic::UIDynamicManager::Instance()->HideNow<UIBallsPerkInformationPopup>();
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("BonusInfoButton")) << driver.lastError();
  RunSeconds(0.5);
  UIBallsBonusPanel* bonus = engine::FindObjectOfType<UIBallsBonusPanel>();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->tfTitle->text(), "Ball perks");
  UIDynamic::UIDynamicManager::Instance()->HideNow<UIBallsBonusPanel>();
  RunSeconds(0.5);

  // Back: the panel goes once its state machine is at rest again.
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "the exit plays first";
  ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->activeInHierarchy(); }, 300));
  EXPECT_EQ(UIManager::ActivePageName(), "HubPage");
}

// The hub carries the coins bar at the top; the balls panel borrows it and,
// once closed, the hub takes it back.
TEST_F(BallsPanelJourneyTest, TheHubHoldsTheCoinsBarAndTakesItBackWhenThePanelCloses) {
  PageDriver driver(harness());
  UIHubPage* hub = nullptr;
  const auto barUnderTheHub = [&] {
    const CurrencyBarManager* bars = CurrencyBarManager::Instance();
    const UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
    return hub != nullptr && hub->currencyBarPlaceholder && bar != nullptr &&
           bar->transform()->parent() == hub->currencyBarPlaceholder->transform() &&
           bar->gameObject()->activeInHierarchy();
  };
  UIBallsPanel* panel = OpenFromTheHub(driver, [&] {
    hub = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage")->GetComponent<UIHubPage>();
    EXPECT_TRUE(barUnderTheHub()) << "shown with the hub";
  });
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(barUnderTheHub()) << "the panel holds it";
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->activeInHierarchy(); }, 300));
  EXPECT_TRUE(barUnderTheHub());
}

// While the balls panel plays its exit the hub's entries stay shut, also when
// the panel was opened straight from another page (no entry tap pending).
TEST_F(BallsPanelJourneyTest, TheHubsEntriesStayShutWhileTheBallsPanelExits) {
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  UIHubPage* hub = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage")->GetComponent<UIHubPage>();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(UIBallsPanel::exiting);
  Step();
  UIHubPage::goingToCustomizePanel = false;  // as after a request from the profile
  hub->Signal_OnSkillsRelease();
  EXPECT_NE(UIHubPage::panelToShow, "skills");
  ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->activeInHierarchy(); }, 300));
}

TEST_F(BallsPanelJourneyTest, ARefusedUpgradeKeepsTheOldLevelAndItsButton) {
  answer_ = Answer::Refuse;
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  UIBallItem* card = CardOf(*panel, kBall);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(driver.Tap(UpgradeButtonOf(card))) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !card->IsUpgrading(); }, 600));
  EXPECT_EQ(BallsManager::Get()->GetBallForDataAccess(kBall)->level, 1);
  EXPECT_EQ(card->tfLevel->text(), "1");
  EXPECT_GT(card->upgradeButton->alpha(), 0.5f);
}

TEST_F(BallsPanelJourneyTest, AnUnansweredUpgradeEndsAtTheTimeOutAndASecondTapMeanwhileSendsNothing) {
  answer_ = Answer::None;
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  BallsManager* balls = BallsManager::Get();
  balls->UpgradeTimeoutSeconds = 2.0f;
  UIBallItem* card = CardOf(*panel, kBall);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(driver.Tap(UpgradeButtonOf(card))) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseOtherRequest, 1));
  RunSeconds(0.3);
  EXPECT_TRUE(card->IsUpgrading());
  card->canUpgradeButton = true;  // as another card's would be
  card->Signal_OnBallUpgradeRelease();
  RunSeconds(0.3);
  EXPECT_EQ(Sent(req::PurchaseOtherRequest), 1u) << "no purchase whose answer would be ignored";
  ASSERT_TRUE(RunUntil([&] { return !card->IsUpgrading(); }, 600));
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_EQ(card->tfLevel->text(), "1");
  EXPECT_GT(card->upgradeButton->alpha(), 0.5f);
}

TEST_F(BallsPanelJourneyTest, ATrailIsEquippedWithOneUpdateAndTheEquippedOneSendsNothing) {
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(driver.Tap("BtTrails")) << driver.lastError();
  RunSeconds(0.8);
  UIBallCustomizationItem* cell = nullptr;
  for (UIBallCustomizationItem* c : panel->trailsAdapter->VisibleCells())
    if (c->customizationData().id == kOwnedTrail) cell = c;
  ASSERT_NE(cell, nullptr) << ::testing::PrintToString(panel->trailsAdapter->Data());
  const size_t before = Sent(req::EquipmentUpdateRequest);
  ASSERT_TRUE(driver.Tap(cell->gameObject())) << driver.lastError() << driver.DumpVisible();
  EXPECT_TRUE(BallsCustomizationDataManager::Get()->IsEquipped(kOwnedTrail));
  ASSERT_TRUE(peer_->WaitForCountOf(req::EquipmentUpdateRequest, before + 1));
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap(cell->gameObject())) << driver.lastError();
  RunSeconds(0.5);
  EXPECT_EQ(Sent(req::EquipmentUpdateRequest), before + 1);
}

// The info button explains the balls: the shipped panel slides it away on the
// trails tab and back when the balls tab is chosen again.
TEST_F(BallsPanelJourneyTest, TheInfoButtonLeavesWithTheTrailsTabAndComesBackWithTheBalls) {
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->infoButtonAnimation.get(), nullptr) << "the template gives the info button its movement";
  engine::ui::RectTransform* info = panel->infoButtonAnimation->transformToMove.get();
  ASSERT_NE(info, nullptr);
  const float in = info->anchoredPosition().x;
  ASSERT_TRUE(driver.Tap("BtTrails")) << driver.lastError();
  RunSeconds(0.8);
  EXPECT_GT(info->anchoredPosition().x, in + 100.0f) << "out of the way of the trails";
  ASSERT_TRUE(driver.Tap("BtBalls")) << driver.lastError();
  RunSeconds(0.8);
  EXPECT_EQ(info->anchoredPosition().x, in);
}

TEST_F(BallsPanelJourneyTest, TheHubOpensTheStatsPanelWhosePowerCardBuysALevel) {
  PageDriver driver(harness());
  UISkillsPanel* panel = OpenStatsFromTheHub(driver, [] { CurrencyBarManager::GetOrCreate(); });
  ASSERT_NE(panel, nullptr);
  UISkillItem* power = panel->scrollerItems.front()->skillItem1.get();
  ASSERT_NE(power, nullptr);
  ASSERT_EQ(power->currSkill()->Skilltype, Rerora::SkillTypes::POWER);
  EXPECT_EQ(power->tfExp->text(), "10/10");
  ASSERT_TRUE(power->UpgradeButton->activeInHierarchy()) << "enough cards: the upgrade shows";
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/SkillsPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap(power->UpgradeButton.get())) << driver.lastError() << driver.DumpVisible();
  // While the upgrade plays, the bar's "+" does not take the player to the shop.
  RunSeconds(0.05);
  ASSERT_TRUE(UISkillsPanel::upgradingStat);
  if (UICurrencyBar* bar = CurrencyBarManager::Instance() != nullptr ? CurrencyBarManager::Instance()->CurrencyBar() : nullptr) {
    bar->Signal_OnSoftCurrencyPlusRelease();
    RunSeconds(0.05);
    EXPECT_NE(UIManager::Instance()->FrontPopup() != nullptr ? UIManager::Instance()->FrontPopup()->gameObject()->name() : std::string(), "ShopScrollerPage");
  } else {
    ADD_FAILURE() << "the stats panel shows no currency bar";
  }
  ASSERT_TRUE(RunUntil([&] { return !power->IsAnimatingWithLocalChecks(); }, 600));
  EXPECT_EQ(power->currSkill()->Level, 2);
  EXPECT_EQ(power->tfLevel->text(), "2");
  EXPECT_TRUE(Reached("stat POWER upgraded to level 2")) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Collected("\"upgrade_id\":\"9001\",\"upgrade_type\":\"stat\""));
  EXPECT_FALSE(UISkillsPanel::upgradingStat);
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->activeInHierarchy(); }, 300));
}

// The stats info opened from the panel goes with it when the panel is taken
// away beneath it, instead of staying up over the hub.
TEST_F(BallsPanelJourneyTest, TheStatsInfoGoesWithTheStatsPanel) {
  PageDriver driver(harness());
  UISkillsPanel* panel = OpenStatsFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/SkillsPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("InfoButton")) << driver.lastError() << driver.DumpVisible();
  auto infoShown = [] {
    const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const UIInfoSkills* info = dynamic != nullptr ? dynamic->GetElement<UIInfoSkills>() : nullptr;
    return info != nullptr && info->IsShown();
  };
  ASSERT_TRUE(RunUntil(infoShown, 120));
  UIRoot::RemoveSkillsPanel();
  EXPECT_TRUE(RunUntil([&] { return !infoShown(); }, 120));
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

// The panel carries the shop's currency bar, with its buy buttons while
// online; an upgrade counts the coins down on it, and the bag button opens
// the shop on its bags for the panel to come back to.
TEST_F(BallsPanelJourneyTest, ThePanelCarriesTheCurrencyBarAndItsBagButtonOpensTheShopOnItsBags) {
  PageDriver driver(harness());
  // The bar's manager is made by the first page that asks for it (the career's, the friends').
  UIBallsPanel* panel = OpenFromTheHub(driver, [] { CurrencyBarManager::GetOrCreate(); });
  ASSERT_NE(panel, nullptr);
  UICurrencyBar* bar = BarShownUnder(panel->currencyBarPlaceholder.get());
  ASSERT_NE(bar, nullptr);

  UIBallItem* card = CardOf(*panel, kBall);
  ASSERT_NE(card, nullptr);
  bar->SetLerpingSoftCurrencyEnabled(false);
  bar->SetLerpingHardCurrencyEnabled(false);
  ASSERT_TRUE(driver.Tap(UpgradeButtonOf(card))) << driver.lastError();
  EXPECT_TRUE(bar->LerpingSoftCurrencyEnabled) << "the price counts down on the bar";
  EXPECT_FALSE(bar->LerpingHardCurrencyEnabled);
  ASSERT_TRUE(RunUntil([&] { return !card->IsUpgrading(); }, 600));

  RecordShopSections();
  UIShopPopup::gotoBags = UIShopPopup::FromBallsPanel = UIShopPopup::backToBallsPanel = false;
  ASSERT_TRUE(driver.Tap("Contents/Balls/GetMore")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil(ShopShown));
  EXPECT_EQ(shopSections_, std::vector<std::string>{"Bags"});
  EXPECT_TRUE(UIShopPopup::gotoBags);
  EXPECT_TRUE(UIShopPopup::FromBallsPanel);
  EXPECT_TRUE(UIShopPopup::backToBallsPanel);
  EXPECT_FALSE(UIShopPopup::FromSkillsPanel);
}

// Short of the coins, the upgrade sends nothing and opens the shop on its
// coins; a second tap with the shop in front keeps it open there.
TEST_F(BallsPanelJourneyTest, AnUpgradeShortOfCoinsOpensTheShopOnItsCoinsAndSendsNothing) {
  PageDriver driver(harness());
  UIBallsPanel* panel = OpenFromTheHub(driver);
  ASSERT_NE(panel, nullptr);
  UIBallItem* card = CardOf(*panel, kBall);
  ASSERT_NE(card, nullptr);
  PlayerData::Instance()->userData.softCurrency = 0;
  RecordShopSections();
  ASSERT_TRUE(driver.Tap(UpgradeButtonOf(card))) << driver.lastError();
  ASSERT_TRUE(RunUntil(ShopShown));
  EXPECT_EQ(shopSections_, std::vector<std::string>{"Coins"});
  RunSeconds(0.5);
  card->Signal_OnBallUpgradeRelease();
  RunSeconds(0.5);
  EXPECT_TRUE(ShopShown());
  EXPECT_EQ(shopSections_, std::vector<std::string>{"Coins"}) << "the shop in front scrolls; no second one opens";
  EXPECT_EQ(Sent(req::PurchaseOtherRequest), 0u);
  EXPECT_EQ(BallsManager::Get()->GetBallForDataAccess(kBall)->level, 1);
}

// The stats panel carries the bar too, and its bag button opens the shop on
// its bags for the panel to come back to.
TEST_F(BallsPanelJourneyTest, TheStatsPanelCarriesTheCurrencyBarAndItsBagButtonOpensTheShopOnItsBags) {
  PageDriver driver(harness());
  UISkillsPanel* panel = OpenStatsFromTheHub(driver, [] { CurrencyBarManager::GetOrCreate(); });
  ASSERT_NE(panel, nullptr);
  UICurrencyBar* bar = BarShownUnder(panel->currencyBarPlaceholder.get());
  ASSERT_NE(bar, nullptr);

  RecordShopSections();
  UIShopPopup::gotoBags = UIShopPopup::FromSkillsPanel = UIShopPopup::backToSkillsPanel = false;
  UIShopPopup::FromSkillsInvitePanel = true;
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/SkillsPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Banner/BtGet")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil(ShopShown));
  EXPECT_EQ(shopSections_, std::vector<std::string>{"Bags"});
  EXPECT_TRUE(UIShopPopup::gotoBags);
  EXPECT_TRUE(UIShopPopup::FromSkillsPanel);
  EXPECT_TRUE(UIShopPopup::backToSkillsPanel);
  EXPECT_FALSE(UIShopPopup::FromSkillsInvitePanel) << "opened from the panel itself, not its invite panel";
  EXPECT_FALSE(UIShopPopup::FromBallsPanel);
  EXPECT_FALSE(UIShopPopup::BagDiscountEnabled) << "the hub came from the lobby, not from a bag";
}

// While the stats panel fills its grid its spinner turns backwards at 150
// degrees a second; the panel puts the lights out of the hub's state and lays
// the cards out by each stat's sorting order.
TEST_F(BallsPanelJourneyTest, TheStatsPanelResetsTheLightsTurnsItsSpinnerAndOrdersItsCards) {
  PageDriver driver(harness());
  OpenFromTheHub(driver);
  UIRoot::RemoveBallsPanel();
  RunSeconds(0.5);
  // Power last; the others keep their configured order.
  Rerora::Skill* powerStat = Rerora::SkillsManager::Instance().GetSkillByType(Rerora::SkillTypes::POWER);
  ASSERT_TRUE(powerStat != nullptr && powerStat->data);
  powerStat->data->sortingOrder = 5;
  // The stadium's light, shared by the menus once a match scene has loaded, posed for the hub.
  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  sun->AddComponent<engine::Light>();
  auto* lights = sun->AddComponent<Rerora::Lighting::LightingManager>();
  ASSERT_EQ(Rerora::Lighting::LightingManager::Instance(), lights);
  lights->SetState(Rerora::Lighting::LightStates::Scene3D);
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/HubPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtSkills")) << driver.lastError() << driver.DumpVisible();
  UISkillsPanel* panel = UIRoot::Instance()->skillsPanel->GetComponent<UISkillsPanel>();
  ASSERT_TRUE(RunUntil([&] { return panel->gameObject()->activeInHierarchy(); }, 300));
  EXPECT_EQ(lights->state(), Rerora::Lighting::LightStates::None);

  ASSERT_TRUE(panel->fillingScroller) << "the first fill waits for the enter animation";
  engine::Transform* spinner = panel->loadingFillScroller->transform();
  ASSERT_TRUE(spinner->gameObject()->activeInHierarchy());
  const engine::Quaternion before = spinner->localRotation();
  Step(0.1);
  ASSERT_TRUE(panel->fillingScroller);
  const engine::Quaternion expected = before * engine::Quaternion::AngleAxis(-15.0f, engine::Vector3::forward());
  EXPECT_LT(engine::Quaternion::Angle(spinner->localRotation(), expected), 0.5f);

  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller && panel->scrollerItems.size() == 2; }, 300));
  EXPECT_FALSE(spinner->gameObject()->activeSelf());
  std::vector<Rerora::SkillTypes> shown;
  for (const auto& row : panel->scrollerItems)
    for (UISkillItem* card : {row->skillItem1.get(), row->skillItem2.get()})
      if (card != nullptr && card->currSkill() != nullptr) shown.push_back(card->currSkill()->Skilltype);
  EXPECT_EQ(shown, (std::vector<Rerora::SkillTypes>{Rerora::SkillTypes::ACCURACY, Rerora::SkillTypes::CURVE,
                                                    Rerora::SkillTypes::GLOVES, Rerora::SkillTypes::POWER}));
  powerStat->data->sortingOrder = 0;
}

// Back from a bag to the customise hub: the stats panel's bag button lets the
// shop offer the bag discount; the panel's hiding forgets where it came from.
TEST_F(BallsPanelJourneyTest, ByWayOfTheBagPageTheStatsPanelsBagButtonAllowsTheBagDiscount) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(0.5);
  CurrencyBarManager::GetOrCreate();
  // A prize bag whose contents came with it and made no card: done once opened.
  TimedBagReward prize;
  prize.bagCategory = BagData::BagCategory::common;
  prize.IsTimed = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = prize;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(prize.bagCategory);
  UIManager::GoToPage("OpenBagPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* bagPage = UIOpenBagPage::Instance();
  ASSERT_NE(bagPage, nullptr);
  ASSERT_TRUE(RunUntil([bagPage] { return bagPage->canOpenWithOneTap; }, 120));
  bagPage->OpenBag();
  ASSERT_TRUE(RunUntil([bagPage] { return bagPage->inputsEnabled; }, 600));
  RunSeconds(0.05);
  // The bag page's customise button leads to the hub.
  bagPage->Signal_OnCustomizeRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  engine::GameObject* hubGo = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage");
  UIHubPage* hub = hubGo != nullptr ? hubGo->GetComponent<UIHubPage>() : nullptr;
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 120));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/HubPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtSkills")) << driver.lastError() << driver.DumpVisible();
  UISkillsPanel* panel = UIRoot::Instance()->skillsPanel->GetComponent<UISkillsPanel>();
  ASSERT_TRUE(RunUntil([&] { return panel->gameObject()->activeInHierarchy() && !panel->fillingScroller; }, 300));
  EXPECT_TRUE(UISkillsPanel::FromOpenBagPage);
  RunSeconds(0.5);

  UIShopPopup::BagDiscountEnabled = false;
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/SkillsPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Banner/BtGet")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil(ShopShown));
  EXPECT_TRUE(UIShopPopup::BagDiscountEnabled);
  EXPECT_TRUE(UIShopPopup::gotoBags);
  UIRoot::RemoveSkillsPanel();
  EXPECT_FALSE(UISkillsPanel::FromOpenBagPage);
}

// A ball bought on a card of the open-bag page lets the page's currency bar
// count the price down (the balls panel is not there to do it).
TEST_F(BallsPanelJourneyTest, ABallBoughtOnTheBagPageCountsThatPagesCurrencyBarDown) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(0.5);
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(bars->currencyBar);
  bars->currencyBar->SetLerpingSoftCurrencyEnabled(false);
  bars->currencyBar->SetLerpingHardCurrencyEnabled(false);

  // The card as a reward page holds it, under the bag page.
  engine::GameObject* go = engine::GameObject::Create("BallCard", page->gameObject());
  UIBallItem* card = go->AddComponent<UIBallItem>();
  card->Setup(BallsManager::Get()->GetBallForDataAccess(kBall), false, false);
  PlayerData::Instance()->userData.softCurrency = 100000;
  card->Signal_OnBallUpgradeRelease();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseOtherRequest, 1));
  EXPECT_TRUE(bars->currencyBar->LerpingSoftCurrencyEnabled) << "the bag page's bar counts the coins down";
  EXPECT_FALSE(bars->currencyBar->LerpingHardCurrencyEnabled) << "a coin price leaves the cash alone";
  ASSERT_TRUE(RunUntil([&] { return !card->IsUpgrading(); }, 600));
  EXPECT_EQ(BallsManager::Get()->GetBallForDataAccess(kBall)->level, 2);
}

}  // namespace balls_panel_journey
