#pragma once
// Sign-in to the games platform and its achievements, over the device's
// bindings; the device answers as engine messages to the implementation's object.

#include <functional>
#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace Vel_GooglePlayServices {

using ResultCallback = std::function<void(bool)>;

namespace Implementations {

class GooglePlayServicesImplementation {
 public:
  virtual ~GooglePlayServicesImplementation() = default;
  virtual bool IsLoggedIn() = 0;
  virtual void Init() = 0;
  virtual void LogInSilently(ResultCallback callback) = 0;
  virtual void LogIn(ResultCallback callback) = 0;
  virtual void ShowAchievementsUI(std::function<void()> onDismissedCallback) = 0;
  virtual void UnlockAchievement(const std::string& achievementId, ResultCallback callback) = 0;
  virtual void ProgressAchievement(const std::string& achievementId, int32_t currentProgress,
                                   ResultCallback callback) = 0;
};

class GooglePlayServicesJavaNativeImplementation : public engine::MonoBehaviour,
                                                   public GooglePlayServicesImplementation {
 public:
  // The device class whose static methods these calls are; the desktop's
  // games platform stands in for it.
  static constexpr const char* JAVA_BINDINGS_CLASS = "com.quillon.googleplayservices.GooglePlayBindings";
  static constexpr bool LOGS_ARE_ENABLED = false;

  bool IsLoggedIn() override;
  void Init() override;
  // Already signed in: answered true at once, so that a caller waiting with a
  // suspended server time-out always hears back.
  void LogInSilently(ResultCallback callback) override;
  void LogIn(ResultCallback callback) override;
  void ShowAchievementsUI(std::function<void()> onDismissedCallback) override;
  void UnlockAchievement(const std::string& achievementId, ResultCallback callback) override;
  void ProgressAchievement(const std::string& achievementId, int32_t currentProgress, ResultCallback callback) override;

  // The device's answers.
  void OnGooglePlayLoginResult(const std::string& text);
  void OnGooglePlayLogoutResult(const std::string& text);
  void OnGooglePlayAchievementsUiDismissed(const std::string& text);
  void OnGooglePlayUnlockAchievementDone(const std::string& text);
  void OnGooglePlaySetstepsAchievementDone(const std::string& text);

  // Delivers what the device posted since the last frame.
  void Update() override;
  const engine::MessageTable& Messages() const override;

 private:
  void SignIn(ResultCallback callback, void (*connect)());
  static void Answer(std::map<std::string, ResultCallback>& waiting, const std::string& text);

  ResultCallback loginCallback;
  std::function<void()> achievementsUiDismissedCallback;
  std::map<std::string, ResultCallback> unlockAchievementCallbacks;
  std::map<std::string, ResultCallback> setstepsAchievementCallbacks;
};

}  // namespace Implementations

class GooglePlayServicesManager : public engine::MonoBehaviour {
 public:
  static GooglePlayServicesManager* Instance();

  // Told after a sign-in sequence succeeded: true when the silent attempt did.
  engine::Event<bool> onSignedIn;

  bool IsLoggedIn();
  void Init();
  // Silent first; one interactive attempt when that fails.
  void LogIn(ResultCallback callback);
  void ShowAchievementsUI(std::function<void()> onDismissedCallback);
  void UnlockAchievement(const std::string& achievementId, ResultCallback callback);
  // Progress of 0 or less is answered false and sent nowhere.
  void ProgressAchievement(const std::string& achievementId, int32_t currentProgress, ResultCallback callback);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<Implementations::GooglePlayServicesJavaNativeImplementation> implementation;
};

}  // namespace Vel_GooglePlayServices
