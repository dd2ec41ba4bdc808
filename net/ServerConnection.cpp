/*
 * Sets up the client's connection to the game server, picks its endpoint and starts, replaces and
 * ends the links that carry it. Set-up fills a table of endpoints by category and copies one into
 * currentServerData_, which StartServer reads when it builds a link. A link's callbacks post tasks
 * to the main thread, and each task first checks that its link is still the current one. A
 * replaced link moves to retired_ until its threads finish, so no ordinary restart waits for them;
 * OnDestroy does wait. Change the endpoint before StartServer, since a running link keeps the host
 * and port it was built with.
 */
#include "net/ServerConnection.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>

#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"
#include "services/PluginsUtils.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Held in a function-local static, so it exists from the first call, whatever order the static
// objects are built in. Empty means that no endpoint was given at launch.
std::optional<ServerConnection::LaunchEndpoint>& LaunchEndpointSetting() {
  static std::optional<ServerConnection::LaunchEndpoint> endpoint;
  return endpoint;
}

// Registers the reset while static objects are built; the comma expression then makes the constant
// true. These values are static and outlive the component, so without the reset they would carry
// over into the next engine run.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 ServerConnection::initSessionStateArrived = false;
                                 ServerConnection::initPlayerDataArrived = false;
                                 ServerConnection::ShouldRequestUserAvatarAgain = false;
                                 ServerConnection::StopConnectionTimeout();
                                 ServerConnection::connectionTimeout = 1.0f;
                                 LaunchEndpointSetting().reset();
                               }),
                               true);

}  // namespace

bool ServerConnection::NetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------- set-up

void ServerConnection::Fields(engine::FieldVisitor& v) {
  Manager<ServerConnection>::Fields(v);
  v.Field("serverDataList", serverDataList);
  v.Field("connectTimeoutSeconds", connectTimeoutSeconds);
  v.Field("extraCaFile", extraCaFile);
}

// The receive threads find the component through instanceForReceiver_, so it is stored before
// set-up, and thus before a link can exist.
void ServerConnection::Awake() {
  Manager<ServerConnection>::Awake();
  instanceForReceiver_.store(this);
  SetUp();
}

// Runs once from Awake. The handlers are bound before the server list is checked, so a short list
// leaves them bound but setUpDone_ false and no endpoint chosen.
void ServerConnection::SetUp() {
  // The client's version: development builds carry a fixed one.
  if (PluginsUtils::IsDevelopmentBuild()) {
    CLIENT_VERSION = CLIENT_VERSION_ANDROID;
  } else {
    const std::string code = PluginsUtils::GetVersionCode();
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), parsed);
    // Both tests are needed: "82" is taken whole, while "82b" also parses as 82 but stops before
    // the "b". An empty text or a number too large for 32 bits sets ec, and the old version stays.
    if (ec == std::errc() && end == code.data() + code.size()) {
      CLIENT_VERSION = parsed;
    } else if (code != PluginsUtils::GetVersionString()) {
      // A device without a code of its own (the desktop) gives its version
      // name and keeps the built-in one; a code that is not a number is odd.
      engine::Debug::LogWarning("[ServerConnection] version code \"" + code + "\" is not a number; keeping " +
                                std::to_string(CLIENT_VERSION));
    }
  }

  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { OnUserDataLoaded(); });
  userLoadedSubscribed_ = true;
  // When the shared store is already loaded, the endpoint is chosen from it further down, so there
  // is no load to wait for.
  if (!Prefs::IsInitialized()) {
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] { OnSharedDataLoaded(); });
    sharedLoadedSubscribed_ = true;
  }

  engine::SceneManager::DontDestroyOnLoad(gameObject());

  BindDefaultHandlers();

  if (serverDataList.size() < static_cast<size_t>(ServerData::kCategoryCount)) {
    engine::Debug::LogError("[ServerConnection] the server list holds " + std::to_string(serverDataList.size()) +
                            " entries, " + std::to_string(ServerData::kCategoryCount) + " are needed");
    return;
  }
  // The custom entry is filled from the preferences before the table is built, because the table
  // holds copies. A later change to the list must be written to the table as well, as
  // SetCustomConnection and ApplyLaunchEndpoint do.
  ServerData& custom = serverDataList[static_cast<size_t>(ServerData::ServerCategory::Custom)];
  custom.url = engine::PlayerPrefs::GetString(kCustomUrlKey, kDefaultCustomUrl);
  custom.server_port = engine::PlayerPrefs::GetInt(kCustomPort1Key, kDefaultCustomPort1);
  custom.local_port = engine::PlayerPrefs::GetInt(kCustomPort2Key, kDefaultCustomPort2);

  serverDataDictionary_.clear();
  for (int32_t i = 0; i < ServerData::kCategoryCount; ++i) {
    serverDataDictionary_[static_cast<ServerData::ServerCategory>(i)] = serverDataList[static_cast<size_t>(i)];
  }

  net::ServerConnectionServices::SetupBuildConfigs(serverDataList);

  if (Prefs::IsInitialized()) {
    ChooseEndpointFromSharedStore();
  } else {
    // The stored choice cannot be read yet, so Live stands in for it; a launch endpoint needs no
    // store and applies at once.
    defaultServerCategory_ = ServerData::ServerCategory::Live;
    currentServerData_ = serverDataDictionary_[ServerData::ServerCategory::Live];
    ApplyLaunchEndpoint();
  }
  setUpDone_ = true;
  // The state starts as Offline, so listeners hear nothing from this call unless the state had
  // changed before it.
  SetCurrentState(ClientState::Offline);
}

// Settles the endpoint in two steps: the build's category becomes the default, then the stored
// category, if it parses, is used instead. With a build key that does not parse and nothing
// stored, the default becomes Live and its name is what the store lookup returns, so Live is
// chosen.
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
  // Applied last, so an endpoint given at launch wins over both the build's and the stored
  // category.
  ApplyLaunchEndpoint();
}

// Changes the setting alone. It takes effect when ApplyLaunchEndpoint next runs, so call it before
// the component wakes; a running link is not touched.
void ServerConnection::SetLaunchEndpoint(std::optional<LaunchEndpoint> endpoint) {
  LaunchEndpointSetting() = std::move(endpoint);
}

// Puts the launch endpoint in the Custom slot of both list and table and makes it current. It runs
// each time an endpoint is chosen, hence the flag that keeps the log to one line.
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
  // An empty path keeps the CA file set in the scene.
  if (!launch->extraCaFile.empty()) extraCaFile = launch->extraCaFile;
  if (!launchEndpointLogged_) {
    launchEndpointLogged_ = true;
    engine::Debug::Log("[ServerConnection] game server given at launch: " + launch->host + ":" +
                       std::to_string(launch->port));
  }
}

// The order matters: subscriptions and the receivers' pointer go first, so nothing new reaches the
// component, then the links are stopped and joined. This blocks the main thread until their
// threads have ended.
void ServerConnection::OnDestroy() {
  UnsubscribeAchievementRequests();
  if (userLoadedSubscribed_) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  if (sharedLoadedSubscribed_) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  userLoadedSubscribed_ = sharedLoadedSubscribed_ = false;
  // Compared first, so that a component destroyed late does not clear the pointer of one that has
  // taken its place.
  if (instanceForReceiver_.load() == this) instanceForReceiver_.store(nullptr);
  // The last requests (those of the quit) leave before the link breaks.
  if (link_) link_->WaitUntilWritten(net::ServerLink::kLastWritesWait);
  if (link_) {
    link_->Shutdown();
    retired_.push_back(std::move(link_));
  }
  // All links are told to stop before the first is joined, so they wind down side by side and the
  // waits do not add up.
  for (auto& link : retired_) link->Shutdown();
  for (auto& link : retired_) link->Join();
  retired_.clear();
  Manager<ServerConnection>::OnDestroy();
}


// ---------------------------------------------------------------- endpoint

void ServerConnection::ChangeHost(ServerData::ServerCategory category) {
  auto it = serverDataDictionary_.find(category);
  // A category without a server would leave the default pointing nowhere.
  if (it == serverDataDictionary_.end()) {
    engine::Debug::LogError("ChangeHost: no server for category " + std::string(ServerData::CategoryName(category)));
    return;
  }
  // The new endpoint is set before RestartServer, which connects to currentServerData_. The
  // category is saved by name, the form ChooseEndpointFromSharedStore parses at the next start.
  defaultServerCategory_ = category;
  currentServerData_ = it->second;
  net::ServerConnectionServices::OnHostChanged();
  RestartServer();
  Prefs::SaveSharedString(currentHostId_, std::string(ServerData::CategoryName(category)));
}

// Stores the custom server without reconnecting; the next StartServer uses it if Custom is the
// default or current category. The preferences are written even when the list is too short to have
// a custom entry.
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

TaskExecutorScript* ServerConnection::TaskExecutorScriptRef() { return TaskExecutorScript::Instance(); }

// Notes the count of stream closings when the task is posted and compares it when the task runs. A
// task posted at count 3 does nothing if CloseSSLStream has since made it 4. Without an executor
// the task is dropped.
void ServerConnection::Post(std::function<void()> task) {
  TaskExecutorScript* executor = TaskExecutorScriptRef();
  if (executor == nullptr) return;
  const uint64_t closings = streamClosings_.load();
  executor->ScheduleTask([closings, task = std::move(task)] {
    if (streamClosings_.load() == closings) task();
  });
}

// The value is also kept here, because StartServer hands it to the next link.
void ServerConnection::SetThreadLooping(bool value) {
  threadLooping_ = value;
  if (link_) link_->SetLooping(value);
}

// Drops the links whose threads have finished. The others stay for a later call, or for OnDestroy
// to join.
void ServerConnection::PruneRetired() {
  std::erase_if(retired_, [](const std::shared_ptr<net::ServerLink>& link) { return link->IsFinished(); });
}

void ServerConnection::RetireLink(bool endHandled) {
  if (!link_) return;
  // The old link's loop stops and its late tasks are ignored; the new link
  // keeps its own loop flag.
  link_->Shutdown();
  // Read before the move below, which leaves link_ null. From then on IsCurrent refuses the old
  // link's tasks.
  const bool hadConnected = link_->HasConnected();
  retired_.push_back(std::move(link_));
  // Cleared even when nothing is told, so the mark cannot pass to the next link. The loss is
  // posted when the link had connected, its end is not being handled and the listeners have not
  // heard of it.
  const bool told = std::exchange(linkLossTold_, false);
  if (!hadConnected || endHandled || told) return;
  // Its own end will be ignored, so the loss is told now. Posted: never from
  // inside a start, and ahead of anything a newer link posts.
  Post([] {
    if (ServerConnection* self = Instance()) self->NotifyConnectionLost(false);
  });
}

// Retires the old link, clears the flags that belonged to it, then builds and starts a new one. It
// returns before the connection is made: the outcome comes later, as a task that calls
// ClientConnectedCallback or OnConnectionFailed.
void ServerConnection::StartServer() {
  SetCurrentState(ClientState::Connecting);
  StopRTTLoop();
  net::ServerConnectionServices::ResetGameplay();
  connectionHasFailed = false;
  RetireLink(false);
  PruneRetired();
  // A logout asked of an earlier link went with it: that link's end is never
  // handled now, and the new one's must not be taken for it.
  isLoggingOut = false;
  closedByForce_ = false;

  readExceptionOccurred_ = false;
  // A new connection has no session until its own session state arrives.
  sessionStateArrived_.store(false);
  // Taken as reachable until an attempt ends as Unreachable; other failures leave this true.
  serverReachable_.store(true);
  connectedToServer_.store(false);
  tryingConnecting_.store(true);

  platform::TlsStreamSettings settings;
  // A limit of 10 seconds gives 10000 ms, while zero or a negative value is raised to 100 ms.
  settings.connectTimeout =
      std::chrono::milliseconds(static_cast<int64_t>(std::max(0.1f, connectTimeoutSeconds) * 1000.0f));
  settings.extraCaFile = extraCaFile;
  const int32_t port = currentServerData_.server_port;
  // The port is clamped before it is narrowed to 16 bits: 70000 becomes 65535, where the cast
  // alone would wrap it to 4464.
  auto link = std::make_shared<net::ServerLink>(currentServerData_.url,
                                                static_cast<uint16_t>(std::clamp(port, 0, 65535)), settings);
  link_ = link;
  linkLossTold_ = false;

  // The callbacks hold the link weakly, since a shared pointer inside the link's own callbacks
  // could keep it alive. Once the link is gone, lock() gives null, which IsCurrent refuses.
  std::weak_ptr<net::ServerLink> weak = link;
  net::ServerLink::Callbacks callbacks;
  // The callback itself touches no member: the work is posted, and the component is looked up
  // again when the task runs, as it may be gone by then.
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
      // Still the current link while its end is handled: whether it broke
      // decides how soon the player signs in again.
      self->OnThreadEnded();
      // Checked again because OnThreadEnded may have started a new connection, which this call
      // would otherwise close. The end counts as handled, so RetireLink posts no second loss.
      if (self->IsCurrent(l)) self->CloseLink(true, true);
    });
  };
  // Started last, when link_ already holds it, so that its first result is recognised as the
  // current link's.
  link->Start(std::move(callbacks), threadLooping_);
}

void ServerConnection::Close(bool checkIfResumeArrived) { CloseLink(checkIfResumeArrived, false); }

// With the check asked for and resumeArrived false, nothing happens: the link stays current and
// keeps looping.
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

// Begins a logout without retiring the link. The loop flag is cleared before the ping goes out, so
// the reader finds it cleared when the answer wakes it.
void ServerConnection::CloseSSLStream() {
  SetThreadLooping(false);
  isLoggingOut = true;
  // The connection's own waiting work is dropped; what image downloads, the
  // configuration, the texts or the adverts posted stays and runs.
  ++streamClosings_;
  // The stream stays open; the reader leaves its loop after its next read,
  // which the ping's answer makes come soon.
  SendPingToServer();
}

// Close may hold back while a resume is awaited; StartServer retires the link in that case, so the
// restart still happens.
void ServerConnection::RestartServer() {
  Close(true);
  tryingConnecting_.store(false);
  exceptionCatched_ = false;
  StartServer();
}

// Clears the flags but leaves link_ in place; the link is retired by the next start or close.
void ServerConnection::ForceReconnection() {
  SetThreadLooping(false);
  connectedToServer_.store(false);
  tryingConnecting_.store(false);
  sessionStateArrived_.store(false);
}

void ServerConnection::RestartGame() {
  // Walks a copy, so a listener may subscribe or unsubscribe inside the call without upsetting the
  // loop.
  for (IConnectionStateListener* listener : std::vector<IConnectionStateListener*>(listeners_)) {
    listener->OnConnectionAcquired();
  }
  net::ServerConnectionServices::WaitPanelConnectionDone();
  // The configuration's update notice goes with the restart.
  if (net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
  net::ServerConnectionServices::OnChangingToPage("MainPage", false);
  net::ServerConnectionServices::GoToPage("MainPage");
}

// Null and repeated listeners are ignored, so one Unsubscribe is enough. The pointers are not
// owned: a listener must unsubscribe before it is destroyed.
void ServerConnection::Subscribe(IConnectionStateListener* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void ServerConnection::Unsubscribe(IConnectionStateListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void ServerConnection::SetCurrentState(ClientState state) {
  // exchange returns the state before the call, so setting the same state again tells nobody.
  if (state_.exchange(state) == state) return;
  for (IConnectionStateListener* listener : std::vector<IConnectionStateListener*>(listeners_)) {
    listener->OnClientStateChanged(state);
  }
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
// True from StartServer until the attempt's flag is cleared, and afterwards whenever the link
// itself still expects a reply.
bool ServerConnection::AwaitsServer() const {
  return tryingConnecting_.load() || (link_ != nullptr && link_->AwaitsReply());
}


// The bonus message is created here because FreeCoinsBonusData() dereferences it without a check.
ServerConnection::ServerConnection() : freeCoinsBonusData(std::make_unique<protocol::free_coins_bonus>()) {}
// Defined here, where the message types are complete: the header only declares them, and a
// unique_ptr needs the full type to delete its object.
ServerConnection::~ServerConnection() = default;

ENGINE_REGISTER_TYPE(ServerConnection, engine::Component);
