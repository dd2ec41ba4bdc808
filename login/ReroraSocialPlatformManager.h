#pragma once
// The game's entry to the platform's games service: one sign-in at start-up
// unless the player declined before, achievement reports, and the platform's
// achievements screen. The game server's time-out is suspended while the
// platform's own screens are up.

#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Vel_GameSocialPlatform {

using ResultCallback = std::function<void(bool)>;

namespace Implementations {

class GameSocialPlatformImplementation {
 public:
  virtual ~GameSocialPlatformImplementation() = default;
  virtual bool IsLoggedIn() = 0;
  virtual void Init() = 0;
  virtual void LogIn(ResultCallback callback) = 0;
  virtual void OnApplicationResumed() = 0;
  virtual void ShowAchievementsUI(std::function<void()> onDismissedCallback) = 0;
  virtual void UnlockAchievement(const std::string& achievementId, ResultCallback callback) = 0;
  virtual void ProgressAchievement(const std::string& achievementId, float value, ResultCallback callback) = 0;
};

// Forwards to the games-platform sign-in manager; progress in whole steps.
class AndroidGameSocialPlatformImplementation : public engine::MonoBehaviour, public GameSocialPlatformImplementation {
 public:
  bool IsLoggedIn() override;
  void Init() override;
  void LogIn(ResultCallback callback) override;
  void OnApplicationResumed() override {}
  void ShowAchievementsUI(std::function<void()> onDismissedCallback) override;
  void UnlockAchievement(const std::string& achievementId, ResultCallback callback) override;
  void ProgressAchievement(const std::string& achievementId, float value, ResultCallback callback) override;
};

}  // namespace Implementations

class ReroraSocialPlatformManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* skipGooglePlayLogin = "SkipGooglePlayLogin";

  static ReroraSocialPlatformManager* Instance();

  bool IsLoggedIn();
  // Once; later calls do nothing.
  void Initialize();
  void PreloaderLogin();
  void LogIn(ResultCallback callback);
  void UpdateGoogleLoginPref();
  void ShowAchievementsUI();
  void UnlockAchievement(const std::string& id, ResultCallback callback);
  void ProgressAchievement(const std::string& id, float value, ResultCallback callback);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void AfterAchievementsScreen();
  void InitializeAchievements();
  static void SuspendServerTimeOut();
  static void RestoreServerTimeOut();

  bool initWasCalled = false;
  engine::Ref<Implementations::AndroidGameSocialPlatformImplementation> implementation;
  std::optional<engine::EventToken> userDataLoaded_;
};

}  // namespace Vel_GameSocialPlatform
