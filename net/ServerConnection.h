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
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/ClientState.h"
#include "net/FrameCodec.h"
#include "net/IConnectionStateListener.h"
#include "net/PingCodec.h"
#include "net/ServerData.h"
#include "protocol/req.pb.h"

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

class ServerConnection : public Manager<ServerConnection> {
 public:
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
  bool ServerReacheable() const { return serverReachable_.load(); }
  ClientState CurrentState() const { return state_.load(); }
  void SetCurrentState(ClientState state) { state_.store(state); }
  bool IsMultiplayerMatchPlaying() const { return multiplayerMatchActive_.load(); }
  void SetMultiplayerMatchPlaying(bool value) { multiplayerMatchActive_.store(value); }
  void SetMultiplayerMatchWillStart(bool value) { multiplayerMatchWillStart_.store(value); }
  bool SessionStateArrived() const { return sessionStateArrived_.load(); }
  bool ExceptionCatched() const { return exceptionCatched_; }
  bool ThreadLooping() const { return threadLooping_; }
  const ServerData& CurrentServerData() const { return currentServerData_; }
  ServerData::ServerCategory DefaultServerCategory() const { return defaultServerCategory_; }
  const std::map<ServerData::ServerCategory, ServerData>& ServerDataDictionary() const { return serverDataDictionary_; }
  static const char* HTTP_PROTOCOL_HEADER() { return "https://"; }

  // ---- sending ----
  void SendRequest(const protocol::req& r, bool isBot, bool avoidFakeServer);
  bool CanSendRequest() const { return ClientIsConnectedSafe(); }
  void SendQuitGame();
  // The local keeper's dive report (kind 112), built by the match from its referee record.
  void SendGoalkeeperOutcome(const protocol::goalkeeper_outcome& outcome, bool isBot);
  // Single-precision values into the protocol's doubles: NaN becomes 0.
  static double ConvertFloatToDouble(float data);
  // Clamped to [0, largest float]; a NaN gives the default.
  static double FloatToDoublePBClamped(float value, double defaultValue);

  // ---- incoming ----
  // Replaces the handler of one kind; features bind theirs as they are built.
  void SetMessageHandler(int32_t type, MessageHandler handler);
  // The opponent's shot kept aside while a match was about to start.
  std::optional<protocol::req> TakePooledShot();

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
  const std::string& Motivation() const { return motivation_; }
  int32_t RetryReconnectionsLeft() const { return retryReconnections_; }
  bool IsWaitingForReconnection() const { return isWaitingForReconnection_; }
  // Times the error path has run, for diagnostics.
  int32_t ErrorPathRuns() const { return errorPathRuns_; }

  // ---- session ----
  void LoginToServer();
  void WrappedLoginToServer();
  void LogoutFromServer();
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
  bool IsSessionWatchdogRunning() const;

  // The session is open: the tokens are kept, the login flow records the
  // session, the ping runs and a login deferred to this moment starts.
  void SessionStateReceived(const protocol::req& r);
  // The server closed the session; a refused login forgets what was refused.
  void ClientDisconnectReceived(const protocol::req& r);
  // The realm that the last create_session carried; none before the first.
  std::optional<protocol::create_session::realm_enum> RealmSentInCreateSession() const { return realmSent_; }

  // ---- linking a guest account ----
  using UpgradeGuestCallback = std::function<void(const protocol::upgrade_guest_result&)>;
  void SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade, UpgradeGuestCallback callback);
  // A late result then reaches nobody.
  void InvalidateUpgradeGuestRequest();
  bool HasPendingUpgradeGuestRequest() const { return static_cast<bool>(upgradeGuestCallback_); }
  void UpgradeGuestResultReceived(const protocol::req& r);

  // Raised on the main thread once per session state, after it is handled.
  engine::Event<> OnSessionOpened;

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
  void SendGameTimeoutState(protocol::game_timeout_state::time_enum timer,
                            protocol::game_timeout_state::game_state_enum state);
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
  // Receive-thread side: picks and posts the task for one request.
  static void PostIncomingStatic(const std::weak_ptr<net::ServerLink>& link, protocol::req request);
  // The component as the receive threads see it; cleared before its links are joined.
  static inline std::atomic<ServerConnection*> instanceForReceiver_{nullptr};
  static void Post(std::function<void()> task);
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
  // Closed links whose threads may still be winding down.
  std::vector<std::shared_ptr<net::ServerLink>> retired_;
  bool threadLooping_ = true;
  std::vector<IConnectionStateListener*> listeners_;
  std::map<int32_t, MessageHandler> handlers_;

  // Read by the receive thread.
  std::atomic<ClientState> state_{ClientState::Offline};
  std::atomic<bool> multiplayerMatchActive_{false};
  std::atomic<bool> multiplayerMatchWillStart_{false};
  // Written by the receive thread.
  std::atomic<bool> connectedToServer_{false};
  std::atomic<bool> tryingConnecting_{false};
  std::atomic<bool> serverReachable_{true};
  std::atomic<bool> sessionStateArrived_{false};
  bool readExceptionOccurred_ = false;

  std::mutex pooledShotMutex_;
  std::optional<protocol::req> pooledShot_;

  bool exceptionCatched_ = false;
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

  bool sessionStateHasBeenReceived_ = false;
  bool playerDataHasBeenReceived_ = false;
  engine::RoutineHandle sessionWatchdog_;
  std::optional<protocol::create_session::realm_enum> realmSent_;
  UpgradeGuestCallback upgradeGuestCallback_;
  // A link request that waits for the connection to open.
  std::optional<protocol::req> pendingUpgradeGuest_;
  int32_t receivedCurrentLeague_ = -1;
  int32_t tempCurrentLeague_ = 0;

  engine::EventToken sharedLoadedToken_{};
  engine::EventToken userLoadedToken_{};
  bool sharedLoadedSubscribed_ = false;
  bool userLoadedSubscribed_ = false;
};
