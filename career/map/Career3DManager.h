#pragma once
// The career map's controller: starts the map (pools built a few objects per
// frame through the frame delayer, then a bounded wait for the stadium and
// snapshot bundles), shows and hides it with the career page, ends it when the
// player leaves the career, follows the chapter in view, keeps the player's
// label over the current stage and draws each stadium's weather.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "net/IConnectionStateListener.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
namespace ui {
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
class Animation;
}  // namespace engine

class CareerStageData;
class Career3DStadiumHandler;
class Career3DStageHandler;
class FrameDelayer;
class QuantizedDragMovementFollower;
class QuantizedDragMovementHandler;

// The player's avatar and level over the stage the player stands on.
class UIPlayerLabel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::GameObject> loadingAvatar;
  engine::Ref<engine::ui::Text> tfLevel;
  bool animEnabled = true;

  void FillData();
  void SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  void SetAnimEnabled(bool value) { animEnabled = value; }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

class Career3DManager : public Manager<Career3DManager>, public IConnectionStateListener {
 public:
  struct OnPlayerLabelSettedEventArgs {
    int32_t playerLabelStageId = 0;
    int32_t playerLabelChapterId = 0;
  };
  struct OnCurrentVisualizedChapterChangedEventArgs {
    int32_t currentVisualizedChapter = 0;
  };
  // A career match's result, kept from the reward page until the map plays it.
  struct CareerUpdateData {
    bool won = false;
    std::shared_ptr<CareerStageData> playedStage;
    int32_t starsWon = 0;
  };
  // The progress sequence after a won match; present while it runs.
  struct ProgressAnimationData {
    int32_t playerIsOnStageId = -1;
    int32_t stageWonId = -1;
    int32_t starsWon = 0;
    bool prizePopupOpened = false;
    bool prizeTaken = false;
    std::optional<int32_t> stageToMoveTo;
    // The stage's prize is owed only on its first win: a replay shows none and credits none.
    bool prizeDue = true;
    // For logs: the six fields by name, in order.
    std::string ToString() const;
  };
  // A won stage's special prize as its panel shows it.
  struct StagePrize {
    std::string title, description, prizeId;
    int32_t amount = 0;
    // The won stage: the server pays its special prize once.
    int32_t stageId = -1;
  };

  // What the map asks of areas that are not in this folder or not built yet.
  struct Hooks {
    FK_HOOKS_OF("Career3DManager::Hooks", Quillon::Core::Area::kCareerMap);
    // Made once the controller is up (the weather listens to the chapter in view).
    FK_HOOK(created, void(Career3DManager&));
    // Career snapshots: at start, at show, per chapter in view, at the end.
    FK_HOOK(snapsOnStartCareer, void());
    FK_HOOK(snapsOnShowCareer, void());
    FK_HOOK(snapsUnloadAll, void());
    FK_HOOK(downloadSnapsForChapter, void(int32_t chapterId));
    // The opponent's match balls drawn once in front of the map camera while it loads.
    FK_HOOK(gameplayFillInFrameDelayer, void(FrameDelayer&));
    FK_HOOK(gameplayOnFrameDelayerEnded, void());
    // The career page's and its friends' refresh when friends' progress arrives.
    FK_HOOK(updateFriendsAboveAndBelow, void());
    // Unix seconds now; the system clock when unset.
    FK_HOOK_SEAM(unixNow, "the system clock", int64_t());
    // The next stage opened by a win: its snapshot is fetched.
    FK_HOOK(snapsOnNextStage, void(int32_t stageId));
    // The prize panel of a won stage: shown (its hiding calls
    // OnLinkPrizePopupClosed), or the prize credited without showing it.
    FK_HOOK(showPrizePanel, void(const StagePrize& prize));
    FK_HOOK(creditPrizeWithoutPanel, void(const StagePrize& prize));
  };
  static Hooks& hooks();

  using Sender = Career3DManager*;
  engine::Event<Sender, const OnPlayerLabelSettedEventArgs&> OnPlayerLabelSetted;
  engine::Event<Sender, const OnCurrentVisualizedChapterChangedEventArgs&> OnCurrentVisualizedChapterChanged;

  // ---- scene ----
  engine::Ref<QuantizedDragMovementHandler> quantizedDragMovementHandler;
  engine::Ref<Career3DStadiumHandler> career3DStadiumHandler;
  engine::Ref<Career3DStageHandler> career3DStageHandler;
  engine::Ref<QuantizedDragMovementFollower> career3DCamera;
  engine::Ref<engine::ui::Canvas> playerLabelCanvas;
  engine::Ref<UIPlayerLabel> uiPlayerLabel;
  engine::Ref<FrameDelayer> frameDelayer;
  // The bundle wait gives up after this long (real seconds) and shows the map anyway.
  float bundleWaitTimeout = 20.0f;

  static inline bool PREWARM = false;
  static constexpr float kNarrowAspect = 0.56f;
  static constexpr float kNarrowFieldOfView = 68.0f;

  float playerLabelScaleFactor = 0.01785f;
  std::optional<int32_t> currentVisualizedChapter, fakeVisualizedChapter, newValueForFakeVisualizedChapter;
  std::optional<int32_t> stageToShow;
  bool playerLabelAnimationCount = false;
  bool StadiumUnlockAnimationOngoing = false;
  std::optional<ProgressAnimationData> progressAnimationData;
  std::optional<CareerUpdateData> careerUpdateData;
  bool animateStadiumCompletedExultPending = false;
  // The label's travel and fades (seconds) and the pauses after them.
  static constexpr float kLabelMoveSeconds = 1.0f;
  static constexpr float kLabelFadeSeconds = 0.5f;

  static Career3DManager* Instance() { return Get(); }

  bool StartCareer();
  bool IsLoaded() const { return isLoaded; }
  bool IsShowing() const { return isShowing; }
  bool IsWaitingForBundles() const { return waitingForBundles_; }
  void AbortLoading();
  void OnShowCareer(bool dontUpdateGfx);
  void OnHideCareer();
  void EndCareer(bool forced);
  void SetupPlayerLabel();
  void PlaceFriends(const std::map<int32_t, std::vector<protocol::friend_progress>>& data);
  void PlaceFriendsOnStage(int32_t, const std::vector<protocol::friend_progress>&) {}
  std::optional<int32_t> GetCurrentVisualizedChapter() const {
    return fakeVisualizedChapter ? fakeVisualizedChapter : currentVisualizedChapter;
  }
  void SetFakeVisualizedChapterValue();
  void HandleOnCurrentVisualizedChapterChanged(int32_t chapterId);
  void SetNormalizedPosition(float pos);
  void SetPositionOnStadium();
  void AnimateToPlayerStage();
  void SetUserDragEnabled(bool enabled);
  void PauseRendering();
  void ResumeRendering();
  bool RoutinesPaused() const { return routinesPaused; }
  const std::optional<ProgressAnimationData>& GetAnimation() const { return progressAnimationData; }
  void ComputeWeatherForStadiums();
  void setCameraFov();

  // ---- the progress after a match (Career3DManagerProgress.cpp) ----
  void UpdateCareerUpdateData(const std::shared_ptr<CareerStageData>& playedStage, bool won, int32_t starsWon);
  void OnUpdateCareer(bool animate);
  void EndShowProgress(bool force);
  void ShowLinkPrizePopup();
  void OnLinkPrizePopupClosed();
  void AnimateProgressFirst();
  void AnimateStadiumCompletedExult();
  void AnimateProgressSecond();
  void AnimateProgressThird();
  void AnimateProgressFourth();
  void AnimatePlayerLabel();
  void AnimatePlayerLabelWhenChangedStadium();
  void FakeProgressAnimation(int32_t starsWon);

  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool requested) override;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void OnAllRequestsFulfilled();
  void OnAllRequestsFailed();
  void ShowCareerPage();
  void StartBundleWait();
  static engine::Routine BundleWait(engine::Ref<Career3DManager> self);
  static bool BundlesWorking();
  static float MeanBundleProgress();
  engine::Camera* MapCamera() const;

  void ShowProgress(bool animate);
  void SubscribeProgressEvents();
  void UnsubscribeProgressEvents();
  void OnStageUpdateAnimationEnded();
  void OnStageUnlockAnimationEnded(int32_t step);
  void OnProgressMoveAnimationEnded();
  std::optional<StagePrize> WonStagePrize() const;
  void CreditPrizeWithoutPanel();
  void StartLabelFadeIn();
  static engine::Routine LabelMove(engine::Ref<Career3DManager> self, engine::Vector3 endPosition,
                                   engine::Vector3 endScale, float duration, bool carriesPrize);
  static engine::Routine LabelFadeOut(engine::Ref<Career3DManager> self, float duration);
  static engine::Routine LabelFadeIn(engine::Ref<Career3DManager> self, float duration);
  static engine::Routine WaitThenEnd(engine::Ref<Career3DManager> self, float seconds);

  engine::Ref<engine::ui::CanvasGroup> playerLabelCanvasGroup;
  engine::EventToken stageUpdateToken_ = 0, stageUnlockToken_ = 0, stadiumUnlockToken_ = 0;
  bool routinesPaused = false;
  bool isLoaded = false;
  bool isShowing = false;
  bool isHiding = false;
  bool hasFocus = true;
  bool restartCompletely = false;
  bool loadingAborted = false;
  bool cameraWasPaused = false;
  bool waitingForBundles_ = false;
  engine::RoutineHandle bundleWait_;
  engine::EventToken stagesChangedToken_ = 0;
  engine::EventToken centerToken_ = 0, moveToken_ = 0, fulfilledToken_ = 0, failedToken_ = 0;
  bool subscribedToConnection_ = false;
};
