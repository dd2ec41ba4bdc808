// The further off-game checks: each greets the player with its popup only
// when every condition holds, and gives the interface's inputs back.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/WhatsNewData.h"
#include "core/TaskExecutorScript.h"
#include "events/WclManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "testing/ui/UIShellTestScene.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/WaitHandover.h"
#include "ui/shell/UIManager.h"

namespace {

using protocol::req;

// Stands in for the services the checks call. Methods that would open something record their name,
// which the tests count, and the questions are answered from the public fields, which a test
// switches to reach a branch. The defaults let the rating prompt through and leave no friend to
// invite.
class CheckServices : public game_manager_test::RecordingServices {
 public:
  bool RateManagerExists() override { return rateExists; }
  void RateShowPopupOnConditions() override { Note("Rate"); }
  void ShowLuckyShotPopup(bool) override { Note("LuckyShot"); }
  void ShowPiggyBankFullPopup() override { Note("PiggyBankFull"); }
  bool AnyInvitableFriendCanBeInteractedWith() override { return invitable; }
  bool ClubUnlockPopupActive() override { return clubUnlock; }
  bool InterstitialShownAfterLastMatch() override { return interstitialShown; }
  // The friend list has come: the friends manager asks until it has.
  bool FriendsRequesting() override { return false; }
  void AnalyticsOnIncentivePopup() override { Note("Incentive"); }
  bool rateExists = true;
  bool invitable = false;
  bool clubUnlock = false;
  bool interstitialShown = false;
};

// Builds a menu scene in which the checks may show their popups: a logged-in connection to a
// loopback peer, the main page, inputs on and a player above the unlock level. Each test then
// breaks one condition at a time.
class OffgameChecksTest
    : public game_manager_test::ControllerFixture<freekick::testing::LoopbackServerFixture<UIShellTest>> {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    checks = std::make_shared<CheckServices>();
    // Installed before the scene is built, so what starts up with it already talks to the
    // recording services.
    GameManager::SetServices(checks);
    CreateWith<TaskExecutorScript>("TaskExecutor");
    net::ServerConnectionServices::onConnectionLost = [](bool, bool) {};
    engine::GameObject* rootObject = CreateObject("UIRoot");
    // The object stays inactive until both panels are assigned, so UIRoot is switched on with its
    // references in place.
    rootObject->SetActive(false);
    root = rootObject->AddComponent<UIRoot>();
    root->inputBlockingPanel = CreateObject("InputBlocking");
    root->wheelPanel = CreateObject("Wheel");
    root->wheelPanel->SetActive(false);
    rootObject->SetActive(true);
    CreateController();
    wcl = CreateObject("WclManager")->AddComponent<WclManager>();
    // This hook and the What's New records are static and outlive a test, so they are put back to
    // empty before each one.
    WclManager::endPageOpens = nullptr;
    WhatsNew::WhatsNewData::Reset();
    UIManager::GoToPage("MainPage");
    Step();
    StartPeer();
    connection = AddConnection(peer_->Port());
    connection->LoginToServer();
    // Waits for the session state because it writes the player's record; a level set before it
    // arrived could be overwritten.
    ASSERT_TRUE(StepUntil([this] { return connection->SessionStateArrived(); }));
    // The session state fills the player's record; the player is past the unlock level.
    player->userData.SetLevel(5);
  }
  void TearDown() override {
    if (connection != nullptr) {
      // The connection goes first and a step of zero time follows, so it is gone before the peer
      // it talks to is released.
      engine::Object::DestroyImmediate(connection->gameObject());
      Step(0.0);
    }
    connection = nullptr;
    peer_.reset();
    // Dropped before the base fixture takes its own parts down, and so that the next test does not
    // find these services installed.
    GameManager::SetServices(nullptr);
    ControllerFixture::TearDown();
  }
  bool WheelShown() const { return root->wheelPanel->activeSelf(); }

  std::shared_ptr<CheckServices> checks;
  UIRoot* root = nullptr;
  WclManager* wcl = nullptr;
  ServerConnection* connection = nullptr;
};

// First breaks one condition after another and expects no wheel, then runs the check undisturbed
// and follows the inputs through the routine's waits.
TEST_F(OffgameChecksTest, FreeSpinWaitsForEveryConditionThenShowsTheWheelAndGivesInputsBack) {
  struct Breaker {
    const char* name;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  // Lives outside the table so that one entry can take the guard in its apply step and release it
  // in its undo step, as if another page were waiting.
  std::optional<WaitGuard> inputsOff;
  const std::vector<Breaker> breakers = {
      {"no free spin", [] { GameManager::CanShowFreeSpinAvailable = false; }, [] {}},
      {"upgrade info due", [] { GameManager::ShowUpgradeInfoPanel = true; },
       [] { GameManager::ShowUpgradeInfoPanel = false; }},
      {"inputs off", [&] { inputsOff.emplace("a wait of another page", 60.0); }, [&] { inputsOff.reset(); }},
      {"level too low", [this] { player->userData.SetLevel(1); }, [this] { player->userData.SetLevel(5); }},
      {"offline", [this] { player->loginData.offlineMode = true; }, [this] { player->loginData.offlineMode = false; }},
      {"soft tutorial", [] { UIDynamic::UIDynamicManager::isSoftTutorialInProgress = [] { return true; }; },
       [] { UIDynamic::UIDynamicManager::isSoftTutorialInProgress = nullptr; }},
      {"another page", [] { UIManager::GoToPage("ShopPage"); }, [] { UIManager::GoToPage("MainPage"); }},
  };
  for (const Breaker& breaker : breakers) {
    SCOPED_TRACE(breaker.name);
    // Set before the breaker is applied, because the first breaker works by clearing it. It has to
    // be set anew each round, since a check that wrongly passed would have cleared it.
    GameManager::CanShowFreeSpinAvailable = true;
    breaker.apply();
    Step();
    game->CheckFreeSpin();
    // Longer than the routine's 0.6 and 0.15 seconds together, so a wheel that was going to appear
    // would have done so.
    StepSeconds(1.0);
    EXPECT_FALSE(WheelShown());
    breaker.undo();
    Step();
    // Shows that a refused check leaves no guard behind, and that the scene is whole again before
    // the next breaker.
    EXPECT_TRUE(UIRoot::InputsEnabled());
  }

  GameManager::CanShowFreeSpinAvailable = true;
  game->CheckFreeSpin();
  EXPECT_FALSE(GameManager::CanShowFreeSpinAvailable);
  // The routine runs up to its first wait inside the call, so the inputs are already off without a
  // step.
  EXPECT_FALSE(UIRoot::InputsEnabled());
  // At 0.7 seconds the first wait of 0.6 is over and the wheel is up; at 1.0 the closing 0.15 is
  // over too and the guard has let go.
  StepSeconds(0.7);
  EXPECT_TRUE(WheelShown());
  StepSeconds(0.3);
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(OffgameChecksTest, LuckyShotGivesInputsBackUnlessTheCompetitionsEndPageOpens) {
  struct Case {
    const char* name;
    bool endPageDue;
    std::function<bool()> endPageOpens;
    bool popup;
    bool inputsBack;
  };
  // Only the last case may keep the inputs blocked: there the page accepts and the wait is its own
  // to end. A missing hook and a refusal must both end the hand-over.
  const Case cases[] = {
      {"popup", false, nullptr, true, true},
      {"end page due, not built", true, nullptr, false, true},
      {"end page due, refuses", true, [] { return false; }, false, true},
      {"end page opens", true, [] { return true; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checks->calls.clear();
    // Ends a wait that an earlier case might have left, so the inputs start enabled and each case
    // is judged alone.
    WaitHandover::End(GameManager::kCompetitionEndPageWait);
    wcl->shouldShowEndPage = c.endPageDue;
    WclManager::endPageOpens = c.endPageOpens;
    GameManager::CanShowLuckyShotAvailable = true;
    GameManager::CanShowFreeSpinAvailable = true;
    game->CheckLuckyShot();
    EXPECT_FALSE(GameManager::CanShowLuckyShotAvailable);
    EXPECT_FALSE(GameManager::CanShowFreeSpinAvailable);
    EXPECT_FALSE(UIRoot::InputsEnabled());
    // Covers the routine's 0.2 and 0.15 seconds and stays short of the hand-over's deadline, as
    // the last case needs to be seen while still waiting.
    StepSeconds(0.5);
    EXPECT_EQ(checks->Count("LuckyShot"), c.popup ? 1u : 0u);
    EXPECT_EQ(UIRoot::InputsEnabled(), c.inputsBack);
  }
  // The end page said it opens but never shows here: the hand-over's deadline frees the inputs.
  StepSeconds(WaitHandover::kOpeningDeadline);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, GameManager::kCompetitionEndPageWait));
}

// Goes through the checks one by one and looks at what each leaves behind: a cleared flag when it
// has decided, a kept one when it has to wait.
TEST_F(OffgameChecksTest, FlagsClearAsTheirChecksDecide) {
  // The full piggy bank shows on the main page only.
  game->CheckPiggyBankPopup();
  EXPECT_EQ(checks->Count("PiggyBankFull"), 1u);
  UIManager::GoToPage("ShopPage");
  Step();
  game->CheckPiggyBankPopup();
  // The count stays at 1 because of the page alone; nothing else changed since the first call.
  EXPECT_EQ(checks->Count("PiggyBankFull"), 1u);
  UIManager::GoToPage("MainPage");
  Step();

  // Invite friends: cleared also when nobody may be invited.
  player->loginData.realm = PlayerData::Realm::Facebook;
  GameManager::ShowFacebookFriendsInvite = true;
  game->CheckInviteFriends();
  EXPECT_FALSE(GameManager::ShowFacebookFriendsInvite);

  // Invite login: the club-unlock popup only clears the flag.
  player->loginData.realm = PlayerData::Realm::Guest;
  GameManager::ShowFacebookInviteLogin = true;
  checks->clubUnlock = true;
  game->CheckFacebookInviteLogin();
  EXPECT_FALSE(GameManager::ShowFacebookInviteLogin);
  // No incentive event was recorded, so the flag was dropped without showing the login panel.
  EXPECT_EQ(checks->Count("Incentive"), 0u);
  checks->clubUnlock = false;
  GameManager::ShowFacebookInviteLogin = true;
  std::optional<WaitGuard> inputsOff;
  // The guard keeps the inputs off, which must only postpone the invitation; once it is released
  // the same call shows it and clears the flag.
  inputsOff.emplace("a wait of another page", 60.0);
  game->CheckFacebookInviteLogin();
  EXPECT_TRUE(GameManager::ShowFacebookInviteLogin) << "waits for the inputs";
  inputsOff.reset();
  game->CheckFacebookInviteLogin();
  EXPECT_FALSE(GameManager::ShowFacebookInviteLogin);
  EXPECT_EQ(checks->Count("Incentive"), 1u);

  // Achievement feedback follows the connection and offline mode.
  game->CheckAchiFeedbacks();
  EXPECT_TRUE(GameManager::CanShowAchiUI);
  player->loginData.offlineMode = true;
  game->CheckAchiFeedbacks();
  EXPECT_FALSE(GameManager::CanShowAchiUI);
  player->loginData.offlineMode = false;

  // Prizes are shown once.
  GameManager::UpgradeGamePrize = 300;
  game->CheckUpgradeGamePrize();
  // The amount of 300 was handed on, and -1 marks that no prize waits any more.
  EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
  GameManager::LeaguePromoIdx = 2;
  game->CheckLeaguePromo();
  EXPECT_EQ(GameManager::LeaguePromoIdx, -1);

  // The rating prompt waits for an interstitial-free return.
  checks->interstitialShown = true;
  game->CheckRateIt();
  EXPECT_EQ(checks->Count("Rate"), 0u);
  checks->interstitialShown = false;
  game->CheckRateIt();
  EXPECT_EQ(checks->Count("Rate"), 1u);

}

// The recorded versions and groups are static, so they are reset on both sides of each test. No
// scene or connection is needed, as the rules are judged from their arguments and these records.
class WhatsNewRulesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WhatsNew::WhatsNewData::Reset();
  }
  void TearDown() override {
    WhatsNew::WhatsNewData::Reset();
    EngineFixture::TearDown();
  }
};

TEST_F(WhatsNewRulesTest, ChangesCountOnlyWithinTheirRanges) {
  using WhatsNew::WhatsNewData;
  const platform::DateTime now(2026, 6, 1);
  WhatsNewRules rules;
  rules.showABTest = true;
  EXPECT_FALSE(GameManager::WhatsNewRulesApply(rules, 5, now)) << "nothing recorded";

  // The client goes from 3 to 4 while the configuration stays at 10, so only the client's change
  // can make the rules apply.
  WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{3, 4};
  WhatsNewData::ConfigVersion = WhatsNew::Change<int32_t>{10, 10};
  EXPECT_FALSE(GameManager::WhatsNewRulesApply(rules, 5, now)) << "the widest range names no version";
  // Bounding one side is enough for the range to name versions, and 4 is still inside because the
  // bound is inclusive.
  rules.clientMaxVersion = 4;
  EXPECT_TRUE(GameManager::WhatsNewRulesApply(rules, 5, now));

  struct Case {
    const char* name;
    std::function<void(WhatsNewRules&)> change;
    bool shows;
  };
  const Case cases[] = {
      {"A/B test off", [](WhatsNewRules& r) { r.showABTest = false; }, false},
      {"below the level", [](WhatsNewRules& r) { r.playerMinLevel = 6; }, false},
      {"above the level", [](WhatsNewRules& r) { r.playerMaxLevel = 4; }, false},
      {"not started", [](WhatsNewRules& r) { r.startDate = platform::DateTime(2026, 7, 1); }, false},
      {"ended", [](WhatsNewRules& r) { r.endDate = platform::DateTime(2026, 5, 1); }, false},
      {"new client past the range", [](WhatsNewRules& r) { r.clientMaxVersion = 3; }, false},
      {"old client 0 is a fresh install", [](WhatsNewRules&) { WhatsNewData::ClientVersion->oldValue = 0; }, false},
      {"within level and dates",
       [](WhatsNewRules& r) {
         r.playerMinLevel = 5;
         r.playerMaxLevel = 5;
         r.startDate = platform::DateTime(2026, 5, 1);
         r.endDate = platform::DateTime(2026, 7, 1);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhatsNewRules copy = rules;
    // Written again for each case, because the fresh-install case changes the static record and
    // not its copy of the rules.
    WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{3, 4};
    c.change(copy);
    EXPECT_EQ(GameManager::WhatsNewRulesApply(copy, 5, now), c.shows);
  }
}

// Neither version moves here, 4 to 4 and 10 to 10, so a positive answer can come only from the
// recorded group changes.
TEST_F(WhatsNewRulesTest, AnABGroupChangeShowsForItsGroupOnly) {
  using WhatsNew::WhatsNewData;
  const platform::DateTime now(2026, 6, 1);
  WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{4, 4};
  WhatsNewData::ConfigVersion = WhatsNew::Change<int32_t>{10, 10};
  WhatsNewRules rules;
  rules.showABTest = true;
  rules.abTestParam = "shop:b";
  EXPECT_FALSE(GameManager::WhatsNewRulesApply(rules, 5, now));
  // The test's name matches but the player moved to c, not b, so the entry is passed over.
  WhatsNewData::ABTests.push_back({{"shop", "a"}, {"shop", "c"}});
  EXPECT_FALSE(GameManager::WhatsNewRulesApply(rules, 5, now)) << "another group";
  // Added behind the entry for c, so the rule applies only if the search goes on after an entry
  // that does not match.
  WhatsNewData::ABTests.push_back({{"shop", "a"}, {"shop", "b"}});
  EXPECT_TRUE(GameManager::WhatsNewRulesApply(rules, 5, now));
  // The group change still matches, but client version 4 is now above the maximum of 3, and that
  // bound holds for group changes too.
  rules.clientMaxVersion = 3;
  EXPECT_FALSE(GameManager::WhatsNewRulesApply(rules, 5, now)) << "the client outside the range";
}

}  // namespace
