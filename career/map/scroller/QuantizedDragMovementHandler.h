/*
 * Callers describe the key positions with KeyPositionDefinition entries and hand them over through
 * ConfigureViaPositionDefinitions; the component holds KeyPosition entries in one sorted array.
 * Neighbour links, search results and the current position fields are indices into that array with
 * -1 for none, while the id-based calls and event arguments use the ids from the definitions.
 * Movement is requested either at once through the Set methods or over time through the Animate
 * methods, both of which return a bool. Inline getters only read stored state such as
 * currentDragPosition, currentPosition and currentState, and listeners follow changes through the
 * public events.
 */
#pragma once
// A drag-and-snap scroller: vertical drags of finger 0 move a drag position
// along one axis that comes to rest only on key positions, and every drag
// position maps to a world point (straight or Bezier segments between key
// positions). Releases fling or snap to Primary key positions; callers can set
// or animate the position. The career map moves its camera with it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/scene/Bezier.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"

class QuantizedDragMovementHandler : public engine::MonoBehaviour {
 public:
  // The numeric order carries meaning: HasWorstType compares the underlying values, so a lower
  // number ranks as better. Inserting or renumbering a value shifts what each filter lets through.
  enum class KeyPositionType : int32_t { Primary = 0, Secondary = 1, Animation = 2 };
  enum class HandleComputeType : int32_t { Manual = 0, AutoFromNearest = 1, None = 2 };
  enum class State : int32_t { Still = 0, Dragging = 1, Centering = 2 };
  enum class Ease : int32_t { Linear = 0, OutSin = 1, InSin = 2, InOutSin = 3, Bounce = 4 };

  // The vector is present whatever the type says. Filling in manualHandle alone leaves type at
  // None, so a manual handle needs both members set.
  struct HandleDefinition {
    HandleComputeType type = HandleComputeType::None;
    engine::Vector3 manualHandle{};
  };

  struct KeyPositionDefinition {
    int32_t id = 0;
    int32_t groupId = 0;
    bool enabled = true;
    float dragPosition = 0;
    KeyPositionType type = KeyPositionType::Primary;
    bool countsForAbsolute = false;
    engine::Vector3 worldPosition{};
    HandleDefinition previousHandle;
    HandleDefinition nextHandle;
  };

  // The stored counterpart of KeyPositionDefinition. Its handles are plain vectors without a
  // HandleComputeType, so how a handle was obtained can't be read back from here.
  struct KeyPosition {
    int32_t id = 0;
    int32_t groupId = 0;
    bool enabled = true;
    float dragPosition = 0;
    KeyPositionType type = KeyPositionType::Primary;
    bool countsForAbsolute = false;
    engine::Vector3 previousHandle{};
    engine::Vector3 worldPosition{};
    engine::Vector3 nextHandle{};
    // Neighbours in drag order, as indices into the sorted array (-1 none).
    int32_t next = -1, prev = -1;
    // Links are indices rather than pointers, so they survive a reallocation or a copy of the
    // whole array. Inserting, removing or reordering entries makes them point at the wrong
    // neighbours, and they must then be rebuilt.
    int32_t nextAtLeatSecondary = -1, prevAtLeatSecondary = -1;
    int32_t nextPrimary = -1, prevPrimary = -1;

    // Passes the filter of a worst type: Animation lets every type through.
    bool HasWorstType(KeyPositionType worst) const {
      // With worst set to Secondary (1), Primary (0 <= 1) and Secondary (1 <= 1) pass and
      // Animation (2) fails. With worst set to Primary, just Primary passes.
      return static_cast<int32_t>(type) <= static_cast<int32_t>(worst);
    }
  };

  struct OnPositionChangedEventArgs {
    engine::Vector3 position;
  };
  struct OnKeyPositionChangedEventArgs {
    int32_t keyPositionId = 0;
    int32_t keyPositionGroupId = 0;
    KeyPositionType keyPositionType = KeyPositionType::Primary;
  };
  // Has the same shape as OnKeyPositionChangedEventArgs but is a separate type, so the compiler
  // keeps listeners for the two kinds of event apart.
  struct OnActiveKeyPositionChangedEventArgs {
    int32_t activeKeyPositionId = 0;
    int32_t activeKeyPositionGroupId = 0;
    KeyPositionType keyPositionType = KeyPositionType::Primary;
  };
  // hasFinished starts out false, so whoever raises the event must set it explicitly to report a
  // completed animation.
  struct OnAnimationEndedEventArgs {
    int32_t animationId = 0;
    bool hasFinished = false;
  };

  using Sender = QuantizedDragMovementHandler*;
  engine::Event<Sender> OnMovementBegin;
  engine::Event<Sender> OnDragBegin;
  engine::Event<Sender> OnDragEnded;
  engine::Event<Sender> OnMovementEnded;
  // Arguments arrive by const reference. A listener that needs them after its call returns should
  // copy them instead of keeping the reference.
  engine::Event<Sender, const OnPositionChangedEventArgs&> OnPositionChanged;
  engine::Event<Sender, const OnKeyPositionChangedEventArgs&> OnKeyPositionChanged;
  engine::Event<Sender, const OnKeyPositionChangedEventArgs&> OnKeyPositionChangedType;
  engine::Event<Sender, const OnActiveKeyPositionChangedEventArgs&> OnActiveKeyPositionChanged;
  engine::Event<Sender, const OnActiveKeyPositionChangedEventArgs&> OnActiveKeyPositionChangedType;
  engine::Event<Sender, const OnAnimationEndedEventArgs&> OnAnimationEnded;

  // ---- scene ----
  float startDragNormalizedOffset = 0.03f;
  float scrollSpeed = 175.0f;
  int32_t samplings = 4;
  float centeringBaseDuration = 1.0f;
  float flingSpeed = 4.5f;

  // One compile-time constant shared by all instances, unlike the tunable members above, which
  // each instance holds for itself.
  static constexpr float doubleFlingMaxInterval = 0.3f;

  // ---- configuring ----
  void ConfigureViaPositionDefinitions(const std::vector<KeyPositionDefinition>& positionDefinitions);
  // The optional expresses the lack of a starting position without reserving a number, so values
  // such as 0 or -1 aren't used up as a marker.
  void Initialize(bool canInteract, std::optional<int32_t> initialPosition);
  void RecomputeMinAndMaxDrags(bool clampWhenNotEnabled);
  bool SetKeyPositionEnable(int32_t id, bool enabled);
  bool SetKeyPositionType(int32_t id, KeyPositionType type);
  void Free();

  // ---- interaction ----
  void SetUserInteractable(bool canInteract) {
    userInteraction = canInteract;
    // Setting the lasting flag also drops a temporary bypass. The order therefore matters:
    // TempBypassUserInteraction(true) followed by SetUserInteractable(true) ends with the bypass
    // off, so apply the bypass last.
    tempBypassUserInteraction = false;
  }
  // Changes the bypass flag alone and leaves userInteraction as it was, so lifting the bypass
  // needs no knowledge of the earlier setting.
  void TempBypassUserInteraction(bool doNotInteract) { tempBypassUserInteraction = doNotInteract; }
  void SetCustomInteractionEnabledEvaluation(std::function<bool()> evaluation) {
    // Replaces the previous callback. An empty function can be stored too, and calling an empty
    // std::function throws, so it must be tested before use. Whatever the callback captures by
    // reference has to outlive its stay here.
    interactionEnabledEvaluation = std::move(evaluation);
  }
  bool GetUserInteractable() const;
  bool tempBypassed() const { return tempBypassUserInteraction; }

  // ---- moving at once ----
  bool SetKeyPosition(int32_t keyPositionId, bool forceIfDragging);
  bool SetDragPosition(float dragPosition, bool forceIfDragging);
  bool SetNormalizedPosition(float normalizedPosition, bool forceIfDragging);
  bool SetAbsoluteNormalizedPosition(float absoluteNormalizedPosition, bool forceIfDragging,
                                     bool blockIfOutsideEnabledKeyPositions);
  // The two flags are adjacent bools, so swapping includeNotEnabled and forceIfDragging compiles
  // without complaint. The same order holds for the next and previous variants.
  bool SetToClosestKeyPositionOfType(KeyPositionType type, bool includeNotEnabled, bool forceIfDragging);
  bool SetToNextKeyPositionOfType(KeyPositionType type, bool includeNotEnabled, bool forceIfDragging);
  bool SetToPreviousKeyPositionOfType(KeyPositionType type, bool includeNotEnabled, bool forceIfDragging);

  // ---- animating ----
  bool AnimateToKeyPosition(int32_t animationId, int32_t keyPositionId, bool forceIfDragging,
                            std::optional<float> animationDuration, Ease animationEase);
  // The caller picks animationId, and GetAnimationId hands it back while the animation runs. It
  // comes before the target throughout this group; int and float convert implicitly, so swapped
  // arguments would still compile.
  bool AnimateToDragPosition(int32_t animationId, float dragPosition, bool forceIfDragging,
                             std::optional<float> animationDuration, Ease animationEase);
  bool AnimateToNormalizedPosition(int32_t animationId, float normalizedPosition, bool forceIfDragging,
                                   std::optional<float> animationDuration, Ease animationEase);
  bool AnimateToClosestKeyPositionOfType(int32_t animationId, KeyPositionType type, bool includeNotEnabled,
                                         bool forceIfDragging, std::optional<float> animationDuration,
                                         Ease animationEase);
  bool AnimateToNextKeyPositionOfType(int32_t animationId, KeyPositionType type, bool includeNotEnabled,
                                      bool forceIfDragging, std::optional<float> animationDuration,
                                      Ease animationEase);
  bool AnimateToPreviousKeyPositionOfType(int32_t animationId, KeyPositionType type, bool includeNotEnabled,
                                          bool forceIfDragging, std::optional<float> animationDuration,
                                          Ease animationEase);

  // ---- queries ----
  float GetDragPosition() const { return currentDragPosition; }
  float GetNormalizedDragPosition() const { return GetNormalizedPositionBasedOnDragAbsolutePosition(currentDragPosition); }
  float GetNormalizedPositionBasedOnDragAbsolutePosition(float dragAbsolute) const;
  float GetAbsoluteNormalizedDragPosition() const {
    return GetAbsoluteNormalizedPositionBasedOnDragAbsolutePosition(currentDragPosition);
  }
  float GetAbsoluteNormalizedPositionBasedOnDragAbsolutePosition(float dragAbsolute) const;
  // This overload expects a key position id, not a drag position. A float argument converts
  // silently: 2.7 becomes id 2. Use the method above for a drag value.
  float GetAbsoluteNormalizedDragPosition(int32_t positionId) const;
  int32_t GetCurrentKeyPosition() const;
  int32_t GetCurrentKeyPositionGroup() const;
  int32_t GetCurrentActiveKeyPosition() const;
  int32_t GetCurrentActiveKeyPositionGroup() const;
  int32_t GetKeyPositionId(KeyPositionType worstType, bool includeNotEnabled) const;
  int32_t GetKeyPositionGroup(KeyPositionType worstType, bool includeNotEnabled) const;
  State GetState() const { return currentState; }
  bool GetIsAnimating() const { return isAnimating; }
  std::optional<int32_t> GetAnimationId() const {
    // The stored id is meaningful only while isAnimating is set. Returning nullopt otherwise keeps
    // an idle component distinct from an animation whose id is 0.
    return isAnimating ? std::optional<int32_t>(animationId) : std::nullopt;
  }
  // Returns the stored point by value without recomputing it, so it is as recent as the last write
  // to currentPosition.
  engine::Vector3 GetAbsolutePosition() const { return currentPosition; }
  const std::vector<KeyPosition>* GetKeyPositions() const {
    // Callers get null instead of an empty array, so they must test the pointer. It refers to the
    // live member, not a copy, and references to its elements shouldn't be held across a
    // reconfiguration.
    return allKeyPositions.empty() ? nullptr : &allKeyPositions;
  }
  const KeyPosition* FindKeyPosition(int32_t id) const;

  // ---- searches: indices into the sorted array, -1 for none ----
  int32_t GetClosestPosition(float dragPosition, KeyPositionType worstType, bool includeNotEnabled) const;
  // Results are positions in the array, not ids. Check for -1 before indexing GetKeyPositions()
  // with them, and don't pass them to FindKeyPosition, which takes an id.
  int32_t GetClosestPositionOfType(float dragPosition, KeyPositionType type, bool includeNotEnabled) const;
  int32_t GetNextPosition(float dragPosition, KeyPositionType worstType, bool includeNotEnabled) const;
  int32_t GetNextPositionOfType(float dragPosition, KeyPositionType type, bool includeNotEnabled) const;
  int32_t GetPreviousPosition(float dragPosition, KeyPositionType worstType, bool includeNotEnabled) const;
  int32_t GetPreviousPositionOfType(float dragPosition, KeyPositionType type, bool includeNotEnabled) const;
  int32_t GetThresholdedPosition(float dragPosition, KeyPositionType worstType, float threshold) const;

  // ---- limits ----
  float absoluteMinDrag = 0, minDrag = 0, minExpDrag = 0, absoluteMaxDrag = 0, maxDrag = 0, maxExpDrag = 0;

  // ---- UI toolkit drag entry points (scene data may bind them) ----
  void OnBeginDrag();
  // Does nothing when called, but gives a scene binding a method to reach.
  void OnDrag() {}
  void OnEndDrag();

  // Static, so it can't read the component's state: callers supply everything. It takes the change
  // rather than the end value, so a move from 10 to 4 has start 10 and change -6.
  static float EaseValue(Ease ease, float elapsed, float start, float change, float duration);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool CanStartDrag() const;
  void CheckDragStart();
  void CheckDragEnd();
  void DragBegin();
  void DragEnd(bool testNoMovement);
  void SampleAndMove();
  // isAnimation separates a move that carries an animation id from a plain centering;
  // newAnimationId matters for the former, since GetAnimationId reports an id only while
  // isAnimating is set.
  void StartCentering(float dragPosition, float animationDuration, bool isAnimation, int32_t newAnimationId,
                      Ease animationEase);
  // Expects an array index where the public methods take an id. Both are int32_t, so the compiler
  // won't catch a mix-up: an entry with id 40 stored third is passed as 2.
  void StartCenteringIdx(int32_t keyPositionIdx, float animationDuration, bool isAnimation, int32_t newAnimationId,
                         Ease animationEase);
  void StartIdleState(float dragPosition);
  engine::Vector3 ComputeAbsolutePositionBasedOnDragPosition();
  bool SetTo(float target, bool forceIfDragging);
  bool AnimateTo(int32_t newAnimationId, float target, bool forceIfDragging, std::optional<float> duration,
                 Ease ease);
  // These search templates are declared without a body, so a source file that instantiates them
  // needs their definitions in view.
  template <class Pred>
  int32_t Closest(float dragPosition, size_t from, bool includeNotEnabled, Pred pred) const;
  template <class Pred>
  int32_t Next(float dragPosition, bool includeNotEnabled, Pred pred) const;
  template <class Pred>
  int32_t Previous(float dragPosition, bool includeNotEnabled, Pred pred) const;
  // Takes an array index, whereas the event arguments carry id, group and type, so the entry has
  // to be looked up and -1 has no entry to report.
  void RaiseKeyPositionChanged(int32_t idx);
  void RaiseActiveKeyPositionChanged(int32_t idx);

  // Starts false, so user interaction stays switched off in this flag until it is turned on.
  bool userInteraction = false;
  bool tempBypassUserInteraction = false;
  std::function<bool()> interactionEnabledEvaluation;
  float oodpi = 1.0f;
  std::vector<KeyPosition> allKeyPositions;
  // Holds one entry per id, so duplicate ids in the definitions could not both be found through
  // it. It must be kept in step with allKeyPositions whenever that array is rebuilt or reordered.
  std::map<int32_t, size_t> keyPositionIds;
  float currentDragPosition = 0, oldDragPosition = 0;
  // Being indices, these go stale when the array is rebuilt, and -1 must be ruled out before they
  // are used as subscripts.
  int32_t currentKeyPositionIdx = -1, oldKeyPositionIdx = -1;
  int32_t currentActiveKeyPositionIdx = -1, oldActiveKeyPositionIdx = -1;
  engine::Vector3 currentPosition{};
  State currentState = State::Still;
  float beginDragPosition = 0;
  // Start, change and duration are kept apart from the target. In floating point, start plus
  // change may miss the target by a rounding error, so the two aren't interchangeable.
  float centeringTargetDrag = 0, centeringStartTime = 0, centeringStartDragPosition = 0, centeringChange = 0,
        centeringTime = 0;
  Ease centeringEase = Ease::Linear;
  bool isAnimating = false;
  int32_t animationId = 0;
  std::map<int32_t, float> normalizedInputData;
  int32_t draggingFinger = 0;
  // A vector serving as a queue: erasing the oldest entry at the front shifts all the others,
  // which is cheap only while few samples are held.
  std::vector<std::pair<engine::Vector3, float>> inputPositionQueue;
  Bezier bezier;
  float speed = 0;
  bool wasFlingingBefore = false;
  float lastFlingEndTime = 0;
  float lastFlingDirection = 0;
  int32_t lastFlingKeyPositionTarget = -1;
  std::vector<int32_t> keyPositionThatChangedType;
};
