#pragma once
// The preloader screen: screen and frame-rate set-up, a progress bar, a
// spinner, and the loading routine that waits for the configuration, starts
// the platform sign-ins, loads "main" on top, opens the session and signs in
// with the last credentials. The routine is hosted by the server connection
// so it outlives the preloader, which it destroys at its end. The areas it
// calls sit above the start-up, so it reaches them through its services.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
}

class UIPreloader : public engine::MonoBehaviour {
 public:
  // Services the routine calls whose areas provide them; the composition
  // root fills them in. Each may be left empty: a missing service is skipped,
  // as a missing manager would be (without configurationReady the routine
  // waits, as it would for a configuration that never comes).
  struct Services {
    // The component that hosts the routine, so it outlives the preloader (the
    // server connection's); without one the preloader hosts it itself.
    std::function<engine::Component*()> routineHost;
    // Configuration parsed: the configuration manager's dataReady.
    std::function<bool()> configurationReady;
    // Games-service manager: present, signed in, Initialize, PreloaderLogin.
    std::function<bool()> socialPlatformPresent;
    std::function<bool()> socialPlatformIsLoggedIn;
    std::function<void()> socialPlatformInitialize;
    std::function<void()> socialPlatformPreloaderLogin;
    std::function<void()> facebookInitialize;
    // Sign-in with the last used credentials: the login flow's.
    std::function<void(bool forceDisconnectionOnInternetNotReachable)> loginWithLastUsedCredentials;
    std::function<void(bool gcCollect)> requestUnloadUnusedAssetsNow;
    // Hides the waiting panel before a left-over holder is removed.
    std::function<void()> hideWaitingPanel;
    // Opens the game controller's session; false when there is no controller.
    std::function<bool()> openSession;
  };
  static Services& services();
  static void ResetServices();

  // Name of the left-over holder of objects kept across scene loads.
  static constexpr const char* kLeftOverHolderName = "DontDestroyOnLoad";

  engine::Ref<engine::GameObject> loadingIcon;
  engine::Ref<engine::Animation> loader;
  std::string loaderClip;
  std::string strSceneNameLoaded;

  static inline bool isHighQuality = false;
  static inline bool preloading = false;
  // The shared angle of the loading icons, in degrees (grows without wrapping).
  static inline float loadingRotZ = 0.0f;

  // The loading routine at step 0 for `self`; the caller hosts it.
  static engine::Routine LoadLevel(engine::Ref<UIPreloader> self);
  // The routine's current step (0 before it starts, kLoadStepDone once it has ended).
  static constexpr int32_t kLoadStepDone = 6;
  static int32_t loadStep() { return loadStep_; }
  static void ResetLoadStep() { loadStep_ = 0; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static inline int32_t loadStep_ = 0;
};
