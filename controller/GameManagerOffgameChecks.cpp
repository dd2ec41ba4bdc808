// The second set of off-game checks: one per popup or panel that may greet
// the player in the menus. Scene controls call them; nothing in code does.

#include "config/ConfigurationManager.h"
#include "config/WhatsNewData.h"
#include "core/extensions/StringExtensions.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Routine.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "protocol/prizes.pb.h"

namespace {

constexpr const char* kMainPage = "MainPage";
// Two short waits and the popup's first moments, with a margin.
constexpr double kPopupCheckDeadline = 5.0;

// With no connection object the answer is false, so a check that runs before one exists returns
// without showing anything.
bool Connected() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->ClientIsConnected();
}

bool OfflineMode() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.offlineMode;
}

// A missing player record counts as a guest here, while OfflineMode() counts it as not offline.
// Guests are kept out of CheckInviteFriends() and are the ones CheckFacebookInviteLogin() shows
// its panel to.
bool GuestAccount() {
  const PlayerData* player = PlayerData::Instance();
  return player == nullptr || player->loginData.realm == PlayerData::Realm::Guest;
}

int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

bool FrontPopup() {
  UIManager* manager = UIManager::Instance();
  return manager != nullptr && manager->FrontPopup() != nullptr;
}

bool DynamicOnTop() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->PopupOrPanelOnTop();
}

// The hook may be unset, so it is tested before it is called; without one, no soft tutorial counts
// as running.
bool SoftTutorialRunning() {
  const auto& running = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  return running && running();
}

bool OnMainPage() { return UIManager::ActivePageName() == kMainPage; }

bool OpenTimedBagsDone() { return GameManager::Services().TutorialStateDone("OpenTimedBagsTutorial"); }

// A range whose lower bound is the smallest value counts only when its upper
// bound is not the largest: such rules name no version at all.
bool InVersionRange(int32_t version, int32_t min, int32_t max) {
  // Both bounds are inclusive. With the minimum left at its smallest value and a maximum of 4,
  // version 4 passes this line and the next; with both bounds at their extremes it passes here,
  // but the next line turns it down.
  if (version < min || version > max) return false;
  return min != INT32_MIN || max != INT32_MAX;
}

}  // namespace

void GameManager::CheckRateIt() {
  GameManagerServices& services = Services();
  if (!IdleGuard() || !OpenTimedBagsDone() || services.InterstitialShownAfterLastMatch()) return;
  if (!services.RateManagerExists()) return;
  services.RateShowPopupOnConditions();
}

// Tests everything that could be in the player's way at this moment and returns without touching
// the flag when something is, so a later call can still show the wheel. Once all conditions hold,
// the popup itself is left to FreeSpinRoutine().
void GameManager::CheckFreeSpin() {
  if (!CanShowFreeSpinAvailable || ShowUpgradeInfoPanel) return;
  if (UIRoot::IsPanelActive() || FrontPopup() || DynamicOnTop()) return;
  if (!OpenTimedBagsDone() || !UIRoot::InputsEnabled() || PlayerLevel() < PlayerData::MORE_UNLOCK_LEVEL) return;
  if (!Connected() || OfflineMode() || SoftTutorialRunning() || !OnMainPage()) return;
  // Cleared before the routine starts rather than when the wheel shows, so another call during the
  // routine's waits stops at the first test instead of starting a second routine.
  CanShowFreeSpinAvailable = false;
  StartRoutine(FreeSpinRoutine());
}

// Each exit of the routine gives the inputs back with its guard; the leaderboard
// flow it waits for is bounded by its own steps, the guard by the default.
engine::Routine GameManager::FreeSpinRoutine() {
  // The guard lives in the routine's own frame, so it holds the inputs off across each wait below
  // and lets go when the routine ends, early or not.
  WaitGuard inputsOff("free spin popup check", WaitGuard::kDefaultDeadline);
  co_await engine::WaitForSeconds{0.6f};
  // Other code runs during the wait and may have opened something, so the conditions that would
  // put the wheel on top of another panel are asked again.
  if (ShowUpgradeInfoPanel || UIRoot::IsPanelActive() || FrontPopup()) co_return;
  while (Services().LeaderboardFlowRunning()) co_await engine::NextFrame{};
  // The leaderboard wait has no fixed length here, so the page is checked after it. If the player
  // has left the main page the wheel is dropped, and the flag cleared by CheckFreeSpin() does not
  // bring it back.
  if (!OnMainPage()) co_return;
  UIRoot::ShowWheelPanel();
  // Keeps the inputs off while the wheel comes up. With no leaderboard flow the guard is held for
  // about 0.6 + 0.15 = 0.75 seconds.
  co_await engine::WaitForSeconds{0.15f};
}

void GameManager::CheckLuckyShot() {
  if (!CanShowLuckyShotAvailable || ShowUpgradeInfoPanel || UIRoot::IsPanelActive()) return;
  // A running leaderboard flow turns this check away at once, where the free spin would start its
  // routine and wait the flow out.
  if (Services().LeaderboardFlowRunning() || FrontPopup() || DynamicOnTop()) return;
  if (!OpenTimedBagsDone() || !UIRoot::InputsEnabled() || PlayerLevel() < PlayerData::MORE_UNLOCK_LEVEL) return;
  if (SoftTutorialRunning() || !Connected() || OfflineMode() || !OnMainPage()) return;
  CanShowLuckyShotAvailable = false;
  // The lucky shot uses up the free spin's turn as well, so the wheel does not follow it from the
  // same pair of flags.
  CanShowFreeSpinAvailable = false;
  StartRoutine(LuckyShotRoutine());
}

engine::Routine GameManager::LuckyShotRoutine() {
  WaitGuard inputsOff("lucky shot popup check", kPopupCheckDeadline);
  co_await engine::WaitForSeconds{0.2f};
  // Asked again after the wait, as in FreeSpinRoutine(). When something is in the way the routine
  // just ends, and its guard frees the inputs.
  if (!ShowUpgradeInfoPanel && !UIRoot::IsPanelActive() && !FrontPopup() && OnMainPage()) {
    if (Services().CompetitionEndPageDue()) {
      // The competition's end page takes over the wait and ends it when it shows.
      WaitHandover::Start(kCompetitionEndPageWait, WaitHandover::kOpeningDeadline);
      // The hand-over has to start before the page is asked to open: the guard ends at the
      // co_return, and the inputs would otherwise come back for a moment before the page shows. A
      // page that refuses to open will not end the wait, so it is ended here instead of running to
      // its deadline.
      if (!Services().OpenCompetitionEndPage()) WaitHandover::End(kCompetitionEndPageWait);
      co_return;
    }
    Services().ShowLuckyShotPopup(false);
    co_await engine::WaitForSeconds{0.15f};
  }
}

// No flag is cleared here, so the bonus can be shown again on a later call for as long as the
// services report it enabled and worthwhile at the player's level.
void GameManager::CheckWelcomeBonus() {
  GameManagerServices& services = Services();
  if (services.FaderIsActive()) return;
  if (!services.WelcomeBonusEnabled() || !services.WelcomeBonusStillValuableForLevel(PlayerLevel())) return;
  if (UIRoot::IsPanelActive() || FrontPopup() || !UIRoot::InputsEnabled()) return;
  services.ShowWelcomeBonus();
}

void GameManager::CheckPiggyBankPopup() {
  if (UIRoot::IsPanelActive() || FrontPopup() || DynamicOnTop() || !OpenTimedBagsDone()) return;
  if (!Connected() || OfflineMode() || SoftTutorialRunning() || !OnMainPage()) return;
  Services().ShowPiggyBankFullPopup();
}

// Assigns the flag both ways, so a panel, a popup or a lost connection also takes back a
// permission given by an earlier call.
void GameManager::CheckAchiFeedbacks() {
  CanShowAchiUI = !UIRoot::IsPanelActive() && !FrontPopup() && Connected() && !OfflineMode();
}

void GameManager::CheckFacebookLoginPrize() {
  GameManagerServices& services = Services();
  // Any negative amount means that no prize waits; 0 is not negative and would still be shown.
  if (services.FaderIsActive() || FacebookLoginPrize < 0) return;
  if (UIRoot::IsPanelActive() || FrontPopup() || !UIRoot::InputsEnabled()) return;
  // The balance updates held back for the prize wait for its payment, not for the popup to open.
  HoldUpdatesUntilPaid(HeldBackPrize::SocialLoginPrize,
                       services.ShowAcquisitionFeedback(LocalizationManager::Localized("gift_facebook_login_title"),
                                                        std::string(), FacebookLoginPrize, true, 0, true,
                                                        [] { ShownPrizePaid(HeldBackPrize::SocialLoginPrize); }));
  services.AddAcquisitionExtraCallback();
  // Set back once the popup has been asked for, so the next call returns at the first test and the
  // same prize is not shown twice.
  FacebookLoginPrize = -1;
}

void GameManager::CheckFacebookInvitePrize() {
  GameManagerServices& services = Services();
  if (services.FaderIsActive() || UIRoot::IsPanelActive() || FrontPopup() || !UIRoot::InputsEnabled()) return;
  if (FacebookInviteRewardList.empty()) return;
  services.ShowFacebookInviteRewardPanel(FacebookInviteRewardList);
  // Emptied after the panel was given the list, because an empty list is what stops the next call
  // from showing the same rewards.
  FacebookInviteRewardList.clear();
}

void GameManager::CheckInviteFriends() {
  if (!ShowFacebookFriendsInvite || !IdleGuard() || !OpenTimedBagsDone() || !UIRoot::InputsEnabled()) return;
  if (!Connected() || GuestAccount() || Services().FriendsRequesting()) return;
  if (Services().AnyInvitableFriendCanBeInteractedWith()) UIRoot::ShowFriendsInvitePanel("Popup");
  // Reached once the friends could be asked about, whether or not one may be invited. The returns
  // above keep the flag, so a check that came too early is repeated.
  ShowFacebookFriendsInvite = false;
}

void GameManager::CheckFacebookInviteLogin() {
  if (!ShowFacebookInviteLogin || !IdleGuard()) return;
  GameManagerServices& services = Services();
  // An active club-unlock popup gives up the invitation for good. This comes before the tutorial
  // and input tests, which only put it off and leave the flag set.
  if (services.ClubUnlockPopupActive()) {
    ShowFacebookInviteLogin = false;
    return;
  }
  if (!OpenTimedBagsDone() || !UIRoot::InputsEnabled()) return;
  if (GuestAccount()) {
    services.AnalyticsOnIncentivePopup();
    UIRoot::ShowFacebookInviteLoginPanel(false);
  }
  // Also cleared for a player who is not a guest: there is nobody to ask to log in, so the request
  // is dropped without a panel.
  ShowFacebookInviteLogin = false;
}

void GameManager::CheckUpgradeGamePrize() {
  GameManagerServices& services = Services();
  if (services.FaderIsActive() || UpgradeGamePrize < 0 || UIRoot::IsPanelActive() || FrontPopup()) return;
  if (!services.TutorialStateDone("ShootingRaceTutorial") || !UIRoot::InputsEnabled()) return;
  HoldUpdatesUntilPaid(HeldBackPrize::UpgradePrize,
                       services.ShowAcquisitionFeedback(LocalizationManager::Localized("upgrade_prize_title"), std::string(),
                                                        UpgradeGamePrize, true, 3, true,
                                                        [] { ShownPrizePaid(HeldBackPrize::UpgradePrize); }));
  UpgradeGamePrize = -1;
}

void GameManager::CheckUpgradeGameInvite() {
  GameManagerServices& services = Services();
  if (services.FaderIsActive() || !UpgradeGameInvite || UIRoot::IsPanelActive() || FrontPopup()) return;
  if (!services.TutorialStateDone("ShootingRaceTutorial") || !UIRoot::InputsEnabled()) return;
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Without a configuration the panel still opens, with a reward of 0.
  const int32_t reward = config != nullptr ? config->GetUpgradeCashReward() : 0;
  UIRoot::ShowUpgradeGamePanel(true, LocalizationManager::Localized("upgrade_title"), LocalizationManager::Localized("upgrade_prize_descr"),
                               LocalizationManager::Localized("upgrade_footer"), reward, true, 3);
  UpgradeGameInvite = false;
}

void GameManager::CheckLeaguePromo() {
  // The index survives each early return, the three tutorial states below and blocked inputs; it
  // becomes -1 when none of these holds.
  if (Services().FaderIsActive() || LeaguePromoIdx < 0 || UIRoot::IsPanelActive() || FrontPopup()) return;
  if (TutorialManager::IsInState("BeforeTimedBagsTutorial") || TutorialManager::IsInState("TimedBagsTutorial")) return;
  if (!TutorialManager::IsInState("OpenTimedBagsTutorial") && UIRoot::InputsEnabled()) LeaguePromoIdx = -1;
}

// First come the conditions that rule the popup out, then the three changes that can each call for
// it. An unset level or date sets no limit, and a set one is inclusive: a minimum and maximum of 5
// admit level 5. The time is passed in, so the result does not depend on the clock.
bool GameManager::WhatsNewRulesApply(const WhatsNewRules& rules, int32_t playerLevel, platform::DateTime now) {
  using WhatsNew::WhatsNewData;
  if (!rules.showABTest) return false;
  if (rules.playerMinLevel && playerLevel < *rules.playerMinLevel) return false;
  if (rules.playerMaxLevel && playerLevel > *rules.playerMaxLevel) return false;
  if (rules.startDate && now < *rules.startDate) return false;
  if (rules.endDate && now > *rules.endDate) return false;
  // Both records are dereferenced below, so nothing can be decided until both have been filled.
  if (!WhatsNewData::ClientVersion || !WhatsNewData::ConfigVersion) return false;

  const auto& client = *WhatsNewData::ClientVersion;
  const auto& configuration = *WhatsNewData::ConfigVersion;
  // An old version of 0 is a fresh install, which has no news to hear of. A step from 3 to 4
  // counts when the rule's range holds 4; the new version is what is looked up. The configuration
  // test below has no such condition, so a step from 0 to 10 would count there.
  const bool clientChanged = client.oldValue > 0 && client.oldValue < client.newValue &&
                             InVersionRange(client.newValue, rules.clientMinVersion, rules.clientMaxVersion);
  const bool configChanged = configuration.oldValue < configuration.newValue &&
                             InVersionRange(configuration.newValue, rules.configMinVersion, rules.configMaxVersion);
  const std::vector<std::string> parts = StringExtensions::Split(rules.abTestParam, ':');
  // The parameter reads like "shop:b", a test name and a group. With fewer than two parts there is
  // no group to look for, and the version changes decide alone.
  if (rules.abTestParam.empty() || parts.size() < 2) return clientChanged || configChanged;

  bool abChanged = false;
  for (const auto& change : WhatsNewData::ABTests) {
    // Entries whose group stayed the same are skipped before the name is compared, so being in
    // group b is not enough; the player must have moved into it.
    if (change.newValue.second == change.oldValue.second) continue;
    if (change.newValue.first != parts[0] || change.newValue.second != parts[1]) continue;
    // The range is tested directly, not through InVersionRange(), so a rule that leaves both
    // bounds at their extremes still admits a group change.
    abChanged = client.newValue >= rules.clientMinVersion && client.newValue <= rules.clientMaxVersion;
    break;
  }
  return clientChanged || configChanged || abChanged;
}

void GameManager::CheckWhatsNewPopup() {
  if (WhatsNewPopupShown || UIRoot::IsPanelActive() || FrontPopup() || !UIRoot::InputsEnabled()) return;
  if (!Connected() || OfflineMode() || !OnMainPage()) return;
  if (!OpenTimedBagsDone() || ConfigurationManager::Get() == nullptr) return;
  const std::optional<WhatsNewRules> rules = Services().GetWhatsNewRules();
  if (!rules || !WhatsNewRulesApply(*rules, PlayerLevel(), platform::DateTime::Now())) return;
  UIRoot::ShowWhatsNewPopup(rules->rule);
  // Set only after the popup was shown. Rules that do not apply yet, or a configuration that has
  // not come, leave it clear for another try.
  WhatsNewPopupShown = true;
}
