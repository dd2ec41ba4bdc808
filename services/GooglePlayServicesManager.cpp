/*
 * Carries sign-in and achievement requests to the device and brings its later answers back to the
 * callers' callbacks. The manager copes with a missing implementation and adds the
 * silent-then-interactive sequence, while the implementation parks a callback, makes the device
 * call and returns. Update later takes the posted answers and sends each one as an engine message,
 * which the table in Messages maps to the handler that runs the parked callback. A request that
 * can't be sent is answered at once, so a callback may run before the request returns.
 */
#include "services/GooglePlayServicesManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "platform/DesktopGamesPlatform.h"

ENGINE_REGISTER_TYPE(Vel_GooglePlayServices::GooglePlayServicesManager, engine::Behaviour);
ENGINE_REGISTER_TYPE(Vel_GooglePlayServices::Implementations::GooglePlayServicesJavaNativeImplementation,
                     engine::Behaviour);

namespace Vel_GooglePlayServices {

namespace Implementations {

using Device = platform::DesktopGamesPlatform;

bool GooglePlayServicesJavaNativeImplementation::IsLoggedIn() { return Device::IsConnected(); }

void GooglePlayServicesJavaNativeImplementation::Init() {
  Device::SetLogsEnabled(LOGS_ARE_ENABLED);
  Device::CreateGoogleSignInClient();
}

// Shared by both kinds of sign-in, which differ only in the device function passed as connect.
// There is one slot for the callback, so the latest request is the one that gets the answer.
void GooglePlayServicesJavaNativeImplementation::SignIn(ResultCallback callback, void (*connect)()) {
  if (Device::IsConnected()) {
    if (callback) callback(true);
    return;
  }
  // Parked before connect runs, so that the callback is in place whenever the answer comes.
  loginCallback = std::move(callback);
  connect();
}

void GooglePlayServicesJavaNativeImplementation::LogInSilently(ResultCallback callback) {
  SignIn(std::move(callback), &Device::ConnectSilently);
}

void GooglePlayServicesJavaNativeImplementation::LogIn(ResultCallback callback) {
  SignIn(std::move(callback), &Device::Connect);
}

void GooglePlayServicesJavaNativeImplementation::ShowAchievementsUI(std::function<void()> onDismissedCallback) {
  if (!Device::IsConnected()) {
    // Nothing will be shown, so the screen counts as dismissed at once and a caller waiting for it
    // to close can go on.
    if (onDismissedCallback) onDismissedCallback();
    return;
  }
  achievementsUiDismissedCallback = std::move(onDismissedCallback);
  Device::ShowAchievementsUI();
}

void GooglePlayServicesJavaNativeImplementation::UnlockAchievement(const std::string& achievementId,
                                                                   ResultCallback callback) {
  if (!Device::IsConnected()) {
    if (callback) callback(false);
    return;
  }
  // Keyed by achievement id: a second request for "a" replaces the callback still waiting under
  // "a", and only the newer one is answered.
  unlockAchievementCallbacks[achievementId] = std::move(callback);
  Device::UnlockAchievement(achievementId);
}

void GooglePlayServicesJavaNativeImplementation::ProgressAchievement(const std::string& achievementId,
                                                                     int32_t currentProgress, ResultCallback callback) {
  if (!Device::IsConnected()) {
    if (callback) callback(false);
    return;
  }
  // Kept apart from the unlock callbacks, so an unlock and a progress request for the same id can
  // wait side by side.
  setstepsAchievementCallbacks[achievementId] = std::move(callback);
  Device::ProgressAchievement(achievementId, currentProgress);
}

void GooglePlayServicesJavaNativeImplementation::OnGooglePlayLoginResult(const std::string& text) {
  // The slot is emptied before the callback runs, because the callback may sign in again: after a
  // failed silent attempt the manager starts the interactive one from inside this call, which
  // fills loginCallback anew. Clearing it afterwards would wipe that new callback.
  ResultCallback callback = std::move(loginCallback);
  loginCallback = nullptr;
  if (callback) callback(text == "1");
}

void GooglePlayServicesJavaNativeImplementation::OnGooglePlayLogoutResult(const std::string&) {}

void GooglePlayServicesJavaNativeImplementation::OnGooglePlayAchievementsUiDismissed(const std::string&) {
  if (achievementsUiDismissedCallback) {
    // Runs a copy, so the callback may open the achievements again and replace the member while it
    // is still executing.
    std::function<void()> callback = achievementsUiDismissedCallback;
    callback();
  }
}

// Splits "id|result" and runs the callback waiting under that id. "a|1" and "a|1|later" succeed
// for "a", while "a|10" and a bare "a" fail. An id that was never requested is ignored.
void GooglePlayServicesJavaNativeImplementation::Answer(std::map<std::string, ResultCallback>& waiting,
                                                        const std::string& text) {
  const size_t bar = text.find('|');
  // Without a bar, find gives npos and the whole text becomes the id. Below, a missing second bar
  // likewise makes the length so large that substr stops at the end of the text.
  const std::string id = text.substr(0, bar);
  // Only the part right after the id tells the outcome; anything after a further bar is not ours.
  const bool success =
      bar != std::string::npos && text.substr(bar + 1, text.find('|', bar + 1) - (bar + 1)) == "1";
  auto found = waiting.find(id);
  if (found == waiting.end()) return;
  // The entry stays in the map with an empty callback, so a repeated answer finds nothing to run.
  // Emptying it before the call also lets the callback request the same id again without losing
  // its new entry.
  ResultCallback callback = std::move(found->second);
  found->second = nullptr;
  if (callback) callback(success);
}

void GooglePlayServicesJavaNativeImplementation::OnGooglePlayUnlockAchievementDone(const std::string& text) {
  Answer(unlockAchievementCallbacks, text);
}

void GooglePlayServicesJavaNativeImplementation::OnGooglePlaySetstepsAchievementDone(const std::string& text) {
  Answer(setstepsAchievementCallbacks, text);
}

// Callbacks for device answers run from here, within a frame, and not at the moment the device
// posts. An answer whose name has no handler is passed over quietly.
void GooglePlayServicesJavaNativeImplementation::Update() {
  for (const Device::Answer& answer : Device::TakeAnswers()) {
    SendMessage(answer.message, engine::MessageArg(answer.text), engine::SendMessageOptions::DontRequireReceiver);
  }
}

// The names are the contract with the device: an answer reaches its handler only if its message
// text matches an entry here. The table is built once, on the first call, and extends the base
// class's table so that the base messages still arrive.
const engine::MessageTable& GooglePlayServicesJavaNativeImplementation::Messages() const {
  using I = GooglePlayServicesJavaNativeImplementation;
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnGooglePlayLoginResult", &I::OnGooglePlayLoginResult),
       engine::Message("OnGooglePlayLogoutResult", &I::OnGooglePlayLogoutResult),
       engine::Message("OnGooglePlayAchievementsUiDismissed", &I::OnGooglePlayAchievementsUiDismissed),
       engine::Message("OnGooglePlayUnlockAchievementDone", &I::OnGooglePlayUnlockAchievementDone),
       engine::Message("OnGooglePlaySetstepsAchievementDone", &I::OnGooglePlaySetstepsAchievementDone)});
  return table;
}

}  // namespace Implementations

namespace {
engine::Ref<GooglePlayServicesManager>& Live() {
  static engine::Ref<GooglePlayServicesManager> instance;
  return instance;
}
}  // namespace

GooglePlayServicesManager* GooglePlayServicesManager::Instance() { return Live().get(); }

void GooglePlayServicesManager::Awake() {
  if (Live().get() != nullptr && Live().get() != this) {
    engine::Debug::LogError("There can be only one GooglePlayServicesManager");
  }
  Live() = this;
  // A child shares the fate of its parent, so the parent is the object kept across scene loads
  // when there is one. Only one level up is looked at.
  engine::Transform* parent = transform()->parent();
  engine::SceneManager::DontDestroyOnLoad(parent != nullptr ? parent->gameObject() : gameObject());
  implementation = gameObject()->AddComponent<Implementations::GooglePlayServicesJavaNativeImplementation>();
}

void GooglePlayServicesManager::OnDestroy() {
  // Cleared only while it still points here, so that destroying an older instance doesn't drop the
  // one that took its place.
  if (Live().get() == this) Live().Reset();
}

bool GooglePlayServicesManager::IsLoggedIn() {
  auto* impl = implementation.get();
  return impl != nullptr && impl->IsLoggedIn();
}

void GooglePlayServicesManager::Init() {
  if (auto* impl = implementation.get()) impl->Init();
}

// The callback hears one result for the whole sequence: a failed silent attempt is not reported by
// itself unless no implementation is left to try again. On success onSignedIn is told before the
// callback.
void GooglePlayServicesManager::LogIn(ResultCallback callback) {
  auto* impl = implementation.get();
  if (impl == nullptr) {
    if (callback) callback(false);
    return;
  }
  // The answer may come frames later, when this manager could already be destroyed. The lambdas
  // therefore hold a reference and look the manager up again instead of capturing this.
  engine::Ref<GooglePlayServicesManager> self(this);
  impl->LogInSilently([self, callback = std::move(callback)](bool signedIn) {
    GooglePlayServicesManager* manager = self.get();
    auto* live = manager != nullptr ? manager->implementation.get() : nullptr;
    if (signedIn || live == nullptr) {
      if (signedIn && manager != nullptr) manager->onSignedIn.Invoke(true);
      if (callback) callback(signedIn);
      return;
    }
    live->LogIn([self, callback](bool interactive) {
      if (GooglePlayServicesManager* m = self.get(); m != nullptr && interactive) m->onSignedIn.Invoke(false);
      if (callback) callback(interactive);
    });
  });
}

void GooglePlayServicesManager::ShowAchievementsUI(std::function<void()> onDismissedCallback) {
  if (auto* impl = implementation.get()) {
    impl->ShowAchievementsUI(std::move(onDismissedCallback));
  } else if (onDismissedCallback) {
    onDismissedCallback();
  }
}

void GooglePlayServicesManager::UnlockAchievement(const std::string& achievementId, ResultCallback callback) {
  if (auto* impl = implementation.get()) {
    impl->UnlockAchievement(achievementId, std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

void GooglePlayServicesManager::ProgressAchievement(const std::string& achievementId, int32_t currentProgress,
                                                    ResultCallback callback) {
  auto* impl = implementation.get();
  if (currentProgress <= 0 || impl == nullptr) {
    if (callback) callback(false);
    return;
  }
  impl->ProgressAchievement(achievementId, currentProgress, std::move(callback));
}

}  // namespace Vel_GooglePlayServices
