#pragma once
// The very first thing a new player plays: a scripted shot at a single target
// in a stadium, before the main page is ever shown. The player swipes until
// the ball hits the target; a closing text and the continue button then start
// the first bot match (or, in some groups, the keeping lesson).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/striker/TouchEvent.h"
#include "match_ui/tutorial/InGameTutorial.h"

class UITutorialIngamePage;

class ShootingRaceTutorial : public InGameTutorial {
 public:
  // Game seconds after the preloading before a player who has not swiped sees the demonstration.
  static constexpr float kDemonstrationDelay = 2.8f;
  // Extra flight time before a shot counts as finished: a hit, a miss.
  static constexpr float kHitSettle = 0.5f;
  static constexpr float kMissSettle = 0.7f;
  static constexpr float kTapHandDelay = 2.0f;
  static constexpr float kBallHeight = 0.126f;
  static constexpr float kStrikerScale = 0.9f;
  static constexpr int32_t kStadiumPersonalization = 8;
  static constexpr const char* kStage = "Stage_02";

  // The preloading runs; the start-up flow waits while it is true.
  static inline bool loading = true;
  // Preloading progress 0 to 1, for the start-up flow's bar.
  static inline float loadingPerc = 0.0f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> TrailCamera;
  // Created once to warm its particles up; optional.
  std::string brokenTargetTemplate;

  // ---- state ----
  bool ShotDone = false;
  std::vector<std::string> toolTipStart;
  std::vector<std::string> toolTipEnd;
  int32_t currentStep = -1;
  float loadedTime = 0.0f;
  bool swipeStarted = false;
  bool targetDestroyed = false;
  bool firstTime = true;
  float showTapHandTime = -1.0f;
  engine::Ref<engine::GameObject> brokenTarget;
  float timeAtStart = 0.0f;

  // Analytics of the lesson; unset, nothing is reported.
  struct Hooks {
    FK_HOOKS_OF("ShootingRaceTutorial::Hooks", Quillon::Core::Area::kAnalytics);
    FK_HOOK(began, void());
    FK_HOOK(wrongShot, void());
    FK_HOOK(ended, void(int32_t seconds));
  };
  static Hooks& hooks();

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;

  void OnEnter() override;
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override;

  void OnSwipeState(Rerora::Player::TouchState state, bool isGood);

  void SetupPlayer();
  void SetupBall();
  void SetupTargets_Wall();
  void SetupOther();

  // The closing text's key for the player's group.
  static std::string ClosingTextKey(const std::string& base);
  static bool InRemovalGroup();

 private:
  engine::Routine SetUpMatch(int32_t entry);
  engine::Routine Preload();
  void OnStageLoaded();
  void FinishPreloading();
  void ResetShot();
  void DemonstrateSwipe();
  void HideMatchMakingPage();
  void DestroyBrokenTarget();
  void ShowContinueButton(bool shown);
  void AddSwipeHandler();
  void RemoveSwipeHandler();
  void CommonTeardown();
  // The match record while its controller lives; null otherwise.
  Rerora::GameplayManagerStateData* Match();
  bool IsCurrent() const;

  engine::EventToken swipeToken_ = 0;
  bool swipeSubscribed_ = false;
  // Each entry counts its own stage load; a load finishing after the state left does nothing.
  int32_t entry_ = 0;
};
