#include "net/ServerConnection.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "login/LoginFlow.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "match_ui/TutorialManager.h"
#include "net/IncomingDispatch.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"

namespace {

using protocol::req;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Quillon::RYLoginFlow::IdSource;

constexpr const char* kLoginPage = "LoginPage";

std::optional<ServerConnection::LaunchEndpoint>& LaunchEndpointSetting() {
  static std::optional<ServerConnection::LaunchEndpoint> endpoint;
  return endpoint;
}

const bool kResetRegistered = (engine::OnEngineReset([] {
                                 ServerConnection::initSessionStateArrived = false;
                                 ServerConnection::ShouldRequestUserAvatarAgain = false;
                                 LaunchEndpointSetting().reset();
                               }),
                               true);

bool NetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void ServerConnection::Fields(engine::FieldVisitor& v) {
  Manager<ServerConnection>::Fields(v);
  v.Field("serverDataList", serverDataList);
  v.Field("connectTimeoutSeconds", connectTimeoutSeconds);
  v.Field("extraCaFile", extraCaFile);
}

void ServerConnection::Awake() {
  Manager<ServerConnection>::Awake();
  instanceForReceiver_.store(this);
  SetUp();
}

void ServerConnection::SetUp() {
  // The client's version: development builds carry a fixed one.
  if (PluginsUtils::IsDevelopmentBuild()) {
    CLIENT_VERSION = CLIENT_VERSION_ANDROID;
  } else {
    const std::string code = PluginsUtils::GetVersionCode();
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), parsed);
    if (ec == std::errc() && end == code.data() + code.size()) {
      CLIENT_VERSION = parsed;
    } else {
      // A device without a numeric code (the desktop gives its version name) keeps the built-in one.
      engine::Debug::LogWarning("[ServerConnection] version code \"" + code + "\" is not a number; keeping " +
                                std::to_string(CLIENT_VERSION));
    }
  }

  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { OnUserDataLoaded(); });
  userLoadedSubscribed_ = true;
  if (!Prefs::IsInitialized()) {
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] { OnSharedDataLoaded(); });
    sharedLoadedSubscribed_ = true;
  }

  engine::SceneManager::DontDestroyOnLoad(gameObject());

  BindDefaultHandlers();
  BindLoginServices();

  if (serverDataList.size() < static_cast<size_t>(ServerData::kCategoryCount)) {
    engine::Debug::LogError("[ServerConnection] the server list holds " + std::to_string(serverDataList.size()) +
                            " entries, " + std::to_string(ServerData::kCategoryCount) + " are needed");
    return;
  }
  ServerData& custom = serverDataList[static_cast<size_t>(ServerData::ServerCategory::Custom)];
  custom.url = engine::PlayerPrefs::GetString(kCustomUrlKey, kDefaultCustomUrl);
  custom.server_port = engine::PlayerPrefs::GetInt(kCustomPort1Key, kDefaultCustomPort1);
  custom.local_port = engine::PlayerPrefs::GetInt(kCustomPort2Key, kDefaultCustomPort2);

  serverDataDictionary_.clear();
  for (int32_t i = 0; i < ServerData::kCategoryCount; ++i) {
    serverDataDictionary_[static_cast<ServerData::ServerCategory>(i)] = serverDataList[static_cast<size_t>(i)];
  }

  net::ServerConnectionServices::SetupBuildConfigs();

  if (Prefs::IsInitialized()) {
    ChooseEndpointFromSharedStore();
  } else {
    defaultServerCategory_ = ServerData::ServerCategory::Live;
    currentServerData_ = serverDataDictionary_[ServerData::ServerCategory::Live];
    ApplyLaunchEndpoint();
  }
  setUpDone_ = true;
  state_.store(ClientState::Offline);
}

void ServerConnection::ChooseEndpointFromSharedStore() {
  // An unusable name (a custom override, a stale preference) falls back to the
  // live entry rather than leaving no endpoint at all.
  const std::optional<std::string> key = net::ServerConnectionServices::BuildServerCategoryKey();
  std::optional<ServerData::ServerCategory> configured = key ? ServerData::ParseCategory(*key) : std::nullopt;
  if (!configured) {
    engine::Debug::LogWarning("[ServerConnection] the build configuration names no server category; using Live");
    configured = ServerData::ServerCategory::Live;
  }
  defaultServerCategory_ = *configured;
  const std::string stored =
      Prefs::GetSharedString(currentHostId_, std::string(ServerData::CategoryName(defaultServerCategory_)));
  std::optional<ServerData::ServerCategory> chosen = ServerData::ParseCategory(stored);
  if (!chosen) {
    engine::Debug::LogWarning("[ServerConnection] stored server \"" + stored + "\" is no category; using the default");
    chosen = defaultServerCategory_;
  }
  currentServerData_ = serverDataDictionary_[*chosen];
  ApplyLaunchEndpoint();
}

void ServerConnection::SetLaunchEndpoint(std::optional<LaunchEndpoint> endpoint) {
  LaunchEndpointSetting() = std::move(endpoint);
}

void ServerConnection::ApplyLaunchEndpoint() {
  const std::optional<LaunchEndpoint>& launch = LaunchEndpointSetting();
  if (!launch) return;
  const auto custom = ServerData::ServerCategory::Custom;
  ServerData entry;
  entry.category = custom;
  entry.display_name = "Launch";
  entry.url = launch->host;
  entry.server_port = launch->port;
  // Kept in memory only: the stored custom server of the developer settings stays as it was.
  if (serverDataList.size() > static_cast<size_t>(custom)) serverDataList[static_cast<size_t>(custom)] = entry;
  serverDataDictionary_[custom] = entry;
  currentServerData_ = entry;
  if (!launch->extraCaFile.empty()) extraCaFile = launch->extraCaFile;
  if (!launchEndpointLogged_) {
    launchEndpointLogged_ = true;
    engine::Debug::Log("[ServerConnection] game server given at launch: " + launch->host + ":" +
                       std::to_string(launch->port));
  }
}

void ServerConnection::OnDestroy() {
  if (userLoadedSubscribed_) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  if (sharedLoadedSubscribed_) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  userLoadedSubscribed_ = sharedLoadedSubscribed_ = false;
  if (instanceForReceiver_.load() == this) instanceForReceiver_.store(nullptr);
  if (link_) {
    link_->Shutdown();
    retired_.push_back(std::move(link_));
  }
  for (auto& link : retired_) link->Shutdown();
  for (auto& link : retired_) link->Join();
  retired_.clear();
  Manager<ServerConnection>::OnDestroy();
}

void ServerConnection::BindDefaultHandlers() {
  // Kinds whose features are not built yet keep an empty handler: the task
  // still runs, in order, and does nothing.
  handlers_.clear();
  for (const net::DispatchRow& row : net::IncomingDispatch::Rows()) handlers_[row.type] = {};
  handlers_[req::SessionState] = [this](const req& r) { SessionStateReceived(r); };
  handlers_[req::Disconnect] = [this](const req& r) { ClientDisconnectReceived(r); };
  handlers_[req::UpgradeGuestResponse] = [this](const req& r) { UpgradeGuestResultReceived(r); };
  handlers_[req::Pang] = [this](const req& r) {
    if (auto pang = net::PingCodec::ReadPang(r)) UpdateRTT(*pang);
  };
}

void ServerConnection::BindLoginServices() {
  // The login graphs reach the connection through these; each looks the
  // component up again, so a hook outliving it does nothing.
  using Login = ReroraRyLoginFlow::LoginServices;
  Login::sendUpgradeGuestRequest = [](IdSource target, const std::string& token, const std::string& firstName,
                                      UpgradeGuestCallback callback) {
    if (ServerConnection* self = Instance()) self->SendUpgradeGuestRequest(target, token, firstName, std::move(callback));
  };
  Login::invalidateUpgradeGuestRequest = [] {
    if (ServerConnection* self = Instance()) self->InvalidateUpgradeGuestRequest();
  };
  Login::setInitSessionStateArrived = [](bool value) { initSessionStateArrived = value; };
  Login::requestUserAvatarAgain = [] { ShouldRequestUserAvatarAgain = true; };
}

void ServerConnection::SetMessageHandler(int32_t type, MessageHandler handler) {
  if (net::IncomingDispatch::Find(type) == nullptr) {
    engine::Debug::LogError("[ServerConnection] no incoming kind " + std::to_string(type) + " to bind a handler to");
    return;
  }
  handlers_[type] = std::move(handler);
}

// ---------------------------------------------------------------- endpoint

void ServerConnection::ChangeHost(ServerData::ServerCategory category) {
  defaultServerCategory_ = category;
  auto it = serverDataDictionary_.find(category);
  if (it != serverDataDictionary_.end()) currentServerData_ = it->second;
  Quillon::RYLoginFlow::LoginFlow::OnHostChanged();
  RestartServer();
  Prefs::SaveSharedString(currentHostId_, std::string(ServerData::CategoryName(category)));
}

void ServerConnection::SetCustomConnection(const std::string& url, int32_t serverPort, int32_t localPort) {
  const auto custom = ServerData::ServerCategory::Custom;
  if (serverDataList.size() > static_cast<size_t>(custom)) {
    ServerData& entry = serverDataList[static_cast<size_t>(custom)];
    entry.url = url;
    entry.server_port = serverPort;
    entry.local_port = localPort;
    serverDataDictionary_[custom] = entry;
    if (defaultServerCategory_ == custom || currentServerData_.category == custom) currentServerData_ = entry;
  }
  engine::PlayerPrefs::SetString(kCustomUrlKey, url);
  engine::PlayerPrefs::SetInt(kCustomPort1Key, serverPort);
  engine::PlayerPrefs::SetInt(kCustomPort2Key, localPort);
}

// ---------------------------------------------------------------- lifecycle

void ServerConnection::Post(std::function<void()> task) {
  if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) executor->ScheduleTask(std::move(task));
}

void ServerConnection::SetThreadLooping(bool value) {
  threadLooping_ = value;
  if (link_) link_->SetLooping(value);
}

void ServerConnection::PruneRetired() {
  std::erase_if(retired_, [](const std::shared_ptr<net::ServerLink>& link) { return link->IsFinished(); });
}

void ServerConnection::RetireLink(bool endHandled) {
  if (!link_) return;
  // The old link's loop stops and its late tasks are ignored; the new link
  // keeps its own loop flag.
  link_->Shutdown();
  const bool hadConnected = link_->HasConnected();
  retired_.push_back(std::move(link_));
  if (!hadConnected || endHandled) return;
  // Its own end will be ignored, so the loss is told now. Posted: never from
  // inside a start, and ahead of anything a newer link posts.
  Post([] {
    if (ServerConnection* self = Instance()) self->NotifyConnectionLost(false);
  });
}

void ServerConnection::StartServer() {
  state_.store(ClientState::Connecting);
  StopRTTLoop();
  net::ServerConnectionServices::ResetGameplay();
  connectionHasFailed = false;
  RetireLink(false);
  PruneRetired();

  readExceptionOccurred_ = false;
  // A new connection has no session until its own session state arrives.
  sessionStateArrived_.store(false);
  serverReachable_.store(true);
  connectedToServer_.store(false);
  tryingConnecting_.store(true);

  platform::TlsStreamSettings settings;
  settings.connectTimeout =
      std::chrono::milliseconds(static_cast<int64_t>(std::max(0.1f, connectTimeoutSeconds) * 1000.0f));
  settings.extraCaFile = extraCaFile;
  const int32_t port = currentServerData_.server_port;
  auto link = std::make_shared<net::ServerLink>(currentServerData_.url,
                                                static_cast<uint16_t>(std::clamp(port, 0, 65535)), settings);
  link_ = link;

  std::weak_ptr<net::ServerLink> weak = link;
  net::ServerLink::Callbacks callbacks;
  callbacks.onConnectResult = [weak](net::ServerLink::ConnectOutcome outcome, const std::string& detail) {
    Post([weak, outcome, detail] {
      ServerConnection* self = Instance();
      auto l = weak.lock();
      if (self == nullptr || !self->IsCurrent(l)) return;
      using O = net::ServerLink::ConnectOutcome;
      if (outcome != O::Connected) {
        engine::Debug::LogWarning("[ServerConnection] connect failed: " + detail);
        if (outcome == O::Unreachable) self->serverReachable_.store(false);
        self->tryingConnecting_.store(false);
        self->OnConnectionFailed();
      } else {
        self->ClientConnectedCallback();
      }
    });
  };
  callbacks.onMessage = [weak](protocol::req request) { PostIncomingStatic(weak, std::move(request)); };
  callbacks.onReadFailure = [weak](const std::string& reason) {
    Post([weak, reason] {
      ServerConnection* self = Instance();
      auto l = weak.lock();
      if (self == nullptr || !self->IsCurrent(l)) return;
      self->readExceptionOccurred_ = true;
      self->CatchExceptionEvent(reason, "writing stream");
    });
  };
  callbacks.onEnded = [weak] {
    Post([weak] {
      ServerConnection* self = Instance();
      auto l = weak.lock();
      if (self == nullptr || !self->IsCurrent(l)) return;
      self->CloseLink(true, true);
      self->OnThreadEnded();
    });
  };
  link->Start(std::move(callbacks), threadLooping_);
}

void ServerConnection::Close(bool checkIfResumeArrived) { CloseLink(checkIfResumeArrived, false); }

void ServerConnection::CloseLink(bool checkIfResumeArrived, bool endHandled) {
  if (checkIfResumeArrived && !resumeArrived) return;
  SetThreadLooping(false);
  RetireLink(endHandled);
  PruneRetired();
}

void ServerConnection::DisconnectFromServer() {
  Close(true);
  tryingConnecting_.store(false);
}

void ServerConnection::CloseSSLStream() {
  SetThreadLooping(false);
  isLoggingOut = true;
  if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) executor->ResetQueue();
  // The stream stays open; the reader leaves its loop after its next read,
  // which the ping's answer makes come soon.
  SendPingToServer();
}

void ServerConnection::RestartServer() {
  Close(true);
  tryingConnecting_.store(false);
  exceptionCatched_ = false;
  StartServer();
}

void ServerConnection::ForceReconnection() {
  SetThreadLooping(false);
  connectedToServer_.store(false);
  tryingConnecting_.store(false);
  sessionStateArrived_.store(false);
}

void ServerConnection::RestartGame() {
  for (IConnectionStateListener* listener : std::vector<IConnectionStateListener*>(listeners_)) {
    listener->OnConnectionAcquired();
  }
  net::ServerConnectionServices::WaitPanelConnectionDone();
  net::ServerConnectionServices::OnChangingToPage("MainPage", false);
  UIManager::GoToPage("MainPage");
}

void ServerConnection::Subscribe(IConnectionStateListener* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void ServerConnection::Unsubscribe(IConnectionStateListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void ServerConnection::NotifyConnectionLost(bool requested) {
  // Last subscribed first, over a copy, so a listener may unsubscribe itself
  // (or another) inside the call without anyone being skipped.
  const std::vector<IConnectionStateListener*> snapshot = listeners_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) (*it)->OnConnectionLost(requested);
}

bool ServerConnection::ClientIsNull() const { return link_ == nullptr; }
bool ServerConnection::ClientIsConnected() const { return link_ != nullptr && link_->IsConnected(); }
bool ServerConnection::IsConnected() const { return ClientIsConnected(); }

// ---------------------------------------------------------------- sending

void ServerConnection::SendRequest(const req& r, bool isBot, bool avoidFakeServer) {
  if (!sessionStateArrived_.load() && r.type() != req::CreateSession) return;
  if (!ClientIsConnected() || exceptionCatched_) {
    CatchExceptionEvent("Server connection lost", "send request");
    return;
  }
  if (net::ServerConnectionServices::BotEnabled() && !avoidFakeServer) {
    net::ServerConnectionServices::FakeServerReceive(r, isBot);
    return;
  }
  try {
    // The writer thread owns the socket's writes; a request it cannot write is lost.
    link_->Send(net::FrameCodec::EncodeFrame(r));
  } catch (const std::exception&) {
  }
}

void ServerConnection::SendQuitGame() {
  req r;
  r.set_type(req::QuitGame);
  SendRequest(r, false, false);
}

double ServerConnection::ConvertFloatToDouble(float data) {
  return std::isnan(data) ? 0.0 : static_cast<double>(data);
}

double ServerConnection::FloatToDoublePBClamped(float value, double defaultValue) {
  if (std::isnan(value)) return defaultValue;
  return static_cast<double>(std::clamp(value, 0.0f, std::numeric_limits<float>::max()));
}

// ---------------------------------------------------------------- incoming

void ServerConnection::PostIncomingStatic(const std::weak_ptr<net::ServerLink>& weak, protocol::req request) {
  const net::DispatchRow* row = net::IncomingDispatch::Find(static_cast<int32_t>(request.type()));
  if (row == nullptr) return;
  // Read on the receive thread; the component outlives its links' threads.
  ServerConnection* self = instanceForReceiver_.load();
  if (self == nullptr) return;
  bool post = true;
  switch (row->when) {
    case net::PostCondition::Always:
      break;
    case net::PostCondition::MatchActive:
      post = self->multiplayerMatchActive_.load();
      break;
    case net::PostCondition::MatchActiveOrPlaying:
      post = self->multiplayerMatchActive_.load() || self->state_.load() == ClientState::Playing;
      break;
    case net::PostCondition::StatePlaying:
      post = self->state_.load() == ClientState::Playing;
      break;
    case net::PostCondition::ShotTaken:
      if (self->multiplayerMatchActive_.load()) break;
      if (self->multiplayerMatchWillStart_.load()) {
        std::lock_guard<std::mutex> lock(self->pooledShotMutex_);
        self->pooledShot_ = std::move(request);
      }
      post = false;
      break;
  }
  if (!post) return;
  const int32_t type = row->type;
  Post([weak, type, request = std::move(request)] {
    ServerConnection* sc = Instance();
    auto l = weak.lock();
    if (sc == nullptr || !sc->IsCurrent(l)) return;
    auto it = sc->handlers_.find(type);
    if (it != sc->handlers_.end() && it->second) it->second(request);
  });
}

std::optional<protocol::req> ServerConnection::TakePooledShot() {
  std::lock_guard<std::mutex> lock(pooledShotMutex_);
  std::optional<protocol::req> shot = std::move(pooledShot_);
  pooledShot_.reset();
  return shot;
}

// ---------------------------------------------------------------- ping

double ServerConnection::NowMs() const {
  if (pingClock_) return pingClock_();
  // Monotonic, so a change of the wall clock cannot bend a round trip.
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void ServerConnection::StartRTTLoop() {
  StopRTTLoop();
  rttRoutine_ = StartRoutine(ComputeRTTLoop());
}

void ServerConnection::StopRTTLoop() {
  if (rttRoutine_.valid()) StopRoutine(rttRoutine_);
  rttRoutine_ = {};
}

engine::Routine ServerConnection::ComputeRTTLoop() {
  for (;;) {
    // Each check that holds delays the ping by one frame and none skips it, so
    // a connection that cannot ping still counts towards the time-out.
    if (state_.load() == ClientState::Offline) co_await engine::NextFrame{};
    if (net::ServerConnectionServices::IsOfflineMode()) co_await engine::NextFrame{};
    if (UIManager::ActivePageName() == kLoginPage) co_await engine::NextFrame{};
    if (exceptionCatched_) co_await engine::NextFrame{};
    if (isInterstitialActive) co_await engine::NextFrame{};
    if (TutorialManager::IsInHardTutorial() && !IsConnected()) {
      if (NetworkReachable()) LoginToServer();
      co_await engine::NextFrame{};
    }

    ++pingResponseNotArrived_;
    SendPingToServer();
    if (engine::Time::timeScale() < 0.2f) pingResponseNotArrived_ = 0;

    if (state_.load() == ClientState::Playing) {
      const int32_t limit =
          net::ServerConnectionServices::MinPingInactivityTime() + (net::ServerConnectionServices::BotEnabled() ? 2 : 0);
      if (pingResponseNotArrived_ > limit && !problemsWithNetwork_) {
        UIRoot::ShowWaitingMiniPanel("feedback_connection_problems", 100);
        problemsWithNetwork_ = true;
      } else if (pingResponseNotArrived_ <= limit && problemsWithNetwork_) {
        UIRoot::RemoveWaitingMiniPanel("feedback_connection_problems");
        problemsWithNetwork_ = false;
      }
    } else {
      problemsWithNetwork_ = false;
    }

    if (pingResponseNotArrived_ > net::ServerConnectionServices::MaxPingInactivityTime() &&
        !net::ServerConnectionServices::IsInPracticeGameplay()) {
      CatchExceptionEvent("PING : " + std::to_string(pingResponseNotArrived_), "ping timeout");
      pingResponseNotArrived_ = 0;
    }

    co_await engine::WaitForSecondsRealtime{frequencyRTTTime};
  }
}

void ServerConnection::SendPingToServer() {
  if (state_.load() == ClientState::Offline) return;
  req r;
  r.set_type(req::Ping);
  r.set_rtt_data(lastRTT_Raw_);
  net::PingCodec::WritePing(r, {pingId_RTT_, lastRTT_Raw_, NowMs()});
  SendRequest(r, false, true);
  ++pingId_RTT_;
}

void ServerConnection::UpdateRTT(const net::PangData& pang) {
  if (pang.id >= pingId_RTT_) return;
  // Any answer shows the server is there, whatever its numbers are worth.
  pingResponseNotArrived_ = 0;
  // A value that is not a time would stay in the smoothed one for good.
  const float opponentRtt = static_cast<float>(pang.opponent_rtt);
  if (std::isfinite(opponentRtt) && opponentRtt >= 0.0f) {
    lastOpponentRTT_Raw_ = opponentRtt;
    lastOpponentRTT_LERP_ = Lerp(lastOpponentRTT_LERP_, lastOpponentRTT_Raw_, lerpRTTFactor_);
  } else {
    engine::Debug::LogWarning("[ServerConnection] pang " + std::to_string(pang.id) + " carries the opponent time " +
                              std::to_string(pang.opponent_rtt) + "; kept " + std::to_string(lastOpponentRTT_Raw_));
  }
  // No echo, or the 0 of an answer that echoes nothing, would make the whole
  // clock reading a round trip; one from the future a negative one.
  if (!pang.timestamp || *pang.timestamp == 0.0) return;
  const double sent = *pang.timestamp;
  const double now = NowMs();
  const float rtt = static_cast<float>(now - sent);
  if (!std::isfinite(sent) || sent < 0.0 || sent > now || !std::isfinite(rtt)) {
    engine::Debug::LogWarning("[ServerConnection] pang " + std::to_string(pang.id) + " echoes the time " +
                              std::to_string(sent) + ", which is no time this client sent; round trip kept");
    return;
  }
  lastRTT_Raw_ = rtt;
  lastRTT_LERP_ = Lerp(lastRTT_LERP_, lastRTT_Raw_, lerpRTTFactor_);
}

float ServerConnection::GetConnectionRTT_RAW() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_Raw_ + lastOpponentRTT_Raw_) * 0.5f : 0.0f;
}
float ServerConnection::GetConnectionRTTEstimation() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.5f : 0.0f;
}
float ServerConnection::GetConnectionRTTEstimationMS() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.5f * 0.001f : 0.0f;
}
float ServerConnection::GetConnectionRTTTotalSumMSLerp() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.001f : 0.0f;
}
float ServerConnection::GetConnectionRTTTotalSumMS() const {
  if (!IsMultiplayerMatchPlaying()) return 0.0f;
  return (std::max(lastRTT_LERP_, lastRTT_Raw_) + std::max(lastOpponentRTT_LERP_, lastOpponentRTT_Raw_)) * 0.001f;
}

// ---------------------------------------------------------------- error path

void ServerConnection::CatchExceptionEvent(const std::string& motivation, const std::string& messageType) {
  if (exceptionCatched_) return;
  if (UIManager::ActivePageName() == kLoginPage && !readExceptionOccurred_) return;
  if (net::ServerConnectionServices::IsOfflineMode()) return;
  if (!canLoginToServer && !readExceptionOccurred_) return;

  engine::Debug::LogWarning("[ServerConnection] connection lost (" + messageType + "): " + motivation);
  if (net::ServerConnectionServices::IsInPracticeGameplay()) retryConnection = true;
  pingResponseNotArrived_ = 0;
  exceptionCatched_ = true;
  sessionStateArrived_.store(false);
  ++errorPathRuns_;
  motivation_ = motivation;
  net::ServerConnectionServices::OnConnectionLost(false, true);
  net::ServerConnectionServices::GameplayOnDisconnected();
}

void ServerConnection::OnConnectionFailed() {
  if (state_.load() != ClientState::Connecting) return;
  playOfflineActive = true;
  connectionHasFailed = true;
  state_.store(ClientState::Offline);
  ReroraLoginFlow::Abort();
}

void ServerConnection::OnThreadEnded() {
  SetThreadLooping(false);
  if (!resumeArrived) {
    threadEndWhenInPause = true;
    return;
  }
  const bool practiceOutsideCareer =
      net::ServerConnectionServices::IsInPracticeGameplay() && !net::ServerConnectionServices::IsInCareerMode();
  NotifyConnectionLost(false);
  net::ServerConnectionServices::GameplayOnDisconnected();
  if (practiceOutsideCareer) return;
  if (net::ServerConnectionServices::IsOfflineMode() && !isUpgradingToFB) return;

  if (NetworkReachable()) {
    if (isLoggingOut) {
      isLoggingOut = false;
      Close(true);
      tryingConnecting_.store(false);
    } else if (connectionHasFailed && !isWaitingForReconnection_) {
      if (retryReconnections_ <= 0) {
        engine::Debug::LogWarning("[ServerConnection] giving up connecting after the last retry");
        net::ServerConnectionServices::WaitPanelConnectionFailed();
      } else {
        --retryReconnections_;
        StartRoutine(RetryConnection(retryTimer_));
      }
    } else if (state_.load() != ClientState::Connecting) {
      if (link_ != nullptr && !link_->IsConnected()) {
        ReroraLoginFlow::LoginWithLastUsedCredentials(false);
      } else {
        const std::string& page = UIManager::ActivePageName();
        const bool inMatch = page == "MatchMakingPage" || page == "IngamePage";
        const bool loginPageWithError = page == kLoginPage && UIRoot::IsNetworkErrorShown();
        if (!inMatch && !loginPageWithError) {
          ReroraLoginFlow::ClearLoginRequestForTheNextSessionState();
          ReroraLoginFlow::LoginWithLastUsedCredentials(false);
        }
      }
    }
    return;
  }
  if (!TutorialManager::IsInHardTutorial()) {
    net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::NoNetwork);
    UIRoot::RemovePanelsOfflineMode();
  }
}

engine::Routine ServerConnection::RetryConnection(float waitFor) {
  isWaitingForReconnection_ = true;
  co_await engine::WaitForSeconds{waitFor};
  isWaitingForReconnection_ = false;
  if (state_.load() != ClientState::Connecting && !ClientIsConnected()) {
    ReroraLoginFlow::LoginWithLastUsedCredentials(false);
  }
}

void ServerConnection::DisableConnectionTimeout() {
  isInterstitialActive = true;
  SendGameTimeoutState(protocol::game_timeout_state::Off, protocol::game_timeout_state::Interstitial);
}

void ServerConnection::EnableConnectionTimeout() {
  isInterstitialActive = false;
  SendGameTimeoutState(protocol::game_timeout_state::On, protocol::game_timeout_state::Offgame);
}

void ServerConnection::SendGameTimeoutState(protocol::game_timeout_state::time_enum timer,
                                            protocol::game_timeout_state::game_state_enum state) {
  // Nothing to switch while no session is open: the server starts a new
  // session with its time-out running.
  if (!CanSendRequest()) return;
  req r;
  r.set_type(req::GameTimeoutEvent);
  r.mutable_game_timeout_data()->set_timer_state(timer);
  r.mutable_game_timeout_data()->set_game_state(state);
  SendRequest(r, false, true);
}

// ---------------------------------------------------------------- session

void ServerConnection::LoginToServer() {
  exceptionCatched_ = false;
  SetThreadLooping(true);
  StartServer();
}

void ServerConnection::WrappedLoginToServer() {
  canLoginToServer = true;
  isUpgradingToFB = false;
  isLoggingIn = true;
  if (link_ != nullptr && threadLooping_) {
    LogoutFromServer();
    return;
  }
  exceptionCatched_ = false;
  SetThreadLooping(true);
  StartServer();
}

void ServerConnection::LogoutFromServer() {
  if (!threadLooping_) return;
  SetThreadLooping(false);
  // Wake the reader by breaking the socket, so its loop ends now and the
  // end-of-thread handling signs in again.
  if (link_) link_->Shutdown();
  exceptionCatched_ = false;
}

void ServerConnection::ClientConnectedCallback() {
  if (ClientIsConnected()) {
    playOfflineActive = false;
    CreateSession();
    retryReconnections_ = kRetryReconnections;
    net::ServerConnectionServices::WaitPanelConnectionDone();
    return;
  }
  ReroraLoginFlow::Abort();
  if (retryReconnections_ != 0) {
    state_.store(ClientState::Offline);
    --retryReconnections_;
    StartRoutine(RetryConnection(retryTimer_));
    return;
  }
  ForceReconnection();
  net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::ServerProblems);
}

protocol::req ServerConnection::BuildCreateSessionRequest() {
  const net::LoginData login = net::ServerConnectionServices::GetLoginData();
  req r;
  r.set_type(req::CreateSession);
  protocol::create_session* cs = r.mutable_create_session_data();
  cs->set_realm(login.realm);
  if (login.push_notification_token) cs->set_push_notification_token(*login.push_notification_token);
  if (login.authentication_token) cs->set_authentication_token(*login.authentication_token);
  if (login.alternate_token) cs->set_alternate_token(*login.alternate_token);
  if (login.username) cs->set_username(*login.username);
  if (login.password) cs->set_password(*login.password);
  cs->set_client_version(CLIENT_VERSION);
  if (login.realm == protocol::create_session::Apple) {
    const std::string firstName = net::ServerConnectionServices::AppleFirstName();
    if (!firstName.empty()) cs->set_full_name(firstName);
  }
  if (login.refresh_token && !login.refresh_token->empty()) cs->set_refresh_token(*login.refresh_token);
  cs->set_device_platform(1);
  const std::string advertisingId = PluginsUtils::GetUserId();
  cs->set_openuid(advertisingId);
  cs->set_iad(advertisingId);
  cs->set_device_name("Android+" + engine::SystemInfo::deviceModel() + "+" + engine::SystemInfo::operatingSystem());
  if (auto locale = net::ServerConnectionServices::LocaleInfo()) *cs->mutable_locale() = *locale;

  protocol::login_context* context = cs->mutable_context();
  context->set_entry(protocol::login_context::Standard);
  if (auto type = PluginsUtils::GetOnStartFromNotificationType()) {
    std::optional<protocol::login_context::notification_type> kind;
    if (*type == "reminders" || *type == "special_offers") kind = protocol::login_context::Local;
    if (*type == "friends_updates" || *type == "gifts_rewards") kind = protocol::login_context::Push;
    if (kind) {
      context->set_entry(protocol::login_context::Notification);
      context->set_type(*kind);
      context->set_entry_point(PluginsUtils::GetOnStartFromNotificationMessageId().value_or(""));
    }
  }
  return r;
}

void ServerConnection::CreateSession() {
  if (!ClientIsConnected() || state_.load() == ClientState::Logging) return;
  state_.store(ClientState::Logging);
  const req request = BuildCreateSessionRequest();
  // The session that answers is stored under this realm, whatever flow asked since.
  realmSent_ = request.create_session_data().realm();
  engine::Debug::Log("[ServerConnection] connected; opening a session as " +
                     protocol::create_session::realm_enum_Name(*realmSent_));
  SendRequest(request, false, true);
  if (!disableServerConnectionTimeout) StartSessionStateCheck();
}

void ServerConnection::StartSessionStateCheck() {
  const int32_t waitTime = net::ServerConnectionServices::GeneralParameterInt("waitTimeSessionState", -1);
  if (waitTime <= 0) return;
  sessionStateHasBeenReceived_ = false;
  if (sessionWatchdog_.valid()) StopRoutine(sessionWatchdog_);
  sessionWatchdog_ = StartRoutine(SessionStateCheck(static_cast<float>(waitTime)));
}

engine::Routine ServerConnection::SessionStateCheck(float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  sessionWatchdog_ = {};
  if (sessionStateHasBeenReceived_ && playerDataHasBeenReceived_) co_return;
  engine::Debug::LogWarning("[ServerConnection] no session state within " + std::to_string(waitTime) + " s");
  ForceReconnection();
  net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::NoNetwork);
}

bool ServerConnection::IsSessionWatchdogRunning() const {
  return sessionWatchdog_.valid() && engine::IsRoutineRunning(sessionWatchdog_);
}

void ServerConnection::StopSessionStateCheck() {
  sessionStateHasBeenReceived_ = true;
  if (sessionWatchdog_.valid() && playerDataHasBeenReceived_) {
    StopRoutine(sessionWatchdog_);
    sessionWatchdog_ = {};
  }
}

void ServerConnection::StopPlayerStateCheck() {
  playerDataHasBeenReceived_ = true;
  if (sessionWatchdog_.valid() && sessionStateHasBeenReceived_) {
    StopRoutine(sessionWatchdog_);
    sessionWatchdog_ = {};
  }
}

void ServerConnection::ForceStopStateChecks() {
  sessionStateHasBeenReceived_ = false;
  playerDataHasBeenReceived_ = false;
  if (sessionWatchdog_.valid()) StopRoutine(sessionWatchdog_);
  sessionWatchdog_ = {};
}

void ServerConnection::OnSharedDataLoaded() {
  if (sharedLoadedSubscribed_) {
    Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
    sharedLoadedSubscribed_ = false;
  }
  if (serverDataDictionary_.size() == static_cast<size_t>(ServerData::kCategoryCount)) ChooseEndpointFromSharedStore();
}

void ServerConnection::OnUserDataLoaded() {
  // The league bookkeeping joins with the session-state fan-out.
  receivedCurrentLeague_ = -1;
}

void ServerConnection::SessionStateReceived(const protocol::req& r) {
  sessionStateArrived_.store(true);
  connectedToServer_.store(true);
  StopSessionStateCheck();
  state_.store(ClientState::Offgame);
  if (isLoggingIn) net::ServerConnectionServices::WaitPanelConnectionDone();
  isLoggingIn = false;

  const protocol::session_state& session = r.session_state_data();
  if (PlayerData* player = PlayerData::Instance()) {
    PlayerData::LoginData& login = player->loginData;
    switch (realmSent_.value_or(protocol::create_session::Guest)) {
      case protocol::create_session::Guest:
        if (session.has_authentication_token()) login.authentication_token = session.authentication_token();
        break;
      case protocol::create_session::Facebook:
        if (session.has_alternate_token()) login.alternate_token = session.alternate_token();
        break;
      case protocol::create_session::Apple:
        if (session.has_alternate_token()) login.alternate_token = session.alternate_token();
        if (!session.refresh_token().empty()) {
          login.refresh_token = session.refresh_token();
        } else if (session.has_authentication_token()) {
          login.authentication_token = session.authentication_token();
        }
        break;
      default:
        break;
    }
  }
  engine::Debug::Log("[ServerConnection] session state received: session open as " +
                     protocol::create_session::realm_enum_Name(realmSent_.value_or(protocol::create_session::Guest)));
  RecordSessionWithLoginFlow(session);

  // A link request that had to open the connection first leaves now.
  if (pendingUpgradeGuest_) {
    const req pending = std::move(*pendingUpgradeGuest_);
    pendingUpgradeGuest_.reset();
    SendRequest(pending, false, true);
  }
  StartRTTLoop();
  OnSessionOpened.Invoke();
  initSessionStateArrived = true;
  StartDeferredLogin();
}

void ServerConnection::RecordSessionWithLoginFlow(const protocol::session_state& session) {
  Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance();
  if (flow == nullptr) return;
  const std::string& authentication = session.authentication_token();
  const std::string& alternate = session.alternate_token();
  const std::string& refresh = session.refresh_token();
  const Quillon::RYLoginFlow::LoginFlowStatePtr& request = flow->StateOfInProgressLoginRequest();
  const IdSource expected = request ? request->GetLogInTarget() : flow->CurrentId();
  const IdSource sent = realmSent_ ? ReroraLoginFlow::ConvertRealmToIdSource(static_cast<int32_t>(*realmSent_))
                                   : expected;
  if (sent == expected) {
    flow->OnConnectionStarted(authentication, alternate, refresh);
    return;
  }
  // The session answers an earlier create_session than the flow now asks
  // for (a flow started, or was aborted, while it was on its way): it is
  // stored as what was sent, and the running flow, if any, goes on.
  engine::Debug::LogWarning("[ServerConnection] session opened as " + Quillon::RYLoginFlow::IdSourceName(sent) +
                            " while the login flow expects " + Quillon::RYLoginFlow::IdSourceName(expected) +
                            "; stored as " + Quillon::RYLoginFlow::IdSourceName(sent));
  if (Quillon::RYLoginFlow::Persistence::LoginDataPersistence* persistence = flow->GetPersistence()) {
    persistence->SaveSessionData(sent, authentication, alternate);
  }
  if (sent == IdSource::Apple) flow->GetLoginIdSourceNetwork(IdSource::Apple)->UpdateRefreshToken(refresh);
}

void ServerConnection::StartDeferredLogin() {
  ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
  if (flow == nullptr) return;
  const ReroraLoginFlow::LoginRequest request = flow->loginRequestToTriggerAtNextSessionState();
  if (!request.requestIsActive) return;
  ReroraLoginFlow::ClearLoginRequestForTheNextSessionState();
  flow->StartWrappedLoginFlow(request.idSource);
}

void ServerConnection::ClientDisconnectReceived(const protocol::req& r) {
  const protocol::disconnect& data = r.disconnect_data();
  engine::Debug::LogWarning("[ServerConnection] the server closed the session, reason " +
                            protocol::disconnect::reason_enum_Name(data.reason()));
  StopSessionStateCheck();
  ReroraLoginFlow::Abort();
  ReroraLoginFlow::SignOutFromIdSourceNetworks();
  InvalidateUpgradeGuestRequest();
  ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
  switch (data.reason()) {
    case protocol::disconnect::IncorrectLogin: {
      if (flow == nullptr) break;
      const IdSource current =
          ReroraLoginFlow::ConvertRealmToIdSource(static_cast<int32_t>(net::ServerConnectionServices::GetLoginData().realm));
      // The refused session's watchdog must not end the new login.
      if (current == IdSource::Facebook) {
        ForceStopStateChecks();
        flow->LoginWithFacebook(true, false);
      } else if (current == IdSource::Apple) {
        flow->OnIncorrectLogin();
        ForceStopStateChecks();
        flow->LoginWithApple(true, false);
      } else {
        flow->OnIncorrectLogin();
        ReroraLoginFlow::LoginWithLastUsedCredentials(false);
      }
      break;
    }
    case protocol::disconnect::ReloginElsewhere:
    case protocol::disconnect::LoginElsewhere:
      ReroraLoginFlow::TeaseFacebookInLoginPage = false;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- linking a guest

void ServerConnection::SendUpgradeGuestRequest(IdSource idSource, const std::string& token,
                                               const std::string& firstName, UpgradeGuestCallback callback) {
  upgradeGuestCallback_ = std::move(callback);
  req r;
  r.set_type(req::UpgradeGuestRequest);
  protocol::upgrade_guest* data = r.mutable_upgrade_guest_request_data();
  if (idSource == IdSource::Apple) {
    data->set_apple_grant_code(token);
  } else if (idSource == IdSource::Facebook) {
    data->set_facebook_token(token);
  }
  if (!firstName.empty()) data->set_full_name(firstName);

  if ((!IsConnected() && NetworkReachable()) || readExceptionOccurred_) {
    pendingUpgradeGuest_ = std::move(r);
    // The connection opens with the guest account that is being linked.
    if (Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance()) {
      if (auto* persistence = dynamic_cast<ReroraRyLoginFlow::ReroraLoginDataPersistence*>(flow->GetPersistence())) {
        persistence->ForceSaveGuestRealm();
      }
    }
    LoginToServer();
    return;
  }
  if (!sessionStateArrived_.load()) {
    // Connected but the session is not open yet: it leaves with the session state.
    pendingUpgradeGuest_ = std::move(r);
    return;
  }
  pendingUpgradeGuest_.reset();
  SendRequest(r, false, true);
}

void ServerConnection::InvalidateUpgradeGuestRequest() {
  upgradeGuestCallback_ = {};
  pendingUpgradeGuest_.reset();
}

void ServerConnection::UpgradeGuestResultReceived(const protocol::req& r) {
  // A result nobody waits for any more (timed out, aborted) is dropped.
  if (!upgradeGuestCallback_) return;
  UpgradeGuestCallback callback = std::move(upgradeGuestCallback_);
  upgradeGuestCallback_ = {};
  pendingUpgradeGuest_.reset();
  callback(r.upgrade_guest_response_data());
}

ENGINE_REGISTER_TYPE(ServerConnection, engine::Component);

// ---------------------------------------------------------------- keeper dive report

#include "match/control/RefereeGoalkeeperData.h"

void ServerConnection::SendGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                                             int32_t hitboxId, engine::Vector2 deltaMovement, float speed,
                                             bool mirrored, bool isBot,
                                             const Rerora::GameplayManagerStateData* stateData) {
  const auto swipe = Rerora::RefereeGoalkeeperData::SwipeFrom(stateData);
  const std::string playerId = PlayerData::Instance() ? PlayerData::Instance()->userData.id : std::string();
  protocol::req r;
  r.set_type(protocol::req::GoalkeeperOutcome);
  *r.mutable_goalkeeper_outcome_data() = Rerora::RefereeGoalkeeperData::LastRefereeGKData.ToGoalkeeperOutcome(
      ballSaved, target, time, animationId, hitboxId, deltaMovement, speed, mirrored, playerId,
      swipe ? &*swipe : nullptr);
  SendRequest(r, isBot, false);
}
