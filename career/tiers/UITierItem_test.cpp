/*
 * Drives the tier card the way the strip and the career popup do: presses that start a match, are
 * refused or lead to the shop, the lock and coming-soon faces, the turn to the back and the cached
 * online figure. The base fixture shows three tiers and reads the outcome of a press from the game
 * controller, where CurrentTierId 0 means that no match was started. The career fixture builds on
 * it with a tier table filled by hand and sets a card up for a stage made in the test.
 */
#include "career/tiers/UITierItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "testing/career/TiersTestSupport.h"
#include "config/ConfigurationManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "testing/PageDriver.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "protocol/player.pb.h"

namespace {

using tiers_test::Kind;
using tiers_test::Tier;
using tiers_test::TiersTest;

// Counts how often the card asks an open popup shop for coins, which tells that path apart from
// pushing the shop page.
class CoinsShop : public UIShopPopup {
 public:
  void OnNotEnoughSoftCurrency() override { ++told; }
  int32_t told = 0;
};

class UITierItemTest : public TiersTest {
 protected:
  void SetUp() override {
    TiersTest::SetUp();
    // This is a static, so a value left by an earlier test would pass for a visit to the shop.
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    game->CurrentTierId = 0;
  }
  // Three free-kicks tiers on the strip, centred on the second.
  UITierItem* ShowThree(std::function<void(Rerora::TierData&)> middle = {}) {
    // The middle tier is altered before Show, so the card is set up from the changed record and
    // not patched afterwards.
    auto second = Tier(2, Kind::Penaltykick, 300);
    if (middle) middle(*second);
    // The saved value is a position counted from zero and not a tier id: 1 centres the second
    // card, whose tier id is 2.
    prefs->SetLastTierId(static_cast<int32_t>(Kind::Penaltykick), 1);
    Show(Kind::Penaltykick, {Tier(1, Kind::Penaltykick), second, Tier(3, Kind::Penaltykick)});
    UITierItem* card = scroller->CurrentCard();
    EXPECT_NE(card, nullptr);
    return card;
  }
  static engine::GameObject* Child(UITierItem* card, const std::string& path) {
    engine::Transform* t = card->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
  }
  bool Started() const { return game->CurrentTierId != 0; }
};

TEST_F(UITierItemTest, APressPlaysOnlyWhatCanBePlayedAndPaidFor) {
  struct Case {
    const char* what;
    std::function<void(Rerora::TierData&)> tier;
    std::function<void(PlayerData&, UITierItem&)> before;
    bool starts;
    bool shop;
  };
  // Lives outside the cases because the last one fills it from inside its lambda: the wait has to
  // be still held when the card is pressed, after that lambda has returned.
  std::optional<WaitGuard> inputsOff;
  const std::vector<Case> cases = {
      {"a ready tier", {}, {}, true, false},
      {"coming soon", [](Rerora::TierData& t) { t.isComingSoon = true; }, {}, false, false},
      {"its stadium not on the device", [](Rerora::TierData& t) { t.stadiumId = 9; }, {}, false, false},
      {"short of coins", {}, [](PlayerData& p, UITierItem&) { p.userData.softCurrency = 299; }, false, true},
      {"turned to its back", {}, [](PlayerData&, UITierItem& c) { c.StartRotToInfoes(); }, false, false},
      {"input switched off", {}, [&](PlayerData&, UITierItem&) { inputsOff.emplace("a wait of another page", 60.0); },
       false, false},
  };
  // The cases share one fixture, so what a press can change is put back before each of them: tier,
  // playing flag, shop area, input wait and coins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->CurrentTierId = 0;
    UITiersPage::GoneInPlaying = false;
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    inputsOff.reset();
    // 1000 coins cover the middle tier's fee of 300. The short case lowers them to 299, one coin
    // too few, once the card has been set up.
    player->userData.softCurrency = 1000;
    UITierItem* card = ShowThree(c.tier);
    ASSERT_NE(card, nullptr);
    if (c.before) c.before(*player, *card);
    // The handler is called directly, without the button, so the refusals seen here are the
    // handler's own.
    card->Signal_OnPressed();
    EXPECT_EQ(Started(), c.starts);
    EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup == "Coins", c.shop);
    if (c.starts) {
      EXPECT_EQ(game->CurrentTierId, 2);
      EXPECT_EQ(game->CurrentTierData->id, 2);
      EXPECT_TRUE(UITiersPage::GoneInPlaying);
      EXPECT_FALSE(root->activeSelf());  // the strip hides for the match
      // A started match leaves the strip hidden, and the next case needs it visible again.
      root->SetActive(true);
    }
  }
}

TEST_F(UITierItemTest, OnlyTheCentredCardTakesATap) {
  ShowThree();
  PageDriver driver(harness());
  std::vector<engine::GameObject*> buttons;
  // The pool holds the cards in tier order here, so index 1 is the centred card and 0 and 2 are
  // its neighbours.
  for (const auto& card : scroller->Pool()) buttons.push_back(Child(card->GetComponent<UITierItem>(), "Inner/PlayButton"));
  // A press reaching a neighbour does nothing.
  scroller->Pool()[0]->GetComponent<UITierItem>()->Signal_OnPressed();
  scroller->Pool()[2]->GetComponent<UITierItem>()->Signal_OnPressed();
  EXPECT_FALSE(Started());
  // This tap goes through the button, unlike the direct calls above, and so also shows that the
  // centred button accepts input.
  ASSERT_TRUE(driver.Tap(buttons[1])) << driver.lastError();
  EXPECT_EQ(game->CurrentTierId, 2);
}

TEST_F(UITierItemTest, ShortCoinsTurnThePopupShopToCoinsOrOpenTheShopOnThem) {
  auto* pages = CreateWith<UIManager>("pages");
  auto* shopPage = CreateObject("ShopScrollerPage");
  shopPage->SetActive(false);
  auto* scrollerShop = shopPage->AddComponent<UIPopup>();
  scrollerShop->pausesGame = false;
  pages->AddPopup(scrollerShop);
  player->userData.softCurrency = 10;

  UITierItem* card = ShowThree();
  card->Signal_OnPressed();
  // With no popup shop open, the press pushes the shop page and leaves "Coins" as the area it is
  // to start on.
  EXPECT_TRUE(pages->IsPopupInStack("ShopScrollerPage"));
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "Coins");
  pages->ClearPopups();

  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  auto* popupShop = CreateObject("ShopPopup");
  auto* popup = popupShop->AddComponent<UIPopup>();
  popup->pausesGame = false;
  auto* coins = popupShop->AddComponent<CoinsShop>();
  pages->PushPopup(popup);
  Step();
  card->Signal_OnPressed();
  // With a popup shop on the stack, that shop is told once and the start-up area stays empty, so
  // the shop page is not prepared as well.
  EXPECT_EQ(coins->told, 1);
  EXPECT_TRUE(UIShopScrollerPage::areaToBeShownAtStartup.empty());
  EXPECT_FALSE(Started());
}

TEST_F(UITierItemTest, ALockedCardShowsItsLockAndCannotBePressed) {
  // Level 9 is one below the tier's lock of 10, the highest level that must still find the card
  // locked.
  player->userData.SetLevel(9);
  UITierItem* card = ShowThree([](Rerora::TierData& t) { t.levelLock = 10; });
  EXPECT_TRUE(card->isLocked);
  EXPECT_TRUE(card->LevelLockObject->activeSelf());
  EXPECT_FALSE(card->button->interactable());
  EXPECT_FALSE(card->specialStadiumBadge->activeSelf());
  PageDriver driver(harness());
  // The result of the tap is left unchecked, since the button is not interactable; what counts is
  // that no match starts.
  driver.Tap(Child(card, "Inner/PlayButton"));
  EXPECT_FALSE(Started());
}

TEST_F(UITierItemTest, AComingSoonCardShowsItsOwnFace) {
  UITierItem* card = ShowThree([](Rerora::TierData& t) { t.isComingSoon = true; });
  EXPECT_TRUE(card->comingSoonGo->activeSelf());
  EXPECT_FALSE(card->rootGo->activeSelf());
  EXPECT_EQ(card->titleBg->color(), UITierItem::comingSoonBgColor);
  // This colour has an alpha of 0, so the stadium picture is made invisible through its colour.
  EXPECT_EQ(card->tierSnap->color(), UITierItem::comingSoonSnapColor);
}

TEST_F(UITierItemTest, ACardTurnsToItsBackAndAScrollTurnsItBack) {
  UITierItem* card = ShowThree();
  card->Signal_OnInfoPressed();
  EXPECT_EQ(card->tierRotState, UITierItem::TierRotState::RotatingToInfoes);
  // The limit of 120 frames turns a card that never finishes its turn into a failed assertion
  // instead of an endless loop.
  for (int32_t i = 0; i < 120 && card->tierRotState != UITierItem::TierRotState::Infoes; ++i) Step();
  ASSERT_EQ(card->tierRotState, UITierItem::TierRotState::Infoes);
  EXPECT_FALSE(card->rootGo->activeSelf());
  card->Signal_OnCloseInfoPressed();
  for (int32_t i = 0; i < 120 && card->tierRotState != UITierItem::TierRotState::Normal; ++i) Step();
  ASSERT_EQ(card->tierRotState, UITierItem::TierRotState::Normal);
  EXPECT_TRUE(card->rootGo->activeSelf());

  // Moved away while turning to its back: it turns back as soon as it gets there.
  Step();
  card->Signal_OnInfoPressed();
  // The scroll comes while the first turn is still running, so the card only notes in
  // haveToRestoreRot that it has to turn back later.
  card->OnScrollerActualItemChanged();
  EXPECT_TRUE(card->haveToRestoreRot);
  bool reachedBack = false;
  // Reaching Normal is not enough to end the loop: the turn back must have been seen as well,
  // which proves that the card went by way of its back. The limit is 240 frames because two turns
  // have to fit in.
  for (int32_t i = 0; i < 240 && !(reachedBack && card->tierRotState == UITierItem::TierRotState::Normal); ++i) {
    Step();
    reachedBack = reachedBack || card->tierRotState == UITierItem::TierRotState::RotatingToNormal;
  }
  EXPECT_TRUE(reachedBack);
  EXPECT_EQ(card->tierRotState, UITierItem::TierRotState::Normal);
  EXPECT_FALSE(card->haveToRestoreRot);
}

// The players-online figure is cached on the tier for 30 s: a card set up
// again within that time (the strip recycles its cards) shows the same figure.
TEST_F(UITierItemTest, TheOnlineFigureIsTheTiersOwnAndKeptAcrossRecycles) {
  // With these figures a population of 2,000 lies between the thresholds 1,000 and 10,000 and
  // takes the multiplier 2, giving 4,000; 3,000 gives 6,000 in the same way. The random extra is
  // zero in each band, so the text can be compared exactly.
  auto tier = Tier(2, Kind::Penaltykick, 300);
  tier->populationThresholds = {100, 1000, 10000};
  tier->populationMultipliers = {1.0f, 1.5f, 2.0f};
  tier->populationRandomPlusPerc = {0, 0, 0};
  const std::vector<std::shared_ptr<Rerora::TierData>> tiers = {Tier(1, Kind::Penaltykick), tier,
                                                                Tier(3, Kind::Penaltykick)};
  auto population = [this](int32_t figure) {
    protocol::tier_info info;
    info.set_id(2);
    info.set_population(figure);
    player->tiersInfo = {info};
  };
  // Looks the card up by tier id, because a recycled card may hold another tier after each Show.
  auto shown = [this]() -> std::string {
    for (const auto& card : scroller->Pool()) {
      const UITierItem* item = card->GetComponent<UITierItem>();
      if (item->GetTierData() != nullptr && item->GetTierData()->id == 2) return item->tfOnlineLabel->text();
    }
    return "<no card>";
  };
  prefs->SetLastTierId(static_cast<int32_t>(Kind::Penaltykick), 1);
  StepSeconds(1.0);
  population(2000);
  Show(Kind::Penaltykick, tiers);
  EXPECT_EQ(shown(), "tier_players_online: 4,000");
  // The card must hold the very record passed in: a copy would lose the cached figure when the
  // card is recycled.
  ASSERT_EQ(scroller->CurrentCard()->GetTierData(), tier.get());

  population(3000);
  Show(Kind::Penaltykick, tiers);
  EXPECT_EQ(shown(), "tier_players_online: 4,000");
  // 31 s is just past the 30 s for which the figure is kept, so the next set-up works it out again
  // from 3,000.
  StepSeconds(31.0);
  Show(Kind::Penaltykick, tiers);
  EXPECT_EQ(shown(), "tier_players_online: 6,000");
}

// Adds a tier table and one card to the strip's fixture. The table holds only tier 2, so a stage
// naming another id stands for a missing tier.
class UITierItemCareerTest : public UITierItemTest {
 protected:
  void SetUp() override {
    UITierItemTest::SetUp();
    config = CreateWith<ConfigurationManager>("configuration");
    // Only the table given here: the manager's own start-up would read the packaged one over it.
    config->SetEnabled(false);
    config->tiersData.Add(2, Tier(2, Kind::Penaltykick, 300));
    card = scroller->GetAllTiers().empty() ? nullptr : scroller->GetAllTiers().front();
    if (card == nullptr) {
      Show(Kind::Penaltykick, {Tier(1, Kind::Penaltykick)});
      card = scroller->GetAllTiers().front();
    }
  }
  // Builds stage 104 with a fee of 150, lower than the 300 of tier 2, so a test can tell which of
  // the two fees was charged against the coins.
  std::shared_ptr<CareerStageData> Stage(int32_t tierId, std::vector<int32_t> medals) {
    auto stage = std::make_shared<CareerStageData>(104, 1, 3, 104, engine::Vector3{}, engine::Vector3{}, "stage",
                                                   std::nullopt, Rerora::CareerStageTypes::multi, 150, 400,
                                                   Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
    stage->multiPlayerTierId = tierId;
    stage->StarsDataList = std::move(medals);
    return stage;
  }
  ConfigurationManager* config = nullptr;
  UITierItem* card = nullptr;
};

TEST_F(UITierItemCareerTest, AStageWhoseTierIsMissingRefusesPresses) {
  EXPECT_FALSE(card->SetupForCareer(Stage(7, {2, 1, 0})));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "names tier 7"));
  EXPECT_EQ(card->GetTierData(), nullptr);
  // The buttons are switched on by hand, so the refusal that follows comes from the missing tier
  // and not from a disabled card.
  card->SetBtnsEnabled(true);
  card->Signal_OnPressed();
  EXPECT_FALSE(Started());
}

TEST_F(UITierItemCareerTest, ATierStageShowsItsMedalsAndStartsOnItsTier) {
  ASSERT_TRUE(card->SetupForCareer(Stage(2, {0, 2, 0})));
  EXPECT_EQ(card->tfStarBronzeDesc->text(), "win_label");
  EXPECT_EQ(card->tfStarGoldDesc->text(), "career_intro_medal_goals_conceded_zero");
  EXPECT_EQ(card->tfStageLabel->text(), "104");
  EXPECT_TRUE(card->starsRootGO->activeSelf());
  EXPECT_FALSE(card->onlineRootGO->activeSelf());
  // The stage's fee, not the tier's, is what the player must afford.
  player->userData.softCurrency = 200;
  // 200 coins cover the stage's 150 but not the tier's 300, so a check against the tier's fee
  // would stop this press.
  card->SetBtnsEnabled(true);
  card->Signal_OnPressed();
  EXPECT_EQ(game->CurrentTierId, 2);
  ASSERT_NE(game->CurrentCareerStageData, nullptr);
  EXPECT_EQ(game->CurrentCareerStageData->ID, 104);
  // Starting a stage also fills these statics with how the career stood before the match.
  EXPECT_EQ(CareerManager::StageStarsBeforeGame, -1);
  EXPECT_TRUE(CareerManager::NextStageWasLocked);
}

}  // namespace
