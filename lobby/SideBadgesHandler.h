#pragma once
// Lays out a group of side badges: the announced badges wait until every one
// of a batch is ready, the visible ones are ordered by priority, a set of
// slots that fits their number is chosen, and badges slide in, out and
// between slots along curves. It knows nothing of what a badge means.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui
class SideBadgeItem;

enum class SideBadgeState : int32_t { None = 0, WaitForLoading = 1, Ready = 2, Showing = 3, Visible = 4, Hiding = 5 };

struct SideBadgePositioningSet {
  // Slots in display order.
  std::vector<engine::Ref<engine::ui::RectTransform>> Placeholders;
  int32_t PositionCount() const { return static_cast<int32_t>(Placeholders.size()); }
  void Fields(engine::FieldVisitor& v);
};

struct SideBadgeDefinition {
  std::string id;
  SideBadgeState state = SideBadgeState::None;
  float definitionTime = 0.0f;
  int32_t priority = 0;
  engine::Ref<SideBadgeItem> badgeTemplate;
  engine::Ref<SideBadgeItem> instantiatedBadge;
  bool handlerInstantiated = false;
  engine::Ref<engine::ui::RectTransform> currentAssignedPlaceholder;

  // Announced in an earlier frame.
  bool CanBeEvaluated() const;
  std::string ToString() const;
};

struct SideBadgeAnimationDefinition {
  std::shared_ptr<SideBadgeDefinition> thisBadge;
  engine::Vector2 startPosition;
  engine::Vector2 endPosition;
  // -1: not started; the first step starts it.
  float startTime = -1.0f;
  float duration = 0.0f;
  float delay = 0.0f;
  engine::AnimationCurve curve;

  SideBadgeAnimationDefinition(std::shared_ptr<SideBadgeDefinition> badge, engine::Vector2 start, engine::Vector2 end,
                               float duration, engine::AnimationCurve curve, bool registerStartTimeNow, float delay);
  // One step; true while running.
  bool Animate();
  void Finish();
  std::string ToString() const;
};

class SideBadgesHandler : public engine::MonoBehaviour {
 public:
  enum class AnimationType : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };
  enum class ReactivateLogic : int32_t { Ignore = 0, HideAndRecreate = 1 };
  using Definition = std::shared_ptr<SideBadgeDefinition>;

  // ---- scene data ----
  float EnteringAnimationDuration = 0.5f;
  engine::AnimationCurve EnteringAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float DelayedEnteringAnimationAmount = 0.0f;
  float ExitingAnimationDuration = 0.5f;
  engine::AnimationCurve ExitingAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float MovingAnimationDuration = 0.3f;
  engine::AnimationCurve MovingAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  AnimationType EnteringAnimationType = AnimationType::Left;
  AnimationType ExitingAnimationType = AnimationType::Left;
  ReactivateLogic DoubleDefineReactivateLogic = ReactivateLogic::Ignore;
  std::vector<SideBadgePositioningSet> PositioningSets;

  // ---- run-time ----
  engine::Ref<engine::ui::RectTransform> myRectTransform;
  // Index into PositioningSets; -1 when none is chosen (or none fits the data).
  int32_t currentPositioningSet = -1;
  std::vector<Definition> definedBadges;
  std::vector<Definition> visibleBadges;
  std::vector<SideBadgeAnimationDefinition> ongoingAnimations;
  bool initialized = false;
  // -1 = none, else 1-based.
  int32_t forcedPositioningSet = -1;
  int32_t forcedPositioningIndex = -1;

  void Fields(engine::FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDestroy() override;

  virtual void Initialize();
  virtual void Destroy();
  virtual void CheckOperationsOnBadges();

  bool IsBadgePresent(const std::string& id) const;
  // Present but on its way out: it counts as gone for whoever asked it away.
  bool IsBadgeHiding(const std::string& id) const;
  SideBadgeItem* GetInstantiatedBadge(const std::string& id) const;
  void AddBadgeWithTemplate(const std::string& id, int32_t priority, bool ready, SideBadgeItem* badgeTemplate);
  void AddBadgeWithInstance(const std::string& id, int32_t priority, bool ready, SideBadgeItem* instance);
  void SetBadgeAsReady(const std::string& id);
  void RemoveBadge(const std::string& id, bool forceNoAnimation, bool allowReposition);
  void ForcePositioningSetAndIndex(int32_t forcedNumberOfElements, int32_t forcedIndex);

  // -1 when the scene data holds no usable set (logged).
  int32_t SelectBestPositioningSetForElements(int32_t n) const;
  void SetupNewPositioningSet(std::vector<Definition>& badgesToShow);
  void UpdateAnimations();
  engine::Vector2 ComputeEnteringPosition(const SideBadgeItem& badge) const;
  engine::Vector2 ComputeExitingPosition(const SideBadgeItem& badge) const;

 protected:
  void Announce(const std::string& id, int32_t priority, bool ready, SideBadgeItem* badgeTemplate,
                SideBadgeItem* instance);
  int32_t VisibleNotHiding() const;
  void HandleEndedAnimation(const SideBadgeAnimationDefinition& animation);
  void DropAnimationsOf(const SideBadgeDefinition* badge);
  void Forget(const SideBadgeDefinition* badge);
  static engine::Vector2 Offset(AnimationType type, engine::Vector2 size);
  static float Now();
};
