#pragma once
// The lucky shot: one kick at a round paper target of nested circles, each a
// prize, bent by wind. One free attempt comes from the server on a timer; the
// others are golden shots the player owns. The client decides which circle
// the ball went through and reports it; the server grants the prize.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/LuckyShotData.h"
#include "config/records/PrizeData.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "match/striker/PlayerShots.h"
#include "net/RequestLedger.h"
#include "ui/WaitGuard.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rerora::Ball {
class BallPhysics;
}

namespace protocol {
class lucky_shot;
class minigame_response;
}  // namespace protocol

class LuckyShotPrize;
class LuckyShotTarget;
class UIAcquisitionFeedbackPopup;
class UILuckyShotIngame;

class LuckyShotManager : public Manager<LuckyShotManager> {
 public:
  // One circle of the current set-up, in index order (0 = centre).
  struct CircleData {
    float radius = 0;
    int32_t index = 0;
    bool collected = false;
    friend bool operator==(const CircleData& a, const CircleData& b) { return a.index == b.index; }
  };

  // Get() could only answer null while none exists; callers ask on every turn.
  static LuckyShotManager* Instance() { return AnyExists() ? Get() : nullptr; }

  LuckyShotManager() { ++liveCount_; }
  ~LuckyShotManager() override { --liveCount_; }
  // False while no lucky shot manager exists at all (awake or not), when
  // Get() must answer null: the ball asks at every step of a flight, and
  // each of those misses would scan every object of a duel.
  static bool AnyExists() { return liveCount_ > 0; }

  // Until the configuration is read; its general section then sets it (4 when it names none).
  static inline int32_t LS_UNLOCK_LEVEL = 3;
  static constexpr float holeSize = 0.3f;
  // Per-user preferences.
  const std::string PLAYER_PREF_CONFIGURATION_ID = "ls_id";
  const std::string PLAYER_PREF_SEEN_TUTORIAL = "ls_tutorial";
  const std::string PLAYER_PREF_WEATHER = "ls_weather";

  // ---- settings ----
  std::string targetTemplate = "minigames/LuckyShotTarget";
  // Close to the paper, looking back at the kicker's side of the goal.
  engine::Vector3 positionInFrontOfGoalForCamera{0, 1.3f, 6};
  engine::Vector3 rotationInFrontOfGoalForCamera{5, 180, 0};
  float cameraTransitionDuration = 1;
  float entryCameraAnimationInitialWaitDuration = 1;
  float entryCameraAnimationFinalWaitDuration = 0.8f;
  float outThresholdSquared = 15;
  engine::Ref<engine::Transform> targetPlaceholder;
  // How long the final routine waits for a prize the player never gets to collect
  // (no answer, or a prize of no kind a popup shows). A prize popup on screen
  // is waited for as long as it shows.
  float prizeCollectTimeout = 8;
  // How long the routines wait for an outstanding status request.
  float statusRequestTimeout = 10;

  // ---- server status ----
  bool hasDataFromServer = false;
  int32_t currentSetupId = 0;
  int32_t currentPrizeConfigurationId = -1;
  int32_t lastPrizeConfigurationId = -1;
  int64_t secsToNextFreeShot = 0;
  float timeWhenReceivedData = 0;
  std::vector<int32_t> alreadyWonItems;
  float windPowerDelta = 0;
  bool updateRequestRequested = false;
  // When the outstanding status request went: unanswered past statusRequestTimeout it is given up.
  double updateRequestedAt_ = 0;
  void ExpireUnansweredStatusRequest();
  bool FreeShotAvailable() const { return secsToNextFreeShot <= 0; }

  // What the lobby reads: the free shot, the wait, the complex-flow switch; kept in step with the status.
  bool freeShotAvailable = false;
  float remainingTime = -1.0f;
  bool MainMoreComplexFlow = true;
  // A new status arrived.
  engine::Event<> OnStatusUpdate;

  // ---- current set-up and attempt ----
  LuckyShotData currentLuckyShotData;
  const LuckyShotData& CurrentLuckyShotData() const { return currentLuckyShotData; }
  std::shared_ptr<LuckyShotPrize> currentLuckyShotPrizeData;
  std::vector<float> radiuses;
  std::vector<CircleData> activeRadiuses;
  bool ChallengeOnGoing = false;
  bool ShotOnGoing = false;
  bool HitGround = false, HitPole = false;
  bool alreadyCollided = false, willGoOut = false;
  int32_t lastHitIndex = -1;
  engine::Vector3 lastHitPosition{};
  std::shared_ptr<protocol::minigame_response> responseResult;
  bool responseArrived = false, hasWonPrize = false, rewardCollected = false, clientServerDesync = false;
  // What the connection had sent before the last kick's result: an answer to
  // an earlier request is a kick given up on, not this one's.
  std::optional<net::RequestLedger::Mark> resultAskedAfter;
  // The prize popup of the last result, while it lives.
  engine::Ref<UIAcquisitionFeedbackPopup> prizePopup;
  bool winSomethingThisSession = false, waitingForTutorialTap = false;
  // The golden shots the player owns: the player record's count, which the
  // session, purchases, prizes and each kick's answer keep.
  static int32_t OwnedPremiumShots();

  // ---- ball step and camera ----
  Rerora::Player::PlayerShots::ShotData ShotWithOffset, ShotWithForce;
  bool isFastShot = false;
  engine::Vector3 WindDir{1, 0, 0};
  float WindAcceleration = 0;
  engine::Vector3 positionWithOffset{}, positionWithoutOffset{}, previousPosition{};
  engine::Vector3 velocityWithOffset{}, velocityWithoutOffset{};
  engine::Vector3 previousBallPos{}, planeNormal{0, 1, 0};
  bool useRotation = false, nextTimeSkipRotation = false;
  int32_t CurrentWeather = 0;
  bool CanChangeWeather = true;
  bool useGhost = true;
  engine::Ref<LuckyShotTarget> target;
  engine::Ref<UILuckyShotIngame> LuckyShotIngamePageRef;
  // The camera's pose when the mode started: where the entry move ends.
  engine::Vector3 cameraStartPosition{}, cameraStartRotation{};
  // The stage the last Setup loaded.
  std::string loadedStage;

  // ---- status ----
  // Null: no status in the session.
  void SetConfigurationData(const protocol::lucky_shot* status);
  void OnNewData(const protocol::lucky_shot& newData);
  float GetRemainingTime() const;
  void RequestUpdate();

  // ---- the mode ----
  void Setup();
  void QuitLuckyShot(bool forShop, bool forced);
  void OnEnterChallenge();
  // Between kicks: the entry panel, whose Play or Close goes on.
  void ShowEnterPopup();
  void OnLuckyShotPurchaseSuccessful();
  void SetWeather(int32_t weatherType);
  void SetTutorialSeen();
  bool AreTherePrizesAvailable() const;

  // ---- one attempt ----
  void OnShotStart(engine::Vector3 startPosition);
  void OnShotEnded();
  void OnResultResponse(const protocol::minigame_response& result);
  // The kick's pay-out alone, for an answer that comes after the mode was left.
  static void PayKickResult(const protocol::minigame_response& result);
  bool ProcessResult();
  bool PrizePopupShowing() const;
  // The hit's x as it is sent: the server reads an exact 0 as no value.
  static float WireX(float x);
  void OnPrizesCollected(bool isBag, int32_t bagCategory);
  std::optional<PrizeData> GetPrizeData(int32_t prizeIndex, bool previousPrize);
  bool HasPreviousPrizeConfigurationId() const { return lastPrizeConfigurationId != -1; }
  void OnFlipAnimationSeen() { lastPrizeConfigurationId = -1; }
  void SetInitialVelocityWithOffset(engine::Vector3 vel) { velocityWithOffset = vel; }
  void SetInitialVelocityWithoutOffset(engine::Vector3 vel) { velocityWithoutOffset = vel; }

  // ---- target, wind, ball step, camera ----
  void NewTarget();
  void ClearTarget();
  void NewWindValues(bool afterTutorial);
  // The wind offset W the two courses are apart at most; × 0.85 for a fast shot.
  float WindOffset() const { return isFastShot ? WindAcceleration * 0.85f : WindAcceleration; }
  // One fixed step of the ball while the mode runs; none: the ball integrates itself.
  std::optional<engine::Vector3> GetNewPosition(bool stopEffectEnable, engine::Vector3 gravity, float timestep,
                                                engine::Vector3& constAccel, engine::Vector3& velocity,
                                                float flyingTime, float shotTime, float shotDuration,
                                                const Rerora::Player::PlayerShots::ShotData& lastShot);
  void OnBallMoved(Rerora::Ball::BallPhysics& ball, float frameTime);
  void OnBallTouchedTarget(engine::Vector3 hitPosition);
  // The centre of the paper in the world.
  engine::Vector3 TargetPosition() const;
  // Index of the circle a crossing at `hit` goes through; -1 for none.
  static int32_t HitCircle(const std::vector<CircleData>& circles, engine::Vector3 centre, engine::Vector3 hit);
  bool GetCameraRotation(engine::Transform* camTransform);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static inline int32_t liveCount_ = 0;

  void TakeStatus(const protocol::lucky_shot& status);
  void RefreshPrizeSet();
  void SetupWall();
  engine::Routine StopEffectEnableDelayed();
  // The hit's burst, words and cheer, a moment after the paper tears.
  engine::Routine NoticeDelayed(float delay);
  engine::Routine CameraFinalAnimation(float delay, bool wasFreeShot);
  engine::Routine CameraInitialAnimation();
  // A visit before any match waits for the match scene, then sets up.
  engine::Routine SetupOnceTheMatchSceneIsHere();
  WaitGuard matchSceneWait_;
  // The wind display's angle: 0 for Left, 180 for Right.
  float WindAngle() const;
  UILuckyShotIngame* Page() const { return LuckyShotIngamePageRef.get(); }

  engine::Ref<Rerora::Ball::BallPhysics> ball_;
  bool consolationSent_ = false;
};
