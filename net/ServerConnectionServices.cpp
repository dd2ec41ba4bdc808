/*
 * Reaches the areas above the connection through wrappers that test a hook before calling it, so
 * an unbound one gives a fallback value, a log warning or nothing. Wrappers with a result spell
 * out their fallback, while most void ones go through CallIfSet. Session steps take their own
 * path: one hook per area sits in a vector built at start-up and indexed by the area's enum value.
 * When the engine resets, ResetAll unbinds the hooks it lists and empties the session hooks in
 * place, after which the wrappers give their fallbacks until something binds again.
 */
#include "net/ServerConnectionServices.h"

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

namespace net {

namespace {

// The comma expression registers the callback during static initialisation and yields true; the
// constant exists for that side effect. ResetAll itself runs later, when the engine resets.
const bool kResetRegistered = (engine::OnEngineReset([] { ServerConnectionServices::ResetAll(); }), true);

// Drops whatever the hook returns, so it suits void hooks; a hook with a result needs its fallback
// written out in the wrapper. The arguments are evaluated even when the hook is unbound.
template <class F, class... Args>
void CallIfSet(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// Core is 0 and Matchmaking 30, so Count is 31, the number of areas. This holds while the
// enumerators stay without gaps and Count stays last.
constexpr size_t kSessionAreas = static_cast<size_t>(SessionArea::Count);

// One declaration per area, named "OnSession(<area>)", so the unwired list can
// say which area leaves its session steps unbound.
struct SessionHookSites {
  // The sites are given c_str() pointers into these strings, so the strings must outlive them and
  // must not change afterwards. A fixed array never moves its elements, and being declared before
  // the sites it is destroyed after them.
  std::array<std::string, kSessionAreas> names;
  // Held by pointer so that a site keeps its address while the vector grows; the hooks are
  // constructed from these objects.
  std::vector<std::unique_ptr<Quillon::Core::HookSite>> sites;
  SessionHookSites() {
    // Site i belongs to the area whose enum value is i, the order OnSession relies on. For i = 0
    // the name becomes "OnSession(Application core)"; it is stored in the array before its pointer
    // is handed on.
    for (size_t i = 0; i < kSessionAreas; ++i) {
      const char* area = ServerConnectionServices::SessionAreaName(static_cast<SessionArea>(i));
      names[i] = std::string("OnSession(") + area + ")";
      sites.push_back(std::make_unique<Quillon::Core::HookSite>("ServerConnectionServices", names[i].c_str(), area, "",
                                                                __FILE__, __LINE__));
    }
  }
};

// Both objects are function-local statics, built on the first call, so another static initialiser
// may call this at any point of start-up. The sites are built before the hooks that use them and
// destroyed after them. The vector keeps its size once made, so references into it stay valid.
std::vector<ServerConnectionServices::SessionHook>& SessionHooks() {
  static SessionHookSites declared;
  static std::vector<ServerConnectionServices::SessionHook> hooks = [] {
    std::vector<ServerConnectionServices::SessionHook> made;
    // Room for all areas up front, so no hook is moved while the vector fills.
    made.reserve(kSessionAreas);
    for (auto& site : declared.sites) made.emplace_back(*site);
    return made;
  }();
  return hooks;
}

// Declared at start-up, before anything asks for the list.
const bool kSessionHooksDeclared = (SessionHooks(), true);

}  // namespace

// Copies in one pass, so a "$" inside the replacement is not expanded again. With dollar set to
// "Bo", "$ beat $" becomes "Bo beat Bo". An unset dollar leaves the text alone, while one set to
// an empty string removes the signs. Working byte by byte does not split UTF-8 characters, as the
// byte of "$" occurs in no longer sequence.
std::string FeedbackNotice::MessageText(const std::string& localized) const {
  if (!dollar) return localized;
  std::string out;
  for (char c : localized) {
    if (c == '$') {
      out += *dollar;
    } else {
      out += c;
    }
  }
  return out;
}

// ---- session-state fan-out ----

ServerConnectionServices::SessionHook& ServerConnectionServices::OnSession(SessionArea area) {
  // The index is not checked: area must be a real area, because Count lies one past the last
  // element.
  return SessionHooks()[static_cast<size_t>(area)];
}

// Also called while the hook sites are built during static initialisation, so it depends on no
// other object; the string literals it returns live as long as the program. With no default label,
// a compiler that warns about unhandled enumerators points out an area added without a name.
const char* ServerConnectionServices::SessionAreaName(SessionArea area) {
  switch (area) {
    case SessionArea::Core: return "Application core";
    case SessionArea::Profile: return "Persistence and localization";
    case SessionArea::Configuration: return "Configuration";
    case SessionArea::Match: return "Match control, turns and bots";
    case SessionArea::Presentation: return "Match presentation";
    case SessionArea::Shell: return "User interface shell and navigation";
    case SessionArea::MatchPages: return "Match pages and tutorials";
    case SessionArea::Login: return "Login and account";
    case SessionArea::Lobby: return "Lobby, options and developer tools";
    case SessionArea::Prizes: return "Prizes, bags, wheel and bonuses";
    case SessionArea::Equipment: return "Equipment and customise page";
    case SessionArea::Balls: return "Balls, skills and perks";
    case SessionArea::Career: return "Career and tiers";
    case SessionArea::MiniGames: return "Mini-game modes";
    case SessionArea::Events: return "Special events framework";
    case SessionArea::Cups: return "Knockout cups and country competition";
    case SessionArea::Leaderboards: return "Leaderboards and leagues";
    case SessionArea::SeasonPass: return "Season pass";
    case SessionArea::Missions: return "Missions and achievements";
    case SessionArea::Emotes: return "Emotes and stickers";
    case SessionArea::Clubs: return "Clubs core and chat";
    case SessionArea::Friends: return "Friends, gifts and profiles";
    case SessionArea::Purchases: return "In-app purchases";
    case SessionArea::Shop: return "Shop pages";
    case SessionArea::Deals: return "Daily deals, piggy bank and official kits";
    case SessionArea::Promotions: return "Game promotions";
    case SessionArea::Adverts: return "Adverts";
    case SessionArea::Analytics: return "Game analytics events";
    case SessionArea::Platform: return "Platform services and native bridges";
    case SessionArea::Consents: return "Consents, notifications and rules";
    case SessionArea::Matchmaking: return "Server connection: matchmaking and pending matches";
    // Count, and a number outside the enum, end at the "?" below instead of running off the end of
    // the function.
    case SessionArea::Count: break;
  }
  return "?";
}

// step.data is a reference to the caller's session state, so an area that needs it after its hook
// returns has to copy it.
void ServerConnectionServices::CallSession(SessionArea area, const SessionStep& step) {
  CallIfSet(OnSession(area), step);
}

// ---- game controller ----

bool ServerConnectionServices::BotEnabled() { return botEnabled ? botEnabled() : false; }
// With no game controller bound, this and BotEnabled both answer false; the latter keeps
// SendRequest on the link instead of the fake server.
bool ServerConnectionServices::IsInPracticeGameplay() { return isInPracticeGameplay ? isInPracticeGameplay() : false; }
bool ServerConnectionServices::IsInCareerMode() { return isInCareerMode ? isInCareerMode() : false; }
void ServerConnectionServices::ResetGameplay() { CallIfSet(resetGameplay); }
void ServerConnectionServices::OnConnectionLost(bool forced, bool doLogin) { CallIfSet(onConnectionLost, forced, doLogin); }

void ServerConnectionServices::OnChangingToPage(const std::string& page, bool immediately) {
  CallIfSet(onChangingToPage, page, immediately);
}

// ---- match control and pages ----

void ServerConnectionServices::FakeServerReceive(const protocol::req& request, bool isBot) {
  // SendRequest comes here once BotEnabled has said yes, and then reports success whatever happens
  // here. Whoever binds botEnabled therefore has to bind this hook too, or the requests of a bot
  // match go nowhere.
  CallIfSet(fakeServerReceive, request, isBot);
}
void ServerConnectionServices::GameplayOnDisconnected() { CallIfSet(gameplayOnDisconnected); }
bool ServerConnectionServices::IsInHardTutorial() { return isInHardTutorial ? isInHardTutorial() : false; }

// ---- configuration ----

int32_t ServerConnectionServices::MaxPingInactivityTime() { return maxPingInactivityTime ? maxPingInactivityTime() : 10; }
// The fallbacks keep the notice ahead of the loss: 3 unanswered pings against the 10 of
// MaxPingInactivityTime. Values from bound hooks are passed on as they come, so their binder has
// to keep that order.
int32_t ServerConnectionServices::MinPingInactivityTime() { return minPingInactivityTime ? minPingInactivityTime() : 3; }

// defaultValue serves twice: the hook gets it for a parameter that does not exist, and it is the
// result when no hook is bound. A caller sees the same value in both cases.
int32_t ServerConnectionServices::GeneralParameterInt(const std::string& name, int32_t defaultValue) {
  return generalParameterInt ? generalParameterInt(name, defaultValue) : defaultValue;
}

void ServerConnectionServices::SetupBuildConfigs(const std::vector<ServerData>& serverList) {
  CallIfSet(setupBuildConfigs, serverList);
}

// An empty result comes from a bound hook alone and means a custom override, so callers must not
// treat it like the "Live" of an unbound one.
std::optional<std::string> ServerConnectionServices::BuildServerCategoryKey() {
  return buildServerCategoryKey ? buildServerCategoryKey() : std::optional<std::string>("Live");
}

bool ServerConnectionServices::IsInTutorial() { return isInTutorial ? isInTutorial() : false; }
bool ServerConnectionServices::TutorialStateDone(const std::string& state) {
  return tutorialStateDone ? tutorialStateDone(state) : false;
}
// Works as GeneralParameterInt does: the caller's default covers both a missing parameter and a
// missing hook.
bool ServerConnectionServices::GeneralParameterBool(const std::string& name, bool defaultValue) {
  return generalParameterBool ? generalParameterBool(name, defaultValue) : defaultValue;
}
bool ServerConnectionServices::UpgradeInfoPopupEnabled() { return upgradeInfoPopupEnabled ? upgradeInfoPopupEnabled() : false; }
bool ServerConnectionServices::DeferredLoginPending() { return deferredLoginPending ? deferredLoginPending() : false; }

// ---- login flow ----

void ServerConnectionServices::LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) {
  // Without this hook nothing signs the player in again, and the caller gets no result to notice
  // it by, so the unbound case leaves a warning where most other wrappers stay silent.
  if (loginWithLastUsedCredentials) {
    loginWithLastUsedCredentials(forceDisconnectionOnInternetNotReachable);
    return;
  }
  engine::Debug::LogWarning("[ServerConnection] no login flow to sign in again with");
}

void ServerConnectionServices::AbortLogin() { CallIfSet(abortLogin); }
// The waiting login is kept by the login flow, not here. This wrapper, StartDeferredLogin and
// DeferredLoginPending merely pass the question or the order on, so with nothing bound no login is
// ever pending.
void ServerConnectionServices::ClearDeferredLogin() { CallIfSet(clearDeferredLogin); }
void ServerConnectionServices::StartDeferredLogin() { CallIfSet(startDeferredLogin); }
void ServerConnectionServices::OnHostChanged() { CallIfSet(onHostChanged); }

// The session reaches the hook by reference; the login flow has to copy what it stores. An absent
// realm and an empty token are handed on unchanged.
void ServerConnectionServices::RecordSession(const protocol::session_state& session, std::optional<Realm> realmSent,
                                             const std::string& alternateToken) {
  CallIfSet(recordSession, session, realmSent, alternateToken);
}

void ServerConnectionServices::OnIncorrectLogin(Realm realm) { CallIfSet(onIncorrectLogin, realm); }
void ServerConnectionServices::OnLoggedInElsewhere() { CallIfSet(onLoggedInElsewhere); }
void ServerConnectionServices::SignOutFromIdSourceNetworks() { CallIfSet(signOutFromIdSourceNetworks); }
void ServerConnectionServices::ForceSaveGuestRealm() { CallIfSet(forceSaveGuestRealm); }

// ---- interface ----

std::string ServerConnectionServices::ActivePageName() { return activePageName ? activePageName() : std::string(); }
void ServerConnectionServices::GoToPage(const std::string& page) { CallIfSet(goToPage, page); }

void ServerConnectionServices::GoToLoginPage(LoginPageNotice notice) {
  if (goToLoginPage) {
    goToLoginPage(notice);
    return;
  }
  // The player would be left on whatever screen they were on.
  engine::Debug::LogWarning("[ServerConnection] gave up, but no login page is bound to send the player to");
}

bool ServerConnectionServices::IsNetworkErrorShown() { return isNetworkErrorShown ? isNetworkErrorShown() : false; }
void ServerConnectionServices::WaitPanelConnectionDone() { CallIfSet(waitPanelConnectionDone); }
void ServerConnectionServices::WaitPanelConnectionFailed() { CallIfSet(waitPanelConnectionFailed); }

void ServerConnectionServices::ShowWaitingMiniPanel(const std::string& text, int32_t priority) {
  CallIfSet(showWaitingMiniPanel, text, priority);
}
void ServerConnectionServices::RemoveWaitingMiniPanel(const std::string& text) { CallIfSet(removeWaitingMiniPanel, text); }
void ServerConnectionServices::BroadcastPlayerDataReceived() { CallIfSet(broadcastPlayerDataReceived); }
void ServerConnectionServices::RemovePanelsOfflineMode() { CallIfSet(removePanelsOfflineMode); }

// ---- player record ----

LoginData ServerConnectionServices::GetLoginData() {
  // A bound hook replaces the player record entirely: none of the record's fields are merged into
  // its answer.
  if (loginData) return loginData();
  // The player record holds what the login step filled in.
  LoginData login;
  // Before a player record exists the result is a plain guest: realm Guest, no tokens or names,
  // not offline.
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return login;
  const PlayerData::LoginData& stored = player->loginData;
  // The realm crosses over by its number, so the stored values must be numbered like the
  // protocol's enum.
  login.realm = static_cast<protocol::create_session::realm_enum>(static_cast<int32_t>(stored.realm));
  // A number that the protocol has no realm for becomes Guest. The credentials below are still
  // copied in that case.
  if (!protocol::create_session::realm_enum_IsValid(login.realm)) login.realm = protocol::create_session::Guest;
  // An empty value is left out of the request rather than sent empty.
  auto given = [](const std::string& value) { return value.empty() ? std::nullopt : std::optional<std::string>(value); };
  // given turns "" into no value and "abc" into a copy of it, so the result does not follow later
  // changes to the record.
  login.push_notification_token = given(stored.push_notification_token);
  login.authentication_token = given(stored.authentication_token);
  login.alternate_token = given(stored.alternate_token);
  login.username = given(stored.username);
  login.password = given(stored.password);
  login.refresh_token = given(stored.refresh_token);
  login.offlineMode = stored.offlineMode;
  return login;
}
// Asks GetLoginData rather than the record, so that a bound loginData hook decides here too. Each
// call builds the whole set of credentials to read one flag; with neither hook nor player it is
// false.
bool ServerConnectionServices::IsOfflineMode() { return GetLoginData().offlineMode; }

// No value stands for an unknown locale, so callers have to test the result before using it.
std::optional<protocol::locale_info> ServerConnectionServices::LocaleInfo() {
  return localeInfo ? localeInfo() : std::nullopt;
}

std::string ServerConnectionServices::AppleFirstName() { return appleFirstName ? appleFirstName() : std::string(); }

// Assigning {} unbinds a hook and lets go of what its target captured, so that nothing bound for
// the old engine is called in the next one. The list is written by hand: a static hook is reset by
// its own line here. The assignments do not depend on each other, so their order is free.
void ServerConnectionServices::ResetAll() {
  playerRole = {};
  gameClockDeltaTime = {};
  ballsInPlay = {};
  ingameCountdownRunning = {};
  updateTimeoutBar = {};
  showTimeoutNotice = {};
  hideTimeoutNotice = {};
  showExtraTimeNotice = {};
  hideExtraTimeNotice = {};
  showTimeCountdownForExtraTime = {};
  updateTurnScores = {};
  onPageNextTurn = {};
  setIngameHits = {};
  fadeToBlack = {};
  fadeToTransparent = {};
  resetFade = {};
  setPlayerInputs = {};
  findReferences = {};
  aiPenaltyMatch = {};
  opponentAiThinking = {};
  forceAiShoot = {};
  opponentShot = {};
  opponentShotOutcome = {};
  setOpponentThunderProgress = {};
  hideTouchSpeed = {};
  storeCareerStars = {};
  penaltyGameType = {};
  shotStartPositionKnown = {};
  hideWall = {};
  showServerWall = {};
  updateTargets = {};
  strikerNeedsToMove = {};
  playerHitTargetOrTouching = {};
  onTimedBagInfo = {};
  abortMatchmaking = {};
  resetTurn = {};
  closeFrontPopup = {};
  playingOnAlone = {};
  hideWaitingPanels = {};
  setAvoidChallenges = {};
  quitGameplay = {};
  analyticsMatchEnded = {};
  analyticsBotMatchEnded = {};
  otherUserMatchEnded = {};
  clientTrigger = {};
  ruledActionsMatchEnded = {};
  goalEffectRemaining = {};
  aiTargetsOrPenaltyGame = {};
  setWaitPanelExtraWaitTime = {};
  startReward = {};
  onOpponentLeave = {};
  rewardPageShown = {};
  notifyBotChat = {};
  showOpponentChat = {};
  forceBotEnabled = {};
  noBotLogicEnabled = {};
  specialEventStage = {};
  miniGameMatchRunning = {};
  lastMinigameResult = {};
  miniGameChallengeOnGoing = {};
  playOffgameMusic = {};
  nextPlayerEmotes = {};
  maxWaitingForMatching = {};
  usernameLimitCharacters = {};
  localizedText = {};
  showFeedbackNegativeMessage = {};
  popFrontPopup = {};
  showMatchMakingPage = {};
  leaveCareerForChallenge = {};
  challengeActive = {};
  currentFriendRequest = {};
  playWithFriendReceived = {};
  declineInviteReceived = {};
  isCurrentChallengeOpponent = {};
  onChallengeMatched = {};
  realOpponentId = {};
  onRematchOpponentRequested = {};
  onRematchOpponentRefused = {};
  onOpponentChosen = {};
  promoMatchStarting = {};
  promoMatchStarted = {};
  multiplayerSessionStarted = {};
  requestClubLeagueEntry = {};
  eventVisualsSessionFinished = {};
  freeMatchTargets = {};
  setEligibleForLeaderboardPrize = {};
  playerDefends = {};
  setBotEnabled = {};
  currentGameplay = {};
  prepareBotOpponent = {};
  fillPlayerCustomization = {};
  currentTierId = {};
  tierFacts = {};
  careerStage = {};
  currentCareerStageId = {};
  clearCareerStageStars = {};
  setCareerWaitingUpdateStatus = {};
  ingameScores = {};
  fakeServerPlayerShotsScored = {};
  fakeServerReset = {};
  fakeServerClearExtraTime = {};
  requestUserInfo = {};
  onGameStarting = {};
  matchStageComing = {};
  onGameStarted = {};
  startMultiplayerGameplay = {};
  nextTurn = {};
  onShotOutcome = {};
  opponentPlunge = {};
  luckyBall = {};
  matchTime = {};
  extendMatchTime = {};
  refereeShot = {};
  refereeSave = {};
  // From here BotEnabled answers false, and SendRequest goes back to the link until a game
  // controller binds again.
  botEnabled = {};
  isInPracticeGameplay = {};
  isInCareerMode = {};
  resetGameplay = {};
  onConnectionLost = {};
  onChangingToPage = {};
  fakeServerReceive = {};
  onlyPlayerTurns = {};
  gameplayOnDisconnected = {};
  isInHardTutorial = {};
  // Together with the next line this brings the ping limits back to 10 and 3.
  maxPingInactivityTime = {};
  minPingInactivityTime = {};
  generalParameterInt = {};
  setupBuildConfigs = {};
  // Even if the hook last reported a custom override, BuildServerCategoryKey now answers "Live".
  buildServerCategoryKey = {};
  // Each hook is emptied through a reference and the vector keeps its elements. Clearing the
  // vector instead would leave OnSession indexing into nothing, because the static that fills it
  // runs once per process.
  for (SessionHook& hook : SessionHooks()) hook = {};
  isInTutorial = {};
  tutorialStateDone = {};
  tutorialStateName = {};
  stepTutorial = {};
  goToTutorialState = {};
  onTutorialBotMatchEnded = {};
  generalParameterBool = {};
  upgradeInfoPopupEnabled = {};
  deferredLoginPending = {};
  showFeedbackMessage = {};
  removeAllPanels = {};
  removeWaitConnectionPanel = {};
  waitPanelDisconnect = {};
  broadcastPlayerDataReceived = {};
  matchingAborted = {};
  liftScreenFader = {};
  takeFinalFeedback = {};
  mustDelayUserInfoUpdate = {};
  delayUserInfoUpdate = {};
  isPenaltyKickGameplay = {};
  subtractSharedTurnTime = {};
  isMatchStarted = {};
  restartBot = {};
  setBotFrozen = {};
  endGameplay = {};
  onUserInfo = {};
  onUserInfoUpdate = {};
  giftFlowInProgress = {};
  leaveGameQueue = {};
  declineActiveFriendChallenge = {};
  declineRematchRequest = {};
  endCareerMiniGameOnQuit = {};
  onDisconnectReceived = {};
  onSessionClosedByForce = {};
  onConfigurationChanged = {};
  // A relogin asked for after this point logs a warning and does nothing more.
  loginWithLastUsedCredentials = {};
  abortLogin = {};
  clearDeferredLogin = {};
  startDeferredLogin = {};
  onHostChanged = {};
  recordSession = {};
  onIncorrectLogin = {};
  onLoggedInElsewhere = {};
  clearFacebookTease = {};
  signOutFromIdSourceNetworks = {};
  forceSaveGuestRealm = {};
  activePageName = {};
  goToPage = {};
  // GoToLoginPage likewise falls back to its warning, and the page on screen stays.
  goToLoginPage = {};
  isNetworkErrorShown = {};
  waitPanelConnectionDone = {};
  waitPanelConnectionFailed = {};
  showWaitingMiniPanel = {};
  removeWaitingMiniPanel = {};
  removePanelsOfflineMode = {};
  // GetLoginData does not turn blank with this: it reads the player record again, if there is one.
  loginData = {};
  localeInfo = {};
  appleFirstName = {};
}

}  // namespace net
