// The menu background per page and the off-game checks the main page runs.

#include <algorithm>
#include <map>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// UIBackgroundController::States.
enum class BackgroundState : int32_t {
  // The numbers matter, because OnChangingToPage passes them on as plain integers. No page maps to
  // None, so this table never sends it.
  None = 0,
  Offgame_MainPage = 1,
  Offgame_OtherPage = 2,
  Offgame_CustomizePage = 3,
  Offgame_OpenBagPage = 4,
  Offgame_HubPage = 5,
  Offgame_ChallengeTiersPage = 6,
  Offgame_CharacterPage = 7,
  Offgame_PlayWithFriendsPage = 8,
};

// Page names are matched exactly, including case, and several pages may share a state. A page that
// should leave the background alone is simply not listed.
const std::map<std::string, BackgroundState>& BackgroundStates() {
  using S = BackgroundState;
  // Built on the first call and then shared. Being local to the function, it does not depend on
  // the order in which static objects are initialised.
  static const std::map<std::string, BackgroundState> states = {
      {"MainPage", S::Offgame_MainPage},
      {"ClubsPage", S::Offgame_MainPage},
      {"LoginPage", S::Offgame_MainPage},
      {"UIModeSelectionPage", S::Offgame_MainPage},
      {"wcEnterPage", S::Offgame_OtherPage},
      {"RewardPage", S::Offgame_OtherPage},
      {"TiersPage", S::Offgame_OtherPage},
      {"UICareerPrizeMenu", S::Offgame_OtherPage},
      {"WaitingPage", S::Offgame_OtherPage},
      {"WCBufferRewardPage", S::Offgame_OtherPage},
      {"EmotesPage", S::Offgame_OtherPage},
      {"WCLProgressPage", S::Offgame_OtherPage},
      {"LeaderboardPage", S::Offgame_OtherPage},
      {"RewardPickerPage", S::Offgame_OtherPage},
      {"UISeasonMenu", S::Offgame_OtherPage},
      {"MatchMakingPage", S::Offgame_OtherPage},
      {"SpecialEventProgressPage", S::Offgame_OtherPage},
      {"WCEndRewardPage", S::Offgame_OtherPage},
      {"CustomizePage", S::Offgame_CustomizePage},
      {"OpenBagPage", S::Offgame_OpenBagPage},
      {"OpenPiggyPage", S::Offgame_OpenBagPage},
      {"HubPage", S::Offgame_HubPage},
      {"ChallengeTiersPage", S::Offgame_ChallengeTiersPage},
      {"CharacterPage", S::Offgame_CharacterPage},
      {"PlayWithFriendsPage", S::Offgame_PlayWithFriendsPage},
  };
  return states;
}

// Both leaderboard checks wait while one of these three states is current, so their screens do not
// interrupt the tutorial.
bool InTimedBagsTutorial() {
  return TutorialManager::IsInState("BeforeTimedBagsTutorial") || TutorialManager::IsInState("TimedBagsTutorial") ||
         TutorialManager::IsInState("OpenTimedBagsTutorial");
}

// Friends results, and any type not named here, take the last place.
int32_t AwardOrder(protocol::leaderboard_result::result_type type) {
  switch (type) {
    case protocol::leaderboard_result::WorldT: return 0;
    case protocol::leaderboard_result::CountryT: return 1;
    case protocol::leaderboard_result::LeagueT: return 2;
    default: return 3;
  }
}

// The DailyBonusType value for which CheckFirstSessionGift passes true to the bonus panel.
constexpr int32_t kDailyBonusCash = 2;

// The held-back prizes whose screen shows them unpaid. A screen gone or hidden
// holds nothing: it pays on every way out, and a lost one must not hold the
// balance for the rest of the session.
std::map<HeldBackPrize, engine::Ref<engine::Component>>& ShownUnpaid() {
  // One screen for each prize. An entry means that the screen has opened and its payment has not
  // been reported yet.
  static std::map<HeldBackPrize, engine::Ref<engine::Component>> screens;
  // The static initialiser registers the clean-up once, on the first call. Without it, references
  // to screens would survive an engine reset.
  static const bool reset = (engine::OnEngineReset([] { screens.clear(); }), true);
  (void)reset;
  return screens;
}

// Asking also cleans up: a destroyed or hidden screen loses its entry. If it is shown again later,
// it holds updates only after a new call to HoldUpdatesUntilPaid.
bool ShownUnpaid(HeldBackPrize prize) {
  auto& screens = ShownUnpaid();
  auto it = screens.find(prize);
  if (it == screens.end()) return false;
  const engine::Component* screen = it->second.get();
  // A hidden parent counts as well, since the whole hierarchy above the object has to be active.
  if (screen != nullptr && screen->gameObject()->activeInHierarchy()) return true;
  screens.erase(it);
  return false;
}
}  // namespace

// True when no fader, panel or popup is in the way. Without a UI manager there can be no front
// popup, so that case counts as idle.
bool GameManager::IdleGuard() {
  if (Services().FaderIsActive() || UIRoot::IsPanelActive()) return false;
  UIManager* manager = UIManager::Instance();
  return manager == nullptr || manager->FrontPopup() == nullptr;
}

void GameManager::BroadcastUpdateInterface() {
  if (UIManager* manager = UIManager::Instance()) {
    // Objects without a handler for the message are fine; the option keeps them from being
    // reported.
    manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// HubPage, for example, sends 5. A name outside the table sends nothing, so the previous
// background stays.
void GameManager::OnChangingToPage(const std::string& page, bool /*immediately*/) {
  const auto& states = BackgroundStates();
  auto it = states.find(page);
  if (it == states.end()) return;
  Services().SetBackgroundState(static_cast<int32_t>(it->second));
}

void GameManager::CheckFacebookLoginName() {
  PlayerData* player = PlayerData::Instance();
  // The flag stays set while the player or the name is not there yet, so a later call tries again.
  if (player == nullptr || player->userData.diplay_name.empty() || !FacebookLoginName) return;
  GameManagerServices& services = Services();
  // The server is told only if the default text was really replaced. The flag falls in either
  // case, so a text the player chose is kept and not tried again.
  if (services.OverrideWritingsIfDefault(2, 0, player->userData.diplay_name)) services.SendPlayerCustomizationToServer();
  FacebookLoginName = false;
}

// Forcing skips the time limit and nothing else: the menus must still be idle, the tutorial done
// and inputs enabled.
void GameManager::CheckUpdateConfigNeeded(bool force) {
  const float now = engine::Time::time();
  if (!force && now - CheckUpdateConfigTime < CheckUpdateConfigMinTime) return;
  if (!IdleGuard() || ConfigurationManager::IsUploadingConfig) return;
  if (!Services().TutorialStateDone("ShootingRaceTutorial") || !UIRoot::InputsEnabled()) return;
  ConfigurationManager* configuration = ConfigurationManager::Get();
  if (configuration == nullptr) return;
  if (configuration->GetUsedConfigurationVersion() < ConfigurationManager::ServerUpdateCheckVersion) {
    // The time is noted only when a check really starts. A call stopped by one of the conditions
    // above does not use up the interval, so the next call may try at once.
    CheckUpdateConfigTime = now;
    configuration->CheckConfigurationFile();
  }
}

// Runs on its own timer, separate from the one in CheckUpdateConfigNeeded. The time is noted
// before the forced check, so a check that is turned away still waits out the full delay.
void GameManager::CheckUpdateConfigDelay(float delay) {
  const float now = engine::Time::time();
  if (now - CheckUpdateConfigDelayTime < delay) return;
  CheckUpdateConfigDelayTime = now;
  CheckUpdateConfigNeeded(true);
}

void GameManager::SortCompetitionAwards(std::vector<protocol::leaderboard_result>& results) {
  // The sort is stable, so results of the same type keep the order in which they were received.
  std::stable_sort(results.begin(), results.end(),
                   [](const protocol::leaderboard_result& a, const protocol::leaderboard_result& b) {
                     return AwardOrder(a.type()) < AwardOrder(b.type());
                   });
}

void GameManager::CheckCompetitionPrize() {
  if (!IdleGuard()) return;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // The dynamic manager keeps its own popups and panels, which IdleGuard does not look at.
  if (dynamic != nullptr && dynamic->PopupOrPanelOnTop()) return;
  // This tests whether a list is there, not whether it has entries: an empty list still starts the
  // flow.
  if (!CompetitionAwardResultList || InTimedBagsTutorial() || !UIRoot::InputsEnabled()) return;
  // Sorted in place before the flow starts. The list is not cleared here, so it goes on holding
  // back balance updates until other code resets it.
  SortCompetitionAwards(*CompetitionAwardResultList);
  Services().StartLeaderboardFlow();
}

void GameManager::CheckShowLastCompetitionLeagueResult() {
  if (!IdleGuard() || !ShowLastCompetitionLeagueResult || InTimedBagsTutorial() || !UIRoot::InputsEnabled()) return;
  GameManagerServices& services = Services();
  // A flow that is already running is not started again, but the request still counts as served
  // and the flag falls.
  if (!services.LeaderboardFlowRunning()) services.StartLeaderboardFlow();
  ShowLastCompetitionLeagueResult = false;
}

// The flag falls only after all the conditions hold, so a call that comes too early leaves the
// panel for the next one.
void GameManager::CheckUpgradeInfoPanel() {
  if (!ShowUpgradeInfoPanel || !IdleGuard()) return;
  GameManagerServices& services = Services();
  if (!services.TutorialStateDone("OpenTimedBagsTutorial") || !UIRoot::InputsEnabled()) return;
  const PlayerData* player = PlayerData::Instance();
  const bool socialAccount = player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
  // A Facebook account waits until its friends request is done. Without player data the account
  // counts as not social and does not wait.
  if (socialAccount && services.FriendsRequesting()) return;
  ShowUpgradeInfoPanel = false;
  // The version name: the next session compares the mark with it.
  Prefs::SaveSharedString("last_upgrade_info_shown", PluginsUtils::GetVersionString());
  Prefs::SaveSharedData();
}

void GameManager::CheckRewardedLinksPopup() {
  // These tests have to come first: taking the action removes it, so a call made at a bad moment
  // would lose the popup.
  if (!IdleGuard() || !UIRoot::InputsEnabled()) return;
  // Taken before it runs: the action may queue another one, which stays.
  if (std::function<void()> action = Services().TakeRewardedLinksPopupAction()) action();
}

void GameManager::CheckFirstSessionGift() {
  if (!IdleGuard() || !FirstSessionGiftAvailable) return;
  GameManagerServices& services = Services();
  if (!services.TutorialStateDone("OpenTimedBagsTutorial") || !UIRoot::InputsEnabled()) return;
  // The gift is kept, not dropped, while this offer is active.
  if (services.PromoIsOfferActive("OutOfCoins")) return;
  // Cleared before the panel opens, so a second call cannot give the gift again. From here the
  // panel has to register itself through HoldUpdatesUntilPaid if updates are to wait for its
  // payment.
  FirstSessionGiftAvailable = false;
  services.ShowDailyBonusPanel(LocalizationManager::Localized("gift_first_session_gift"), std::string(), DailyBonusQuantity,
                               DailyBonusType == kDailyBonusCash, 2);
}

// Only a prize the client can show holds updates back: one nothing shows would hold them all session.
// What was held follows once the prize's panel has paid it (the panel asks for
// the replay): a total replayed before the payment already holds the prize,
// and the payment would then count it twice.
bool GameManager::MustDelayUserInfoUpdate() {
  GameManagerServices& services = Services();
  // The client is asked whether it can show a prize only when that prize is waiting.
  auto waits = [&services](bool waiting, HeldBackPrize prize) { return waiting && services.CanShowPrize(prize); };
  using Prize = HeldBackPrize;
  // Most lines join two phases: a prize still queued, and one whose screen is open but unpaid. The
  // queue value falls when the screen opens, and ShownUnpaid then takes over. Competition prizes
  // use their own uncollected flag for the second phase, and the welcome bonus has no queued
  // phase.
  return waits(CompetitionAwardResultList.has_value() || CompetitionAwardsUncollected, Prize::CompetitionPrizes) ||
         waits(FirstSessionGiftAvailable || ShownUnpaid(Prize::FirstSessionGift), Prize::FirstSessionGift) ||
         waits(UpgradeGamePrize > 0 || ShownUnpaid(Prize::UpgradePrize), Prize::UpgradePrize) ||
         waits(FacebookLoginPrize > 0 || ShownUnpaid(Prize::SocialLoginPrize), Prize::SocialLoginPrize) ||
         waits(!FacebookInviteRewardList.empty() || ShownUnpaid(Prize::InviteRewards), Prize::InviteRewards) ||
         waits(ShownUnpaid(Prize::WelcomeBonus), Prize::WelcomeBonus);
}

// Registering the same prize again replaces its earlier screen. Without a screen nothing is
// recorded, since there would be nothing to notice its end by.
void GameManager::HoldUpdatesUntilPaid(HeldBackPrize prize, engine::Component* screen) {
  if (screen == nullptr) return;
  ShownUnpaid()[prize] = screen;
}

void GameManager::ShownPrizePaid(HeldBackPrize prize) {
  // Erased before the replay is tried, or this prize would hold the updates back itself. Another
  // waiting prize can still do so.
  ShownUnpaid().erase(prize);
  CheckUserInfoUpdateDataDelayed();
}

void GameManager::DelayUserInfoUpdate(const protocol::user_info_update& data) {
  userInfoUpdateDataDelayed.push_back(data);
}

// Drops the held updates without applying them.
void GameManager::ResetUserInfoUpdateDelayed() { userInfoUpdateDataDelayed.clear(); }

void GameManager::CheckUserInfoUpdateDataDelayed() {
  if (userInfoUpdateDataDelayed.empty() || MustDelayUserInfoUpdate()) return;
  // Taken out first: an update held back again while these replay joins a new list.
  std::vector<protocol::user_info_update> updates;
  updates.swap(userInfoUpdateDataDelayed);
  // Replayed in the order received, because each coin update carries a final total and the last
  // one has to win: 100, 250, 175 ends at 175.
  for (const protocol::user_info_update& update : updates) Services().UserInfoUpdated(update);
}

void GameManager::SaveLastFacebookFriendsInviteDate() {
  const platform::DateTime now = platform::DateTime::Now();
  Prefs::SaveInt("_friends_invited_year", now.Year());
  Prefs::SaveInt("_friends_invited_month", now.Month());
  Prefs::SaveInt("_friends_invited_day", now.Day());
  Prefs::SaveUserData();
}

bool GameManager::GetLastFacebookFriendsInviteDate(platform::DateTime& date) {
  const int32_t year = Prefs::GetInt("_friends_invited_year", -1);
  // The default of -1 stands for a date that was never saved. The caller's date is left as it was.
  if (year < 1) return false;
  const int32_t month = Prefs::GetInt("_friends_invited_month", 1);
  const int32_t day = Prefs::GetInt("_friends_invited_day", 1);
  try {
    // The constructor throws for values such as month 13. The assignment then does not happen, so
    // the caller's date keeps its old value on this path too.
    date = platform::DateTime(year, month, day);
  } catch (const std::exception& e) {
    // A damaged store must not break the reward page.
    engine::Debug::LogWarning(std::string("GameManager: stored friends-invite date is not a date: ") + e.what());
    return false;
  }
  return true;
}

// Levels build on each other: a stored 2 means that 1 and 2 were shown and 3 was not. With nothing
// stored, level 0 counts as shown.
bool GameManager::FacebookInviteLoginAlreadyShown(int32_t level) { return Prefs::GetInt("_fb_InviteLogin_", 0) >= level; }

// The level is stored as given, so a lower one than before makes the higher levels count as not
// shown again.
void GameManager::SetFacebookInviteLoginAlreadyShown(int32_t level) {
  Prefs::SaveInt("_fb_InviteLogin_", level);
  Prefs::SaveUserData();
}
