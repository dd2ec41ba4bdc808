#pragma once
// The one career lives bar: a dot per life, the countdown to the next life or
// the infinite-matches time, and the plus button to the refill panel. Pages
// attach it under an anchor of theirs and switch it on and off. It animates
// lives lost and refilled, and asks the server once for a fresh status when
// a timer has run out.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Animator;
class GameObject;
class Template;
class Transform;
namespace ui {
class HorizontalLayoutGroup;
class LayoutElement;
class Text;
}  // namespace ui
}  // namespace engine
namespace platform {
class TimeSpan;
}  // namespace platform
class ImageFillerAnimatorScript;

class HealthBarDotHandler : public engine::MonoBehaviour {
 public:
  engine::Ref<ImageFillerAnimatorScript> imageFiller;
  engine::Ref<engine::Animator> myAnimator;
  // The animator state last asked for ("Idle", "Lose", "Refill").
  std::string lastState;

  void SetFull();
  void SetEmpty(bool makeStopwatchAppear);
  void AnimateFull();
  void AnimateEmpty(bool makeStopwatchAppear);
  void EventuallyShowStopwatch() {}
  void EventuallyRemoveStopwatch() {}

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Fetch();
  void PlayState(const char* state);
  static engine::Routine DrainLater(engine::Ref<HealthBarDotHandler> self);
};

class CareerHealthBarHandler : public Manager<CareerHealthBarHandler> {
 public:
  // The server names the maximum lives; the bar shows at most this many dots.
  static inline int32_t maxDots = 8;

  engine::Ref<engine::GameObject> Infinite, Finite, infiniteMatchesRoot, refillTextWrapper;
  engine::Ref<engine::ui::Text> InfiniteMatchesText, InfiniteMatchesTimerText, tfRefillTimer;
  engine::Ref<engine::Transform> lifesHolder;
  engine::Ref<engine::ui::LayoutElement> plusButton, refillTextLayoutElement;
  std::string lifeGO;

  float careerUpdateTimer = -1;
  bool careerRefillLifeRequested = false;
  bool infiniteMatchesActive = false;
  std::vector<engine::Ref<HealthBarDotHandler>> barDots;
  int32_t healthPrev = 0;
  bool enableHealthUpdate = false;
  std::vector<engine::Ref<engine::GameObject>> livesList;
  bool started = false;

  static CareerHealthBarHandler* Instance() { return Get(); }

  void Attach(engine::Transform* parent, engine::Vector3 offset);
  void EnableHealthUpdate(bool value);
  void Reset();
  void OnCareerStatusUpdateReceived(const protocol::career_status_data& data);
  void Signal_OnBuyChancesRelease();
  void SetupHealthStatus(bool active);
  void InitializeDotsBar(int32_t maxLifes);
  void SetupDotsBar(int32_t activeN);
  void StartLifeLostFx(int32_t idx);
  void StartLifeRefillFx(int32_t idx);
  void ShowRefillTimer();
  void HideRefillTimer();
  static std::string GetTimeToNextLifeString(const platform::TimeSpan& timeSpan);
  // The bar's per-frame work; runs while the bar is switched on.
  void UpdateHealth();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void RequestStatusOnce();
};
