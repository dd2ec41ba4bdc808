// The menu background per page and the off-game checks of the main page.

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraRewardedLinks.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIPopup.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"

namespace {

using Result = protocol::leaderboard_result;

// Needs the controller alone, without a match scene. Much of the state under test is static in
// GameManager, so tests that go through several cases reset it themselves between them.
class MenusTest : public game_manager_test::ControllerFixture<> {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    CreateController();
    Step();
  }
  // The final amount identifies an update in the checks. The delta stays at 1, so code that added
  // it instead of taking the total would give a clearly different balance.
  static protocol::user_info_update Coins(int32_t finalAmount) {
    protocol::user_info_update update;
    update.set_type(protocol::user_info_update::Coins);
    update.set_delta_amount(1);
    update.set_final_amount(finalAmount);
    return update;
  }
};

TEST_F(MenusTest, PagesSetTheirBackgroundStateAndOthersLeaveIt) {
  // Covers each of the eight states with at least one page.
  const std::pair<const char*, int32_t> cases[] = {
      {"MainPage", 1}, {"LoginPage", 1},      {"RewardPage", 2},          {"MatchMakingPage", 2},
      {"CustomizePage", 3}, {"OpenPiggyPage", 4}, {"HubPage", 5},     {"ChallengeTiersPage", 6},
      {"CharacterPage", 7}, {"PlayWithFriendsPage", 8},
  };
  for (const auto& [page, state] : cases) {
    // Cleared for each page, so the comparison also proves that exactly one state was sent.
    services->backgroundStates.clear();
    game->OnChangingToPage(page, true);
    EXPECT_EQ(services->backgroundStates, std::vector<int32_t>{state}) << page;
  }
  services->backgroundStates.clear();
  // The lowercase mainpage shows that names are matched with their case. IngamePage is a real page
  // that has no background of its own.
  for (const char* other : {"", "PracticeFake", "mainpage", "IngamePage"}) game->OnChangingToPage(other, false);
  EXPECT_TRUE(services->backgroundStates.empty());
}

TEST_F(MenusTest, TheConfigurationCheckRunsAtMostEveryTwoSecondsUnlessForced) {
  CreateCatalogue("");
  // One above the version in use, so a check is due on each call and only the timing can stop it.
  ConfigurationManager::ServerUpdateCheckVersion = config->GetUsedConfigurationVersion() + 1;
  // Moves the clock well past the two seconds, so the first check is not throttled by a last check
  // time of zero.
  StepSeconds(3.0);
  // The check starts an upload; the test ends it by hand so only the throttle decides.
  auto checks = [&] {
    // A changed time means that a check started, since the controller notes the time only then.
    // This works because the clock moves between the calls.
    const float before = game->CheckUpdateConfigTime;
    game->CheckUpdateConfigNeeded(false);
    ConfigurationManager::IsUploadingConfig = false;
    return game->CheckUpdateConfigTime != before;
  };
  EXPECT_TRUE(checks());
  StepSeconds(1.0);
  // One second after the first check is too early. The refused call does not restart the interval,
  // so 1.1 seconds later 2.1 have passed since the first check and the next one runs.
  EXPECT_FALSE(checks());
  StepSeconds(1.1);
  EXPECT_TRUE(checks());
  // The tiers page's delayed check ignores the two seconds once its own delay passed.
  StepSeconds(0.5);
  // Half a second after the last check the normal call would still be refused. The delayed one
  // passes because 0.5 is above its own 0.2 and it forces the check.
  const float before = game->CheckUpdateConfigTime;
  game->CheckUpdateConfigDelay(0.2f);
  ConfigurationManager::IsUploadingConfig = false;
  EXPECT_NE(game->CheckUpdateConfigTime, before);
  // The value is static, so it is put back to keep later tests from finding an update due.
  ConfigurationManager::ServerUpdateCheckVersion = -1;
}

TEST_F(MenusTest, CompetitionPrizesShowWorldCountryLeagueThenFriendsInReceivedOrder) {
  // Friends and League come twice, so the test covers the order within a type as well as between
  // types.
  const Result::result_type received[] = {Result::FriendsT, Result::LeagueT, Result::WorldT, Result::FriendsT,
                                          Result::CountryT, Result::LeagueT};
  std::vector<Result> list;
  for (size_t i = 0; i < std::size(received); ++i) {
    Result r;
    r.set_type(received[i]);
    r.set_rank(static_cast<uint32_t>(i));  // marks the received order
    list.push_back(r);
  }
  GameManager::CompetitionAwardResultList = list;
  game->CheckCompetitionPrize();
  // Stops here if the flow did not start, because the list would then not have been sorted.
  ASSERT_EQ(services->Count("LeaderboardFlow"), 1u);
  std::vector<std::pair<Result::result_type, uint32_t>> shown;
  // The controller sorts the static list in place, so the result is read back from there.
  for (const Result& r : *GameManager::CompetitionAwardResultList) shown.emplace_back(r.type(), r.rank());
  // League keeps 1 before 5 and Friends 0 before 3. A sort that is not stable could swap either
  // pair.
  const std::vector<std::pair<Result::result_type, uint32_t>> expected = {
      {Result::WorldT, 2}, {Result::CountryT, 4}, {Result::LeagueT, 1},
      {Result::LeagueT, 5}, {Result::FriendsT, 0}, {Result::FriendsT, 3}};
  EXPECT_EQ(shown, expected);
}

// The mark holds the version name that the next session state compares it
// with, not the options' long version line.
TEST_F(MenusTest, TheUpgradeInfoIsMarkedShownForTheVersionName) {
  using Prefs = RYPlayerPref::PlayerPrefWrapper;
  Prefs::Initialize();
  // The preferences finish loading through repeated updates, so the test drives them itself, with
  // a limit of 5000 tries of at least a millisecond each. The assertion after the loop reports a
  // load that never finished.
  for (int32_t i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
    Prefs::OnUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Prefs::IsInitialized());
  engine::Application::SetVersion("2.4.1");
  // Begins with the same 2.4.1 but goes on, so storing this line instead of the name would fail
  // the last check.
  services->versionLine = "2.4.1 - 82 - (Release-M3) - Dev1 - x86 (CFG:7)";
  GameManager::ShowUpgradeInfoPanel = true;
  game->CheckUpgradeInfoPanel();
  EXPECT_FALSE(GameManager::ShowUpgradeInfoPanel);
  EXPECT_EQ(Prefs::GetSharedString("last_upgrade_info_shown", ""), "2.4.1");
}

TEST_F(MenusTest, ChecksWaitWhileAPopupIsInFront) {
  auto* manager = CreateWith<UIManager>("UIManager");
  auto* popup = CreateObject("InfoPopup");
  popup->SetActive(false);
  auto* info = popup->AddComponent<UIPopup>();
  Step();
  // A popup in front makes IdleGuard false, which is the one condition that both checks below
  // share.
  manager->PushPopup(info);
  GameManager::FirstSessionGiftAvailable = true;
  // An empty list still counts as waiting, so it is the popup that stops the leaderboard flow and
  // not a lack of prizes.
  GameManager::CompetitionAwardResultList = std::vector<Result>{};
  game->CheckFirstSessionGift();
  game->CheckCompetitionPrize();
  EXPECT_EQ(services->Count("DailyBonusPanel"), 0u);
  EXPECT_EQ(services->Count("LeaderboardFlow"), 0u);
  manager->PopPopup();
  game->CheckFirstSessionGift();
  EXPECT_EQ(services->Count("DailyBonusPanel"), 1u);
  EXPECT_FALSE(GameManager::FirstSessionGiftAvailable);
  // The first successful call used up the gift, so a second one opens no further panel.
  game->CheckFirstSessionGift();
  EXPECT_EQ(services->Count("DailyBonusPanel"), 1u);
}

// Two prizes wait at once, and the updates may go through only after the second one has gone as
// well.
TEST_F(MenusTest, CoinUpdatesHeldBackWhileAPrizeWaitsReplayInOrder) {
  GameManager::FirstSessionGiftAvailable = true;
  GameManager::UpgradeGamePrize = 20;
  ASSERT_TRUE(GameManager::MustDelayUserInfoUpdate());
  // The amounts neither rise nor fall steadily, so a replay in sorted order would fail the
  // comparison.
  for (int32_t amount : {100, 250, 175}) GameManager::DelayUserInfoUpdate(Coins(amount));

  GameManager::CheckUserInfoUpdateDataDelayed();
  EXPECT_TRUE(services->appliedUpdates.empty());  // both prizes still wait

  // The gift's flag falls here, and this test registers no screen for it, so from now on only the
  // upgrade prize holds the updates.
  game->CheckFirstSessionGift();  // the daily-bonus panel shows the gift
  EXPECT_EQ(services->Count("DailyBonusPanel"), 1u);
  EXPECT_TRUE(services->appliedUpdates.empty());  // the upgrade prize still waits

  game->CheckUpgradeGamePrize();  // the last prize is shown, not yet paid
  EXPECT_TRUE(services->appliedUpdates.empty()) << "a total replayed before the payment would count the prize twice";

  // Stands in for the replay that the popup asks for after paying. Nothing was replayed before it,
  // although the prize was already on screen.
  GameManager::CheckUserInfoUpdateDataDelayed();  // its popup has paid and closes: what waited follows, in order
  std::vector<int32_t> applied;
  for (const auto& update : services->appliedUpdates) applied.push_back(update.final_amount());
  EXPECT_EQ(applied, (std::vector<int32_t>{100, 250, 175}));
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
  // The list was emptied by the first replay, so a second call applies nothing twice and the count
  // stays at three.
  GameManager::CheckUserInfoUpdateDataDelayed();
  EXPECT_EQ(services->appliedUpdates.size(), 3u);
}

// Weekly awards, a gift or a social prize that no screen of the client shows
// would otherwise hold every balance update of the session.
TEST_F(MenusTest, APrizeNothingShowsHoldsNoUpdateBack) {
  using Prize = HeldBackPrize;
  // Each entry sets the waiting state of one prize. The welcome bonus is left out because it has
  // no queued state, only a screen.
  const std::pair<Prize, std::function<void()>> waiting[] = {
      {Prize::CompetitionPrizes, [] { GameManager::CompetitionAwardResultList = std::vector<Result>{Result{}}; }},
      {Prize::FirstSessionGift, [] { GameManager::FirstSessionGiftAvailable = true; }},
      {Prize::UpgradePrize, [] { GameManager::UpgradeGamePrize = 20; }},
      {Prize::SocialLoginPrize, [] { GameManager::FacebookLoginPrize = 30; }},
      {Prize::InviteRewards, [] { GameManager::FacebookInviteRewardList.resize(1); }},
  };
  for (const auto& [prize, set] : waiting) {
    SCOPED_TRACE(static_cast<int32_t>(prize));
    // The state is static, so all the prizes are cleared before one is set. Otherwise a prize from
    // an earlier row could be the one holding the updates.
    GameManager::CompetitionAwardResultList.reset();
    GameManager::FirstSessionGiftAvailable = false;
    GameManager::UpgradeGamePrize = GameManager::FacebookLoginPrize = -1;
    GameManager::FacebookInviteRewardList.clear();
    set();
    services->unshownPrizes.clear();
    EXPECT_TRUE(GameManager::MustDelayUserInfoUpdate());
    // The same prize is still waiting. The only change is that the client can no longer show it,
    // and that alone lets the updates through.
    services->unshownPrizes.insert(prize);
    EXPECT_FALSE(GameManager::MustDelayUserInfoUpdate());
  }
}

// A prize's popup that is up but has not paid: a total sent meanwhile holds the
// prize already, so it waits for the payment, which then lets it through.
TEST_F(MenusTest, AShownPrizeHoldsUpdatesUntilItsPopupPays) {
  // Each row opens its prize through the controller's own check, so the move from queued to shown
  // is tested too.
  struct Case {
    const char* name;
    std::function<void(GameManager&)> show;
  };
  const Case cases[] = {
      {"upgrade prize",
       [](GameManager& g) {
         GameManager::UpgradeGamePrize = 20;
         g.CheckUpgradeGamePrize();
       }},
      {"social-login prize",
       [](GameManager& g) {
         GameManager::FacebookLoginPrize = 30;
         g.CheckFacebookLoginPrize();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->appliedUpdates.clear();
    // Cleared so that the callback found later must come from this row's popup and not from the
    // one before.
    services->acquisitionPaid = nullptr;
    // Has to exist before the prize is shown, since it is the screen whose presence holds the
    // updates. Each row gets a new one.
    services->acquisitionScreen = CreateObject("AcquisitionFeedback")->transform();
    c.show(*game);
    // With both amounts back at -1 nothing is queued, so the wait checked next can come only from
    // the open screen.
    ASSERT_EQ(GameManager::UpgradeGamePrize, -1);
    ASSERT_EQ(GameManager::FacebookLoginPrize, -1);
    EXPECT_TRUE(GameManager::MustDelayUserInfoUpdate());
    GameManager::DelayUserInfoUpdate(Coins(300));
    GameManager::CheckUserInfoUpdateDataDelayed();
    EXPECT_TRUE(services->appliedUpdates.empty());

    ASSERT_TRUE(services->acquisitionPaid);
    // The payment frees the prize and asks for the replay in one go. The test does not call the
    // replay itself, so the one applied update has to come from here.
    services->acquisitionPaid();
    ASSERT_EQ(services->appliedUpdates.size(), 1u);
    EXPECT_EQ(services->appliedUpdates[0].final_amount(), 300);
    EXPECT_FALSE(GameManager::MustDelayUserInfoUpdate());
  }
}

// A popup taken away or hidden without paying holds nothing more: it would
// otherwise hold every balance update of the session.
TEST_F(MenusTest, APrizesPopupGoneHoldsNoUpdateBack) {
  engine::GameObject* hidden = CreateObject("DailyBonusPanel");
  // Any component of the screen will do; its game object is what gets checked. No prize is queued
  // in this test, so the screen alone holds the updates.
  GameManager::HoldUpdatesUntilPaid(HeldBackPrize::FirstSessionGift, hidden->transform());
  EXPECT_TRUE(GameManager::MustDelayUserInfoUpdate());
  // The object still exists but is inactive, which is enough to end the wait.
  hidden->SetActive(false);
  EXPECT_FALSE(GameManager::MustDelayUserInfoUpdate());

  engine::GameObject* gone = CreateObject("InviteRewardPanel");
  GameManager::HoldUpdatesUntilPaid(HeldBackPrize::InviteRewards, gone->transform());
  EXPECT_TRUE(GameManager::MustDelayUserInfoUpdate());
  // Destroys the object at once instead of at the end of the frame, so the next check already
  // finds it gone.
  engine::Object::DestroyImmediate(gone);
  EXPECT_FALSE(GameManager::MustDelayUserInfoUpdate());
}

TEST_F(MenusTest, HeldBackCoinUpdatesReachTheProfileByDefault) {
  // Without the recording services the update takes the real path into the player's data.
  GameManager::SetServices(nullptr);  // the controller's own default
  player->userData.softCurrency = 10;
  GameManager::DelayUserInfoUpdate(Coins(900));
  GameManager::CheckUserInfoUpdateDataDelayed();
  // The total replaces the old balance. Adding the delta of 1 to the 10 coins would have given 11.
  EXPECT_EQ(player->userData.softCurrency, 900u);
}

// Each condition is tried in turn: no component, inputs switched off, then idle menus.
TEST_F(MenusTest, ARewardLinkPopupRunsOnceWhenTheMenusAreIdle) {
  int32_t shown = 0;
  game->CheckRewardedLinksPopup();  // without the component nothing waits
  auto* links = engine::GameObject::Create("ReroraRewardedLinks")->AddComponent<ReroraRewardedLinks>();
  ASSERT_EQ(ReroraRewardedLinks::Instance(), links);
  links->showPopupAction = [&] { ++shown; };
  std::optional<WaitGuard> inputsOff;
  // The guard keeps inputs disabled while it exists, and resetting the optional ends it. Its 60
  // seconds are far longer than the test needs.
  inputsOff.emplace("a wait of another page", 60.0);
  game->CheckRewardedLinksPopup();
  // The blocked call must also leave the action in place, or the next call would have nothing to
  // run.
  EXPECT_EQ(shown, 0);
  inputsOff.reset();
  game->CheckRewardedLinksPopup();
  // The action was taken by the first of these two calls, so the second finds nothing and the
  // counter stays at one.
  game->CheckRewardedLinksPopup();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(links->showPopupAction);
}

TEST_F(MenusTest, TheFriendsInviteDateIsAbsentUntilSaved) {
  // A recognisable date, so the last check can tell that the failed read left the caller's value
  // alone.
  platform::DateTime date(2001, 2, 3);
  EXPECT_FALSE(GameManager::GetLastFacebookFriendsInviteDate(date));
  EXPECT_EQ(date, platform::DateTime(2001, 2, 3));
}

}  // namespace
