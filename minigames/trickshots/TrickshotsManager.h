#pragma once
// Street trickshots: a scheduled single-player mode. Each run plays a juggling
// trick and then a shot trick as animations; the player answers their tap and
// swipe steps inside time windows, every step earns points, and the points go
// to the server's reward track. A run costs a ticket or the free entry.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/WaitGuard.h"

namespace engine {
class Animator;
class AnimationClip;
class Camera;
class GameObject;
class RuntimeAnimatorController;
class Sprite;
class Transform;
}  // namespace engine

namespace protocol {
class purchase_product_result;
class streetsoccer_schedule;
}  // namespace protocol

namespace Quillon::BehaviourTree {
class BehaviourTree;
}

class TrickshotsServerHandler;
class TrickshotsRewardProgressionHandler;
class UITrickshotsIngamePage;

// One trick's data asset: its steps and its clips by character.
struct TricksData {
  struct TrickClipData {
    int32_t forGender = 0;
    std::shared_ptr<const engine::AnimationClip> clip;
    void Fields(engine::FieldVisitor& v);
  };
  // One quick-time step; times are on the animation clock.
  struct QTE {
    int32_t index = 0;
    int32_t qteType = 0;  // TrickshotsManager::QTEType
    float startTime = 0, goodTimeLow = 0, perfectTimeLow = 0, perfectTimeHigh = 0, goodTimeHigh = 0, endTime = 0;
    int32_t swipeType = 0;  // TrickshotsManager::SwipeType
    void Fields(engine::FieldVisitor& v);
  };

  int32_t id = 0;
  std::shared_ptr<engine::Sprite> trickIcon;
  float trickEndWaitTime = 1.0f;
  std::vector<QTE> qtes;
  std::vector<TrickClipData> idleAnimation, trickshotAnimation, ballIdle, ballAnimation;
  std::shared_ptr<const engine::AnimationClip> cameraAnimation;
  void Fields(engine::FieldVisitor& v);

  // The clip of the first entry made for every bit of `character`, else the first entry's.
  static std::shared_ptr<const engine::AnimationClip> ClipFor(const std::vector<TrickClipData>& list, int32_t character);
  std::shared_ptr<const engine::AnimationClip> GetIdleAnimation(int32_t c) const { return ClipFor(idleAnimation, c); }
  std::shared_ptr<const engine::AnimationClip> GetTrickshotAnimation(int32_t c) const { return ClipFor(trickshotAnimation, c); }
  std::shared_ptr<const engine::AnimationClip> GetBallIdleAnimation(int32_t c) const { return ClipFor(ballIdle, c); }
  std::shared_ptr<const engine::AnimationClip> GetBallAnimation(int32_t c) const { return ClipFor(ballAnimation, c); }
};

class TrickshotsManager : public Manager<TrickshotsManager> {
 public:
  enum class TrickType : int32_t { Juggles = 0, Shot = 1 };
  enum class QTEType : int32_t { Tap = 0, Swipe = 1 };
  enum class SwipeType : int32_t { Right = 0, TopRight = 45, Top = 90, TopLeft = 135, Left = 180 };
  enum class OutcomeType : int32_t { Early = 0, Late = 1, Ok = 2, Perfect = 3, SwipeWrongDirection = 4, None = 5 };

  struct Trickshot {
    int32_t id = 0;
    std::string trickName;
    const TricksData* data = nullptr;
    TrickType trickType = TrickType::Juggles;
  };
  struct TrickshotSchedule {
    int32_t id = 0;
    std::string rewardId, rewardTrackId;
    std::string boxLocalisationId[4]{};
    int32_t boxProductId[4] = {8000, 8000, 8000, 8000};
  };
  struct PointsHistory {
    int32_t points = 0;
    int32_t qteIndex = 0;
  };
  using PointsByTrick = std::vector<std::pair<int32_t, std::vector<PointsHistory>>>;

  static TrickshotsManager* Instance() { return Get(); }

  static constexpr const char* PP_DIFFICULTY_INDEX = "tricks_d_i";
  static constexpr const char* PLAYER_PREF_SEEN_TUTORIAL = "ts_tutorial";
  static constexpr const char* PP_CLAIMED_PREFIX = "tricks_claimed_";
  static constexpr float TRICKSHOT_CAMERA_FOV = 52;
  static constexpr const char* SHEET_SETTINGS_CONFIGURATION = "streetTricksSettings";
  static constexpr const char* SHEET_SCHEDULE_CONFIGURATION = "streetTricksSchedule";
  static constexpr const char* SHEET_LIST_CONFIGURATION = "streetTricksList";
  static constexpr const char* STADIUM_NAME = "Street_Stadium";
  static constexpr const char* STADIUM_BUNDLE = "street_stadium";
  static constexpr const char* INGAME_PAGE = "UITrickshotsIngamePage";

  // What the mode asks of the rest of the game; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("TrickshotsManager::Hooks", Quillon::Core::Area::kMiniGames);
    FK_HOOK(playerLevel, int32_t());
    FK_HOOK(isStadiumBundleCached, bool(const std::string& bundle));
    FK_HOOK(markStadiumBundlesDownloadable, void(const std::vector<std::string>& bundles));
    FK_HOOK(activeCharacter, int32_t());  // Male 3, Female 12, 0 unknown
    FK_HOOK(showEnterPanel, void(bool isAfterGame));
    FK_HOOK(hideEnterPanel, void());
  };
  static Hooks& hooks();

  // The product id of the ticket; -1 until the settings sheet is read.
  static inline int32_t ticketId = -1;

  // ---- settings (sheets) ----
  int32_t unlockLevel = 3;
  float premiumTicketPointMul = 0;
  int32_t startingDifficultyIndex = 0;
  std::vector<float> difficultyMultipliers;
  int32_t maxPointsPerQTE = 100;
  int32_t maxGoodPoints = 80, minGoodPoints = 20;
  std::optional<std::map<std::string, TrickshotSchedule>> allTrickshotSchedule;
  std::optional<std::map<int32_t, Trickshot>> allTrickshots;
  // Trick order as the list sheet gave it (the random choice walks it).
  std::vector<int32_t> trickOrder;
  // ---- editor data ----
  std::vector<TricksData> tricksData;
  engine::Ref<Quillon::BehaviourTree::BehaviourTree> trickshotBt;
  // How long a ticket purchase's answer and the ticket it brings are waited for.
  float purchaseWaitTime = 5.0f;
  float ticketArrivalTimeout = 10.0f;

  // ---- schedule and entry ----
  bool hasDataFromServer = false;
  std::string rewarTrackId;
  int32_t endTimestamp = 0;
  bool freeEntryAvailable = false;
  float nextFreeEntryIn = 0;
  // The free entry is as the server last told it (a schedule or a run's answer),
  // not the client's own guess after spending it.
  bool freeEntryFromServer = false;
  engine::Event<> OnFreeAttemptReady;

  // ---- the staged mode and the run ----
  bool ChallengeOnGoing = false;
  bool isPremiumChallenge = false;
  int32_t currentMultiplierIndex = 0;
  int32_t currentId = 0;
  const Trickshot* currentTrickshotdata = nullptr;
  // Trick by trick in the order played, each with its judged steps in order.
  PointsByTrick sessionPointsByTrickId;
  int32_t sessionScore = 0, extraScorePremium = 0;
  float animationAbsoluteTimer = 0;
  bool animationOnGoing = false;
  bool waitingForPurchaseResult = false;
  std::shared_ptr<protocol::purchase_product_result> purchaseProductResult;
  bool waitingForTutorialTap = false;
  // The match camera's culling mask, saved once at the first staging (0 = not yet).
  int32_t oldCameraMask = 0;

  // ---- the stage rig ----
  // Templates of the ball rig (its first child holds the ball) and of the
  // trickshots camera.
  std::string ballRigTemplate = "minigames/TrickshotsBallRig";
  std::string cameraRigTemplate = "minigames/TrickshotsCamera";
  // The striker's controller for the run when its avatar names none.
  std::string strikerController = "Striker";
  engine::Ref<engine::Transform> mainCameraTransform, cameraEmote, ball;
  engine::Ref<engine::GameObject> ballTrickshotsInstance, cameraTrickshotsInstance;
  // What staging takes, saved to be put back on leaving.
  engine::Ref<engine::Transform> cameraStartParent, ballStartParent;
  engine::Vector3 cameraStartPosition{}, cameraStartRotation{}, emoteCameraStartPosition{};
  engine::Quaternion emoteCameraStartRotation = engine::Quaternion::identity();
  engine::Vector3 prevBallScale = engine::Vector3::one();
  engine::Ref<engine::Camera> oldTrailCam;
  float oldFieldOfView = 0;
  std::shared_ptr<const engine::RuntimeAnimatorController> cameraEmoteOldController, ballOldController,
      strikerOldController;
  bool cameraStaged = false, emoteStaged = false, ballStaged = false, trailCamStaged = false, fovSaved = false;
  // The striker's animator was added for the run (and goes with it).
  bool strikerAnimatorAdded = false;

  TrickshotsManager();
  ~TrickshotsManager() override;

  // ---- configuration and schedule ----
  void OnConfigReady();
  void OnServerDataReceived(const protocol::streetsoccer_schedule* schedule);
  void SetSecondsToNextFreeAttempt(float seconds);
  void Unset() { hasDataFromServer = false; }
  bool IsMinigameActiveAndVisible() const;
  float GetRemainingTime() const;
  bool IsLastPrizeClaimed() const;
  void OnLastPrizeClaimed(int32_t rank);
  int32_t GetAvailableTickets() const;
  bool HasPremiumTickets() const;
  bool IsFreeTicketAvailable() const { return freeEntryAvailable; }
  float GetTimeRemainingUntilFreeTicket() const { return nextFreeEntryIn; }
  int32_t GetTicketId() const { return ticketId; }
  const TrickshotSchedule* GetCurrentTrickshotSchedule() const;
  // A stored difficulty index brought within the multipliers (0 with none).
  static int32_t ClampedDifficultyIndex(int32_t stored, size_t multipliers);
  // Why the mode cannot be entered with these sheets; empty when it can.
  std::string MissingPlayData() const;

  // ---- entry, purchase, tutorial, run, leave ----
  void Setup();
  void FinalizeSetup();
  void BuyEntryTicket();
  virtual void OnSoftPurchaseResponse(const protocol::purchase_product_result& data);
  engine::Routine StartTutorial();
  void SetTutorialSeen();
  void StartTrickshots();
  void QuitTrickshots(bool forced, bool forBags);

  // ---- run operations ----
  int32_t GetNextTrickshotToPlay(TrickType type) const;
  void NextTrickshot();
  int32_t NextQTE();
  const TricksData::QTE* GetQteData(int32_t index) const;
  const Trickshot* GetCurrentTrickData() const { return currentTrickshotdata; }
  static OutcomeType GetOutcome(float t, const TricksData::QTE& step);
  void QTEDone(float t, const TricksData::QTE& step, bool inputTaken, OutcomeType outcome);
  // The points of a step: judged, rounded, halves to even.
  int32_t PointsFor(float t, const TricksData::QTE& step, OutcomeType outcome) const;
  void EvaluatePoints();
  void OnChallengeEnd();
  // R(mul × points), halves to even: the extra points of a ticket run.
  static int32_t PremiumExtra(float mul, int32_t points);

  // ---- rig and animation clock ----
  void IdleAnimation();
  void StartAnimation();
  void SetAnimationSpeed();
  void ResetAnimationSpeed();
  void StopTimer() { animationOnGoing = false; }
  float GetCurrentAnimationDuration() const;
  // The scene's camera, emote rig and striker, and the rig instances.
  void TakeSceneReferences();
  void SetupPlayer();
  void InitCamera();
  void InitBall();
  void SetAnimators();
  // The camera's parent, pose, mask and field of view as before the stage.
  void RestoreCamera();
  void RestoreBall();
  void RestoreControllers();
  // The striker's animator for the run: its own when it has one, else one added
  // until the stage is put back.
  void AddStrikerAnimator();
  void RemoveStrikerAnimator();
  // The controller of the striker's avatar for the character, else its animator's own.
  std::shared_ptr<const engine::RuntimeAnimatorController> StrikerAvatarController(int32_t character) const;
  // The stage's culling mask: the saved one with the "TransparentFX" layer
  // added as a bit, so a mask that already holds it stays as it is.
  static int32_t StageCameraMask(int32_t savedMask);
  int32_t cameraMaskTrickshot() const { return StageCameraMask(oldCameraMask); }
  void OnReset();
  int32_t ActiveCharacter() const;

  // ---- read-only views ----
  bool IsPremiumChallenge() const { return isPremiumChallenge; }
  float PremiumTicketPointMul() const { return premiumTicketPointMul; }
  int32_t SessionScore() const { return sessionScore; }
  int32_t ExtraScorePremium() const { return extraScorePremium; }
  int32_t MaxPointsPerQTE() const { return maxPointsPerQTE; }
  float CurrentDifficulty() const;
  std::string EntranceForAnalytics() const;
  float CurrentAnimationAbsoluteTimer() const { return animationAbsoluteTimer; }
  TrickshotsServerHandler& ServerHandler() { return *serverHandler_; }
  TrickshotsRewardProgressionHandler& RewardProgressionHandler() { return *rewardHandler_; }
  static const char* GetStadiumName() { return STADIUM_NAME; }
  UITrickshotsIngamePage* IngamePage() const;
  // The striker's, the emote camera's and the ball rig's animators while staged.
  engine::Ref<engine::Animator> strikerAnimator, cameraEmoteAnimator, ballAnimator;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine ShowEnterPopup();
  // Set up before any match, the tricks wait for the match scene.
  engine::Routine EnterOnceTheMatchSceneIsHere();
  // A set-up given up: the loader goes and the screen comes back over the page the player came from.
  static void GiveUpSetup();
  void EnterTheStreetStadium();
  engine::Routine WaitSoftPurchaseResult(float waitingTime);
  void ParseSettings();
  void WriteTrickBlackboard();
  void PlayOn(engine::Animator* animator, const std::string& state, float speed = -1);

  std::unique_ptr<TrickshotsServerHandler> serverHandler_;
  std::unique_ptr<TrickshotsRewardProgressionHandler> rewardHandler_;
  bool configSubscribed_ = false;
  // The session's last schedule, taken again once the sheets are read.
  std::shared_ptr<protocol::streetsoccer_schedule> lastSchedule_;
  // The entry loaded the street stadium where no stage was loaded.
  bool stageLoadedOverNone_ = false;
  // Inputs off from the entry to the street stage standing, and over a ticket purchase.
  WaitGuard setupGuard_;
  WaitGuard purchaseGuard_;

 public:
  // Off from the first trick loaded to the run's last node; each trick restarts it.
  WaitGuard runGuard;
};
