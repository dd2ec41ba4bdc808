/*
 * Drives one SDK implementation through start, login and app activation, and guards the calls that
 * need it ready. Awake creates the implementation and registers this object as its delegate, so it
 * must run before the other calls can have an effect. InitFacebook and StartLogIn each raise a
 * progress flag and start a routine that checks it or the SDK every frame; a delegate callback or
 * the time-out lowers the flag. Activation runs beside this: a request made before the SDK is
 * ready is kept in a flag and repeated when the start ends.
 */
#include "services/facebook/FacebookManager.h"

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/PluginsUtils.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"

namespace Vel_Facebook {

using Implementations::LoamSdkFacebookImplementation;

void FacebookManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Permissions", Permissions);
  v.Field("graphEndpoint", graphEndpoint);
  v.Field("graphCaFile", graphCaFile);
  v.Field("pictureSizeCapBytes", pictureSizeCapBytes);
}

void FacebookManager::Awake() {
  instance = this;
  // These statics outlive the scene, so an engine reset has to clear them; the static local
  // registers the hook once, however many managers awake.
  static const bool resetRegistered = (engine::OnEngineReset([] {
                                         instance = nullptr;
                                         isLiveServer = nullptr;
                                       }),
                                       true);
  (void)resetRegistered;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  sessionGuard = false;
  implementation = gameObject()->AddComponent<LoamSdkFacebookImplementation>();
  implementation->SetPictureSettings({graphCaFile, pictureSizeCapBytes});
  implementation->SetFlowDelegate(this);
  // An empty scene value leaves the endpoint already in use untouched.
  if (!graphEndpoint.empty()) Utils::FacebookUtil::SetGraphEndpoint(graphEndpoint);
}

void FacebookManager::Start() {
  if (sessionGuard) return;
  sessionGuard = true;
  RequestActivateApp();
}

// The guard is true while a foreground period is open. Start opens the first and requests one
// activation; a pause closes it, and a second pause in a row returns early. The next resume opens
// a new period with one more request, and a repeated resume does nothing.
void FacebookManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (!sessionGuard) return;
    hasToActivateApp = true;
    sessionGuard = false;
    return;
  }
  if (sessionGuard) return;
  sessionGuard = true;
  RequestActivateApp();
}

void FacebookManager::OnApplicationQuit() { OnApplicationPause(true); }

void FacebookManager::OnDestroy() {
  // A newer manager may have taken over the static pointer in its Awake; the check keeps it in
  // place.
  if (instance == this) instance = nullptr;
}

void FacebookManager::RequestActivateApp() {
  if (implementation != nullptr && implementation->IsInitialized()) {
    implementation->ActivateApp();
    hasToActivateApp = false;
  } else {
    // Made up once the SDK is ready.
    hasToActivateApp = true;
  }
}

bool FacebookManager::IsInitialized() const { return implementation != nullptr && implementation->IsInitialized(); }
bool FacebookManager::IsLoggedIn() const { return implementation != nullptr && implementation->IsLoggedIn(); }
std::string FacebookManager::Token() const { return implementation ? implementation->AccessToken() : std::string(); }
std::string FacebookManager::UserId() const { return implementation ? implementation->UserId() : std::string(); }
std::string FacebookManager::TokenForBusiness() const {
  return implementation ? implementation->TokenForBusiness() : std::string();
}
// Null means either no implementation yet or a signed-out user, so callers must test it.
const Implementations::FacebookUsersById* FacebookManager::InvitableFriendsById() const {
  return implementation ? implementation->InvitableFriendsById() : nullptr;
}

void FacebookManager::SetLoginOptions(bool a, bool b, bool c, bool d, bool e, bool f) {
  if (implementation != nullptr) implementation->SetLoginOptions(a, b, c, d, e, f);
}

void FacebookManager::SetFeedOptions(const std::string& contentURL, const std::string& contentTitle,
                                     const std::string& photoURL) {
  feedContentURL = contentURL;
  feedContentTitle = contentTitle;
  feedPhotoURL = photoURL;
}

void FacebookManager::InitFacebook(int32_t friendsCap, int32_t invitableCap, int32_t otherUsersCap) {
  if (initIsInProgress || implementation == nullptr) return;
  // The flag goes up before InitFb, because EndInitialization ignores a report that finds it down.
  initIsInProgress = true;
  StartRoutine(InitializationTimeout(engine::Ref<FacebookManager>(this)));
  implementation->InitFb(friendsCap, invitableCap, otherUsersCap);
}

// Static and holding a Ref, the routine resolves the manager anew each frame and stops if it is
// gone. Started at 3.0 s, it gives up on the first frame at or after 13.0 s.
engine::Routine FacebookManager::InitializationTimeout(engine::Ref<FacebookManager> self) {
  // Real time: an SDK that starts while the game is paused still counts.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  for (;;) {
    FacebookManager* live = self.get();
    if (live == nullptr || live->IsInitialized()) co_return;
    if (engine::Time::realtimeSinceStartupAsDouble() - start >= INITIALIZATION_TIMEOUT_SECONDS) {
      engine::Debug::LogWarning("[Facebook] the SDK did not start in time");
      // Lowering the flag lets InitFacebook be called again.
      live->initIsInProgress = false;
      if (live->hasToActivateApp) live->RequestActivateApp();
      co_return;
    }
    co_await engine::EndOfFrame{};
  }
}

// Both completion reports pass through here first, so a pending activation is requested before the
// game's hook runs.
void FacebookManager::EndInitialization() {
  if (!initIsInProgress) return;
  initIsInProgress = false;
  if (hasToActivateApp) RequestActivateApp();
}

void FacebookManager::OnInitializationWithSuccessfulLoginCompleted() {
  EndInitialization();
  Game_OnInitializationWithSuccessfulLoginCompleted();
}

void FacebookManager::OnInitalizationWithoutLoginCompleted() {
  EndInitialization();
  Game_OnInitalizationWithoutLoginCompleted();
}

void FacebookManager::LogIn() { StartLogIn(Permissions); }

void FacebookManager::LogIn(const std::string& permission) { StartLogIn({permission}); }

void FacebookManager::StartLogIn(std::vector<std::string> permissions) {
  loginIsInProgress = true;
  if (!IsInitialized()) {
    Game_OnLogInFail("!implementation.IsInitialized");
    return;
  }
  // The timer and the forced portrait come before the SDK call, so even an answer given during
  // that call finds both in place and can undo them.
  StartRoutine(LoginTimeout(engine::Ref<FacebookManager>(this)));
  PluginsUtils::ForcePortraitOrientation(true);
  implementation->LogIn(permissions);
}

engine::Routine FacebookManager::LoginTimeout(engine::Ref<FacebookManager> self) {
  // Game time: it stands still while the game is paused.
  const double start = TimeManager::time();
  for (;;) {
    FacebookManager* live = self.get();
    if (live == nullptr || !live->loginIsInProgress) co_return;
    if (TimeManager::time() - start >= LOGIN_TIMEOUT_SECONDS) {
      // Going through OnLogInFail releases the orientation and lowers the flag as a real failure
      // would. A login paused after 4 s of game time still has 6 s left on resuming.
      live->OnLogInFail("LoginTimeout - Reached Time Out - Login is in progress: True");
      co_return;
    }
    co_await engine::EndOfFrame{};
  }
}

void FacebookManager::OnLogInSuccess() {
  // The orientation is released even for an answer that is then dropped.
  PluginsUtils::ForcePortraitOrientation(false);
  // An answer after the time-out already ended the attempt is dropped.
  if (loginIsInProgress) Game_OnLogInSuccess();
  loginIsInProgress = false;
}

void FacebookManager::OnLogInFail(const std::string& msg) {
  PluginsUtils::ForcePortraitOrientation(false);
  if (loginIsInProgress) Game_OnLogInFail(msg);
  loginIsInProgress = false;
}

void FacebookManager::LogOut() {
  if (IsInitialized()) implementation->LogOut();
}

void FacebookManager::Feed(const std::string& contentDescription, std::function<void(bool)> callback) {
  // All three feed options must have been set to non-empty text first; otherwise the callback gets
  // false at once and the orientation is never forced.
  if (feedContentURL.empty() || feedContentTitle.empty() || feedPhotoURL.empty() || implementation == nullptr) {
    if (callback) callback(false);
    return;
  }
  PluginsUtils::ForcePortraitOrientation(true);
  // The lambda captures only the callback, not this manager, so it does not depend on the manager
  // still existing. Portrait is released before the callback runs.
  implementation->Feed(feedContentURL, feedContentTitle, contentDescription, feedPhotoURL,
                       [callback = std::move(callback)](bool result) {
                         PluginsUtils::ForcePortraitOrientation(false);
                         if (callback) callback(result);
                       });
}

void FacebookManager::LogPurchase(float amount, const std::string& currency) {
  if (implementation == nullptr || PluginsUtils::IsDevelopmentBuild() || PluginsUtils::IsNotLiveServer()) return;
  // An unset function counts as not live; testing it first also avoids calling an empty
  // std::function, which would throw.
  if (!(isLiveServer && isLiveServer())) return;
  implementation->LogPurchase(amount, currency);
}

void FacebookManager::InviteFriends(const std::string& inviteTitle, const std::string& inviteText,
                                    const std::optional<std::vector<std::string>>& friendsIds,
                                    Implementations::InviteCallback callback) {
  // Login is checked only when there is a callback to answer; without one, a signed-out request
  // still reaches the implementation.
  if ((callback && !IsLoggedIn()) || implementation == nullptr) {
    if (callback) callback(false, "", std::nullopt);
    return;
  }
  implementation->InviteFriends(inviteTitle, inviteText, friendsIds, std::move(callback));
}

void FacebookManager::InviteFriendsByNativeSelector(const std::string& inviteTitle, const std::string& inviteText,
                                                    bool excludeFriends, Implementations::InviteCallback callback) {
  if ((callback && !IsLoggedIn()) || implementation == nullptr) {
    if (callback) callback(false, "", std::nullopt);
    return;
  }
  implementation->InviteFriendsByNativeSelector(inviteTitle, inviteText, excludeFriends, std::move(callback));
}

void FacebookManager::AskForPendingApprequests(Implementations::AppRequestsCallback callback) {
  // An empty response stands for the failure here, since this callback has no success flag.
  if ((callback && !IsLoggedIn()) || implementation == nullptr) {
    if (callback) callback(Utils::FacebookAppRequestResponse::Empty());
    return;
  }
  implementation->AskForPendingApprequests(std::move(callback));
}

bool FacebookManager::CheckPermission(const std::string& permission) const {
  // IsInitialized also covers a null implementation, so the call after it is never made through
  // null.
  return IsInitialized() && implementation->CheckPermission(permission);
}

// Unlike CheckPermission, this is forwarded even before the SDK is ready.
void FacebookManager::RefreshPermissions() {
  if (implementation != nullptr) implementation->RefreshPermissions();
}

}  // namespace Vel_Facebook
