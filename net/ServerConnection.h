#pragma once
// The client's single connection to the game server: the endpoint choice,
// one TLS connection with its receive thread, the send gate, the dispatch of
// incoming messages to main-thread tasks, the ping and round-trip times, the
// one error path with its retries, and opening the session.
//
// Everything here runs on the main thread except the link's threads, whose
// results arrive as tasks on the main-thread queue (TaskExecutorScript). The
// flags that the receive thread reads are atomic.
//
// The connection sits below the login flow and the interface: it reaches them
// only through net::ServerConnectionServices. Its operations are defined by
// concern: ServerConnection.cpp (set-up, endpoint, lifecycle), ...Sending,
// ...Dispatch, ...Ping, ...Recovery, ...Session, and one file per feature
// group of requests and handlers (...Account, ...Match).

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "net/ClientState.h"
#include "net/IConnectionStateListener.h"
#include "net/PingCodec.h"
#include "net/RequestLedger.h"
#include "config/ServerData.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerProps.h"
#include "protocol/MessagesFwd.h"
#include "net/FeatureServices.h"

namespace net {
class ServerLink;

// A guest account's link to a social sign-in: the token goes in the field of
// its source, and a first name, when known, as the full name.
struct UpgradeGuestData {
  enum class Source : int32_t { Other = 0, Facebook = 1, Apple = 2 };
  Source source = Source::Other;
  std::string token;
  std::string firstName;
};
}  // namespace net

namespace platform {
struct HttpRequest;
}

class TaskExecutorScript;

class ServerConnection : public Manager<ServerConnection> {
 public:
  ServerConnection();
  ~ServerConnection() override;

  using MessageHandler = std::function<void(const protocol::req&)>;

  static constexpr const char* kCustomUrlKey = "Debug_CustomServer_Url";
  static constexpr const char* kCustomPort1Key = "Debug_CustomServer_Port1";
  static constexpr const char* kCustomPort2Key = "Debug_CustomServer_Port2";
  static constexpr const char* kDefaultCustomUrl = "192.168.1.100";
  static constexpr int32_t kDefaultCustomPort1 = 9101;
  static constexpr int32_t kDefaultCustomPort2 = 3100;
  static constexpr int32_t kRetryReconnections = 4;
  static constexpr float frequencyRTTTime = 1.0f;
  static constexpr float lowRTTThreshold = 1000.0f;

  static constexpr int32_t CLIENT_VERSION_ANDROID = 82;
  static constexpr int32_t CLIENT_VERSION_IOS = 805;
  static inline int32_t CLIENT_VERSION = 1;
  static inline bool resumeFromPause = false;
  static inline bool disableServerConnectionTimeout = false;
  // True once the first session state of a login has been handled; a wrapped
  // login clears it and an aborted one sets it again.
  static inline bool initSessionStateArrived = false;
  // The login moved to a social identity, so the avatar is fetched again.
  static inline bool ShouldRequestUserAvatarAgain = false;
  // Cleared by a successful guest link, set again by every session state.
  static inline bool tokenHasChanged = true;
  // A guest link waits for the reconnection it started.
  static inline bool retryUpgrade = false;
  // The wait panel's walk has ended; the next session state then opens the main page.
  static inline bool initPlayerDataArrived = false;

  // What a session state leaves for the lobby to present later (the game
  // controller's session flags).
  struct SessionNotices {
    bool SendMyOnlineStatusEnabled = true;
    bool ReceiveFriendsOnlineStatusEnabled = true;
    bool ShowUpgradeInfoPanel = false;
    int32_t FacebookLoginPrize = 0;
    bool FacebookLoginName = false;
    int32_t UpgradeGamePrize = -1;  // -1: none; 0 is a prize too
    bool UpgradeGameInvite = false;
    bool CanShowFreeSpinAvailable = false;
    bool FirstSessionGiftAvailable = false;
    bool FreeSpinAvailable = false;
    int32_t DailyBonusQuantity = 0;
    int32_t DailyBonusType = 0;
    int32_t LeaguePromoIdx = -1;
    bool ShowLastCompetitionLeagueResult = false;
    std::optional<platform::DateTime> CompetitionNotifDateTime;
    std::vector<protocol::referral_reward_info> FacebookInviteRewardList;
    bool ShowFacebookFriendsInvite = false;
    bool ShowFacebookInviteLogin = false;
    bool CanShowLuckyShotAvailable = false;
  };
  enum class OpponentConnectionState : int32_t { Connected = 0, Waiting = 1 };

  // An endpoint chosen at launch (a developer's own server): it becomes the
  // custom entry and is used for this run, with its CA trusted besides the
  // system store. The certificate is still verified.
  struct LaunchEndpoint {
    std::string host;
    int32_t port = 0;
    std::string extraCaFile;
  };
  static void SetLaunchEndpoint(std::optional<LaunchEndpoint> endpoint);

  // The single component; null before set-up.
  static ServerConnection* Instance() { return Get(); }

  // ---- scene data ----
  // Entry i is the endpoint of category i; 15 entries.
  std::vector<ServerData> serverDataList;
  // Bound on connect plus handshake, seconds.
  float connectTimeoutSeconds = 10.0f;
  // A CA trusted besides the system store (development servers, tests).
  std::string extraCaFile;

  void Fields(engine::FieldVisitor& v) override;

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

  void StartServer();
  void RestartServer();
  void DisconnectFromServer();
  void Close(bool checkIfResumeArrived);
  void CloseSSLStream();
  void ForceReconnection();
  void RestartGame();
  void ChangeHost(ServerData::ServerCategory category);
  void SetCustomConnection(const std::string& url, int32_t serverPort, int32_t localPort);

  void Subscribe(IConnectionStateListener* listener);
  void Unsubscribe(IConnectionStateListener* listener);

  // ---- queries ----
  bool ClientIsNull() const;
  bool ClientIsConnected() const;
  bool ClientIsConnectedSafe() const { return ClientIsConnected(); }
  bool IsConnected() const;
  bool IsClientConnected() const { return connectedToServer_.load(); }
  bool IsClientConnecting() const { return tryingConnecting_.load(); }
  // The client waits on the server: a connection step not yet answered by the
  // session state, or a request sent since the server last spoke.
  bool AwaitsServer() const;
  bool ServerReacheable() const { return serverReachable_.load(); }
  ClientState CurrentState() const { return state_.load(); }
  // Main thread only: the listeners hear each change as it happens.
  void SetCurrentState(ClientState state);
  bool IsMultiplayerMatchPlaying() const { return multiplayerMatchActive_.load(); }
  void SetMultiplayerMatchPlaying(bool value) { multiplayerMatchActive_.store(value); }
  void SetMultiplayerMatchWillStart(bool value) { multiplayerMatchWillStart_.store(value); }
  bool SessionStateArrived() const { return sessionStateArrived_.load(); }
  // Closed by the server by force (a ban, a sign-in elsewhere), until the next connection starts.
  bool ClosedByForce() const { return closedByForce_; }
  bool ExceptionCatched() const { return exceptionCatched_; }
  void ClearExceptionCatched() { exceptionCatched_ = false; }
  bool ThreadLooping() const { return threadLooping_; }
  const ServerData& CurrentServerData() const { return currentServerData_; }
  ServerData::ServerCategory DefaultServerCategory() const { return defaultServerCategory_; }
  const std::map<ServerData::ServerCategory, ServerData>& ServerDataDictionary() const { return serverDataDictionary_; }
  static const char* HTTP_PROTOCOL_HEADER() { return "https://"; }

  // ---- sending ----
  // False when the request went nowhere: no session or connection yet, or the link refused it.
  bool SendRequest(const protocol::req& r, bool isBot, bool avoidFakeServer);
  bool CanSendRequest() const { return ClientIsConnectedSafe(); }
  // The pay-out key of the answer being handled: "<kind>:" and the request it
  // answers (its session and number on this connection). Outside an answer's
  // handling, a key of its own that no other call gets.
  std::string AnsweredRequestKey(std::string_view kind);
  // What was sent so far; a screen that gives up on a request (or is about to
  // send its own) keeps it.
  net::RequestLedger::Mark SentSoFar();
  // Requests sent besides the pings that keep a connection up, over every
  // connection so far (a bot match's to its own server among them).
  uint64_t RequestsSentBesidesPings() const { return requestsBesidesPings_.load(); }
  // How many paying requests of this connection wait for their answer.
  size_t PayingAnswersOwed();
  // Whether the answer being handled answers a request sent after the mark: a
  // screen takes only its own request's answer. True outside an answer's handling.
  bool HandlingAnswerSentAfter(const net::RequestLedger::Mark& mark);
  // The answer being handled paid a purchase of this catalogue product: what
  // the server sends after such a purchase unasked is named by it.
  void AnswerPaidPurchaseOf(const std::string& catalogueId);
  // Leaving a match: the quit goes to the server (in a bot match the fake
  // server hears it first), the match's routines stop and the pings resume.
  void EndGame();
  void SendEndGame();
  // The local keeper's dive report (kind 112), built by the match from its referee record.
  void SendGoalkeeperOutcome(const protocol::goalkeeper_outcome& outcome, bool isBot);
  // Single-precision values into the protocol's doubles: NaN becomes 0.
  static double ConvertFloatToDouble(float data);
  // Clamped to [0, largest float]; a NaN gives the default.
  static double FloatToDoublePBClamped(float value, double defaultValue);
  // A point through ConvertFloatToDouble; the two-dimensional form has z 0.
  static protocol::vector GetPBVector(engine::Vector3 data);
  static protocol::vector GetPBVector(engine::Vector2 data);
  // The three components widened as they are (a NaN stays one).
  static protocol::vector ConvertVectorForPB(engine::Vector3 data);

  // ---- incoming ----
  // Replaces the handler of one kind; features bind theirs as they are built.
  void SetMessageHandler(int32_t type, MessageHandler handler);
  // The opponent's shot kept aside while a match was about to start.
  std::optional<protocol::req> TakePooledShot();
  // Runs the handler of one message that arrived at `arrivalMs` (the ping clock).
  void HandleIncoming(const protocol::req& request, double arrivalMs);
  // While a message is handled: the seconds it waited for the main thread; else 0.
  float SecondsSinceArrival() const;
  // The longest a pairing waits for a loading stadium before it is handled anyway.
  static constexpr double kStageWaitLimitSeconds = 10.0;

  // ---- ping and round-trip time ----
  engine::Routine ComputeRTTLoop();
  void StartRTTLoop();
  void StopRTTLoop();
  void SendPingToServer();
  void UpdateRTT(const net::PangData& pang);
  float GetRawRTT() const { return lastRTT_Raw_; }
  float GetRTT() const { return lastRTT_LERP_; }
  float GetRawRTTOpponent() const { return lastOpponentRTT_Raw_; }
  float GetRTTOpponent() const { return lastOpponentRTT_LERP_; }
  bool HasLowRTT() const { return lastRTT_LERP_ > lowRTTThreshold; }
  float GetConnectionRTT_RAW() const;
  float GetConnectionRTTEstimation() const;
  float GetConnectionRTTEstimationMS() const;
  float GetConnectionRTTTotalSumMSLerp() const;
  float GetConnectionRTTTotalSumMS() const;
  int32_t PingResponseNotArrived() const { return pingResponseNotArrived_; }
  int32_t NextPingId() const { return pingId_RTT_; }
  bool ProblemsWithNetwork() const { return problemsWithNetwork_; }
  // The monotonic clock of the pings, milliseconds; tests set their own.
  void SetPingClock(std::function<double()> clock) { pingClock_ = std::move(clock); }

  // ---- error path and reconnection ----
  void CatchExceptionEvent(const std::string& motivation, const std::string& messageType);
  void OnConnectionFailed();
  void OnThreadEnded();
  engine::Routine RetryConnection(float waitFor);
  void DisableConnectionTimeout();
  void EnableConnectionTimeout();
  // The connection time-out timer: nothing in the client starts or advances
  // it; tools do. Past `connectionTimeout` seconds it gives the connection up.
  static inline bool connectionTimeoutActive = false;
  static inline float connectionTimeoutTimer = -1.0f;
  static inline float connectionTimeout = 1.0f;
  static void StartConnectionTimeout();
  static void CheckConnectionTimeout(float dt);
  static void StopConnectionTimeout();
  static void StopConnectionTimeoutCheat();
  // The connection is treated as gone: the login page with the no-network notice.
  void AbortConnectionForTimeout();
  const std::string& Motivation() const { return motivation_; }
  int32_t RetryReconnectionsLeft() const { return retryReconnections_; }
  bool IsWaitingForReconnection() const { return isWaitingForReconnection_; }
  // Times the error path has run, for diagnostics.
  int32_t ErrorPathRuns() const { return errorPathRuns_; }

  // ---- session ----
  void LoginToServer();
  void WrappedLoginToServer();
  void LogoutFromServer();
  // The network drops under the connection (a device's bad day, which the
  // explorer brings): the link is lost as when the server ends it, and the
  // connection finds its way back to a session as it does then.
  void DropConnection();
  void ClientConnectedCallback();
  void CreateSession();
  // What CreateSession sends, from the stored login data and the device.
  static protocol::req BuildCreateSessionRequest();
  void StartSessionStateCheck();
  engine::Routine SessionStateCheck(float waitTime);
  void StopSessionStateCheck();
  void StopPlayerStateCheck();
  void ForceStopStateChecks();
  void OnSharedDataLoaded();
  void OnUserDataLoaded();
  // The league the session reported, once the player's preferences can say whether it is new.
  void ApplyCurrentLeague();
  static constexpr const char* kCurrentLeagueKey = "_current_league";
  bool IsSessionWatchdogRunning() const;

  // The session is open: each part of the player's state goes to the area that
  // owns it, in a fixed order, and the connection is ready (Offgame). A login
  // waiting for this moment starts instead, and nothing more is applied.
  void SessionStateReceived(const protocol::req& r);
  void OnServerPropsReceived(const std::string& serverProps);
  const net::ServerProps& CurrentServerProps() const { return serverProps_; }
  const std::string& currentServerID() const { return serverProps_.serverId; }
  // The areas the last session state reached, as (step, area), in order.
  const std::vector<std::pair<int32_t, net::SessionArea>>& LastSessionCalls() const { return sessionCalls_; }
  SessionNotices sessionNotices;
  bool DownloadConfigFilesActive = true;
  bool ReceivedSessionStateForCurrentUser = false;
  bool canShowWelcomeBackBonus = true;
  uint32_t CompetitionId = 0;
  // Never null; held by pointer so that this header needs no message definitions.
  std::unique_ptr<protocol::free_coins_bonus> freeCoinsBonusData;
  float freeCoinsBonusDataReceiveTime = -1.0f;
  float freeSpinDataReceiveTime = -1.0f;
  float freeSpinSecsUntilNext = -1.0f;
  // What the game controller's countdowns read.
  const protocol::free_coins_bonus& FreeCoinsBonusData() const { return *freeCoinsBonusData; }
  float FreeCoinsBonusDataReceiveTime() const { return freeCoinsBonusDataReceiveTime; }
  float FreeSpinDataReceiveTime() const { return freeSpinDataReceiveTime; }
  float FreeSpinSecsUntilNext() const { return freeSpinSecsUntilNext; }
  float competitionDataReceiveTime = -1.0f;
  float competitionSecsUntilNext = -1.0f;
  int32_t ReceivedCurrentLeague() const { return receivedCurrentLeague_; }
  // The device's local wall clock, for the competition reminder; tests set it.
  void SetLocalClock(std::function<platform::DateTime()> clock) { localClock_ = std::move(clock); }

  // ---- credentials ----
  void UpdateTokens_Guest(const protocol::session_state& data);
  void UpdateTokens_Facebook(const protocol::session_state& data);
  void UpdateTokens_Apple(const protocol::session_state& data);
  // The alternate token the login flow keeps: none when the session used it.
  static std::string GetAlternateTokenToBeSaved(const protocol::session_state& data);
  void ShowLoginFinalFeedbackPopup();

  // ---- disconnects ----
  // The server closed the session; what follows depends on the reason.
  void ClientDisconnectReceived(const protocol::req& r);
  // The client ends the session itself and returns to the login page.
  void ClientDisconnect();
  void ReLoginCallback();
  void BannedCallback();

  // ---- user info, settings and the server clock ----
  void GetUserInfo();
  // The sign-in's ask for the player's own record, whose answer the wait
  // panel waits for: asked again while it does not come, at most
  // kOwnUserInfoTries times in all.
  void GetUserInfoForSignIn();
  static constexpr float kOwnUserInfoWaitSeconds = 10.0f;
  static constexpr int32_t kOwnUserInfoTries = 3;
  void GetOpponentInfo(const std::string& oppId, bool avoidFakeServer);
  void GetOpponentInfo(const std::string& oppId, const std::string& oppAlternativeId, bool avoidFakeServer);
  void ChangeLocaleRequest();
  void SendUpdateSettings(bool hideOnlineStatus, bool disableOnlineNotifications);
  void SendUpdateCounter(int32_t counterId, int32_t value);
  void SendBundleStatus(const std::vector<int32_t>& bundleIds);
  void SendTutorialShown(int32_t index, const std::vector<int32_t>& completedStates);
  void SendServerTimeRequest();
  void UserInfoReceived(const protocol::user_info_result& result);
  void UserInfoUpdated(const protocol::user_info_update& update);
  // A balance update held back while a prize showed: its listeners, card and
  // season points were had on arrival, so only the balance is set now.
  void ApplyHeldUserInfoUpdate(const protocol::user_info_update& update);
  void ServerTimeReceived(uint64_t serverTimestamp);
  void ConfigurationChangedReceived(const protocol::req& r);
  void OnTriggerResponse(const protocol::req& r);

  // ---- pause, focus, quit and minimize ----
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnPlayerMinimizeGame();
  void SendMinimizeGame(bool pause);
  void MinimizeGameReceived(const protocol::req& r);
  void RemoveMinimizePanel();
  OpponentConnectionState opponentConnectionState = OpponentConnectionState::Connected;
  float timeMinimized = -1.0f;
  float lastApplicationPauseTime = -1.0f;
  float pauseLengthForNewSession = 300.0f;
  // The match's turn clocks, seconds (the penalty kicks keep their own).
  float fakeTurnTimer = -1.0f;
  float turnTimer = -1.0f;
  float secondPassedDelayed = -1.0f;
  // The device's time since launch, seconds; it runs on in the background. Tests set it.
  void SetNativeClock(std::function<double()> clock) { nativeClock_ = std::move(clock); }
  float NativeRealtimeSinceStartup() const;
  // The realm that the last create_session carried; none before the first.
  std::optional<protocol::create_session::realm_enum> RealmSentInCreateSession() const { return realmSent_; }

  // ---- linking a guest account ----
  using UpgradeGuestCallback = std::function<void(const protocol::upgrade_guest_result&)>;
  void SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade, UpgradeGuestCallback callback);
  // Sends the link, or opens the connection first and sends it with the next session state.
  void SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade);
  bool IsUpdatingGuest() const { return isUpdatingGuest_; }
  // A late result then reaches nobody.
  void InvalidateUpgradeGuestRequest();
  bool HasPendingUpgradeGuestRequest() const { return static_cast<bool>(upgradeGuestCallback_); }
  void UpgradeGuestResponse(const protocol::upgrade_guest_result& result);

  // Raised on the main thread once per session state, after it is handled.
  engine::Event<> OnSessionOpened;
  // Raised when a server disconnect has been handled, with its reason.
  engine::Event<protocol::disconnect::reason_enum> OnDisconnectHandled;

  // ---- the match flow a bot match walks (ServerConnectionMatch.cpp) ----
  enum class EndGameStatus : int32_t { Invalid = -1, Winner = 0, Looser = 1, Draw = 2 };
  struct EndGameResult {
    EndGameStatus status = EndGameStatus::Invalid;
    int32_t playerScore = 0, opponentScore = 0;
    void SetScores(int32_t player, int32_t opponent) {
      playerScore = player;
      opponentScore = opponent;
    }
    void SetMatchWon(int32_t player, int32_t opponent) {
      SetScores(player, opponent);
      status = EndGameStatus::Winner;
    }
    void SetMatchLost(int32_t player, int32_t opponent) {
      SetScores(player, opponent);
      status = EndGameStatus::Looser;
    }
    bool GetGameWon() const { return status == EndGameStatus::Winner; }
  };
  EndGameResult CurrentEndGameStatus;
  bool turnEndSent = false;
  bool aiTurnEndSent = false;
  bool isTimeOut = false;
  // The turn ended for `reason` (GameManager::EndTurnReason: Score 0, Out 1, Timeout 4).
  enum class EndTurnReason : int32_t { None = -1, Score = 0, Out = 1, Block = 2, Steal = 3, Timeout = 4 };

  // Joins the queue for a tier (kind 3 to the real server).
  void EnterGameQueue(int32_t tierId);
  void EnterGameQueueResultReceived(const protocol::enter_game_queue_result& result, const std::string& rttLevel);
  void GameStartingReceived(const protocol::game_starting& data, bool fakeServer);
  void GameStartedReceived(const protocol::game_started& data);
  void StartTurnReceived(const protocol::turn_start& data, bool isBot);
  // A turn start without message (the tutorial's local turns).
  void StartTurnReceived();
  // `rttOpp`: the relaying message's rtt_data; a value that is no time leaves the opponent's as it was.
  void OpponentShotOutcome(const protocol::shot_outcome& outcome, float rttOpp = -1.0f);
  void OpponentPlunge(const protocol::goalkeeper_outcome& data);
  void LuckyBallEventReceived(bool isForPlayer);
  void SendEndTurn(EndTurnReason reason, bool isBot);
  // The seconds the start of play waits for the slower of the two links.
  float ComputeSyncWaitTime(float multiplier) const;
  // Extra time begins locally at server time `startTime` (Unix ms), after its countdown.
  engine::Routine GameExtraTimeStartDelayed(double startTime);
  void TriggerInnerExtraTime(double beginExtraCountdownMatchTime);
  // The addressee of the next referee answer.
  void RefereeRequestReceived(const protocol::referee_request& data);
  void RefereeRequestGoalkeeperReceived(const protocol::referee_request_goalkeeper& data);
  void SendRefereeResponse(float x, float y, float z);
  void SendRefereeGolkeeperResponse(bool result);

  // ---- turns and the turn timer (ServerConnectionTurns.cpp) ----
  static constexpr float FADE_DURATION = 0.2f;
  float turnTimeoutGracePeriod = 1.0f;
  bool turnTimerActive = false;
  bool isTimeoutExpired = false;
  bool SkipFade = false;
  void Update() override;
  void StartTurnTimer();
  void ResetTurnTimer();
  void EndTurnTimer();
  bool IsTurnTimerActive() const;
  void UpdateTurnTimer();
  void NextTurn() { ResetTurnTimer(); }
  void StopStartTurnReceivedDelayedRoutine();
  bool TurnStartRunning() const { return StartTurnReceivedDelayedRoutine.valid(); }
  void TurnTimeoutReceived(const protocol::turn_timeout& data);
  engine::Routine TurnTimeoutReceivedDelayed(float waitFor);
  void TimeOutReceived(const protocol::time_out& data);
  void ExtraTimeReceived(const protocol::extra_time& data);
  int32_t CurrentTurn() const { return currentTurn_; }
  float MinWaitTime() const { return minWaitTime_; }
  // This turn's turn_end went: by this player, or by the bot of a target race.
  bool TurnEnded() const { return turnEndSent; }
  void TurnEnded(bool sent) { turnEndSent = sent; }
  bool AITurnEnded() const { return aiTurnEndSent; }
  void AITurnEnded(bool sent) { aiTurnEndSent = sent; }
  bool IsMatchEnded() const { return matchEnded_; }
  // The final outcome arrived: the turn timer stays frozen and no shot is sent.
  bool IsTimeExpired() const { return waitingForResults; }
  bool IsExtraTime() const { return isInExtraTime; }

  // ---- shots, outcomes, walls and the referee (ServerConnectionShots.cpp) ----
  // What a local shot sends besides the shot record (the match code's values).
  struct ShotTakenInput {
    int32_t distance = 0;  // PlayerShots::Distance: Near 0, Mid 1, Far 2
    int32_t positionIndex = 0;
    engine::Vector3 start{}, target{}, lateralForce{}, finalTarget{};
    float flyingTime = 0, exitAngle = 0, strength = 0;
    bool directShot = false;
    int32_t speed = 0;
    int32_t willHitWall = 0;
    float verticalError = 0, lateralError = 0;
    int32_t lateralSign = 0, verticalSign = 0;
    // The striker's last swipe.
    engine::Vector2 swipeStart{}, swipeEnd{};
    float swipeDuration = 0, swipeLength = 0, swipeSpeed = 0, lateralInput = 0;
    // The referee snapshot of the shot's context.
    engine::Vector2 screenSize{};
    float screenInches = 0, adjustYval = 0, screenToUnits = 0;
    engine::Vector3 lastDestination{}, autoAimOffset{}, ballToStart{};
    int32_t gameType = 0, ballId = 0, ballLevel = 0;
    // The player's ball bonus.
    bool thunderBonus = false, goldBonus = false;
  };
  void SendStartShotAnimation();
  void SendShotTaken(const ShotTakenInput& data, float time, float inputLag, float timeMultiplier, int32_t animId);
  void OpponentShot(const protocol::shot_taken& data);
  // The local outcome of a shot as the ball simulation built it.
  void SendShotOutcome(const protocol::shot_outcome& outcome, bool isBot);
  using WallData = net::ServerConnectionServices::WallData;
  WallData wallData;
  void SetupWalls(const WallData& data);
  void SetupWalls();
  static WallData WallFrom(const protocol::wall_configuration& walls);
  void UpdateStateReceived(const protocol::update_state& data);
  void UpdateClientStateReceived(const protocol::update_client_state& data);
  void SendClientState(const std::vector<protocol::target>& targets);

  // ---- match end and results (ServerConnectionMatchEnd.cpp) ----
  void GameEndedReceived(const protocol::game_ended& data);
  void OpponentLeaveReceived();
  void GameResults();
  engine::Routine GameResultsDelayed();
  void PostRewardActions();
  void StopRewardCutScene();
  // Stops the delayed results of the last match, if they run.
  void StopGameResultsDelayed();
  static std::string ToString(const EndGameResult& result);

  // ---- post-match quick chat (ServerConnectionChat.cpp) ----
  // Plain ids: ChatManager::ChatIDs and ChatCategories by value.
  void SendChat(int32_t chatId, int32_t category);
  void OnChatReceived(const protocol::chat_message_notification* chat, bool fromBot);
  void OnBotChat(const protocol::chat_message_notification& chat) { OnChatReceived(&chat, true); }
  void CheckChatMsgOutsideReward();
  std::unique_ptr<protocol::chat_message_notification> chatMsgOutsideReward;
  float chatMsgOutsideRewardTime = -1.0f;

  // ---- the queue, challenges and rematches (ServerConnectionQueue.cpp) ----
  // A server match of tier `roomID`: the matchmaking page, the queue request and the time-out.
  void StartMultiplayerSession(int32_t roomID);
  // False when no accepted challenge was there to queue for (the queue is then left).
  bool EnterGameQueueFriendrequest();
  void LeaveGameQueue(const std::string& goToPage, bool onlyUI);
  // Stops the wait for a matching (a new session state ends it).
  void StopMatchmakingTimeout();
  void SendLeaveGameQueue();
  // Leaves the queue to the main page and shows `errorMessage`, then waits a second.
  engine::Routine OnExitGameQueue(std::string errorMessage);
  void SendQuitGameFromMatchMaking();
  void SendRematchRequest();
  void DeclineRematchRequest();
  void MatchRequestReceived(const protocol::match_request& data);
  void RematchDeclinedReceived(const protocol::match_request_declined& data);
  // The equipment travels inside every queue request: nothing to send.
  void SendEquippedItems() {}
  // The matchmaking time-out: after `timeout` seconds the player is told and leaves the queue.
  engine::Routine AbortConnection(float timeout, bool forceClose);
  bool MatchmakingTimeoutRunning() const { return watingForMatchingRoutine_.valid(); }
  // The time-out's length, seconds: read from the configuration once per run (-1 before).
  static inline float waitingForMatchingTimer = -1.0f;
  // The player quit the matchmaking: a late game_starting only sets the match's shared values.
  bool justExitFromMatchMaking = false;
  bool OpponentDisconnect = false;
  bool rematchNegotiationRequested = false;
  bool rematchNegotiationReceived = false;
  bool isInExtraTime = false;
  bool waitingForResults = false;
  bool firstTimeWalls = true;
  bool ignoreNextExtraTimeMessage = false;
  // Upper bound of the start's synchronisation wait, seconds.
  float maxSyncWaitSeconds = 3.0f;
  float TurnTime() const { return turnTime_; }
  // The countdown of the in-match page ended: an early shot is replayed for the defender.
  void OnCountdownFinish();
  bool HasPooledShot() {
    std::lock_guard<std::mutex> lock(pooledShotMutex_);
    return pooledShot_ != nullptr;
  }
  // The opponent's version as a decimal number; -1 for any other text.
  static int32_t ParseClientVersion(const std::string& text);
  // Another player's name as shown: "Guest…" and "Player…" whole, others cut
  // before the last separator ("_#" meaning "_").
  static std::string CutDisplayName(const std::string& name, const std::string& separator);
  static constexpr const char* kGuestPrefix = "Guest";
  static constexpr const char* kPlayerPrefix = "Player";

  // ---- bot matches, pending matches, mini-game requests (ServerConnectionBotMatch.cpp) ----
  enum class PendingMatch : int32_t { Bot = 0, Minigame = 1 };
  static constexpr const char* kBotMatchDataId = "bt_mt_dt_id";
  static constexpr const char* kMinigameDataId = "mg_dt_id";
  void BotMatchStartResponse(const protocol::bot_match_start& data);
  void BotMatchRewardResponse(const protocol::bot_match_reward& data);
  void SendBotMatchEnded(int32_t playerWin, int32_t playerPoints, int32_t opponentPoints, int32_t playerPointsForBest,
                         int32_t opponentPointsForBest, bool quitRequested, int32_t lastTierId, int32_t careerStage,
                         bool recoveryMessage);
  void SendCareerSPEnded(int32_t playerWin, int32_t careerStage);
  void SendMinigameRequest();
  void SendMinigameResult(int32_t prizeWonIndex, int32_t setupId, float light, float secondaryId);
  void SendMinigameUpdateRequest();
  void SendLSConsolationRequest();
  void SetPendingMatch(PendingMatch kind);
  void CheckForPendingMatch(PendingMatch kind);
  void RemovePendingMatch(PendingMatch kind);
  void StartBotBlockedCheck();
  void StopBotBlockedCheck();
  engine::Routine CheckBotBlocked();
  const std::string& BotMatchId() const { return botMatchId_; }
  bool BotMatchStarted() const { return botMatchStart_; }
  // Extra time was announced and has not begun.
  bool ExtraTimeWindow() const { return extraTimeWindow_; }

  // ---- purchases (ServerConnectionPurchases.cpp) ----
  void PurchaseProduct(const std::string& productId, int32_t quantity, bool isDeal);
  void PurchaseOtherProduct(const std::string& productId, const std::string& data);
  void SendEventValidateTransaction(const protocol::validate_transaction* transaction);
  void PurchaseProductResponse(const protocol::purchase_product_result& answer);
  void PurchaseOtherResponse(const protocol::purchase_other_result& answer);
  void ReceiveValidateTransactionResult(const protocol::validate_transaction_result& answer);
  void PurchaseProductResponseEnterprise(const protocol::purchase_product_result& answer,
                                         const std::vector<protocol::user_info_update>& updates);

  // ---- video adverts (ServerConnectionAdverts.cpp) ----
  void SendVideoAdsTokenRequest(const std::string& sid, const std::string& provider);
  void OnVideoAdsTokenResponse(const protocol::video_ads_token_response& answer);
  void OnVideoAdsFinished(const std::string& token);
  void RequestVideoAdsResetProgressive(const std::string& placement);
  void OnVideoAdsResetProgressiveResponse(const protocol::video_ads_reset_progressive_response& answer);
  void OnVideoAdsResponse(const protocol::video_ads_response& answer);
  bool AdsNewFlowEnabled = false;

  // ---- bags, timed bags, wheel, bonuses, deals, boosts (ServerConnectionPrizes.cpp) ----
  void SendBagRequest(int32_t type, int32_t pageType);
  void SendPOMBagRequest(const std::string& pomId);
  void SendPOMBagRequest(const std::string& pomId, const std::vector<int32_t>& ids);
  void SendPomPrizeRequest(const std::string& pomId);
  void SendStartTimedBag(int32_t slotIndex);
  void SendOpenReadyTimedBag(int32_t slotIndex);
  void SendOpenWaitingTimedBag(int32_t slotIndex);
  void SpinRequest();
  void SendFreeCoinsRequest(bool showPopup);
  void RequestBoostConsume(const std::string& boostType);
  void RequestDailyDealsUpdate();
  void SendClientTriggerRequest(int32_t triggerId, int32_t uid, bool isFresh);
  void SendStatReportRequest(bool flag);
  void SendAllSlotsData(const std::string& selectedSlots, const std::vector<protocol::equipment_update>& updates);
  void CollectDailyBonus();
  void ReceiveBagResponse(const protocol::bag_response& answer);
  void ReceivedStartTimedBagResponse(const protocol::start_timed_bag_for_slot_response& answer);
  void ReceivedOpenReadyTimedBagResponse(const protocol::open_timed_bag_for_slot_response& answer);
  void ReceivedOpenWaitingTimedBagResponse(const protocol::open_timed_bag_for_product_response& answer);
  void SpinResponse(const protocol::spin_result& answer);
  void ReceiveFreeCoinsResponse(const protocol::collect_free_coins_result& answer);
  void DailyBonusTriggerEvent();
  // A won product goes on the customise page's new list when it is new and not worn.
  static void MarkNewItem(int32_t productId, bool customizationOnly = false);

  // ---- events, leaderboards, career, achievements, friends (ServerConnectionEvents.cpp) ----
  void SpecialEventStatusRequest();
  void SpecialEventEntryRequest();
  void SpecialEventAwardRequest();
  void SeasonalLeaderboardRequest();
  void SeasonalLeaderboardTopContributorsRequest(const std::string& countryCode);
  void GetLeaderboardRequest();
  void SendCareerStatusRequest();
  void SendCareerRefillRequest();
  void SendCareerInfiniteMatchesRequest();
  void SendCareerFriendsProgressRequest();
  void AchievementLevelUpRequest(int32_t achiLevelId);
  void AchievementLevelRewardCollectRequest(int32_t achiLevelId);
  // ---- the achievements manager's requests (ServerConnectionAchievements.cpp) ----
  void Start() override;
  void OnAchievementLevelUpRequest(const AchievementEventArgs& args);
  void OnAchievementLevelRewardCollectRequest(const AchievementEventArgs& args);
  void UnsubscribeAchievementRequests();
  // ---- knockout cups (ServerConnectionEvents.cpp) ----
  // A match of the active knockout cup starts against this opponent.
  void ReportKnockoutCupMatch(const protocol::game_starting& data);
  void SendSpecialEventMatchesMetadata(uint32_t level, uint32_t matchNum, const std::string& userId);
  // Absent: the event has ended.
  void OnSpecialEventUpdate(const protocol::cup_event_status_data* status);
  void OnSpecialEventReward(const protocol::bag_response& answer);
  // What a won stage's prize is keyed by: the event, its edition (the hour it
  // ends), the stage played and the attempt, as the last status told them.
  static std::string CupStageOf(const protocol::cup_event_status_data& status);
  void FriendsActivityReceived(const protocol::friends_activity& answer);
  // The session state's event steps: current, next and visible event.
  void ApplySpecialEventSessionSteps(const protocol::session_state& data, int32_t step);
  std::unique_ptr<protocol::friends_activity> FriendsActivityData;
  // The session state's steps of last week's leaderboards, the leagues and the country competition.
  void ApplyLeaderboardSessionSteps(const protocol::session_state& data, int32_t step);
  void ApplyCompetitionSessionSteps(const protocol::session_state& data, int32_t step);

  // ---- HTTP side channel (ServerConnectionWebRequests.cpp) ----
  enum class AvatarUrlSizeTier : int32_t { Default = 0, Small = 1, Normal = 2, Large = 3 };
  using ImageCallback = std::function<void(std::shared_ptr<engine::Texture2D> texture, const std::string& url)>;
  using ImageFailedCallback = std::function<void(const std::string& url)>;
  struct UrlRequest {
    enum class RequestType : int32_t { Image = 0, UserData = 1, Product = 2 };
    RequestType type = RequestType::Image;
    std::string imageUrl;
    ImageCallback imageCallback;
    ImageFailedCallback imageFailedCallback;
    int32_t textureSize = 0;
    std::string productType;
    int32_t productQuantity = 0;
    std::string productId;
    bool updatePlayerData = false;
    // A UserData grant without an amount.
    bool withAmount = true;
  };
  static constexpr const char* profileAvatarUrl = "/v1/user/";
  // Image bodies above this are refused (a setting).
  static inline int64_t maxImageBytes = 2 * 1024 * 1024;
  // base: https:// host [:local_port] /v1/user/
  std::string BaseWebUrl() const;
  std::string GetAvatarUrl(const std::string& playerId, int32_t& textureSize, AvatarUrlSizeTier sizeTier) const;
  static int32_t GetTextureSize(AvatarUrlSizeTier sizeTier);
  std::string GetDefaultAvatarUrl() const;
  void RequestImage(const std::string& url, int32_t textureSize, ImageCallback callback, ImageFailedCallback failed);
  void PurchaseProductTest(const std::string& type, int32_t quantity, bool updatePlayerData);
  void PurchaseProductTest(const std::string& type, const std::string& itemId, int32_t quantity, bool updatePlayerData);
  void PurchaseProductTest(const std::string& type, bool updatePlayerData);
  void AskForTimedBag();
  void AskForTimedBagCheat(int32_t seconds_remaining);
  void ShowRewardedVideoTest(const std::string& placement, int32_t slotId);
  void GeneratePostRequest(const std::string& requestName, const std::vector<std::pair<std::string, std::string>>& parameters);
  void GeneratePostRequestWithExtra(const std::string& requestName,
                                    const std::vector<std::pair<std::string, std::string>>& parameters,
                                    const std::string& extraUrl);
  // updateType: a protocol::user_info_update::type_enum.
  void UpdateUserInfo(int32_t updateType, int32_t deltaAmount);
  void ResetLastRequest();
  void CheckForOthersRequest();
  // The developer grants and advert tests hand out currency: debug builds only.
  static inline bool developerGrantsEnabled = false;
  const std::optional<std::string>& CurrentWebUrl() const { return currentUrl_; }
  size_t QueuedWebRequests() const { return urlsQueue_ ? urlsQueue_->size() : 0; }

  // ---- flags of other areas ----
  bool keepReconnectionOnShop = false;
  bool keepReconnectionOnSpinAndWin = false;
  bool isInterstitialActive = false;
  bool canLoginToServer = true;
  bool isUpgradingToFB = false;
  bool isLoggingIn = true;
  bool resumeArrived = true;
  bool threadEndWhenInPause = false;
  bool retryConnection = false;
  bool playOfflineActive = false;
  bool connectionHasFailed = false;
  bool isLoggingOut = false;

 private:
  // After a bot match's result: the guided chain's waiting states take the step.
  void StepTutorialAfterBotMatch(bool won);
  // Coins, cash, experience and level of a user-info update, unless the page holds them back.
  void ApplyUserInfoBalance(const protocol::user_info_update& update, bool giftFlow);
  engine::EventToken achievementLevelUpToken_ = 0;
  engine::EventToken achievementRewardToken_ = 0;
  // The protocol::game_timeout_state time_enum and game_state_enum values.
  void SendGameTimeoutState(int32_t timer, int32_t state);
  struct LinkState;

  void SetUp();
  void ChooseEndpointFromSharedStore();
  // The current link stops being current. `endHandled`: its thread's end is
  // being handled now; otherwise a link that had connected reports the loss.
  void RetireLink(bool endHandled);
  void CloseLink(bool checkIfResumeArrived, bool endHandled);
  void PruneRetired();
  void SetThreadLooping(bool value);
  void BindDefaultHandlers();
  void BindSeasonPassHandlers();
  // Receive-thread side: picks and posts the task for one request.
  static void PostIncomingStatic(const std::weak_ptr<net::ServerLink>& link, protocol::req request);
  // The component as the receive threads see it; cleared before its links are joined.
  static inline std::atomic<ServerConnection*> instanceForReceiver_{nullptr};
  // Posts to the main-thread queue; a task posted before the stream was last
  // closed does not run (the queue is shared: other work in it stays).
  static void Post(std::function<void()> task);
  // The main-thread queue the app made at start; null before it and after it is gone.
  static TaskExecutorScript* TaskExecutorScriptRef();
  static inline std::atomic<uint64_t> streamClosings_{0};
  bool IsCurrent(const std::shared_ptr<net::ServerLink>& link) const { return link && link == link_; }
  double NowMs() const;
  void NotifyConnectionLost(bool requested);
  void ApplyLaunchEndpoint();
  static bool NetworkReachable();
  static constexpr const char* kLoginPage = "LoginPage";

  std::map<ServerData::ServerCategory, ServerData> serverDataDictionary_;
  ServerData::ServerCategory defaultServerCategory_ = ServerData::ServerCategory::Live;
  ServerData currentServerData_;
  std::string currentHostId_ = "crnt_hst_id";
  bool setUpDone_ = false;
  bool launchEndpointLogged_ = false;

  std::shared_ptr<net::ServerLink> link_;
  // The listeners have heard of the current link's loss: its retirement tells them nothing more.
  bool linkLossTold_ = false;
  // Closed links whose threads may still be winding down.
  std::vector<std::shared_ptr<net::ServerLink>> retired_;
  bool threadLooping_ = true;
  std::vector<IConnectionStateListener*> listeners_;
  std::map<int32_t, MessageHandler> handlers_;

  // Read by the receive thread.
  std::atomic<ClientState> state_{ClientState::Offline};
  std::atomic<uint64_t> requestsBesidesPings_{0};
  std::atomic<bool> multiplayerMatchActive_{false};
  std::atomic<bool> multiplayerMatchWillStart_{false};
  // Written by the receive thread.
  std::atomic<bool> connectedToServer_{false};
  std::atomic<bool> tryingConnecting_{false};
  std::atomic<bool> serverReachable_{true};
  std::atomic<bool> sessionStateArrived_{false};
  bool readExceptionOccurred_ = false;

  std::optional<double> handlingArrivalMs_;
  // What was sent that its answer can pay for, and the name of the answer now handled.
  std::mutex ledgerMutex_;
  net::RequestLedger ledger_;
  std::string answering_;
  // The stage of the current event the next reward pays for (CupStageOf); empty before any status.
  std::string cupStage_;
  // Messages held behind a pairing that waits for the stadium, in arrival order.
  struct HeldIncoming {
    std::weak_ptr<net::ServerLink> link;
    std::unique_ptr<protocol::req> request;
    double arrivalMs = 0;
  };
  std::vector<HeldIncoming> heldIncoming_;
  double heldSince_ = 0;  // engine time of the first held message
  bool HoldIncoming(const std::weak_ptr<net::ServerLink>& link, const protocol::req& request, double arrivalMs);
  void ReleaseHeldIncoming();
  std::mutex pooledShotMutex_;
  std::unique_ptr<protocol::req> pooledShot_;

  bool exceptionCatched_ = false;
  // The server closed the session by force (a ban, a sign-in elsewhere) and the
  // player holds its notice: only the player's own sign-in opens a connection again.
  bool closedByForce_ = false;
  std::string motivation_;
  int32_t errorPathRuns_ = 0;
  int32_t retryReconnections_ = kRetryReconnections;
  float retryTimer_ = 0.5f;
  bool isWaitingForReconnection_ = false;

  int32_t pingId_RTT_ = 0;
  int32_t pingResponseNotArrived_ = 0;
  float lastRTT_Raw_ = 0.0f;
  float lastRTT_LERP_ = 0.0f;
  float lastOpponentRTT_Raw_ = -1.0f;
  float lastOpponentRTT_LERP_ = -1.0f;
  float lerpRTTFactor_ = 0.5f;
  bool problemsWithNetwork_ = false;
  std::function<double()> pingClock_;
  engine::RoutineHandle rttRoutine_;

  // ---- match flow and bot matches ----
  void BindMatchHandlers();
  void BindQueueHandlers();
  void StartMatchmakingTimeout();
  // The seat of a game_starting is 0 or 1; anything else refuses the match.
  bool AcceptSeat(const protocol::game_starting& data);
  engine::RoutineHandle watingForMatchingRoutine_;
  engine::Routine GameStartedReceivedDelayed(protocol::game_started data, float waitTime);
  engine::Routine StartTurnReceivedDelayed(std::optional<protocol::turn_start> data, float waitTime);
  void StartTurn(std::optional<protocol::turn_start> data);
  void BindTurnHandlers();
  bool BallInPlay(bool attacker) const;
  void ShowTimeoutNotice();
  engine::RoutineHandle endTurnRoutine_;
  engine::RoutineHandle gameResultsDelayedRoutine_;
  std::string botMatchId_;
  bool botMatchStart_ = false;
  // A bot match runs whose end the server has not been sent: no reward can be its.
  bool botMatchUnreported_ = false;
  bool botShotTheBall_ = false;
  engine::RoutineHandle botBlockedRoutine_;
  engine::RoutineHandle StartTurnReceivedDelayedRoutine;
  engine::RoutineHandle extraTimeRoutine_;
  float minWaitTime_ = 0.5f;
  float turnTime_ = 10;
  int32_t matchDurationMs_ = 0;
  int32_t currentTurn_ = 0;
  bool skipFade_ = false;
  bool extraTimeWindow_ = false;
  bool matchEnded_ = false;
  std::string refereeAddressee_;
  bool sessionStateHasBeenReceived_ = false;
  bool playerDataHasBeenReceived_ = false;
  engine::RoutineHandle sessionWatchdog_;
  bool ownUserInfoArrived_ = false;
  engine::RoutineHandle ownUserInfoWatch_;
  engine::Routine OwnUserInfoWatch();
  std::optional<protocol::create_session::realm_enum> realmSent_;
  UpgradeGuestCallback upgradeGuestCallback_;
  // A link request that waits for the connection to open.
  net::UpgradeGuestData retryUpgradeData_;
  bool isUpdatingGuest_ = false;
  // Fan-out.
  void Call(net::SessionArea area, const net::SessionStep& step);
  void ApplySettings(const protocol::session_state& data);
  void ApplyUpgradeInfo(protocol::create_session::realm_enum realm);
  void ApplyBonuses(const protocol::session_state& data, protocol::create_session::realm_enum realm);
  void ApplyCompetition(const protocol::session_state& data);
  void DisconnectTail(protocol::disconnect::reason_enum reason, bool requested);
  void SendQuitGameIfPlaying();
  std::string prevUserId_;
  net::ServerProps serverProps_;
  std::vector<std::pair<int32_t, net::SessionArea>> sessionCalls_;
  std::function<platform::DateTime()> localClock_;
  std::function<double()> nativeClock_;
  engine::Ref<engine::GameObject> ballReferee_;
  bool ballRefereeLookedUp_ = false;
  // The slots (as sent, from 1) of the open-now requests of this session that
  // wait for their answer, oldest first: an answer names none, and answers
  // come back in the order of their requests.
  std::deque<int32_t> openNowSlots_;
  int32_t receivedCurrentLeague_ = -1;
  int32_t tempCurrentLeague_ = 0;

  // ---- feature traffic ----
  void BindFeatureHandlers();
  void BindCareerHandlers();
  void BindBagHandlers();
  void BindClubHandlers();
  void BindMissionHandlers();
  void BindPiggyBankHandlers();
  // A server's number in text: decimal digits with an optional sign, nothing else.
  static std::optional<int32_t> ReadDecimal(const std::string& text);
  // A request of a kind without payload, to the real server.
  void SendPlainRequest(int32_t type);  // a protocol::req::type_enum
  void StartImage(const UrlRequest& request);
  void StartGrant(const UrlRequest& request, std::string url, std::vector<std::pair<std::string, std::string>> form);
  void OnImageDownloaded(bool success, const std::vector<uint8_t>& bytes);
  // A developer grant's post; its answer updates the profile when the grant asks.
  engine::Routine StartPostRequest(std::string url, std::vector<std::pair<std::string, std::string>> form, std::string itemId,
                                   int32_t amount);
  // A post whose answer nobody reads.
  engine::Routine StartPostRequest(std::string url, std::vector<std::pair<std::string, std::string>> form);
  // Sends a prepared request; done when its answer is in.
  engine::Routine GetRequest(platform::HttpRequest request);
  std::vector<std::pair<std::string, std::string>> UserForm() const;
  std::string UserIdSegment() const;
  std::optional<std::string> currentUrl_;
  int32_t textureSize_ = -1;
  ImageCallback currentCallback_;
  ImageFailedCallback currentFailedCallback_;
  bool updateData_ = false;
  std::optional<std::vector<UrlRequest>> urlsQueue_;
  // Bumped by every reset: a late completion of an older request is ignored.
  uint64_t webRequestGeneration_ = 0;
  engine::EventToken sharedLoadedToken_{};
  engine::EventToken userLoadedToken_{};
  bool sharedLoadedSubscribed_ = false;
  bool userLoadedSubscribed_ = false;
};
