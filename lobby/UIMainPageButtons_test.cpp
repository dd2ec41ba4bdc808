/*
 * Presses the main page's handlers directly and checks what each leaves behind: the page asked
 * for, a flag, a counter or the controller's state. Every test starts from an idle page with all
 * guards open, then closes a guard or installs hooks for its own case; since that opening step
 * clears the hooks, a test's own hooks must be set after it. A second fixture builds on the first
 * and drives the level check, recording the announced unlocks in order. Its last tests also quit a
 * bot match, to see that a level-up prize is paid once only.
 */
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/Json.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "persistence/GrantApplier.h"
#include "rewards/levelup/LevelUpPrize.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicManager.h"
#include "services/rate/ReroraRateIt.h"

namespace {

// The hooks and the soft tutorial callback are static and would outlive a test, so they are
// cleared on both sides of each one. The lambdas stored in them capture the fixture and must not
// remain after it is gone.
class MainPageButtonsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    game_ = CreateWith<GameManager>("GameManager");
    config_ = CreateWith<ConfigurationManager>("configuration");
    // Keys and ids differ on purpose of the checks: key 4 gives id 40 and key 1 gives id 10, so a
    // handler that stored the key in place of the id would be caught. One stage is local and the
    // other external, which covers both values of StageIsExternal.
    for (auto [key, id] : {std::pair{4, 40}, std::pair{1, 10}}) {
      auto tier = std::make_shared<Rerora::TierData>();
      tier->id = id;
      tier->stageName = "Stage_" + std::to_string(id);
      tier->package = key == 4 ? Rerora::StagePackage::Local : Rerora::StagePackage::External;
      config_->tiersData.Add(key, tier);
    }
    player_ = CreateWith<PlayerData>("player");
    player_->userData.SetLevel(4);
    page_ = CreateWith<UIMainPage>("MainPage");
    UIMainPage::hooks() = {};
    UIDynamic::UIDynamicManager::isSoftTutorialInProgress = nullptr;
    StepFrames(2);
  }
  void TearDown() override {
    UIMainPage::hooks() = {};
    UIDynamic::UIDynamicManager::isSoftTutorialInProgress = nullptr;
    EngineFixture::TearDown();
  }
  // Every guard open, the page idle.
  void Open() {
    // A new frame gives back the one input that an earlier press or a closed V guard took.
    Step();
    page_->pageToGo.clear();
    page_->exiting = false;
    Step();  // a practice press's wait ends with the page's wait for its stadium
    // With the clock at 0 or later, at least one second has passed since -1, so the throttle is
    // open. The value is also negative, which lets the mail row recognise an accepted press by a
    // time of 0 or more.
    page_->lastNewsClickTimer = -1.0f;
    // A press that reached the tiers page still holds this guard, and it would keep the inputs off
    // for the next case.
    page_->leavingGuard.Release();
    inputsOff_.reset();
    TutorialManager::GoToState(std::string());
    UIMainPage::hooks() = {};
    UIDynamic::UIDynamicManager::isSoftTutorialInProgress = nullptr;
    UIShopScrollerPage::shopOpenedFromFooter = false;
    // Signed in here and with the permission granted just below, the friends press gets past both
    // of its early exits and reaches its page.
    player_->loginData.realm = PlayerData::Realm::Facebook;
    UIMainPage::hooks().hasSocialPermission = [](const std::string&) { return true; };
    UIMainPage::hooks().showOptionsPopup = [this] { ++options_; };
    prepared_ = 0;
    UIMainPage::hooks().prepareCareer = [this] { ++prepared_; };
  }
  // Closes one guard by its letter.
  void Close(char guard) {
    switch (guard) {
      case 'E': page_->exiting = true; break;
      // The guard lives in the optional and holds the inputs off until Open resets it.
      case 'I': inputsOff_.emplace("a wait of another page", 60.0); break;
      case 'V': UIRoot::IsInputValid(); break;  // this frame's one input is taken
      // Half a second ago lies inside the one second window, so the throttle refuses.
      case 'N': page_->lastNewsClickTimer = TimeManager::time() - 0.5f; break;
      case 'T':
        // The lesson holds the player while the page shows its bag to tap.
        UIMainPage::hooks().bagToTap = [] { return true; };
        TutorialManager::GoToState("TimedBagsTutorial");
        break;
      // P shows the info panel and S a soft tutorial. The friends, shop and customise handlers
      // refuse on either, but the leaderboard looks at the soft tutorial alone, which is why its
      // row lists S and not P.
      case 'P': UIMainPage::hooks().isTimedBagInfoPanelVisible = [] { return true; }; break;
      case 'S': UIDynamic::UIDynamicManager::isSoftTutorialInProgress = [] { return true; }; break;
    }
  }
  // Reads the page that was asked for, so it can be checked right after the press, without
  // stepping a frame.
  bool Went(const char* page) const { return page_->pageToGo == page; }

  GameManager* game_ = nullptr;
  ConfigurationManager* config_ = nullptr;
  PlayerData* player_ = nullptr;
  UIMainPage* page_ = nullptr;
  // A wait of another page that holds the inputs off.
  std::optional<WaitGuard> inputsOff_;
  int32_t options_ = 0;
  int32_t prepared_ = 0;
};

TEST_F(MainPageButtonsTest, EachHandlerActsOnlyWhileEveryOneOfItsGuardsHolds) {
  // One row for each handler: guards lists the letters Close understands, and acted looks for an
  // effect that only an accepted press has.
  struct Press {
    const char* name;
    std::function<void(UIMainPage&)> press;
    const char* guards;
    std::function<bool()> acted;
  };
  const std::vector<Press> presses = {
      {"play (offline)", [](UIMainPage& p) { p.Signal_OnPlayRelease(); }, "EIVT", [&] { return Went("PracticeFake"); }},
      {"practice", [](UIMainPage& p) { p.PlayPracticeClick(0); }, "EN", [&] { return Went("PracticeFake"); }},
      {"free kicks", [](UIMainPage& p) { p.PlayMultiplayerFreeKicks(); }, "EN", [&] { return Went("TiersPage"); }},
      {"career tiers", [](UIMainPage& p) { p.Signal_OnPlayCareer(); }, "EN", [&] { return Went("TiersPage"); }},
      {"career", [](UIMainPage& p) { p.PlayCareerClick(); }, "EN", [&] { return prepared_ > 0; }},
      {"friends", [](UIMainPage& p) { p.PlayWithFriendsClick(); }, "IVENP", [&] { return Went("PlayWithFriendsPage"); }},
      {"options", [](UIMainPage& p) { p.Signal_OnOptionsRelease(); }, "IVEN", [&] { return options_ > 0; }},
      {"mail", [](UIMainPage& p) { p.Signal_OnMailRelease(); }, "IVT", [&] { return page_->lastNewsClickTimer >= 0.0f; }},
      {"shop", [](UIMainPage& p) { p.Signal_OnShopRelease(); }, "IVENP", [] { return UIShopScrollerPage::shopOpenedFromFooter; }},
      {"leaderboard", [](UIMainPage& p) { p.Signal_OnLeaderboardRelease(); }, "IVES", [&] { return Went("LeaderboardPage"); }},
      {"clubs", [](UIMainPage& p) { p.Signal_OnClubsRelease(); }, "IVE", [&] { return Went("ClubsPage"); }},
      {"customise", [](UIMainPage& p) { p.Signal_OnCustomizeRelease(); }, "IVENP", [&] { return Went("HubPage"); }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    // One guard is closed at a time while the others stay open, so a refusal can be put down to
    // that guard alone. A row with "IVENP" makes five refused presses, then one accepted.
    for (const char* guard = p.guards; *guard != '\0'; ++guard) {
      SCOPED_TRACE(std::string(1, *guard));
      Open();
      // The mail guard N would be reset by the press itself: read it before.
      Close(*guard);
      const float newsBefore = page_->lastNewsClickTimer;
      p.press(*page_);
      if (std::string(p.name) == "mail") {
        EXPECT_EQ(page_->lastNewsClickTimer, newsBefore);
      } else {
        EXPECT_FALSE(p.acted());
      }
    }
    // The press with every guard open shows that acted can become true; without it, the refusals
    // above would prove nothing.
    Open();
    p.press(*page_);
    EXPECT_TRUE(p.acted());
  }
}

TEST_F(MainPageButtonsTest, APressExactlyOneSecondAfterTheNewsfeedPasses) {
  Open();
  page_->Signal_OnMailRelease();
  // Two steps of 0.25 make 0.5 seconds, inside the window, so the next press is refused. Two more
  // bring it to 1.0, the very edge, which must pass in spite of float rounding.
  StepFrames(2, 0.25);
  page_->PlayMultiplayerFreeKicks();
  EXPECT_TRUE(page_->pageToGo.empty());
  StepFrames(2, 0.25);
  page_->PlayMultiplayerFreeKicks();
  EXPECT_EQ(page_->pageToGo, "TiersPage");
}

TEST_F(MainPageButtonsTest, TheMultiplayerEntriesTakeTheirTierAndStadium) {
  struct Case {
    std::function<void(UIMainPage&)> press;
    GameManager::GameplayTypes type;
    int32_t tier;
    bool external;
    // Whether the hook for the more expensive tier is expected to be called at all.
    bool dearer;
  };
  // An optional tells a hook that was never called from one called with false.
  std::optional<bool> dearer;
  for (const Case& c : {Case{[](UIMainPage& p) { p.PlayMultiplayerFreeKicks(); }, GameManager::GameplayTypes::Penaltykick, 40, false, false},
                        Case{[](UIMainPage& p) { p.Signal_OnPlayCareer(); }, GameManager::GameplayTypes::TargetRace, 10, true, true}}) {
    Open();
    dearer.reset();
    // Installed after Open, which would have cleared it.
    UIMainPage::hooks().setShowMoreExpensiveTier = [&](bool value) { dearer = value; };
    c.press(*page_);
    EXPECT_EQ(game_->GameplayTypeForOffgame(), c.type);
    EXPECT_EQ(game_->CurrentTierId, c.tier);
    EXPECT_EQ(UIMatchMakingPage::StageToLoad, "Stage_" + std::to_string(c.tier));
    EXPECT_EQ(UIMatchMakingPage::StageIsExternal, c.external);
    EXPECT_EQ(dearer.has_value(), c.dearer);
    // The inputs are off because the leaving guard is held on the way to the tiers page.
    EXPECT_FALSE(UIRoot::InputsEnabled());
  }
  // A tier missing from the configuration keeps the player on the page.
  Open();
  // This comes after the loop, whose cases need the tiers. With none left, no page may be asked
  // for and no guard held.
  config_->tiersData.clear();
  page_->PlayMultiplayerFreeKicks();
  EXPECT_TRUE(page_->pageToGo.empty());
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no configured tier with key 4"));
}

TEST_F(MainPageButtonsTest, OfflinePlayStartsPracticeEvenInGroupB) {
  // Online, this registration would send the play press to free kicks; offline, it must make no
  // difference.
  auto* tests = CreateWith<ReroraABTests>("ab");
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_main_page", "B"}});
  Open();
  page_->Signal_OnPlayRelease();
  EXPECT_EQ(page_->pageToGo, "PracticeFake");
  EXPECT_EQ(game_->GameplayTypeForOffgame(), GameManager::GameplayTypes::Practice);
  // The configured tiers have the ids 40 and 10, so a 1 can only come from practice's own
  // assignment.
  EXPECT_EQ(game_->CurrentTierId, 1);
  EXPECT_FALSE(game_->IsOffgame);
}

TEST_F(MainPageButtonsTest, TheCareerRoutineReachesTheCareerMapAfterHalfASecond) {
  Open();
  // If the entry hook never ran, the difference at the end would be negative and the test would
  // fail.
  float enteredAt = -1.0f;
  int32_t prepared = 0;
  UIMainPage::hooks().prepareCareer = [&] { ++prepared; };
  UIMainPage::hooks().enterCareerFromMain = [&] { enteredAt = TimeManager::time(); };
  const float pressedAt = TimeManager::time();
  page_->PlayCareerClick();
  // No frame has been stepped yet: the preparation runs within the press itself, before the
  // routine's first wait.
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(page_->exiting);
  // A second press while it loads starts nothing.
  page_->PlayCareerClick();
  std::string seen;
  // Eight steps of 0.1 give 0.8 seconds, enough for the half second wait. The loop stops at the
  // first page asked for and keeps a copy, so a later frame cannot change what is compared.
  for (int32_t i = 0; i < 8 && seen.empty(); ++i) {
    Step(0.1);
    seen = page_->pageToGo;
  }
  EXPECT_EQ(seen, "Career3DPage");
  EXPECT_EQ(prepared, 1);
  EXPECT_GE(enteredAt - pressedAt, 0.5f - 1e-4f);
}

class LevelChecksTest : public MainPageButtonsTest {
 protected:
  void SetUp() override {
    MainPageButtonsTest::SetUp();
    career_ = CreateWith<CareerManager>("career");
    // The unlock level is static and shared with other tests, so it is saved here and put back in
    // TearDown. At 1000 it stays out of small rises such as 4 to 7.
    savedLucky_ = LuckyShotManager::LS_UNLOCK_LEVEL;
    LuckyShotManager::LS_UNLOCK_LEVEL = 1000;
  }
  void TearDown() override {
    LuckyShotManager::LS_UNLOCK_LEVEL = savedLucky_;
    MainPageButtonsTest::TearDown();
  }
  // Unlock levels of the career, the piggy bank and the clubs (-1: none).
  void Unlocks(int32_t careerLevel, int32_t piggy, int32_t clubs) {
    career_->SetCareerUnlockLevel(careerLevel);
    UIMainPage::hooks().showCareerUnlocked = [this] { shown_.push_back("career"); };
    UIMainPage::hooks().piggyBankUnlockLevel = [piggy] { return piggy; };
    UIMainPage::hooks().showPiggyBankUnlock = [this] { shown_.push_back("piggy"); };
    UIMainPage::hooks().clubsUnlockLevel = [clubs] { return clubs; };
    UIMainPage::hooks().showClubsUnlock = [this] { shown_.push_back("clubs"); };
  }
  CareerManager* career_ = nullptr;
  int32_t savedLucky_ = 0;
  std::vector<std::string> shown_;
};

TEST_F(LevelChecksTest, ARiseVisitsTheUnlockLevelsPassedLowestFirstWithTheFeaturesInOrder) {
  struct Case {
    const char* name;
    int32_t from, to;
    int32_t careerLevel, piggy, clubs;
    std::vector<std::string> shown;
  };
  // In the first case level 5 brings career, 6 clubs and 7 piggy. Unlocks sharing a level come as
  // career, piggy, clubs. The starting level itself does not count: from 6 to 8, a piggy bank at 6
  // is old and clubs at 9 are not reached. With INT32_MAX, a walk over every single level would
  // take about two billion steps, and counting past the end would overflow.
  const std::vector<Case> cases = {
      {"4 to 7 walks 5, 6, 7", 4, 7, 5, 7, 6, {"career", "clubs", "piggy"}},
      {"one level, two unlocks", 5, 6, 6, -1, 6, {"career", "clubs"}},
      {"piggy and clubs together", 5, 6, 9, 6, 6, {"piggy", "clubs"}},
      {"levels already passed", 6, 8, 3, 6, 9, {}},
      {"a server level near the top", 1, INT32_MAX, 3, 40, INT32_MAX, {"career", "piggy", "clubs"}},
      {"a fall", 7, 5, 6, 6, 6, {}},
      {"not initialised", 0, 6, 5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    shown_.clear();
    Unlocks(c.careerLevel, c.piggy, c.clubs);
    page_->lastPlayerLevel = c.from;
    page_->CheckPlayerLevelChanges(c.to);
    EXPECT_EQ(shown_, c.shown);
    // The remembered level follows in every case, also after a fall or from 0, where nothing is
    // announced.
    EXPECT_EQ(page_->lastPlayerLevel, c.to);
  }
}

TEST_F(LevelChecksTest, TheCareerPopupHoldsTheRatingPromptUntilTheNextLevelCheck) {
  auto* rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
  Open();
  Unlocks(5, -1, -1);
  page_->lastPlayerLevel = 4;
  page_->CheckPlayerLevelChanges(5);
  ASSERT_EQ(shown_, std::vector<std::string>{"career"});
  EXPECT_TRUE(rate->UiFlowLocked());
  // The level is 5 again, so nothing new is announced; this check only lets go of the lock.
  page_->CheckPlayerLevelChanges(5);
  EXPECT_FALSE(rate->UiFlowLocked());
}

TEST_F(LevelChecksTest, ClubsWaitWhileCompetitionResultsArePendingAndTheLuckyShotClearsTheFreeSpinNotice) {
  Open();
  Unlocks(-1, -1, 5);
  // Level 5 would unlock the clubs, but the pending league result holds their popup back. The flag
  // is static, so it is set back to false afterwards.
  GameManager::ShowLastCompetitionLeagueResult = true;
  page_->lastPlayerLevel = 4;
  page_->CheckPlayerLevelChanges(5);
  EXPECT_TRUE(shown_.empty());
  GameManager::ShowLastCompetitionLeagueResult = false;

  LuckyShotManager::LS_UNLOCK_LEVEL = 6;
  GameManager::CanShowFreeSpinAvailable = true;
  // The rise to 6 reaches the lucky shot's unlock level, and the notice set to true just before
  // must be gone.
  page_->CheckPlayerLevelChanges(6);
  EXPECT_FALSE(GameManager::CanShowFreeSpinAvailable);
}

// Services that say the player's level when a match ends.
class LevelServices : public Rerora::MatchServices {
 public:
  int32_t level = 0;
  int32_t PlayerLevel() override { return level; }
};

TEST_F(LevelChecksTest, AMissedLevelUpPrizeOfALocalMatchPaysTheCashWhenItHasNoCoins) {
  auto services = std::make_shared<LevelServices>();
  Rerora::GameplayManager::SetServices(services);
  auto* match = CreateWith<Rerora::GameplayManager>("Gameplay");
  // A bot match ended at level 4; the level-up to 5 was not shown in it.
  services->level = 4;
  match->GetStateData().aiEnabled = true;
  match->QuitGame(false);
  // The rest depends on this notice: it is what marks the level-up as still owed.
  ASSERT_EQ(match->GetLastNotifiedLevelUp(), 4);
  // The prize for reaching level 5 is kept under key 4, the level being left. It has 0 coins and
  // 15 cash, so only hardCurrency may grow.
  config_->progressDictionary[4] =
      *QRT::JSON::Json::Deserialize(R"({"level": 4, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "15"}})").AsObject();
  const uint64_t cash = player_->userData.hardCurrency;
  const uint64_t coins = player_->userData.softCurrency;
  // The match's pages left the bar frozen, without counts.
  auto* bars = CreateWith<CurrencyBarManager>("bars");
  bars->currencyBar = CreateObject("Bar")->AddComponent<UICurrencyBar>();
  bars->SetUpdateInterfaceEnabled(false)->SetLerpingActiveForBoth(false);

  Open();
  Unlocks(-1, -1, -1);
  page_->lastPlayerLevel = 4;
  page_->CheckPlayerLevelChanges(5);
  EXPECT_EQ(player_->userData.hardCurrency, cash + 15);
  EXPECT_EQ(player_->userData.softCurrency, coins);
  // The bar counts the prize in.
  bars->currencyBar->UpdateInterface();
  EXPECT_TRUE(bars->currencyBar->HardCountRunning());
  // Paid once: the notice is recorded.
  EXPECT_EQ(match->GetLastNotifiedLevelUp(), 0);
  // Repeats the same rise from 4 to 5. The notice is now 0, so the cash stays at 15 above the
  // start and does not become 30.
  page_->lastPlayerLevel = 4;
  page_->CheckPlayerLevelChanges(5);
  EXPECT_EQ(player_->userData.hardCurrency, cash + 15);
  // The services are static and would otherwise stay in place for the next test.
  Rerora::GameplayManager::SetServices(nullptr);
}

// The level-up popup paid level 5 under the level's key (its collect) while
// the local match's notice stayed: the main page's check finds it paid.
TEST_F(LevelChecksTest, ALevelUpPrizeThePopupPaidIsNotPaidAgainByTheMainPagesCheck) {
  auto services = std::make_shared<LevelServices>();
  Rerora::GameplayManager::SetServices(services);
  auto* match = CreateWith<Rerora::GameplayManager>("Gameplay");
  services->level = 4;
  match->GetStateData().aiEnabled = true;
  match->QuitGame(false);
  ASSERT_EQ(match->GetLastNotifiedLevelUp(), 4);
  config_->progressDictionary[4] =
      *QRT::JSON::Json::Deserialize(R"({"level": 4, "coinsAward": {"_value": "0"}, "cashAward_new": {"_value": "15"}})").AsObject();
  const uint64_t cash = player_->userData.hardCurrency;
  // The popup's payment is made first, directly, and has to count as applied; otherwise the later
  // check would have nothing to find.
  ASSERT_EQ(LevelUpPrize::Pay(5, LevelUpPrize::Of(5)), GrantApplier::Outcome::Applied);
  EXPECT_EQ(player_->userData.hardCurrency, cash + 15);

  Open();
  Unlocks(-1, -1, -1);
  page_->lastPlayerLevel = 4;
  page_->CheckPlayerLevelChanges(5);
  // Still 15 above the start: the main page's check adds nothing to what was already paid.
  EXPECT_EQ(player_->userData.hardCurrency, cash + 15);
  EXPECT_EQ(match->GetLastNotifiedLevelUp(), 0) << "the notice is settled all the same";
  Rerora::GameplayManager::SetServices(nullptr);
}

}  // namespace
