#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "protocol/req.pb.h"

// The session-state fan-out: each part of the player's state goes to the area
// that owns it, in a fixed order. Later steps read what earlier ones stored,
// so the order is the behaviour.

namespace {

using protocol::req;
using protocol::session_state;
using Area = net::SessionArea;
using S = net::ServerConnectionServices;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Realm = protocol::create_session::realm_enum;

}  // namespace

const std::vector<std::pair<int32_t, net::SessionArea>>& net::ServerConnectionServices::SessionCalls() {
  // Every call the fan-out can make, in order; some steps only run when their
  // record or realm is there.
  static const std::vector<std::pair<int32_t, Area>> calls = {
      {2, Area::Missions},       {5, Area::Deals},         {7, Area::Match},          {12, Area::Core},
      {14, Area::Core},          {16, Area::Profile},      {17, Area::Shop},          {18, Area::Lobby},
      {19, Area::Shell},         {20, Area::Configuration}, {21, Area::Core},         {23, Area::Platform},
      {25, Area::Balls},         {26, Area::Equipment},    {27, Area::Promotions},    {29, Area::Core},
      {30, Area::Analytics},     {31, Area::Events},       {32, Area::Events},        {33, Area::Events},
      {34, Area::Events},        {35, Area::Events},       {36, Area::Missions},      {37, Area::Configuration},
      {37, Area::Equipment},     {38, Area::Friends},      {39, Area::Platform},      {40, Area::Adverts},
      {41, Area::Consents},      {42, Area::Platform},     {43, Area::Purchases},     {44, Area::Configuration},
      {45, Area::Configuration}, {46, Area::Career},       {47, Area::Configuration}, {48, Area::Match},
      {49, Area::Prizes},        {50, Area::Friends},      {51, Area::Platform},      {51, Area::Core},
      {52, Area::Core},          {53, Area::Core},         {54, Area::Clubs},         {54, Area::Emotes},
      {54, Area::Presentation},  {54, Area::Cups},         {55, Area::Core},          {56, Area::Career},
      {57, Area::Core},          {58, Area::Leaderboards}, {59, Area::Leaderboards},  {61, Area::Prizes},
      {62, Area::Promotions},    {63, Area::Promotions},   {64, Area::Promotions},    {65, Area::MatchPages},
      {67, Area::Core},          {68, Area::Shell},        {69, Area::Shell},         {70, Area::Lobby},
      {70, Area::Career},        {70, Area::Consents},     {70, Area::Friends},       {71, Area::Missions},
      {72, Area::Login},         {73, Area::Matchmaking},  {74, Area::Core},          {74, Area::Shell},
      {76, Area::Matchmaking},   {77, Area::Lobby},        {78, Area::Shell},         {78, Area::Core},
      {79, Area::Friends},       {80, Area::Promotions},   {82, Area::Matchmaking},   {84, Area::Cups},
      {85, Area::Cups},          {86, Area::Cups},         {87, Area::MiniGames},     {87, Area::Core},
      {88, Area::Prizes},        {89, Area::Deals},        {90, Area::Lobby},         {91, Area::SeasonPass},
      {92, Area::Presentation},  {93, Area::Prizes},       {94, Area::Emotes},        {95, Area::Missions},
      {96, Area::Career},        {97, Area::Adverts},      {98, Area::Deals},         {99, Area::Clubs},
      {99, Area::Analytics},     {100, Area::MatchPages},  {101, Area::Consents},     {102, Area::MiniGames},
      {103, Area::Clubs},
  };
  return calls;
}

void ServerConnection::Call(net::SessionArea area, const net::SessionStep& step) {
  sessionCalls_.emplace_back(step.step, area);
  S::CallSession(area, step);
}

void ServerConnection::SessionStateReceived(const protocol::req& r) {
  // 1. A session state that arrives after the loop was told to stop is dropped.
  if (!threadLooping_) return;
  const session_state& data = r.session_state_data();
  sessionCalls_.clear();
  const Realm realm = realmSent_.value_or(S::GetLoginData().realm);
  net::SessionStep step{0, data, false, false, realm};
  auto at = [this, &step](int32_t number, Area area) {
    step.step = number;
    Call(area, step);
  };

  at(2, Area::Missions);
  // 3. The tokens go by the realm that was sent, whatever flow asked since.
  switch (realm) {
    case protocol::create_session::Apple: UpdateTokens_Apple(data); break;
    case protocol::create_session::Facebook: UpdateTokens_Facebook(data); break;
    case protocol::create_session::Guest: UpdateTokens_Guest(data); break;
    default: break;
  }
  // 4.
  S::RecordSession(data, realmSent_, GetAlternateTokenToBeSaved(data));
  at(5, Area::Deals);
  // A bot match the last session started is over: its record, if any, settles it below.
  botMatchStart_ = false;
  at(7, Area::Match);
  if (!disableServerConnectionTimeout) StopSessionStateCheck();
  sessionStateArrived_.store(true);
  resumeFromPause = false;
  engine::Debug::Log("[ServerConnection] session state received: session open as " +
                     protocol::create_session::realm_enum_Name(realm));

  // 11. A login that waited for this session state replaces it: nothing more applies.
  if (S::DeferredLoginPending()) {
    engine::Debug::Log("[ServerConnection] a login waits for this session state; starting it instead");
    S::StartDeferredLogin();
    return;
  }

  // What this session has to announce: a prize or an invite of an earlier
  // session was announced with it, and announcing it again would show (and
  // pay) it again.
  sessionNotices.FacebookLoginPrize = 0;
  sessionNotices.FacebookLoginName = false;
  sessionNotices.UpgradeGamePrize = -1;
  sessionNotices.UpgradeGameInvite = false;

  // Player settings and session housekeeping.
  ApplySettings(data);
  at(12, Area::Core);
  StopRTTLoop();
  StartRTTLoop();
  at(14, Area::Core);
  step.userChanged = prevUserId_ != data.user_id();
  step.firstLogin = prevUserId_.empty();
  prevUserId_ = data.user_id();
  if (ShouldRequestUserAvatarAgain) at(16, Area::Profile);
  if (step.userChanged) at(17, Area::Shop);
  at(18, Area::Lobby);
  if (isLoggingIn) {
    S::WaitPanelConnectionDone();
    isLoggingIn = false;
    at(19, Area::Shell);
  }
  if (DownloadConfigFilesActive) at(20, Area::Configuration);
  ApplyUpgradeInfo(realm);
  at(21, Area::Core);
  tokenHasChanged = true;
  at(23, Area::Platform);
  *freeCoinsBonusData = data.free_coins_bonus();
  freeCoinsBonusDataReceiveTime = NativeRealtimeSinceStartup();
  if (!step.firstLogin) at(25, Area::Balls);
  at(26, Area::Equipment);
  at(27, Area::Promotions);
  // 28. The profile; it asks for the player's own user info, whose answer
  // moves the wait panel on.
  if (PlayerData* player = PlayerData::Instance()) player->Initialize(data);
  at(29, Area::Core);
  at(30, Area::Analytics);

  for (int32_t n = 31; n <= 35; ++n) at(n, Area::Events);

  at(36, Area::Missions);
  at(37, Area::Configuration);
  at(37, Area::Equipment);
  at(38, Area::Friends);
  at(39, Area::Platform);
  at(40, Area::Adverts);
  at(41, Area::Consents);
  at(42, Area::Platform);
  at(43, Area::Purchases);
  at(44, Area::Configuration);
  at(45, Area::Configuration);
  at(46, Area::Career);
  at(47, Area::Configuration);
  at(48, Area::Match);
  at(49, Area::Prizes);
  at(50, Area::Friends);

  // Bonuses and client update.
  ApplyBonuses(data, realm);
  if (realm == protocol::create_session::Facebook) {
    at(51, Area::Platform);
    at(51, Area::Core);
  }
  if (data.has_upgrade_bonus()) at(52, Area::Core);
  if (data.is_client_update_available()) at(53, Area::Core);
  OnServerPropsReceived(data.server_props());
  at(54, Area::Clubs);
  at(54, Area::Emotes);
  at(54, Area::Presentation);
  at(54, Area::Cups);
  at(55, Area::Core);
  at(56, Area::Career);

  // Competition and leagues.
  ApplyCompetition(data);
  at(57, Area::Core);
  if (data.has_leaderboard_result_data()) at(58, Area::Leaderboards);
  if (data.has_new_league_info_data()) at(59, Area::Leaderboards);

  // 60. The connection is ready. A wait for results left from the last
  // session would hold back the next match's shots.
  SetCurrentState(ClientState::Offgame);
  connectedToServer_.store(true);
  tryingConnecting_.store(false);
  waitingForResults = false;

  at(61, Area::Prizes);
  at(62, Area::Promotions);
  at(63, Area::Promotions);
  at(64, Area::Promotions);
  at(65, Area::MatchPages);
  competitionDataReceiveTime = NativeRealtimeSinceStartup();
  competitionSecsUntilNext = static_cast<float>(data.seconds_to_competition_end());
  sessionNotices.CompetitionNotifDateTime = net::CompetitionNotifDateTime(
      localClock_ ? localClock_() : platform::DateTime::Now(), static_cast<double>(data.seconds_to_competition_end()));
  at(67, Area::Core);

  // Leaving the connecting screens.
  at(68, Area::Shell);
  ShowLoginFinalFeedbackPopup();
  at(69, Area::Shell);
  if (step.userChanged) {
    at(70, Area::Lobby);
    at(70, Area::Career);
    at(70, Area::Consents);
    at(70, Area::Friends);
  }
  at(71, Area::Missions);
  at(72, Area::Login);
  at(73, Area::Matchmaking);
  // 74. A walk that ended before this session state (a new login) opens the main page now.
  const bool updatingGuest = retryUpgrade || isUpdatingGuest_;
  if (initPlayerDataArrived && !updatingGuest && !initSessionStateArrived) {
    at(74, Area::Core);
    at(74, Area::Shell);
    S::OnChangingToPage("MainPage", false);
    S::GoToPage("MainPage");
  }
  initSessionStateArrived = true;
  initPlayerDataArrived = false;
  at(76, Area::Matchmaking);
  if (updatingGuest) {
    SendUpgradeGuestRequest(retryUpgradeData_);
  } else {
    at(77, Area::Lobby);
  }
  sessionNotices.FacebookInviteRewardList.clear();
  sessionNotices.ShowFacebookFriendsInvite = false;
  sessionNotices.ShowFacebookInviteLogin = false;
  at(78, Area::Shell);
  at(78, Area::Core);
  if (realm == protocol::create_session::Facebook) {
    at(79, Area::Friends);
    // The invite rewards wait for their panel, which pays them: until then the
    // balance shown leaves their coins out.
    if (S::GeneralParameterBool("facebookInvitePrizePopupIsEnable", false) && data.facebook_referral_rewards_size() > 0) {
      PlayerData* player = PlayerData::Instance();
      for (const protocol::referral_reward_info& reward : data.facebook_referral_rewards()) {
        if (player != nullptr) player->SpendSoftCurrency(reward.coins(), true);
        sessionNotices.FacebookInviteRewardList.push_back(reward);
      }
    }
  }
  at(80, Area::Promotions);
  if (data.server_timestamp() != 0) {
    if (PlayerData* player = PlayerData::Instance()) player->SyncClientAndServerTime(data.server_timestamp());
  }
  at(82, Area::Matchmaking);
  // 83. The referee ball is looked up once and kept.
  if (!ballRefereeLookedUp_) {
    ballReferee_ = engine::GameObject::FindWithTag("BallReferee");
    ballRefereeLookedUp_ = true;
  }
  if (ballReferee_) ballReferee_->SetActive(false);
  at(84, Area::Cups);

  // Seasonal leaderboard, lucky shot and the remaining features.
  if (data.has_seasonal_leaderboard_registration_data()) at(85, Area::Cups);
  if (data.has_seasonal_leaderboard_result_data()) at(86, Area::Cups);
  // 87. An absent lucky-shot record gives no lucky-shot data (not a default
  // one); no popup is offered while the free shot is still cooling down.
  if (data.has_lucky_shot_status()) at(87, Area::MiniGames);
  sessionNotices.CanShowLuckyShotAvailable = data.lucky_shot_status().secs_until_next_free_lucky_shot() <= 0 &&
                                             S::GeneralParameterBool("LSImmediatePopupActive", true);
  at(87, Area::Core);
  for (const auto& [number, area] : std::initializer_list<std::pair<int32_t, Area>>{
           {88, Area::Prizes}, {89, Area::Deals}, {90, Area::Lobby}, {91, Area::SeasonPass},
           {92, Area::Presentation}, {93, Area::Prizes}, {94, Area::Emotes}, {95, Area::Missions},
           {96, Area::Career}, {97, Area::Adverts}, {98, Area::Deals}, {99, Area::Clubs},
           {99, Area::Analytics}, {100, Area::MatchPages}, {101, Area::Consents}, {102, Area::MiniGames},
           {103, Area::Clubs}}) {
    at(number, area);
  }
  ReceivedSessionStateForCurrentUser = true;
  OnSessionOpened.Invoke();
}

void ServerConnection::ApplySettings(const protocol::session_state& data) {
  for (const protocol::setting& setting : data.settings()) {
    const bool value = setting.value().bool_value();
    if (setting.name() == protocol::setting::HideOnlineStatus) {
      sessionNotices.SendMyOnlineStatusEnabled = !value;
      Prefs::SaveSharedInt("SendMyOnlineStatus", value ? 0 : 1);
    } else if (setting.name() == protocol::setting::DisableOnlineNotifications) {
      sessionNotices.ReceiveFriendsOnlineStatusEnabled = !value;
      Prefs::SaveSharedInt("ReceiveFriendsOnlineStatus", value ? 0 : 1);
    }
  }
}

void ServerConnection::ApplyUpgradeInfo(Realm realm) {
  sessionNotices.ShowUpgradeInfoPanel = false;
  // The version name, as the panel stores it once shown.
  const std::string version = PluginsUtils::GetVersionString();
  const bool notShownForVersion = Prefs::GetSharedString("last_upgrade_info_shown", "") != version;
  const std::string key = (realm == protocol::create_session::Facebook ? "first_time_fb_" : "first_time_guest_") + version;
  if (Prefs::GetSharedInt(key, 1) == 1) {
    const bool condition = realm == protocol::create_session::Facebook
                               ? tokenHasChanged
                               : S::TutorialStateDone("ShootingRaceTutorial");
    if (condition && S::UpgradeInfoPopupEnabled() && notShownForVersion) sessionNotices.ShowUpgradeInfoPanel = true;
  }
  Prefs::SaveSharedInt(key, 0);
}

void ServerConnection::ApplyBonuses(const protocol::session_state& data, Realm realm) {
  PlayerData* player = PlayerData::Instance();
  if (realm == protocol::create_session::Facebook) {
    if (data.has_facebook_bonus() && data.facebook_bonus().delta_amount() > 0) {
      const int32_t amount = data.facebook_bonus().delta_amount();
      // The lobby presents the prize later; the balance shown waits for it.
      if (player != nullptr) player->SpendHardCurrency(amount, true);
      sessionNotices.FacebookLoginPrize = amount;
      canShowWelcomeBackBonus = false;
    }
    sessionNotices.FacebookLoginName = true;
  }
  if (data.has_upgrade_bonus()) {
    const int32_t amount = data.upgrade_bonus().delta_amount();
    if (player != nullptr) player->SpendHardCurrency(amount, true);
    sessionNotices.UpgradeGamePrize = amount;
    canShowWelcomeBackBonus = false;
    if (S::UpgradeInfoPopupEnabled()) sessionNotices.ShowUpgradeInfoPanel = true;
  }
  if (data.is_client_update_available()) {
    canShowWelcomeBackBonus = false;
    sessionNotices.UpgradeGameInvite = true;
  }

  // 55. The daily bonus and the free spin.
  sessionNotices.CanShowFreeSpinAvailable = false;
  sessionNotices.FirstSessionGiftAvailable = false;
  sessionNotices.DailyBonusQuantity = data.daily_bonus_quantity();
  sessionNotices.DailyBonusType = static_cast<int32_t>(data.daily_bonus_type());
  freeSpinDataReceiveTime = NativeRealtimeSinceStartup();
  freeSpinSecsUntilNext = static_cast<float>(data.secs_until_next_free_bonus_spin());
  sessionNotices.FreeSpinAvailable = false;
  if (data.secs_until_next_free_bonus_spin() == 0) {
    sessionNotices.FreeSpinAvailable = true;
    if (canShowWelcomeBackBonus && !S::IsInTutorial()) {
      sessionNotices.CanShowFreeSpinAvailable = true;
      canShowWelcomeBackBonus = false;
    }
  } else if (data.secs_until_next_free_bonus_spin() == -1) {
    sessionNotices.FirstSessionGiftAvailable = false;
    sessionNotices.FreeSpinAvailable = true;
  }
}

void ServerConnection::ApplyCompetition(const protocol::session_state& data) {
  CompetitionId = data.competition_id();
  sessionNotices.LeaguePromoIdx = -1;
  sessionNotices.ShowLastCompetitionLeagueResult = false;
  tempCurrentLeague_ = static_cast<int32_t>(data.current_league());
}

void ServerConnection::OnServerPropsReceived(const std::string& serverProps) {
  serverProps_ = net::ServerProps::Parse(serverProps);
}

// ---------------------------------------------------------------- credentials

void ServerConnection::UpdateTokens_Guest(const protocol::session_state& data) {
  if (PlayerData* player = PlayerData::Instance()) player->loginData.authentication_token = data.authentication_token();
}

void ServerConnection::UpdateTokens_Facebook(const protocol::session_state& data) {
  if (PlayerData* player = PlayerData::Instance()) player->loginData.alternate_token = data.alternate_token();
}

void ServerConnection::UpdateTokens_Apple(const protocol::session_state& data) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  PlayerData::LoginData& login = player->loginData;
  login.alternate_token = data.alternate_token();
  // A login with Apple carries either a refresh token or an authentication token, never both.
  if (data.refresh_token().empty()) {
    login.refresh_token.clear();
    login.authentication_token = data.authentication_token();
  } else {
    login.refresh_token = data.refresh_token();
    login.authentication_token.clear();
  }
}

std::string ServerConnection::GetAlternateTokenToBeSaved(const protocol::session_state& data) {
  if (data.using_alternate_token() || data.alternate_token().empty()) return {};
  return data.alternate_token();
}

void ServerConnection::ShowLoginFinalFeedbackPopup() {
  // A social login prize still to be shown comes first; the notice is dropped.
  const int32_t pending = S::takeFinalFeedback ? S::takeFinalFeedback() : 0;
  if (sessionNotices.FacebookLoginPrize >= 1) return;
  const Realm realm = S::GetLoginData().realm;
  const char* word = realm == protocol::create_session::Facebook ? "facebook"
                     : realm == protocol::create_session::Apple  ? "apple"
                                                                 : nullptr;
  if (word == nullptr || (pending != 1 && pending != 2)) return;
  net::FeedbackNotice notice;
  const std::string kind = pending == 2 ? "account_restored" : "account_linked";
  notice.title = kind + "_title";
  notice.message = kind + "_message_" + word;
  notice.backgroundAlpha = 0.58f;
  notice.continueText = "continue_account_restored";
  if (S::showFeedbackMessage) S::showFeedbackMessage(notice);
}
