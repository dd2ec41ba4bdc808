#pragma once
// What the server connection asks of the areas above it (game controller,
// match control and fake server, match pages, configuration and build
// configuration, login flow, interface, player record). The connection sits
// below all of them, so it reaches them only through these hooks; the
// composition root binds each one whose other side exists. Unbound, a hook
// does the least the connection relies on, so the connection runs on its own
// (and its tests bind what they watch). Main thread only. Reset when the
// engine is torn down.

#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "engine/Routine.h"
#include "config/ServerData.h"
#include "protocol/MessagesFwd.h"
// The realm and disconnect-reason enums are held by value below.
#include "protocol/session.pb.h"

namespace net {

// The stored credentials of the signed-in player.
struct LoginData {
  protocol::create_session::realm_enum realm = protocol::create_session::Guest;
  std::optional<std::string> push_notification_token;
  std::optional<std::string> authentication_token;
  std::optional<std::string> alternate_token;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> refresh_token;
  bool offlineMode = false;
};


// The subsystems above the connection that a session state reaches. Each has
// one hook, called at each of its steps of the fan-out, in order.
enum class SessionArea : int32_t {
  Core,
  Profile,
  Configuration,
  Match,
  Presentation,
  Shell,
  MatchPages,
  Login,
  Lobby,
  Prizes,
  Equipment,
  Balls,
  Career,
  MiniGames,
  Events,
  Cups,
  Leaderboards,
  SeasonPass,
  Missions,
  Emotes,
  Clubs,
  Friends,
  Purchases,
  Shop,
  Deals,
  Promotions,
  Adverts,
  Analytics,
  Platform,
  Consents,
  Matchmaking,
  Count
};

// One step of the fan-out as the area it reaches sees it.
struct SessionStep {
  int32_t step = 0;
  const protocol::session_state& data;
  bool userChanged = false;
  bool firstLogin = false;
  protocol::create_session::realm_enum realm = protocol::create_session::Guest;
};

// A notice with one continue button (titles, texts and the button are text
// keys); the action runs once the notice has gone.
struct FeedbackNotice {
  std::string title;
  std::string message;
  float backgroundAlpha = 1.0f;
  std::string continueText;
  std::function<void()> action;
  // Put in place of every "$" of the localised message; nothing when empty.
  std::optional<std::string> dollar;

  // The localised message with the name in place.
  std::string MessageText(const std::string& localized) const;
};

// What the player is told when the connection gives up and sends them to the
// login page: the network-error panel of that kind.
enum class LoginPageNotice : int32_t { NoNetwork, ServerProblems };

struct ServerConnectionServices {
  FK_HOOKS_OF("ServerConnectionServices", Quillon::Core::Area::kConnection);
  using Realm = protocol::create_session::realm_enum;

  // ---- session-state fan-out ----
  using SessionHook = Quillon::Core::Hook<void(const SessionStep& step)>;
  // The hook of one area; unbound, its steps do nothing.
  static SessionHook& OnSession(SessionArea area);
  static const char* SessionAreaName(SessionArea area);
  // The steps at which the fan-out calls each area, in order.
  static const std::vector<std::pair<int32_t, SessionArea>>& SessionCalls();
  static void CallSession(SessionArea area, const SessionStep& step);

  // ---- game controller ----
  // A bot match runs with the in-process fake server. Default: off.
  FK_STATIC_HOOK(botEnabled, bool());
  // The offline practice mode is the current gameplay. Default: no.
  FK_STATIC_HOOK(isInPracticeGameplay, bool());
  FK_STATIC_HOOK(isInCareerMode, bool());
  // Resets to an empty tier's gameplay before a connection starts.
  FK_STATIC_HOOK(resetGameplay, void());
  // Abandons a running match and, with doLogin, signs in again. Default: nothing.
  FK_STATIC_HOOK(onConnectionLost, void(bool forced, bool doLogin));
  FK_STATIC_HOOK(onChangingToPage, void(const std::string& page, bool immediately));

  // ---- match control ----
  // The fake server answers a request of a bot match.
  FK_STATIC_HOOK(fakeServerReceive, void(const protocol::req& request, bool isBot));
  // The match controller's reaction to a lost connection.
  FK_STATIC_HOOK(gameplayOnDisconnected, void());

  // ---- match pages ----
  // The hard tutorial runs (it keeps reconnecting on its own). Default: no.
  FK_STATIC_HOOK(isInHardTutorial, bool());
  // A tutorial runs. Default: no.
  FK_STATIC_HOOK(isInTutorial, bool());
  // The tutorial state of that name is done. Default: no.
  FK_STATIC_HOOK(tutorialStateDone, bool(const std::string& state));
  // The class of the current tutorial state; empty: none.
  FK_STATIC_HOOK(tutorialStateName, std::string());
  // Steps the current tutorial state. Default: nothing.
  FK_STATIC_HOOK(stepTutorial, void());
  // Enters the first tutorial state of that class. Default: nothing.
  FK_STATIC_HOOK(goToTutorialState, void(const std::string& state));
  // A bot match of the tutorial ended, won or lost (analytics). Default: not reported.
  FK_STATIC_HOOK(onTutorialBotMatchEnded, void(bool won));
  // The match's turns are the player's alone (a practice): leaving it tells the server nothing.
  FK_STATIC_HOOK(onlyPlayerTurns, bool());

  // ---- configuration ----
  // Pings without an answer before the connection counts as lost. Default 10.
  FK_STATIC_HOOK(maxPingInactivityTime, int32_t());
  // Pings without an answer before a match shows the connection-problems notice. Default 3.
  FK_STATIC_HOOK(minPingInactivityTime, int32_t());
  // An integer general parameter; the default value when there is none.
  FK_STATIC_HOOK(generalParameterInt, int32_t(const std::string& name, int32_t defaultValue));
  // Builds the build-configuration items from the server list.
  FK_STATIC_HOOK(setupBuildConfigs, void(const std::vector<ServerData>& serverList));
  // The category name that the build configuration's server item selects;
  // nothing when it carries a custom override. Default: "Live".
  FK_STATIC_HOOK(buildServerCategoryKey, std::optional<std::string>());
  FK_STATIC_HOOK(generalParameterBool, bool(const std::string& name, bool defaultValue));
  // The server has a newer configuration; it is fetched at the next idle check.
  FK_STATIC_HOOK(onConfigurationChanged, void(int32_t version));
  // The server has acted on the client trigger `uid`: it leaves the pending list.
  FK_STATIC_HOOK(onTriggerAcknowledged, void(int32_t uid));
  // The popup about a newer app version may show. Default: no.
  FK_STATIC_HOOK(upgradeInfoPopupEnabled, bool());

  // ---- login flow ----
  // Signs in again with the last used identity. Default: nothing.
  FK_STATIC_HOOK(loginWithLastUsedCredentials, void(bool forceDisconnectionOnInternetNotReachable));
  // Aborts the running login flow.
  FK_STATIC_HOOK(abortLogin, void());
  // Forgets the login that was to run at the next session state.
  FK_STATIC_HOOK(clearDeferredLogin, void());
  // A login waits for the next session state. Default: none.
  FK_STATIC_HOOK(deferredLoginPending, bool());
  // Starts the login that was to run at the next session state, if any.
  FK_STATIC_HOOK(startDeferredLogin, void());
  // The endpoint changed: the stored sessions belong to the old one.
  FK_STATIC_HOOK(onHostChanged, void());
  // A session opened: the login flow stores it under the realm that was sent,
  // with the alternate token that is to be kept (empty: none).
  FK_STATIC_HOOK(recordSession, void(const protocol::session_state& session, std::optional<Realm> realmSent, const std::string& alternateToken));
  // The server refused the stored credentials of `realm`; the login flow
  // forgets them and signs in again.
  FK_STATIC_HOOK(onIncorrectLogin, void(Realm realm));
  // The server closed the session because the account signed in elsewhere.
  FK_STATIC_HOOK(onLoggedInElsewhere, void());
  // The login page's Facebook teaser is cleared (the continue of the relogin and ban
  // notices: the login page they go to shows its content again).
  FK_STATIC_HOOK(clearFacebookTease, void());
  FK_STATIC_HOOK(signOutFromIdSourceNetworks, void());
  // A link opens the connection as the guest being linked.
  FK_STATIC_HOOK(forceSaveGuestRealm, void());

  // ---- interface ----
  // The active page's name; empty when none. Default: empty.
  FK_STATIC_HOOK(activePageName, std::string());
  FK_STATIC_HOOK(goToPage, void(const std::string& page));
  // The network-error panel and then the login page.
  FK_STATIC_HOOK(goToLoginPage, void(LoginPageNotice notice));
  FK_STATIC_HOOK(isNetworkErrorShown, bool());
  // The wait panel: the connection is up, or no connection attempt is left.
  FK_STATIC_HOOK(waitPanelConnectionDone, void());
  FK_STATIC_HOOK(waitPanelConnectionFailed, void());
  // The small notice of a match with connection problems.
  FK_STATIC_HOOK(showWaitingMiniPanel, void(const std::string& text, int32_t priority));
  FK_STATIC_HOOK(removeWaitingMiniPanel, void(const std::string& text));
  // Hides every panel that needs the server.
  FK_STATIC_HOOK(removePanelsOfflineMode, void());

  // A feedback notice (the relogin, ban and account notices).
  FK_STATIC_HOOK(showFeedbackMessage, void(const FeedbackNotice& notice));
  FK_STATIC_HOOK(removeAllPanels, void());
  FK_STATIC_HOOK(removeWaitConnectionPanel, void());
  // The wait panel hears of a server disconnect, with its reason.
  FK_STATIC_HOOK(waitPanelDisconnect, void(protocol::disconnect::reason_enum reason));
  // "OnPlayerDataReceived" to the pages (and the wait panel).
  FK_STATIC_HOOK(broadcastPlayerDataReceived, void());
  static void BroadcastPlayerDataReceived();
  // A screen on which balance updates wait: the in-match or reward page, or
  // a matching the player aborted. Default: none.
  FK_STATIC_HOOK(matchingAborted, bool());
  // After a long pause the screen fader is lifted at once.
  FK_STATIC_HOOK(liftScreenFader, void());

  // ---- account notices of the login flow ----
  // The notice to show once the session is up (0 none, 1 linked, 2 restored),
  // taken: the flow forgets it.
  FK_STATIC_HOOK(takeFinalFeedback, int32_t());

  // ---- game controller: balance updates and the match clock ----
  // Balance updates are held back for later (an animation shows the old value).
  FK_STATIC_HOOK(mustDelayUserInfoUpdate, bool());
  FK_STATIC_HOOK(delayUserInfoUpdate, void(const protocol::user_info_update& update));
  // The running match is a penalty-kick gameplay. Default: no.
  FK_STATIC_HOOK(isPenaltyKickGameplay, bool());
  // Time away taken off the turn manager's shared timer.
  FK_STATIC_HOOK(subtractSharedTurnTime, void(float seconds));
  // The match has started; the computer opponent catches up on time away.
  FK_STATIC_HOOK(isMatchStarted, bool());
  FK_STATIC_HOOK(restartBot, void(float seconds));
  // The computer opponent holds still while pings go unanswered.
  FK_STATIC_HOOK(setBotFrozen, void(bool frozen));
  FK_STATIC_HOOK(endGameplay, void(bool showReward));

  // ---- areas not built: user info, pause and quit ----
  // The player's or another player's user info, after the profile is updated.
  FK_STATIC_HOOK(onUserInfo, void(const protocol::user_info_result& result, bool own));
  // A balance or progress update, for its listeners (login flow's helpers,
  // skills, reward links, season points).
  FK_STATIC_HOOK(onUserInfoUpdate, void(const protocol::user_info_update& update));
  // A gift flow collects gifts and sets the balance at its end: coin updates are ignored. Default: no.
  FK_STATIC_HOOK(giftFlowInProgress, bool());
  // Leaves the matchmaking queue towards `page`.
  FK_STATIC_HOOK(leaveGameQueue, void(const std::string& page, bool onlyUI));
  // A friend challenge is declined and its queue left. Default: none runs.
  FK_STATIC_HOOK(declineActiveFriendChallenge, bool());
  FK_STATIC_HOOK(declineRematchRequest, void());
  // The career mini-game in progress counts as lost (quit).
  FK_STATIC_HOOK(endCareerMiniGameOnQuit, void());
  // The match controller runs a mini-game. Default: no.
  FK_STATIC_HOOK(miniGameMatchRunning, bool());
  // The match controller's last mini-game result (stars). Default: 0.
  FK_STATIC_HOOK(lastMinigameResult, int32_t());
  // The lucky shot or the trick shots have a challenge going. Default: no.
  FK_STATIC_HOOK(miniGameChallengeOnGoing, bool());
  // The menus' music starts (signing in). Default: silence.
  FK_STATIC_HOOK(playOffgameMusic, void());
  // The ruled actions hear of a server disconnect.
  FK_STATIC_HOOK(onDisconnectReceived, void());
  // The server closed the session by force (a ban, a sign-in elsewhere): what the session
  // started and still waits on stops with it.
  FK_STATIC_HOOK(onSessionClosedByForce, void());

  // ---- player record ----
  FK_STATIC_HOOK_SEAM(loginData, "the player record's login", LoginData());
  FK_STATIC_HOOK(localeInfo, std::optional<protocol::locale_info>());
  // First name held by the Apple sign-in, empty when none.
  FK_STATIC_HOOK(appleFirstName, std::string());

  // ---- matches against the computer, and the match flow they walk ----
  // The game controller's bot switch. Default: nothing.
  FK_STATIC_HOOK(setBotEnabled, void(bool on));
  // GameManager::GameplayTypes by value. Default: -1 (none).
  FK_STATIC_HOOK(currentGameplay, int32_t());
  // Sets the computer opponent up: the fake server's weather and pattern,
  // the bot striker unfrozen, the opponent record (with the tier's level
  // lock) and both bots' skill level.
  FK_STATIC_HOOK(prepareBotOpponent, void(const protocol::bot_match_start& data, int32_t levelLock));
  // The player's look and back writing in a queue request.
  FK_STATIC_HOOK(fillPlayerCustomization, void(protocol::enter_game_queue_request& request));
  FK_STATIC_HOOK(currentTierId, int32_t());
  struct TierFacts {
    int32_t prizeWithTaxes = 0;
    int32_t entryFee = 0;
    int32_t levelLock = 0;
  };
  // None for a tier the configuration lacks.
  FK_STATIC_HOOK(tierFacts, std::optional<TierFacts>(int32_t tierId));
  struct StageFacts {
    int32_t winPrize = 0;
    int32_t entryFee = 0;
  };
  FK_STATIC_HOOK(careerStage, std::optional<StageFacts>(int32_t stageId));
  // The current career stage in career mode; -1 outside it.
  FK_STATIC_HOOK(currentCareerStageId, int32_t());
  FK_STATIC_HOOK(clearCareerStageStars, void());
  FK_STATIC_HOOK(setCareerWaitingUpdateStatus, void());
  // The in-match page's scores (player, opponent, player for best, opponent for best).
  FK_STATIC_HOOK(ingameScores, std::optional<std::array<int32_t, 4>>());
  FK_STATIC_HOOK(fakeServerPlayerShotsScored, int32_t());
  FK_STATIC_HOOK(fakeServerReset, void());
  FK_STATIC_HOOK(fakeServerClearExtraTime, void());
  FK_STATIC_HOOK(requestUserInfo, void());
  // The pairing arrived: the match's seed and sides, the opponent, and the
  // stadium that reports the field ready.
  FK_STATIC_HOOK(onGameStarting, void(const protocol::game_starting& data, bool fakeServer));
  // The stadium is loading and not awake yet: a pairing, and all that follows
  // it, waits for it (the pairing's handlers need the match's objects).
  FK_STATIC_HOOK(matchStageComing, bool());
  // Both devices are ready: the match clock starts `delay` seconds after now.
  FK_STATIC_HOOK(onGameStarted, void(const protocol::game_started& data, float delay));
  // The first turn, the roles and the in-match page (the game controller's confirm).
  FK_STATIC_HOOK(startMultiplayerGameplay, void(bool isStartingPlayer));
  // A turn start: the roles swap or stay; newPos moves the strikers on.
  FK_STATIC_HOOK(nextTurn, void(bool swapRoles, bool newPos));
  // A shot's outcome as the server tells it: the final one ends the match.
  FK_STATIC_HOOK(onShotOutcome, void(const protocol::shot_outcome& outcome));
  FK_STATIC_HOOK(opponentPlunge, void(const protocol::goalkeeper_outcome& dive));
  FK_STATIC_HOOK(luckyBall, void(bool isForPlayer));
  // The running match's clock in seconds. Default: 0.
  FK_STATIC_HOOK(matchTime, float());
  // The shared match clock gains seconds; with a value it is then set to it.
  FK_STATIC_HOOK(extendMatchTime, void(int32_t extraSeconds, std::optional<float> togheterTime));
  FK_STATIC_HOOK(refereeShot, void(const protocol::referee_request& request));
  FK_STATIC_HOOK(refereeSave, void(const protocol::referee_request_goalkeeper& request));

  // ---- matchmaking, friend challenges, rematches and the match start ----
  // The game controller's developer switches. Default: off.
  FK_STATIC_HOOK(forceBotEnabled, bool());
  FK_STATIC_HOOK(noBotLogicEnabled, bool());
  // The active special event's current stage while that event is played
  // (callers leave career mode out). Default: none.
  FK_STATIC_HOOK(specialEventStage, std::optional<int32_t>());
  // Picks the emotes of the coming match and gives them in order. Default: none.
  FK_STATIC_HOOK(nextPlayerEmotes, std::vector<int32_t>());
  // "maxWatingMatchTime" in whole seconds. Default: 60.
  FK_STATIC_HOOK(maxWaitingForMatching, int32_t());
  // The separator before which other players' names are cut ("usernameLimitCharacters"). Default: none.
  FK_STATIC_HOOK(usernameLimitCharacters, std::string());
  // A localised text. Default: the key itself.
  FK_STATIC_HOOK(localizedText, std::string(const std::string& key));
  FK_STATIC_HOOK(showFeedbackNegativeMessage, void(const std::string& text));
  FK_STATIC_HOOK(popFrontPopup, void());
  // The matchmaking page is about to show (with its back-to-career choice kept).
  FK_STATIC_HOOK(showMatchMakingPage, void());
  // A challenge accepted in career mode leaves career and special-event mode.
  FK_STATIC_HOOK(leaveCareerForChallenge, void());
  // The friends area: an accepted challenge runs, the one being accepted, and its answers.
  FK_STATIC_HOOK(challengeActive, bool());
  FK_STATIC_HOOK(currentFriendRequest, std::optional<protocol::match_request>());
  FK_STATIC_HOOK(playWithFriendReceived, void(const protocol::match_request& request));
  FK_STATIC_HOOK(declineInviteReceived, void(const protocol::match_request_declined& data));
  FK_STATIC_HOOK(isCurrentChallengeOpponent, bool(const std::string& opponentId));
  // The pairing names an opponent: a pending challenge with it is settled.
  FK_STATIC_HOOK(onChallengeMatched, void(const std::string& opponentId));
  // The real id of the last opponent (the turn manager's). Default: empty.
  FK_STATIC_HOOK(realOpponentId, std::string());
  // The reward page: the opponent asked for, or refused, a rematch.
  FK_STATIC_HOOK(onRematchOpponentRequested, void());
  FK_STATIC_HOOK(onRematchOpponentRefused, void());
  // The pairing as the areas above see it, the name already cut.
  struct OpponentChosen {
    const protocol::game_starting& data;
    bool fakeServer = false;
    bool rematch = false;
    // The opponent's client version; -1 when the text is no decimal number.
    int32_t opponentVersion = -1;
  };
  // The opponent record, the turn manager, the matchmaking page (switched to
  // on a rematch or when not shown) and its OnOpponentChoosen.
  FK_STATIC_HOOK(onOpponentChosen, void(const OpponentChosen& chosen));
  // The promotion events of a pairing and of the match's start.
  FK_STATIC_HOOK(promoMatchStarting, void());
  FK_STATIC_HOOK(promoMatchStarted, void());
  // A server match is queued for: the career remembers whether its infinite
  // matches ran, the event's visuals dress the player for the stage, and a
  // club member's league entry is asked for.
  FK_STATIC_HOOK(multiplayerSessionStarted, void());
  FK_STATIC_HOOK(requestClubLeagueEntry, void());
  // The queue is left: the event's temporary items come off again.
  FK_STATIC_HOOK(eventVisualsSessionFinished, void());
  // The queue answered: the targets of a previous match go (and respawn).
  FK_STATIC_HOOK(freeMatchTargets, void());
  // The reward page may give leaderboard prizes for this match.
  FK_STATIC_HOOK(setEligibleForLeaderboardPrize, void(bool eligible));
  // The player defends (the game controller's role). Default: no.
  FK_STATIC_HOOK(playerDefends, bool());

  // ---- turns, shots, walls, match end and quick chat ----
  // The game controller's role: Attacker 0, Defender 1, None 2. Default: None.
  FK_STATIC_HOOK(playerRole, int32_t());
  // The game clock's frame step, seconds (0 while it is paused). Default: 0.
  FK_STATIC_HOOK(gameClockDeltaTime, float());
  // What the turn timer watches of the match.
  struct BallsInPlay {
    bool playerBallFlying = false;
    bool opponentBallFlying = false;
    bool swipeStarted = false;
  };
  FK_STATIC_HOOK(ballsInPlay, BallsInPlay());
  // The in-match page: its start countdown runs; the turn bar; the notices.
  FK_STATIC_HOOK(ingameCountdownRunning, bool());
  FK_STATIC_HOOK(updateTimeoutBar, void(float fraction));
  FK_STATIC_HOOK(showTimeoutNotice, void());
  FK_STATIC_HOOK(hideTimeoutNotice, void());
  FK_STATIC_HOOK(showExtraTimeNotice, void());
  FK_STATIC_HOOK(hideExtraTimeNotice, void());
  FK_STATIC_HOOK(showTimeCountdownForExtraTime, void(double beginUnixMs));
  // A turn start's scores and shot rows (server matches only), then the page's next turn.
  FK_STATIC_HOOK(updateTurnScores, void(int32_t player, int32_t opponent, const std::vector<int32_t>& playerShots, const std::vector<int32_t>& opponentShots));
  FK_STATIC_HOOK(onPageNextTurn, void());
  // The final scores on the in-match page.
  FK_STATIC_HOOK(setIngameHits, void(int32_t player, int32_t opponent));
  // The screen fader.
  FK_STATIC_HOOK(fadeToBlack, void(float seconds));
  FK_STATIC_HOOK(fadeToTransparent, void(float seconds));
  FK_STATIC_HOOK(resetFade, void());
  // The striker's inputs.
  FK_STATIC_HOOK(setPlayerInputs, void(bool enabled));
  // The connection refreshes its page and level references (a penalty turn start).
  FK_STATIC_HOOK_SEAM(findReferences, "nothing: the connection reaches pages through the interface root and keeps no references", void());
  // A computer opponent plays the penalty duel; whether it still thinks; make it shoot now.
  FK_STATIC_HOOK(aiPenaltyMatch, bool());
  FK_STATIC_HOOK(opponentAiThinking, bool());
  FK_STATIC_HOOK(forceAiShoot, void());
  // The opponent's shot for the match controller to replay, and its ball's bonuses.
  FK_STATIC_HOOK(opponentShot, void(const protocol::shot_taken& shot));
  // A relayed outcome of the opponent's shot (the match controller's OnOpponentShotOutcome).
  FK_STATIC_HOOK(opponentShotOutcome, void(const protocol::shot_outcome& outcome));
  FK_STATIC_HOOK(setOpponentThunderProgress, void(int32_t progress));
  // The swipe-speed gauges of both sides go.
  FK_STATIC_HOOK(hideTouchSpeed, void());
  // A career stage's stars for the final points; stored on the stage.
  FK_STATIC_HOOK(storeCareerStars, void(int32_t points));
  // The match's game type is the penalty duel (stateData.gameType). Default: no.
  FK_STATIC_HOOK(penaltyGameType, bool());
  // Walls and targets of the mini-game code.
  struct WallData {
    std::vector<int32_t> configuration;
    // Left 0, Center 1, Right 2, Count 3 (no wall).
    int32_t position = 3;
    float spawnTime = 0;
    float speed = 0;
    float displacement = 0;
  };
  FK_STATIC_HOOK(shotStartPositionKnown, bool());
  FK_STATIC_HOOK(hideWall, void());
  FK_STATIC_HOOK(showServerWall, void(const WallData& wall));
  // TargetsManager::UpdateClientState.
  FK_STATIC_HOOK(updateTargets, void(const std::vector<protocol::target>& targets, bool force));
  // The striker moves on at its next shot (PlayerShots::NeedToMove += 1).
  FK_STATIC_HOOK(strikerNeedsToMove, void());
  // The player's ball hit a target, or the player touches the screen.
  FK_STATIC_HOOK(playerHitTargetOrTouching, bool());
  // The end of a match: timed bags, the opponent's record, game events, triggers.
  FK_STATIC_HOOK(onTimedBagInfo, void(const protocol::timed_bag_info& info));
  // The match ended before it began: the matchmaking page, when it shows, tells the opponent left.
  FK_STATIC_HOOK(abortMatchmaking, void());
  FK_STATIC_HOOK(resetTurn, void());
  // Pops a popup in front, if any, and sets the game's time scale back to 1.
  FK_STATIC_HOOK(closeFrontPopup, void());
  // The player plays on alone after the opponent left (toTheBitterEndOngoing).
  FK_STATIC_HOOK(playingOnAlone, bool());
  FK_STATIC_HOOK(hideWaitingPanels, void());
  FK_STATIC_HOOK(setAvoidChallenges, void(bool avoid));
  FK_STATIC_HOOK(quitGameplay, void(bool aborted));
  FK_STATIC_HOOK(analyticsMatchEnded, void(int32_t endType));
  // The bot match's reward closed it on the in-match page.
  FK_STATIC_HOOK(analyticsBotMatchEnded, void());
  // The opponent's record captures the match; its outcome posts the match_end game event.
  FK_STATIC_HOOK(otherUserMatchEnded, void());
  FK_STATIC_HOOK(clientTrigger, void(const std::string& name, const std::vector<std::pair<std::string, int32_t>>& params));
  FK_STATIC_HOOK(ruledActionsMatchEnded, void(bool won));
  // The playing goal effect's seconds left in a penalty duel; none without one.
  FK_STATIC_HOOK(goalEffectRemaining, std::optional<float>());
  // A computer opponent in a targets or penalty game (stateData.aiEnabled).
  FK_STATIC_HOOK(aiTargetsOrPenaltyGame, bool());
  FK_STATIC_HOOK(setWaitPanelExtraWaitTime, void(float seconds));
  // GameManager::StartReward with the final action; the routine to wait for.
  FK_STATIC_HOOK(startReward, engine::RoutineHandle(std::function<void()> finalAction));
  FK_STATIC_HOOK(onOpponentLeave, void());
  // The reward page is shown; the bot's chat hears the player's; the opponent's balloon.
  FK_STATIC_HOOK(rewardPageShown, bool());
  FK_STATIC_HOOK(notifyBotChat, void(int32_t chatId));
  FK_STATIC_HOOK(showOpponentChat, void(int32_t chatId));

  // Helpers that apply the defaults when a hook is not set.
  static bool BotEnabled();
  static bool IsInPracticeGameplay();
  static bool IsInCareerMode();
  static void ResetGameplay();
  static void OnConnectionLost(bool forced, bool doLogin);
  static void OnChangingToPage(const std::string& page, bool immediately);
  static void FakeServerReceive(const protocol::req& request, bool isBot);
  static void GameplayOnDisconnected();
  static bool IsInHardTutorial();
  static int32_t MaxPingInactivityTime();
  static int32_t MinPingInactivityTime();
  static int32_t GeneralParameterInt(const std::string& name, int32_t defaultValue);
  static void SetupBuildConfigs(const std::vector<ServerData>& serverList);
  static std::optional<std::string> BuildServerCategoryKey();
  static bool IsInTutorial();
  static bool TutorialStateDone(const std::string& state);
  static bool GeneralParameterBool(const std::string& name, bool defaultValue);
  static bool UpgradeInfoPopupEnabled();
  static bool DeferredLoginPending();
  static void LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable);
  static void AbortLogin();
  static void ClearDeferredLogin();
  static void StartDeferredLogin();
  static void OnHostChanged();
  static void RecordSession(const protocol::session_state& session, std::optional<Realm> realmSent,
                            const std::string& alternateToken);
  static void OnIncorrectLogin(Realm realm);
  static void OnLoggedInElsewhere();
  static void SignOutFromIdSourceNetworks();
  static void ForceSaveGuestRealm();
  static std::string ActivePageName();
  static void GoToPage(const std::string& page);
  static void GoToLoginPage(LoginPageNotice notice);
  static bool IsNetworkErrorShown();
  static void WaitPanelConnectionDone();
  static void WaitPanelConnectionFailed();
  static void ShowWaitingMiniPanel(const std::string& text, int32_t priority);
  static void RemoveWaitingMiniPanel(const std::string& text);
  static void RemovePanelsOfflineMode();
  static LoginData GetLoginData();
  static bool IsOfflineMode();
  static std::optional<protocol::locale_info> LocaleInfo();
  static std::string AppleFirstName();

  static void ResetAll();
};

}  // namespace net
