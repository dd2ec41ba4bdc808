#pragma once
// The full-screen panel shown while the game signs in and loads. The
// situation and the options wish are class-wide: the opener sets them before
// the panel shows. The connection reports to it through the class-wide
// operations, which skip a panel that is not there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/UIBar.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "ui/UINetworkError.h"
#include "ui/panels/UIScenePanel.h"

class UIWaitConnectionPanel : public UIScenePanel {
 public:
  enum class ConnectionSituation : int32_t { None = -1, Facebook = 0, Guest = 1, FakeLogin = 2, Google = 3, Apple = 4 };

  // A social sign-in keeps the inputs off until this panel closes after it.
  static constexpr const char* kSignInWait = "social sign-in";
  static constexpr const char* kLoadPlayerDataKey = "waiting_loading_player_data";
  static constexpr const char* PP_USER_SAW_LP = "USER_SAW_LOGIN_PAGE";
  static constexpr float kIconDegreesPerSecond = 150.0f;
  // How long the start-up waits for the first lesson's preloading (real seconds).
  static constexpr const char* kTutorialLoadingTimeoutKey = "tutorialLoadingTimeoutSeconds";
  static constexpr float kTutorialLoadingTimeout = 30.0f;
  // How long the walk waits for the mandatory (high priority) bundles (real seconds).
  static constexpr const char* kMandatoryBundlesTimeoutKey = "mandatoryBundlesTimeoutSeconds";
  static constexpr float kMandatoryBundlesTimeout = 30.0f;

  // What the mandatory-bundle check reads of one bundle manager.
  struct BundleManagerState {
    bool paused = false;
    bool working = false;
    bool ready = true;
    bool highestLayerIsHigh = false;
    // (download progress, load progress) of each bundle of the High layer.
    std::vector<std::pair<float, float>> highBundles;
  };

  static ConnectionSituation connectionSituation();
  static void SetConnectionSituation(ConnectionSituation value);
  static bool shouldGoToOptionsPageWhenClosing();
  static void SetShouldGoToOptionsPageWhenClosing(bool value);

  // The registry's panel; none before the interface scene exists.
  static UIWaitConnectionPanel* Current();

  // The login flow's give-up to the login page; the interface sits below the
  // login flow, so the composition root binds it. Unbound, nobody is sent.
  static inline std::function<void(UINetworkError::NetworkErrorTypes error)> goToLoginPage;
  // The session in which a guest is offered the login page (A/B-tested); -1: never.
  static inline std::function<int32_t()> loginPageAtSessionsCount;
  // The login page offered to a guest teases the social sign-in.
  static inline std::function<void(bool tease)> teaseFacebookInLoginPage;
  // The login persistence hears of a failed social sign-in.
  static inline std::function<void(bool apple)> onSocialLoginError;
  // What the walk waits for of areas not built; unbound, they are ready.
  static inline std::function<bool()> consentsFetching;
  static inline std::function<bool()> targetsInitialized;
  // The rating prompt hears that the connection is made and that the data is ready.
  static inline std::function<void()> rateItConnected;
  static inline std::function<void()> rateItDataReady;
  // Entering the lobby: a friend's gift notification may open the friends
  // page instead of the main page (true when it did). Unbound, a plain start.
  static inline std::function<bool()> enterFromFriendsGift;
  // Told false when the panel shows and true when it goes on to the main page.
  static inline std::function<void(bool loaded)> mainPageLoaded;
  static inline std::function<bool()> equippedItemsLoaded;
  // The customisation catalogue's bundle manager as the walk reads it; unbound, there is none.
  static inline std::function<std::vector<BundleManagerState>()> catalogueBundleStates;
  // The catalogue takes up the bundles cached in earlier sessions.
  static inline std::function<void()> evaluateCachedCatalogueBundles;

  // Where the hard tutorial stands; none outside it (and unbound).
  struct TutorialPosition {
    int32_t stateId = 0;
    int32_t step = 0;
  };
  static inline std::function<std::optional<TutorialPosition>()> hardTutorialPosition;
  static inline std::function<void()> stepTutorial;
  // The first lesson is given up, as on a lost connection; the server's index brings it back.
  static inline std::function<void()> leaveFirstLesson;
  // The first lesson's preloading.
  struct LessonLoading {
    float progress = 0.0f;
    bool loading = false;
  };
  static inline std::function<LessonLoading()> firstLessonLoading;
  // A lucky-shot, trick-shot or box challenge under way ends: signing in leaves it.
  static inline std::function<void()> quitMiniGameChallenges;

  // The login flow's steps.
  static void OnFacebookLoginError();
  static void OnAppleLoginError();
  static void GentlyDismiss();
  // The server closed the session; `reason` is a protocol::disconnect::reason_enum.
  static void OnClientDisconnectReceived(int32_t reason);

  // The connection is up: the panel now waits for the player data.
  static void OnConnectionToServerDone();
  // No connection attempt is left: the panel goes and the player lands on the
  // login page with the server-problems panel (unless one is shown already,
  // or the player is practising offline).
  static void OnConnectionFailed();

  // The player's own user info arrived ("OnPlayerDataReceived" broadcast).
  void OnPlayerDataReceived();

  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void SetExtraWaitTime(float seconds) { extraWaitTime = seconds; }
  void OnBeginPacksDownload();
  void OnEndPacksDownload();

  // Steps of the walk.
  // Lets every feature's download manager work (they start paused).
  static void StartAssetBundleManagers();
  static bool CheckAssetBundleManifestState(const std::vector<BundleManagerState>& managers);
  // False while mandatory bundles load; the title and bar then show the progress.
  bool CheckAssetBundleMandatoryState(const std::vector<BundleManagerState>& managers);
  static void EnterInteractiveMetagame();
  // The configured wait for the first lesson; the default when unset or not positive.
  static float TutorialLoadingTimeout();
  // The configured wait for the mandatory bundles; the default when unset or not positive.
  static float MandatoryBundlesTimeout();
  bool WalkRunning() const;

  const std::string& Title() const;
  bool ProgressBarShown() const { return barShown_; }
  float ProgressBarValue() const { return barValue_; }

  bool comingFromLogin = false;
  float extraWaitTime = 0.0f;
  // The art preloading runs once for this panel.
  bool preloadObjectsDone = false;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfWaitConnectionTitle;
  engine::Ref<engine::GameObject> loadingIcon;
  engine::Ref<UIBar> progressBar;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetTitle(const std::string& text);
  void ShowBar(bool shown, float value = 0.0f);
  engine::Routine TryToGoToMainPage();
  engine::Routine CloseDelayed(float delay, std::string page);
  void LookUpTexts();
  static std::vector<BundleManagerState> CustomizationBundleStates();

  std::string connectingTxt, connectingToGoogleTxt, connectingToFacebookTxt, connectToFacebookFailedTxt,
      connectingToAppleTxt, connectToAppleFailedTxt, loadPlayerDataTxt, disconnectedTxt, updateAssetBundlesTxt,
      loadingAssetBundlesTxt, loadingTxt;
  std::optional<std::string> prevWaitTxt_;
  bool pageInitialized_ = false;
  bool barShown_ = false;
  float barValue_ = 0.0f;
  engine::RoutineHandle walk_;
  // Counts the showings: a close asked for by an earlier one is called off.
  uint64_t showings_ = 0;

  // The title when the scene gives no label to show it in.
  std::string title_;
};
