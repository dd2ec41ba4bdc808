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

#include "engine/Routine.h"
#include "config/ServerData.h"
#include "protocol/match.pb.h"
#include "protocol/botmatch.pb.h"
#include "protocol/lifecycle.pb.h"
#include "protocol/referee.pb.h"
#include "protocol/req.pb.h"
#include "protocol/player.pb.h"
#include "protocol/session.pb.h"
#include "protocol/session_state.pb.h"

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
  using Realm = protocol::create_session::realm_enum;

  // ---- session-state fan-out ----
  using SessionHook = std::function<void(const SessionStep& step)>;
  // The hook of one area; unbound, its steps do nothing.
  static SessionHook& OnSession(SessionArea area);
  static const char* SessionAreaName(SessionArea area);
  // The steps at which the fan-out calls each area, in order.
  static const std::vector<std::pair<int32_t, SessionArea>>& SessionCalls();
  static void CallSession(SessionArea area, const SessionStep& step);

  // ---- game controller ----
  // A bot match runs with the in-process fake server. Default: off.
  static inline std::function<bool()> botEnabled;
  // The offline practice mode is the current gameplay. Default: no.
  static inline std::function<bool()> isInPracticeGameplay;
  static inline std::function<bool()> isInCareerMode;
  // Resets to an empty tier's gameplay before a connection starts.
  static inline std::function<void()> resetGameplay;
  // Abandons a running match and, with doLogin, signs in again. Default: nothing.
  static inline std::function<void(bool forced, bool doLogin)> onConnectionLost;
  static inline std::function<void(const std::string& page, bool immediately)> onChangingToPage;

  // ---- match control ----
  // The fake server answers a request of a bot match.
  static inline std::function<void(const protocol::req& request, bool isBot)> fakeServerReceive;
  // The match controller's reaction to a lost connection.
  static inline std::function<void()> gameplayOnDisconnected;

  // ---- match pages ----
  // The hard tutorial runs (it keeps reconnecting on its own). Default: no.
  static inline std::function<bool()> isInHardTutorial;
  // A tutorial runs. Default: no.
  static inline std::function<bool()> isInTutorial;
  // The tutorial state of that name is done. Default: no.
  static inline std::function<bool(const std::string& state)> tutorialStateDone;
  // The class of the current tutorial state; empty: none.
  static inline std::function<std::string()> tutorialStateName;
  // Steps the current tutorial state. Default: nothing.
  static inline std::function<void()> stepTutorial;
  // Enters the first tutorial state of that class. Default: nothing.
  static inline std::function<void(const std::string& state)> goToTutorialState;
  // A bot match of the tutorial ended, won or lost (analytics). Default: not reported.
  static inline std::function<void(bool won)> onTutorialBotMatchEnded;
  // The match's turns are the player's alone (a practice): leaving it tells the server nothing.
  static inline std::function<bool()> onlyPlayerTurns;

  // ---- configuration ----
  // Pings without an answer before the connection counts as lost. Default 10.
  static inline std::function<int32_t()> maxPingInactivityTime;
  // Pings without an answer before a match shows the connection-problems notice. Default 3.
  static inline std::function<int32_t()> minPingInactivityTime;
  // An integer general parameter; the default value when there is none.
  static inline std::function<int32_t(const std::string& name, int32_t defaultValue)> generalParameterInt;
  // Builds the build-configuration items from the server list.
  static inline std::function<void(const std::vector<ServerData>& serverList)> setupBuildConfigs;
  // The category name that the build configuration's server item selects;
  // nothing when it carries a custom override. Default: "Live".
  static inline std::function<std::optional<std::string>()> buildServerCategoryKey;
  static inline std::function<bool(const std::string& name, bool defaultValue)> generalParameterBool;
  // The server has a newer configuration; it is fetched at the next idle check.
  static inline std::function<void(int32_t version)> onConfigurationChanged;
  // The server has acted on the client trigger `uid`: it leaves the pending list.
  static inline std::function<void(int32_t uid)> onTriggerAcknowledged;
  // The popup about a newer app version may show. Default: no.
  static inline std::function<bool()> upgradeInfoPopupEnabled;

  // ---- login flow ----
  // Signs in again with the last used identity. Default: nothing.
  static inline std::function<void(bool forceDisconnectionOnInternetNotReachable)> loginWithLastUsedCredentials;
  // Aborts the running login flow.
  static inline std::function<void()> abortLogin;
  // Forgets the login that was to run at the next session state.
  static inline std::function<void()> clearDeferredLogin;
  // A login waits for the next session state. Default: none.
  static inline std::function<bool()> deferredLoginPending;
  // Starts the login that was to run at the next session state, if any.
  static inline std::function<void()> startDeferredLogin;
  // The endpoint changed: the stored sessions belong to the old one.
  static inline std::function<void()> onHostChanged;
  // A session opened: the login flow stores it under the realm that was sent,
  // with the alternate token that is to be kept (empty: none).
  static inline std::function<void(const protocol::session_state& session, std::optional<Realm> realmSent,
                                   const std::string& alternateToken)>
      recordSession;
  // The server refused the stored credentials of `realm`; the login flow
  // forgets them and signs in again.
  static inline std::function<void(Realm realm)> onIncorrectLogin;
  // The server closed the session because the account signed in elsewhere.
  static inline std::function<void()> onLoggedInElsewhere;
  static inline std::function<void()> signOutFromIdSourceNetworks;
  // A link opens the connection as the guest being linked.
  static inline std::function<void()> forceSaveGuestRealm;

  // ---- interface ----
  // The active page's name; empty when none. Default: empty.
  static inline std::function<std::string()> activePageName;
  static inline std::function<void(const std::string& page)> goToPage;
  // The network-error panel and then the login page.
  static inline std::function<void(LoginPageNotice notice)> goToLoginPage;
  static inline std::function<bool()> isNetworkErrorShown;
  // The wait panel: the connection is up, or no connection attempt is left.
  static inline std::function<void()> waitPanelConnectionDone;
  static inline std::function<void()> waitPanelConnectionFailed;
  // The small notice of a match with connection problems.
  static inline std::function<void(const std::string& text, int32_t priority)> showWaitingMiniPanel;
  static inline std::function<void(const std::string& text)> removeWaitingMiniPanel;
  // Hides every panel that needs the server.
  static inline std::function<void()> removePanelsOfflineMode;

  // A feedback notice (the relogin, ban and account notices).
  static inline std::function<void(const FeedbackNotice& notice)> showFeedbackMessage;
  static inline std::function<void()> removeAllPanels;
  static inline std::function<void()> removeWaitConnectionPanel;
  // The wait panel hears of a server disconnect, with its reason.
  static inline std::function<void(protocol::disconnect::reason_enum reason)> waitPanelDisconnect;
  // "OnPlayerDataReceived" to the pages (and the wait panel).
  static inline std::function<void()> broadcastPlayerDataReceived;
  static void BroadcastPlayerDataReceived();
  // A screen on which balance updates wait: the in-match or reward page, or
  // a matching the player aborted. Default: none.
  static inline std::function<bool()> matchingAborted;
  // After a long pause the screen fader is lifted at once.
  static inline std::function<void()> liftScreenFader;

  // ---- account notices of the login flow ----
  // The notice to show once the session is up (0 none, 1 linked, 2 restored),
  // taken: the flow forgets it.
  static inline std::function<int32_t()> takeFinalFeedback;

  // ---- game controller: balance updates and the match clock ----
  // Balance updates are held back for later (an animation shows the old value).
  static inline std::function<bool()> mustDelayUserInfoUpdate;
  static inline std::function<void(const protocol::user_info_update& update)> delayUserInfoUpdate;
  // The running match is a penalty-kick gameplay. Default: no.
  static inline std::function<bool()> isPenaltyKickGameplay;
  // Time away taken off the turn manager's shared timer.
  static inline std::function<void(float seconds)> subtractSharedTurnTime;
  // The match has started; the computer opponent catches up on time away.
  static inline std::function<bool()> isMatchStarted;
  static inline std::function<void(float seconds)> restartBot;
  static inline std::function<void(bool showReward)> endGameplay;

  // ---- areas not built: user info, pause and quit ----
  // The player's or another player's user info, after the profile is updated.
  static inline std::function<void(const protocol::user_info_result& result, bool own)> onUserInfo;
  // A balance or progress update, for its listeners (login flow's helpers,
  // skills, reward links, season points).
  static inline std::function<void(const protocol::user_info_update& update)> onUserInfoUpdate;
  // A gift flow runs: coin updates are ignored. Default: no.
  static inline std::function<bool()> giftFlowInProgress;
  // Leaves the matchmaking queue towards `page`.
  static inline std::function<void(const std::string& page, bool onlyUI)> leaveGameQueue;
  // A friend challenge is declined and its queue left. Default: none runs.
  static inline std::function<bool()> declineActiveFriendChallenge;
  static inline std::function<void()> declineRematchRequest;
  // The career mini-game in progress counts as lost (quit).
  static inline std::function<void()> endCareerMiniGameOnQuit;
  // The ruled actions hear of a server disconnect.
  static inline std::function<void()> onDisconnectReceived;

  // ---- player record ----
  static inline std::function<LoginData()> loginData;
  static inline std::function<std::optional<protocol::locale_info>()> localeInfo;
  // First name held by the Apple sign-in, empty when none.
  static inline std::function<std::string()> appleFirstName;

  // ---- matches against the computer, and the match flow they walk ----
  // The game controller's bot switch. Default: nothing.
  static inline std::function<void(bool on)> setBotEnabled;
  // GameManager::GameplayTypes by value. Default: -1 (none).
  static inline std::function<int32_t()> currentGameplay;
  // Sets the computer opponent up: the fake server's weather and pattern,
  // the bot striker unfrozen, the opponent record (with the tier's level
  // lock) and both bots' skill level.
  static inline std::function<void(const protocol::bot_match_start& data, int32_t levelLock)> prepareBotOpponent;
  // The player's look and back writing in a queue request.
  static inline std::function<void(protocol::enter_game_queue_request& request)> fillPlayerCustomization;
  static inline std::function<int32_t()> currentTierId;
  struct TierFacts {
    int32_t prizeWithTaxes = 0;
    int32_t entryFee = 0;
    int32_t levelLock = 0;
  };
  // None for a tier the configuration lacks.
  static inline std::function<std::optional<TierFacts>(int32_t tierId)> tierFacts;
  struct StageFacts {
    int32_t winPrize = 0;
    int32_t entryFee = 0;
  };
  static inline std::function<std::optional<StageFacts>(int32_t stageId)> careerStage;
  // The current career stage in career mode; -1 outside it.
  static inline std::function<int32_t()> currentCareerStageId;
  static inline std::function<void()> clearCareerStageStars;
  static inline std::function<void()> setCareerWaitingUpdateStatus;
  // The in-match page's scores (player, opponent, player for best, opponent for best).
  static inline std::function<std::optional<std::array<int32_t, 4>>()> ingameScores;
  static inline std::function<int32_t()> fakeServerPlayerShotsScored;
  static inline std::function<void()> fakeServerReset;
  static inline std::function<void()> fakeServerClearExtraTime;
  static inline std::function<void(int32_t coins)> spendSoftCurrency;
  static inline std::function<void()> requestUserInfo;
  // The pairing arrived: the match's seed and sides, the opponent, and the
  // stadium that reports the field ready.
  static inline std::function<void(const protocol::game_starting& data, bool fakeServer)> onGameStarting;
  // Both devices are ready: the match clock starts `delay` seconds after now.
  static inline std::function<void(const protocol::game_started& data, float delay)> onGameStarted;
  // The first turn, the roles and the in-match page (the game controller's confirm).
  static inline std::function<void(bool isStartingPlayer)> startMultiplayerGameplay;
  // A turn start: the roles swap or stay; newPos moves the strikers on.
  static inline std::function<void(bool swapRoles, bool newPos)> nextTurn;
  // A shot's outcome as the server tells it: the final one ends the match.
  static inline std::function<void(const protocol::shot_outcome& outcome)> onShotOutcome;
  static inline std::function<void(const protocol::goalkeeper_outcome& dive)> opponentPlunge;
  static inline std::function<void(bool isForPlayer)> luckyBall;
  // The running match's clock in seconds. Default: 0.
  static inline std::function<float()> matchTime;
  // The shared match clock gains seconds; with a value it is then set to it.
  static inline std::function<void(int32_t extraSeconds, std::optional<float> togheterTime)> extendMatchTime;
  static inline std::function<void(const protocol::referee_request& request)> refereeShot;
  static inline std::function<void(const protocol::referee_request_goalkeeper& request)> refereeSave;

  // ---- matchmaking, friend challenges, rematches and the match start ----
  // The game controller's developer switches. Default: off.
  static inline std::function<bool()> forceBotEnabled;
  static inline std::function<bool()> noBotLogicEnabled;
  // The active special event's current stage while that event is played
  // outside career mode. Default: none.
  static inline std::function<std::optional<int32_t>()> specialEventStage;
  // Picks the emotes of the coming match and gives them in order. Default: none.
  static inline std::function<std::vector<int32_t>()> nextPlayerEmotes;
  // "maxWatingMatchTime" in whole seconds. Default: 60.
  static inline std::function<int32_t()> maxWaitingForMatching;
  // The separator before which other players' names are cut ("usernameLimitCharacters"). Default: none.
  static inline std::function<std::string()> usernameLimitCharacters;
  // A localised text. Default: the key itself.
  static inline std::function<std::string(const std::string& key)> localizedText;
  static inline std::function<void(const std::string& text)> showFeedbackNegativeMessage;
  static inline std::function<void()> popFrontPopup;
  // The matchmaking page is about to show (with its back-to-career choice kept).
  static inline std::function<void()> showMatchMakingPage;
  // A challenge accepted in career mode leaves career and special-event mode.
  static inline std::function<void()> leaveCareerForChallenge;
  // The friends area: an accepted challenge runs, the one being accepted, and its answers.
  static inline std::function<bool()> challengeActive;
  static inline std::function<std::optional<protocol::match_request>()> currentFriendRequest;
  static inline std::function<void(const protocol::match_request& request)> playWithFriendReceived;
  static inline std::function<void(const protocol::match_request_declined& data)> declineInviteReceived;
  static inline std::function<bool(const std::string& opponentId)> isCurrentChallengeOpponent;
  // The pairing names an opponent: a pending challenge with it is settled.
  static inline std::function<void(const std::string& opponentId)> onChallengeMatched;
  // The real id of the last opponent (the turn manager's). Default: empty.
  static inline std::function<std::string()> realOpponentId;
  // The reward page: the opponent asked for, or refused, a rematch.
  static inline std::function<void()> onRematchOpponentRequested;
  static inline std::function<void()> onRematchOpponentRefused;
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
  static inline std::function<void(const OpponentChosen& chosen)> onOpponentChosen;
  // The reward page may give leaderboard prizes for this match.
  static inline std::function<void(bool eligible)> setEligibleForLeaderboardPrize;
  // The player defends (the game controller's role). Default: no.
  static inline std::function<bool()> playerDefends;

  // ---- turns, shots, walls, match end and quick chat ----
  // The game controller's role: Attacker 0, Defender 1, None 2. Default: None.
  static inline std::function<int32_t()> playerRole;
  // The game clock's frame step, seconds (0 while it is paused). Default: 0.
  static inline std::function<float()> gameClockDeltaTime;
  // What the turn timer watches of the match.
  struct BallsInPlay {
    bool playerBallFlying = false;
    bool opponentBallFlying = false;
    bool swipeStarted = false;
  };
  static inline std::function<BallsInPlay()> ballsInPlay;
  // The in-match page: its start countdown runs; the turn bar; the notices.
  static inline std::function<bool()> ingameCountdownRunning;
  static inline std::function<void(float fraction)> updateTimeoutBar;
  static inline std::function<void()> showTimeoutNotice;
  static inline std::function<void()> showExtraTimeNotice;
  static inline std::function<void()> hideExtraTimeNotice;
  static inline std::function<void(double beginUnixMs)> showTimeCountdownForExtraTime;
  // A turn start's scores and shot rows (server matches only), then the page's next turn.
  static inline std::function<void(int32_t player, int32_t opponent, const std::vector<int32_t>& playerShots,
                                   const std::vector<int32_t>& opponentShots)>
      updateTurnScores;
  static inline std::function<void()> onPageNextTurn;
  // The final scores on the in-match page.
  static inline std::function<void(int32_t player, int32_t opponent)> setIngameHits;
  // The screen fader.
  static inline std::function<void(float seconds)> fadeToBlack;
  static inline std::function<void(float seconds)> fadeToTransparent;
  static inline std::function<void()> resetFade;
  // The striker's inputs.
  static inline std::function<void(bool enabled)> setPlayerInputs;
  // The connection refreshes its page and level references (a penalty turn start).
  static inline std::function<void()> findReferences;
  // A computer opponent plays the penalty duel; whether it still thinks; make it shoot now.
  static inline std::function<bool()> aiPenaltyMatch;
  static inline std::function<bool()> opponentAiThinking;
  static inline std::function<void()> forceAiShoot;
  // The opponent's shot for the match controller to replay, and its ball's bonuses.
  static inline std::function<void(const protocol::shot_taken& shot)> opponentShot;
  // A relayed outcome of the opponent's shot (the match controller's OnOpponentShotOutcome).
  static inline std::function<void(const protocol::shot_outcome& outcome)> opponentShotOutcome;
  static inline std::function<void(int32_t progress)> setOpponentThunderProgress;
  // The swipe-speed gauges of both sides go.
  static inline std::function<void()> hideTouchSpeed;
  // A career stage's stars for the final points; stored on the stage.
  static inline std::function<void(int32_t points)> storeCareerStars;
  // The match's game type is the penalty duel (stateData.gameType). Default: no.
  static inline std::function<bool()> penaltyGameType;
  // Walls and targets of the mini-game code.
  struct WallData {
    std::vector<int32_t> configuration;
    // Left 0, Center 1, Right 2, Count 3 (no wall).
    int32_t position = 3;
    float spawnTime = 0;
    float speed = 0;
    float displacement = 0;
  };
  static inline std::function<bool()> shotStartPositionKnown;
  static inline std::function<void()> hideWall;
  static inline std::function<void(const WallData& wall)> showServerWall;
  // TargetsManager::UpdateClientState.
  static inline std::function<void(const std::vector<protocol::target>& targets, bool force)> updateTargets;
  // The striker moves on at its next shot (PlayerShots::NeedToMove += 1).
  static inline std::function<void()> strikerNeedsToMove;
  // The player's ball hit a target, or the player touches the screen.
  static inline std::function<bool()> playerHitTargetOrTouching;
  // The end of a match: timed bags, the opponent's record, game events, triggers.
  static inline std::function<void(const protocol::timed_bag_info& info)> onTimedBagInfo;
  static inline std::function<void(const std::string& page, const std::string& message)> sendPageMessage;
  static inline std::function<void()> resetTurn;
  // Pops a popup in front, if any, and sets the game's time scale back to 1.
  static inline std::function<void()> closeFrontPopup;
  // The player plays on alone after the opponent left (toTheBitterEndOngoing).
  static inline std::function<bool()> playingOnAlone;
  static inline std::function<void()> hideWaitingPanels;
  static inline std::function<void(bool avoid)> setAvoidChallenges;
  static inline std::function<void(bool aborted)> quitGameplay;
  static inline std::function<void(int32_t endType)> analyticsMatchEnded;
  // The bot match's reward closed it on the in-match page.
  static inline std::function<void()> analyticsBotMatchEnded;
  // The opponent's record captures the match; its outcome posts the match_end game event.
  static inline std::function<void()> otherUserMatchEnded;
  static inline std::function<void(const std::string& name, const std::vector<std::pair<std::string, int32_t>>& params)>
      clientTrigger;
  static inline std::function<void(bool won)> ruledActionsMatchEnded;
  // The playing goal effect's seconds left in a penalty duel; none without one.
  static inline std::function<std::optional<float>()> goalEffectRemaining;
  // A computer opponent in a targets or penalty game (stateData.aiEnabled).
  static inline std::function<bool()> aiTargetsOrPenaltyGame;
  static inline std::function<void(float seconds)> setWaitPanelExtraWaitTime;
  // GameManager::StartReward with the final action; the routine to wait for.
  static inline std::function<engine::RoutineHandle(std::function<void()> finalAction)> startReward;
  static inline std::function<void()> onOpponentLeave;
  // The reward page is shown; the bot's chat hears the player's; the opponent's balloon.
  static inline std::function<bool()> rewardPageShown;
  static inline std::function<void(int32_t chatId)> notifyBotChat;
  static inline std::function<void(int32_t chatId)> showOpponentChat;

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
