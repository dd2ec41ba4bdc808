/*
 * Passes the game's sign-in, achievement reports and achievements screen through one
 * implementation component to GooglePlayServicesManager. Awake registers the manager and adds that
 * component, so it has to run before any other call can have an effect. A stored preference keeps
 * the last sign-in outcome and decides whether the start-up sign-in asks at all. The server's
 * connection time-out is switched off before a start-up sign-in or the achievements screen, and
 * the callback that ends them switches it on again. After a sign-in made for the achievements
 * screen, the achievements are set up as soon as the user data is there.
 */
#include "login/ReroraSocialPlatformManager.h"

#include <cmath>

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "missions/AchievementsManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/GooglePlayServicesManager.h"

ENGINE_REGISTER_TYPE(Vel_GameSocialPlatform::ReroraSocialPlatformManager, engine::Behaviour);
ENGINE_REGISTER_TYPE(Vel_GameSocialPlatform::Implementations::AndroidGameSocialPlatformImplementation,
                     engine::Behaviour);

namespace Vel_GameSocialPlatform {

namespace Implementations {

using Vel_GooglePlayServices::GooglePlayServicesManager;

bool AndroidGameSocialPlatformImplementation::IsLoggedIn() {
  GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance();
  return manager != nullptr && manager->IsLoggedIn();
}

void AndroidGameSocialPlatformImplementation::Init() {
  if (GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance()) manager->Init();
}

void AndroidGameSocialPlatformImplementation::LogIn(ResultCallback callback) {
  if (GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance()) {
    manager->LogIn(std::move(callback));
  } else if (callback) {
    // Without a games manager the caller still gets its one answer, before LogIn returns;
    // PreloaderLogin needs it to restore the server time-out.
    callback(false);
  }
}

void AndroidGameSocialPlatformImplementation::ShowAchievementsUI(std::function<void()> onDismissedCallback) {
  if (GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance()) {
    manager->ShowAchievementsUI(std::move(onDismissedCallback));
  } else if (onDismissedCallback) {
    // No screen can open, so it counts as dismissed at once. The callers restore the server
    // time-out in this callback and would otherwise leave it off.
    onDismissedCallback();
  }
}

void AndroidGameSocialPlatformImplementation::UnlockAchievement(const std::string& achievementId,
                                                                ResultCallback callback) {
  if (GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance()) {
    manager->UnlockAchievement(achievementId, std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

void AndroidGameSocialPlatformImplementation::ProgressAchievement(const std::string& achievementId, float value,
                                                                  ResultCallback callback) {
  if (GooglePlayServicesManager* manager = GooglePlayServicesManager::Instance()) {
    // Rounds down, so a step counts only when it is complete: 2.7 is passed on as 2 and 0.5 as 0.
    manager->ProgressAchievement(achievementId, static_cast<int32_t>(std::floor(value)), std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

}  // namespace Implementations

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics are built.
engine::Ref<ReroraSocialPlatformManager>& Live() {
  static engine::Ref<ReroraSocialPlatformManager> instance;
  return instance;
}
}  // namespace

ReroraSocialPlatformManager* ReroraSocialPlatformManager::Instance() { return Live().get(); }

void ReroraSocialPlatformManager::Awake() {
  // The latest instance to wake replaces an earlier one as the result of Instance().
  Live() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  implementation = gameObject()->AddComponent<Implementations::AndroidGameSocialPlatformImplementation>();
}

void ReroraSocialPlatformManager::OnDestroy() {
  if (userDataLoaded_) RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(*userDataLoaded_);
  userDataLoaded_.reset();
  // An older instance destroyed after a newer one woke must not clear the newer one's
  // registration.
  if (Live().get() == this) Live().Reset();
}

void ReroraSocialPlatformManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (auto* impl = implementation.get()) impl->OnApplicationResumed();
}

bool ReroraSocialPlatformManager::IsLoggedIn() {
  auto* impl = implementation.get();
  return impl != nullptr && impl->IsLoggedIn();
}

void ReroraSocialPlatformManager::Initialize() {
  // Call this after Awake: the flag is set even when no implementation exists yet, and no later
  // call would then reach Init.
  if (initWasCalled) return;
  initWasCalled = true;
  if (auto* impl = implementation.get()) impl->Init();
}

void ReroraSocialPlatformManager::SuspendServerTimeOut() {
  ServerConnection* server = ServerConnection::Instance();
  // Both time-out calls do nothing without a live connection, and nothing counts them: one restore
  // undoes any number of suspends.
  if (server != nullptr && server->IsConnected()) server->DisableConnectionTimeout();
}

void ReroraSocialPlatformManager::RestoreServerTimeOut() {
  ServerConnection* server = ServerConnection::Instance();
  if (server != nullptr && server->IsConnected()) server->EnableConnectionTimeout();
}

void ReroraSocialPlatformManager::PreloaderLogin() {
  // A missing preference reads as 0, so the first start asks. A failed sign-in stores 1 and later
  // starts skip the question until LogIn or UpdateGoogleLoginPref stores 0 again.
  if (engine::PlayerPrefs::GetInt(skipGooglePlayLogin, 0) != 0) return;
  SuspendServerTimeOut();
  LogIn([](bool) { RestoreServerTimeOut(); });
}

void ReroraSocialPlatformManager::LogIn(ResultCallback callback) {
  auto* impl = implementation.get();
  if (impl == nullptr) {
    if (callback) callback(false);
    return;
  }
  impl->LogIn([callback = std::move(callback)](bool signedIn) {
    // Stored before the caller is told, so a callback that reads the preference sees the new
    // outcome. Without an implementation nobody was asked and the preference stays as it was.
    engine::PlayerPrefs::SetInt(skipGooglePlayLogin, signedIn ? 0 : 1);
    engine::PlayerPrefs::Save();
    if (callback) callback(signedIn);
  });
}

void ReroraSocialPlatformManager::UpdateGoogleLoginPref() {
  engine::PlayerPrefs::SetInt(skipGooglePlayLogin, IsLoggedIn() ? 0 : 1);
  engine::PlayerPrefs::Save();
}

void ReroraSocialPlatformManager::ShowAchievementsUI() {
  auto* impl = implementation.get();
  if (impl == nullptr) return;
  SuspendServerTimeOut();
  // The callbacks may run after this object is gone, so they go through the reference and check it
  // instead of capturing this.
  engine::Ref<ReroraSocialPlatformManager> self(this);
  if (IsLoggedIn()) {
    impl->ShowAchievementsUI([self] {
      if (ReroraSocialPlatformManager* manager = self.get()) manager->UpdateGoogleLoginPref();
      RestoreServerTimeOut();
    });
    return;
  }
  LogIn([self](bool signedIn) {
    ReroraSocialPlatformManager* manager = self.get();
    auto* live = manager != nullptr ? manager->implementation.get() : nullptr;
    // With the sign-in refused or the implementation gone, no screen opens and no dismissal will
    // follow, so the time-out has to be restored here.
    if (!signedIn || live == nullptr) {
      RestoreServerTimeOut();
      return;
    }
    live->ShowAchievementsUI([self] {
      if (ReroraSocialPlatformManager* m = self.get()) m->AfterAchievementsScreen();
    });
  });
}

void ReroraSocialPlatformManager::AfterAchievementsScreen() {
  UpdateGoogleLoginPref();
  RestoreServerTimeOut();
  using Prefs = RYPlayerPref::PlayerPrefWrapper;
  if (!Prefs::IsCurrentUserOk() || !Prefs::IsUserDataInitialized()) {
    // One waiting subscription is enough; closing the screen again before the data arrives must
    // not set the achievements up twice.
    if (userDataLoaded_) return;
    engine::Ref<ReroraSocialPlatformManager> self(this);
    userDataLoaded_ = Prefs::OnUserDataLoaded().Subscribe([self] {
      ReroraSocialPlatformManager* manager = self.get();
      if (manager == nullptr || !manager->userDataLoaded_) return;
      // Serves a single load: the subscription is removed and the token cleared, which also lets a
      // later visit to the screen subscribe again.
      Prefs::OnUserDataLoaded().Unsubscribe(*manager->userDataLoaded_);
      manager->userDataLoaded_.reset();
      manager->InitializeAchievements();
    });
    return;
  }
  InitializeAchievements();
}

void ReroraSocialPlatformManager::InitializeAchievements() {
  // Checked again because the user data can arrive long after the screen closed, when the player
  // may have signed out.
  if (!IsLoggedIn()) return;
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  AchievementsManager::Instance().Initialize(config->ClientVersionId(), config->GetParsedAchiList());
}

void ReroraSocialPlatformManager::UnlockAchievement(const std::string& id, ResultCallback callback) {
  auto* impl = implementation.get();
  // Signed-out reports are not queued; the caller hears false at once and has to report again
  // after a sign-in.
  if (impl == nullptr || !IsLoggedIn()) {
    if (callback) callback(false);
    return;
  }
  impl->UnlockAchievement(id, std::move(callback));
}

void ReroraSocialPlatformManager::ProgressAchievement(const std::string& id, float value, ResultCallback callback) {
  auto* impl = implementation.get();
  if (impl == nullptr || !IsLoggedIn()) {
    if (callback) callback(false);
    return;
  }
  impl->ProgressAchievement(id, value, std::move(callback));
}

}  // namespace Vel_GameSocialPlatform
