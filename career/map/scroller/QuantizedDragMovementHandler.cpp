/*
 * Turns vertical touch drags, flings and requested jumps or animations into one drag position, and
 * that into a world point on a path through key positions. Configure the key positions first, then
 * call Initialize; after that Update drives everything. Its states are Still, Dragging and
 * Centering: a drag samples the finger, its release picks a key position, and centering eases
 * towards it. The setters mostly just change the state and the drag position, and Update notices
 * the difference from oldDragPosition and raises the events. Key positions are kept in drag order
 * and linked by index, so their order must not change between configurations.
 */
#include "career/map/scroller/QuantizedDragMovementHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_TYPE(QuantizedDragMovementHandler, engine::Component);

using QRT::Math::QRTEasing;

namespace {

// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(const engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

engine::Vector3 UnitTowards(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Two points at the same place have no direction; the zero vector returned then counts as having
  // no handle.
  if (length <= 0.0f) return {};
  return {d.x / length, d.y / length, d.z / length};
}

float Now() { return engine::Time::time(); }

}  // namespace

// The factor is one over the screen height and is used for x and y alike, so a swipe over the full
// height measures 1 on any screen. Without a height, raw pixels are used.
void QuantizedDragMovementHandler::Awake() {
  const int32_t height = engine::Screen::height();
  oodpi = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
}

void QuantizedDragMovementHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("startDragNormalizedOffset", startDragNormalizedOffset);
  visitor.Field("scrollSpeed", scrollSpeed);
  visitor.Field("samplings", samplings);
  visitor.Field("centeringBaseDuration", centeringBaseDuration);
  visitor.Field("flingSpeed", flingSpeed);
}

// ---- configuring ----

void QuantizedDragMovementHandler::ConfigureViaPositionDefinitions(
    const std::vector<KeyPositionDefinition>& positionDefinitions) {
  // Works on a sorted copy, because the searches and the neighbour links rely on ascending drag
  // positions. The stable sort leaves entries with equal positions in the order given.
  std::vector<KeyPositionDefinition> sorted = positionDefinitions;
  std::stable_sort(sorted.begin(), sorted.end(), [](const KeyPositionDefinition& a, const KeyPositionDefinition& b) {
    return a.dragPosition < b.dragPosition;
  });
  std::vector<KeyPosition> positions;
  positions.reserve(sorted.size());
  std::map<int32_t, size_t> ids;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const KeyPositionDefinition& def = sorted[i];
    KeyPosition kp;
    kp.id = def.id;
    kp.groupId = def.groupId;
    kp.enabled = def.enabled;
    kp.dragPosition = def.dragPosition;
    kp.type = def.type;
    kp.countsForAbsolute = def.countsForAbsolute;
    kp.worldPosition = def.worldPosition;
    kp.nextHandle = def.nextHandle.type == HandleComputeType::Manual ? def.nextHandle.manualHandle : engine::Vector3{};
    // The first entry has no neighbour before it, so its previous handle is zero whatever its
    // definition says.
    if (i == 0 || def.previousHandle.type == HandleComputeType::None) {
      kp.previousHandle = {};
    } else if (def.previousHandle.type == HandleComputeType::Manual) {
      kp.previousHandle = def.previousHandle.manualHandle;
    } else {
      // The automatic handle is a unit vector pointing at the neighbour, so its length does not
      // depend on how far away that is.
      kp.previousHandle = UnitTowards(kp.worldPosition, positions[i - 1].worldPosition);
    }
    if (i > 0) {
      KeyPosition& before = positions[i - 1];
      kp.prev = static_cast<int32_t>(i - 1);
      before.next = static_cast<int32_t>(i);
      // The automatic next handle needs the following entry, so it is filled in one step late. The
      // last entry has no follower and keeps zero.
      if (sorted[i - 1].nextHandle.type == HandleComputeType::AutoFromNearest)
        before.nextHandle = UnitTowards(before.worldPosition, kp.worldPosition);
    }
    positions.push_back(kp);
    ids.emplace(def.id, i);  // the first in drag order keeps a repeated id
  }
  // The other links, by a walk each way.
  int32_t lastAtLeastSecondary = -1, lastPrimary = -1;
  // Links are written before the entry's own index is remembered, so an entry never links to
  // itself. With Primary, Animation, Secondary, Primary, the last one gets 2 as its
  // at-least-secondary link and 0 as its primary link.
  for (size_t i = 0; i < positions.size(); ++i) {
    positions[i].prevAtLeatSecondary = lastAtLeastSecondary;
    positions[i].prevPrimary = lastPrimary;
    if (positions[i].type != KeyPositionType::Animation) lastAtLeastSecondary = static_cast<int32_t>(i);
    if (positions[i].type == KeyPositionType::Primary) lastPrimary = static_cast<int32_t>(i);
  }
  int32_t nextAtLeastSecondary = -1, nextPrimary = -1;
  // Counts down with an unsigned index: the test happens before the decrement, so the loop ends
  // after entry 0 and an empty list is skipped.
  for (size_t i = positions.size(); i-- > 0;) {
    if (positions[i].type == KeyPositionType::Animation) positions[i].nextAtLeatSecondary = nextAtLeastSecondary;
    if (positions[i].type != KeyPositionType::Primary) positions[i].nextPrimary = nextPrimary;
    if (positions[i].type != KeyPositionType::Animation) nextAtLeastSecondary = static_cast<int32_t>(i);
    if (positions[i].type == KeyPositionType::Primary) nextPrimary = static_cast<int32_t>(i);
  }
  // The new lists are swapped in together, as the map holds indices into the vector. Current and
  // old indices from an earlier setup are left alone until Initialize sets them again.
  allKeyPositions = std::move(positions);
  keyPositionIds = std::move(ids);

  // With three or more entries the outermost two are the hard ends and their inner neighbours mark
  // where dragging starts to resist. Positions 0, 1, 2, 3 give minDrag 0, minExpDrag 1, maxExpDrag
  // 2 and maxDrag 3. With one or two there is no such zone, and with none the limits stay as they
  // were.
  const size_t n = allKeyPositions.size();
  if (n == 1) {
    absoluteMinDrag = minDrag = minExpDrag = absoluteMaxDrag = maxDrag = maxExpDrag = allKeyPositions[0].dragPosition;
  } else if (n == 2) {
    absoluteMinDrag = minDrag = minExpDrag = allKeyPositions[0].dragPosition;
    absoluteMaxDrag = maxDrag = maxExpDrag = allKeyPositions[1].dragPosition;
  } else if (n >= 3) {
    minDrag = allKeyPositions[0].dragPosition;
    minExpDrag = absoluteMinDrag = allKeyPositions[1].dragPosition;
    maxExpDrag = absoluteMaxDrag = allKeyPositions[n - 2].dragPosition;
    maxDrag = allKeyPositions[n - 1].dragPosition;
  }
}

// Works the limits out again, leaving out disabled entries when clampWhenNotEnabled is set. With 0
// to 4 configured and only 0, 1 and 2 enabled, minDrag is 0, both inner limits are 1 and maxDrag
// is 2. The absolute limits ignore the enabled flag and look only at countsForAbsolute. A list
// that ends up empty leaves its limits unchanged.
void QuantizedDragMovementHandler::RecomputeMinAndMaxDrags(bool clampWhenNotEnabled) {
  std::vector<float> drags;
  std::vector<float> absolutes;
  for (const KeyPosition& kp : allKeyPositions) {
    if (!clampWhenNotEnabled || kp.enabled) drags.push_back(kp.dragPosition);
    if (kp.countsForAbsolute) absolutes.push_back(kp.dragPosition);
  }
  const size_t n = drags.size();
  if (n == 1) {
    minDrag = minExpDrag = maxExpDrag = maxDrag = drags[0];
  } else if (n == 2) {
    minDrag = minExpDrag = drags[0];
    maxExpDrag = maxDrag = drags[1];
  } else if (n >= 3) {
    minDrag = drags[0];
    minExpDrag = drags[1];
    maxExpDrag = drags[n - 2];
    maxDrag = drags[n - 1];
  }
  if (!absolutes.empty()) {
    absoluteMinDrag = *std::min_element(absolutes.begin(), absolutes.end());
    absoluteMaxDrag = *std::max_element(absolutes.begin(), absolutes.end());
  }
}

// Starts at the given key position. Without one, or with an unknown id, it takes the first Primary
// in drag order, and 0 if there is none. Throws when nothing has been configured.
void QuantizedDragMovementHandler::Initialize(bool canInteract, std::optional<int32_t> initialPosition) {
  if (allKeyPositions.empty())
    throw std::logic_error("QuantizedDragMovementHandler must be configured before it can be initialized!");
  float start = 0;
  if (const KeyPosition* kp = initialPosition ? FindKeyPosition(*initialPosition) : nullptr) {
    start = kp->dragPosition;
  } else {
    for (const KeyPosition& candidate : allKeyPositions) {
      if (candidate.type == KeyPositionType::Primary) {
        start = candidate.dragPosition;
        break;
      }
    }
  }
  // Setting the old value too keeps the next Update from seeing a move and reporting this start a
  // second time. The same holds for the two index pairs below.
  currentDragPosition = oldDragPosition = start;
  currentPosition = ComputeAbsolutePositionBasedOnDragPosition();
  OnPositionChanged.Invoke(this, OnPositionChangedEventArgs{currentPosition});
  currentKeyPositionIdx = oldKeyPositionIdx = GetClosestPosition(currentDragPosition, KeyPositionType::Animation, true);
  RaiseKeyPositionChanged(currentKeyPositionIdx);
  currentActiveKeyPositionIdx = oldActiveKeyPositionIdx =
      GetClosestPosition(currentDragPosition, KeyPositionType::Animation, false);
  RaiseActiveKeyPositionChanged(currentActiveKeyPositionIdx);
  tempBypassUserInteraction = false;
  userInteraction = canInteract;
}

// Returns false for an unknown id. The drag limits are not touched; RecomputeMinAndMaxDrags does
// that separately.
bool QuantizedDragMovementHandler::SetKeyPositionEnable(int32_t id, bool enabled) {
  auto it = keyPositionIds.find(id);
  if (it == keyPositionIds.end()) return false;
  allKeyPositions[it->second].enabled = enabled;
  // Refreshes the index without raising an event. The old index stays, so Update reports the
  // change when the drag position next moves.
  currentActiveKeyPositionIdx = GetClosestPosition(currentDragPosition, KeyPositionType::Animation, false);
  return true;
}

// Queues the id once for Update, which raises the type event if this is the current position and
// then empties the queue. Setting the type it already has queues nothing.
bool QuantizedDragMovementHandler::SetKeyPositionType(int32_t id, KeyPositionType type) {
  auto it = keyPositionIds.find(id);
  if (it == keyPositionIds.end()) return false;
  KeyPosition& kp = allKeyPositions[it->second];
  if (kp.type != type &&
      std::find(keyPositionThatChangedType.begin(), keyPositionThatChangedType.end(), id) ==
          keyPositionThatChangedType.end())
    keyPositionThatChangedType.push_back(id);
  kp.type = type;
  return true;
}

// Stops dead without raising an event, unlike StartIdleState. Making the old position equal to the
// current one also keeps Update from reporting a move.
void QuantizedDragMovementHandler::Free() {
  wasFlingingBefore = false;
  currentState = State::Still;
  isAnimating = false;
  oldDragPosition = currentDragPosition;
}

bool QuantizedDragMovementHandler::GetUserInteractable() const {
  if (interactionEnabledEvaluation) return userInteraction && interactionEnabledEvaluation();
  return userInteraction;
}

// Stricter than GetUserInteractable: the temporary bypass also blocks a new drag. The optional
// callback is asked last, only when both flags allow it.
bool QuantizedDragMovementHandler::CanStartDrag() const {
  if (!userInteraction || tempBypassUserInteraction) return false;
  return !interactionEnabledEvaluation || interactionEnabledEvaluation();
}

// ---- moving at once ----

bool QuantizedDragMovementHandler::SetTo(float target, bool forceIfDragging) {
  // Only the drag position and the state change here. The world point and the position events
  // follow in the next Update, which sees that oldDragPosition differs.
  StartIdleState(target);
  (void)forceIfDragging;
  return true;
}

// As in the other setters, a running drag refuses the call unless it is forced. False means
// nothing was changed, also for an unknown id.
bool QuantizedDragMovementHandler::SetKeyPosition(int32_t keyPositionId, bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  const KeyPosition* kp = FindKeyPosition(keyPositionId);
  if (kp == nullptr) return false;
  return SetTo(kp->dragPosition, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetDragPosition(float dragPosition, bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  return SetTo(dragPosition, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetNormalizedPosition(float normalizedPosition, bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // Values outside 0 to 1 are refused, not clamped. With limits 0 and 4, a value of 0.25 goes to
  // 1.
  if (normalizedPosition < 0.0f || normalizedPosition > 1.0f) return false;
  return SetTo(minDrag + (maxDrag - minDrag) * normalizedPosition, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetAbsoluteNormalizedPosition(float absoluteNormalizedPosition,
                                                                 bool forceIfDragging,
                                                                 bool blockIfOutsideEnabledKeyPositions) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  if (absoluteNormalizedPosition < 0.0f || absoluteNormalizedPosition > 1.0f) return false;
  float target = absoluteMinDrag == absoluteMaxDrag
                     ? 0.5f
                     : absoluteMinDrag + (absoluteMaxDrag - absoluteMinDrag) * absoluteNormalizedPosition;
  // Holds the target between the inner limits: with an absolute range of 0 to 10, a value of 0.9
  // means 9, which becomes 6 if maxExpDrag is 6. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp requires.
  if (blockIfOutsideEnabledKeyPositions) target = std::clamp(target, minExpDrag, std::max(minExpDrag, maxExpDrag));
  return SetTo(target, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetToClosestKeyPositionOfType(KeyPositionType type, bool includeNotEnabled,
                                                                 bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  const int32_t idx = GetClosestPositionOfType(currentDragPosition, type, includeNotEnabled);
  // A search result of -1 means no entry of that type qualifies; the movement under way then
  // continues untouched.
  if (idx < 0) return false;
  return SetTo(allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetToNextKeyPositionOfType(KeyPositionType type, bool includeNotEnabled,
                                                              bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // The search looks strictly past the current position, so calling this while resting on a key
  // position moves on to the following one.
  const int32_t idx = GetNextPositionOfType(currentDragPosition, type, includeNotEnabled);
  if (idx < 0) return false;
  return SetTo(allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging);
}

bool QuantizedDragMovementHandler::SetToPreviousKeyPositionOfType(KeyPositionType type, bool includeNotEnabled,
                                                                  bool forceIfDragging) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // Looks strictly before the current position and fails when nothing of that type lies there.
  const int32_t idx = GetPreviousPositionOfType(currentDragPosition, type, includeNotEnabled);
  if (idx < 0) return false;
  return SetTo(allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging);
}

// ---- animating ----

bool QuantizedDragMovementHandler::AnimateTo(int32_t newAnimationId, float target, bool forceIfDragging,
                                             std::optional<float> duration, Ease ease) {
  (void)forceIfDragging;
  // Without a duration, centeringBaseDuration applies. True only says that the animation has
  // started; its end arrives through OnAnimationEnded with this id, marked finished or cut short.
  StartCentering(target, duration.value_or(centeringBaseDuration), true, newAnimationId, ease);
  return true;
}

bool QuantizedDragMovementHandler::AnimateToKeyPosition(int32_t id, int32_t keyPositionId, bool forceIfDragging,
                                                        std::optional<float> duration, Ease ease) {
  // Refusals come before AnimateTo, so a false result means that no event will follow for this id
  // and a running animation goes on.
  if (currentState == State::Dragging && !forceIfDragging) return false;
  const KeyPosition* kp = FindKeyPosition(keyPositionId);
  if (kp == nullptr) return false;
  return AnimateTo(id, kp->dragPosition, forceIfDragging, duration, ease);
}

bool QuantizedDragMovementHandler::AnimateToDragPosition(int32_t id, float dragPosition, bool forceIfDragging,
                                                         std::optional<float> duration, Ease ease) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  return AnimateTo(id, dragPosition, forceIfDragging, duration, ease);
}

bool QuantizedDragMovementHandler::AnimateToNormalizedPosition(int32_t id, float normalizedPosition,
                                                               bool forceIfDragging, std::optional<float> duration,
                                                               Ease ease) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  if (normalizedPosition < 0.0f || normalizedPosition > 1.0f) return false;
  // Measured between the hard ends, as in SetNormalizedPosition: halfway between 0 and 4 animates
  // to 2.
  return AnimateTo(id, minDrag + (maxDrag - minDrag) * normalizedPosition, forceIfDragging, duration, ease);
}

bool QuantizedDragMovementHandler::AnimateToClosestKeyPositionOfType(int32_t id, KeyPositionType type,
                                                                     bool includeNotEnabled, bool forceIfDragging,
                                                                     std::optional<float> duration, Ease ease) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // The target is fixed now from the present drag position, so enabling or disabling entries
  // during the animation does not redirect it.
  const int32_t idx = GetClosestPositionOfType(currentDragPosition, type, includeNotEnabled);
  if (idx < 0) return false;
  return AnimateTo(id, allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging, duration, ease);
}

bool QuantizedDragMovementHandler::AnimateToNextKeyPositionOfType(int32_t id, KeyPositionType type,
                                                                  bool includeNotEnabled, bool forceIfDragging,
                                                                  std::optional<float> duration, Ease ease) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // Started during another animation, this measures from where the drag is at the moment, not from
  // where that animation was heading.
  const int32_t idx = GetNextPositionOfType(currentDragPosition, type, includeNotEnabled);
  if (idx < 0) return false;
  return AnimateTo(id, allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging, duration, ease);
}

bool QuantizedDragMovementHandler::AnimateToPreviousKeyPositionOfType(int32_t id, KeyPositionType type,
                                                                      bool includeNotEnabled, bool forceIfDragging,
                                                                      std::optional<float> duration, Ease ease) {
  if (currentState == State::Dragging && !forceIfDragging) return false;
  // Uses the same momentary position as the forward call, so part way between two entries it
  // returns to the one just passed.
  const int32_t idx = GetPreviousPositionOfType(currentDragPosition, type, includeNotEnabled);
  if (idx < 0) return false;
  return AnimateTo(id, allKeyPositions[static_cast<size_t>(idx)].dragPosition, forceIfDragging, duration, ease);
}

// ---- queries ----

float QuantizedDragMovementHandler::GetNormalizedPositionBasedOnDragAbsolutePosition(float dragAbsolute) const {
  // A range of no width has no ratio, so the middle is reported instead of dividing by zero.
  // Otherwise the result is not clamped: with limits 0 and 4, a drag position of 5 gives 1.25.
  if (minDrag == maxDrag) return 0.5f;
  return (dragAbsolute - minDrag) / (maxDrag - minDrag);
}

float QuantizedDragMovementHandler::GetAbsoluteNormalizedPositionBasedOnDragAbsolutePosition(float dragAbsolute) const {
  // The same guard for the absolute range, which is kept separately and can differ from the drag
  // limits.
  if (absoluteMinDrag == absoluteMaxDrag) return 0.5f;
  return (dragAbsolute - absoluteMinDrag) / (absoluteMaxDrag - absoluteMinDrag);
}

float QuantizedDragMovementHandler::GetAbsoluteNormalizedDragPosition(int32_t positionId) const {
  const KeyPosition* kp = FindKeyPosition(positionId);
  // An unknown id gives 0, which is also the value at the lower end, so the caller cannot tell the
  // two apart.
  if (kp == nullptr) return 0.0f;
  return GetAbsoluteNormalizedPositionBasedOnDragAbsolutePosition(kp->dragPosition);
}

// The pointer leads into allKeyPositions and is good only until the next configuration replaces
// that list.
const QuantizedDragMovementHandler::KeyPosition* QuantizedDragMovementHandler::FindKeyPosition(int32_t id) const {
  auto it = keyPositionIds.find(id);
  return it == keyPositionIds.end() ? nullptr : &allKeyPositions[it->second];
}

namespace {
// Reads the id or the group at an index and answers -1 for an index out of range, which covers
// both a failed search and one left from a longer list.
template <class V>
int32_t FieldAt(const V& positions, int32_t idx, bool group) {
  if (idx < 0 || static_cast<size_t>(idx) >= positions.size()) return -1;
  return group ? positions[static_cast<size_t>(idx)].groupId : positions[static_cast<size_t>(idx)].id;
}
}  // namespace

int32_t QuantizedDragMovementHandler::GetCurrentKeyPosition() const {
  return FieldAt(allKeyPositions, currentKeyPositionIdx, false);
}
int32_t QuantizedDragMovementHandler::GetCurrentKeyPositionGroup() const {
  return FieldAt(allKeyPositions, currentKeyPositionIdx, true);
}
// The active variant comes from a search over enabled entries only, while the plain current one
// also counts disabled entries, so the two can name different positions.
int32_t QuantizedDragMovementHandler::GetCurrentActiveKeyPosition() const {
  return FieldAt(allKeyPositions, currentActiveKeyPositionIdx, false);
}
int32_t QuantizedDragMovementHandler::GetCurrentActiveKeyPositionGroup() const {
  return FieldAt(allKeyPositions, currentActiveKeyPositionIdx, true);
}
// Searches again on each call instead of using the stored indices, so it reflects the drag
// position even before Update has handled a move.
int32_t QuantizedDragMovementHandler::GetKeyPositionId(KeyPositionType worstType, bool includeNotEnabled) const {
  return FieldAt(allKeyPositions, GetClosestPosition(currentDragPosition, worstType, includeNotEnabled), false);
}
int32_t QuantizedDragMovementHandler::GetKeyPositionGroup(KeyPositionType worstType, bool includeNotEnabled) const {
  return FieldAt(allKeyPositions, GetClosestPosition(currentDragPosition, worstType, includeNotEnabled), true);
}

// ---- searches ----

template <class Pred>
int32_t QuantizedDragMovementHandler::Closest(float dragPosition, size_t from, bool includeNotEnabled,
                                              Pred pred) const {
  // The strict comparison lets the earlier entry win a tie: at drag position 1 between entries at
  // 0 and 2, the one at 0 is returned. The result stays -1 if nothing matches.
  int32_t best = -1;
  float bestDistance = 0;
  for (size_t i = from; i < allKeyPositions.size(); ++i) {
    const KeyPosition& kp = allKeyPositions[i];
    if ((!kp.enabled && !includeNotEnabled) || !pred(kp)) continue;
    const float distance = std::fabs(kp.dragPosition - dragPosition);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int32_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

template <class Pred>
int32_t QuantizedDragMovementHandler::Next(float dragPosition, bool includeNotEnabled, Pred pred) const {
  // Entries ascend, so the first match beyond the position is also the nearest. An entry exactly
  // at the position does not count.
  for (size_t i = 0; i < allKeyPositions.size(); ++i) {
    const KeyPosition& kp = allKeyPositions[i];
    if ((kp.enabled || includeNotEnabled) && pred(kp) && kp.dragPosition > dragPosition) return static_cast<int32_t>(i);
  }
  return -1;
}

template <class Pred>
int32_t QuantizedDragMovementHandler::Previous(float dragPosition, bool includeNotEnabled, Pred pred) const {
  // Walks downwards for the same reason, so the first match below the position is the nearest one.
  for (size_t i = allKeyPositions.size(); i-- > 0;) {
    const KeyPosition& kp = allKeyPositions[i];
    if ((kp.enabled || includeNotEnabled) && pred(kp) && kp.dragPosition < dragPosition) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t QuantizedDragMovementHandler::GetClosestPosition(float dragPosition, KeyPositionType worstType,
                                                         bool includeNotEnabled) const {
  return Closest(dragPosition, 0, includeNotEnabled, [worstType](const KeyPosition& kp) { return kp.HasWorstType(worstType); });
}
int32_t QuantizedDragMovementHandler::GetClosestPositionOfType(float dragPosition, KeyPositionType type,
                                                               bool includeNotEnabled) const {
  return Closest(dragPosition, 1, includeNotEnabled, [type](const KeyPosition& kp) { return kp.type == type; });
}
int32_t QuantizedDragMovementHandler::GetNextPosition(float dragPosition, KeyPositionType worstType,
                                                      bool includeNotEnabled) const {
  return Next(dragPosition, includeNotEnabled, [worstType](const KeyPosition& kp) { return kp.HasWorstType(worstType); });
}
int32_t QuantizedDragMovementHandler::GetNextPositionOfType(float dragPosition, KeyPositionType type,
                                                            bool includeNotEnabled) const {
  return Next(dragPosition, includeNotEnabled, [type](const KeyPosition& kp) { return kp.type == type; });
}
int32_t QuantizedDragMovementHandler::GetPreviousPosition(float dragPosition, KeyPositionType worstType,
                                                          bool includeNotEnabled) const {
  return Previous(dragPosition, includeNotEnabled,
                  [worstType](const KeyPosition& kp) { return kp.HasWorstType(worstType); });
}
int32_t QuantizedDragMovementHandler::GetPreviousPositionOfType(float dragPosition, KeyPositionType type,
                                                                bool includeNotEnabled) const {
  return Previous(dragPosition, includeNotEnabled, [type](const KeyPosition& kp) { return kp.type == type; });
}

// Chooses between the enabled neighbours on either side by how far the drag has come between them.
// At 2.3 between 2 and 3 the fraction is 0.3, so a threshold of 0.25 picks the next and 0.75 the
// previous. If one side has none, the other is returned, and -1 if both are missing.
int32_t QuantizedDragMovementHandler::GetThresholdedPosition(float dragPosition, KeyPositionType worstType,
                                                             float threshold) const {
  const int32_t p = GetPreviousPosition(dragPosition, worstType, false);
  const int32_t q = GetNextPosition(dragPosition, worstType, false);
  if (p < 0) return q;
  if (q < 0) return p;
  const float from = allKeyPositions[static_cast<size_t>(p)].dragPosition;
  const float to = allKeyPositions[static_cast<size_t>(q)].dragPosition;
  // The divisor cannot be zero, because the previous entry lies strictly below the position and
  // the next strictly above it.
  const float f = (dragPosition - from) / (to - from);
  return f >= threshold ? q : p;
}

// ---- world point ----

engine::Vector3 QuantizedDragMovementHandler::ComputeAbsolutePositionBasedOnDragPosition() {
  // Finds the nearest entry, then takes the neighbour on the side where the drag lies, which gives
  // the segment. At 0.7 with entries at 0 and 1 the nearest is 1, so the segment runs from 0 to 1
  // with t = 0.7. Exactly on an entry, or beyond either end, its own world point is returned.
  const int32_t k = GetClosestPosition(currentDragPosition, KeyPositionType::Animation, true);
  // With no entry to measure from, the last known point is kept.
  if (k < 0) return currentPosition;
  const KeyPosition& K = allKeyPositions[static_cast<size_t>(k)];
  const KeyPosition* a = nullptr;
  const KeyPosition* b = nullptr;
  if (k >= 1 && currentDragPosition < K.dragPosition) {
    a = &allKeyPositions[static_cast<size_t>(k - 1)];
    b = &K;
  } else if (currentDragPosition > K.dragPosition && static_cast<size_t>(k) + 1 < allKeyPositions.size()) {
    a = &K;
    b = &allKeyPositions[static_cast<size_t>(k + 1)];
  } else {
    return K.worldPosition;
  }
  const float span = b->dragPosition - a->dragPosition;
  float t = span != 0.0f ? (currentDragPosition - a->dragPosition) / span : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  // Without a handle on either side the points are joined by a straight line. One handle is enough
  // to switch to the curve.
  if (IsZero(a->nextHandle) && IsZero(b->previousHandle)) {
    const engine::Vector3& p = a->worldPosition;
    const engine::Vector3& q = b->worldPosition;
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t};
  }
  bezier.SetCurve(a->worldPosition, a->nextHandle, b->previousHandle, b->worldPosition);
  return bezier.GetPointAtTime(t);
}

// ---- eases ----

float QuantizedDragMovementHandler::EaseValue(Ease ease, float e, float b, float c, float d) {
  switch (ease) {
    case Ease::OutSin:
      return QRTEasing::EaseOutSine(e, b, c, d);
    case Ease::InSin:
      return QRTEasing::EaseInSine(e, b, c, d);
    case Ease::InOutSin:
      return QRTEasing::EaseInOutSine(e, b, c, d);
    case Ease::Bounce:
      return QRTEasing::EaseOutBack(e, b, c, d);
    case Ease::Linear:
    default: {
      const float u = d > 0.0f ? std::clamp(e / d, 0.0f, 1.0f) : 1.0f;
      return b + c * u;
    }
  }
}

// ---- centering and resting ----

void QuantizedDragMovementHandler::StartCentering(float dragPosition, float animationDuration, bool isAnimation,
                                                  int32_t newAnimationId, Ease animationEase) {
  centeringTargetDrag = dragPosition;
  const State before = currentState;
  currentState = State::Centering;
  centeringStartTime = Now();
  centeringEase = animationEase;
  // Start and change are stored once and each frame is worked out from them, so the path does not
  // depend on the frame rate. The position itself moves only in Update, and with a duration of 0
  // it arrives at the next centering step.
  centeringStartDragPosition = currentDragPosition;
  centeringChange = dragPosition - currentDragPosition;
  centeringTime = animationDuration;
  // The state already says Centering when listeners run, so one that asks does not find the drag
  // still on.
  if (before == State::Dragging) OnDragEnded.Invoke(this);
  if (isAnimating) {
    // The cut-short animation is reported under its own id, so whoever waits
    // for it by id learns that it will not finish.
    isAnimating = false;
    OnAnimationEnded.Invoke(this, OnAnimationEndedEventArgs{animationId, false});
  }
  if (isAnimation) {
    // The new id is stored only after the old animation has been reported, since that report reads
    // animationId.
    animationId = newAnimationId;
    isAnimating = true;
  }
  // Raised only when starting from rest. A drag that passes into centering, or one centering
  // replaced by another, counts as a single movement.
  if (before == State::Still) OnMovementBegin.Invoke(this);
}

void QuantizedDragMovementHandler::StartCenteringIdx(int32_t keyPositionIdx, float animationDuration,
                                                     bool isAnimation, int32_t newAnimationId, Ease animationEase) {
  // An index of -1 from a failed search ends here, with the state unchanged and no event raised.
  if (keyPositionIdx < 0 || static_cast<size_t>(keyPositionIdx) >= allKeyPositions.size()) return;
  StartCentering(allKeyPositions[static_cast<size_t>(keyPositionIdx)].dragPosition, animationDuration, isAnimation,
                 newAnimationId, animationEase);
}

// Goes to rest at the given position, which is taken without clamping. Events go out in the order
// drag ended, animation cut short, movement ended, each only if that was in progress.
// oldDragPosition is left alone so that Update reports the jump.
void QuantizedDragMovementHandler::StartIdleState(float dragPosition) {
  currentDragPosition = dragPosition;
  const State before = currentState;
  // A jump breaks the chain of flings, so the next one is measured from the new place.
  wasFlingingBefore = false;
  currentState = State::Still;
  if (before == State::Dragging) OnDragEnded.Invoke(this);
  if (isAnimating) {
    isAnimating = false;
    OnAnimationEnded.Invoke(this, OnAnimationEndedEventArgs{animationId, false});
  }
  if (before != State::Still) OnMovementEnded.Invoke(this);
}

// ---- input ----

void QuantizedDragMovementHandler::OnBeginDrag() {
  // Starts at once, without the distance test that CheckDragStart applies to touches.
  if (!CanStartDrag()) return;
  DragBegin();
}

void QuantizedDragMovementHandler::OnEndDrag() {
  // Passing false makes the release snap to a key position even if the drag did not move.
  if (currentState == State::Dragging) DragEnd(false);
}

void QuantizedDragMovementHandler::DragBegin() {
  const State before = currentState;
  currentState = State::Dragging;
  // DragEnd compares this with the final position to tell which way the drag went.
  beginDragPosition = currentDragPosition;
  // Despite the name, this is the moment the new drag begins after a fling. DragEnd uses it to
  // judge whether the next fling came quickly enough.
  if (wasFlingingBefore) lastFlingEndTime = Now();
  // Samples from an earlier drag would otherwise enter the first speed calculation.
  inputPositionQueue.clear();
  if (before == State::Still) OnMovementBegin.Invoke(this);
  if (isAnimating) {
    // Cleared before the event, so a listener that starts another animation does not cause the old
    // one to be reported twice.
    isAnimating = false;
    OnAnimationEnded.Invoke(this, OnAnimationEndedEventArgs{animationId, false});
  }
  OnDragBegin.Invoke(this);
}

void QuantizedDragMovementHandler::CheckDragStart() {
  if (!CanStartDrag()) return;
  for (const engine::Touch& touch : engine::Input::touches()) {
    const float y = touch.position.y * oodpi;
    auto record = normalizedInputData.find(touch.fingerId);
    // A finger without a record gets one now even if its Began was not seen, for example because
    // dragging was not allowed then. Its distance is counted from here.
    if (touch.phase == engine::TouchPhase::Began || record == normalizedInputData.end()) {
      normalizedInputData[touch.fingerId] = y;
      continue;
    }
    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
      // Only vertical travel counts, and it must exceed the offset. With an offset of 0.01 on a
      // screen 2000 pixels high, the finger has to move more than 20 pixels.
      if (std::fabs(y - record->second) > startDragNormalizedOffset &&
          (draggingFinger == -1 || draggingFinger == touch.fingerId)) {
        draggingFinger = touch.fingerId;
        DragBegin();
        return;
      }
    } else {
      // A lifted finger loses its record, so a later touch with the same id is not measured from
      // the old start.
      normalizedInputData.erase(record);
    }
  }
}

void QuantizedDragMovementHandler::CheckDragEnd() {
  const int32_t count = engine::Input::touchCount();
  // The finger has to be checked against the touch count before GetTouch is asked for it.
  bool ended = draggingFinger < 0 || draggingFinger >= count;
  if (!ended) {
    const engine::TouchPhase phase = engine::Input::GetTouch(draggingFinger).phase;
    ended = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
  }
  if (!ended) return;
  normalizedInputData.erase(draggingFinger);
  DragEnd(true);
}

// Picks where a released drag comes to rest. A fast release goes to the next Primary in the
// direction of the speed; a slow one snaps to a neighbour by distance. A fling with no Primary
// ahead falls through to the snap.
void QuantizedDragMovementHandler::DragEnd(bool testNoMovement) {
  if (currentState != State::Dragging) return;
  float duration = centeringBaseDuration;
  int32_t target = -1;
  bool flung = false;
  if (std::fabs(speed) >= flingSpeed) {
    flung = true;
    const bool forward = speed > 0;
    // A second fling in the same direction counts from the first one's target when its drag lasted
    // no longer than doubleFlingMaxInterval. If the first was heading for 3 and is caught at 2.6,
    // the second goes to the Primary after 3 instead of to 3 again.
    if (wasFlingingBefore && Now() - lastFlingEndTime <= doubleFlingMaxInterval &&
        (lastFlingDirection > 0) == forward) {
      // After a rebuild the remembered target may name no key position any
      // more; the fling is then measured from where the drag is.
      if (lastFlingKeyPositionTarget >= 0 && static_cast<size_t>(lastFlingKeyPositionTarget) < allKeyPositions.size()) {
        const float from = allKeyPositions[static_cast<size_t>(lastFlingKeyPositionTarget)].dragPosition;
        target = forward ? GetNextPosition(from, KeyPositionType::Primary, false)
                         : GetPreviousPosition(from, KeyPositionType::Primary, false);
      }
    }
    // Reached by a single fling, and also by a chained one that found nothing beyond the earlier
    // target.
    if (target < 0) {
      target = forward ? GetNextPosition(currentDragPosition, KeyPositionType::Primary, false)
                       : GetPreviousPosition(currentDragPosition, KeyPositionType::Primary, false);
    }
    // A fling settles faster than a slow release: with a base duration of 0.5 it takes 0.35.
    duration = 0.7f * centeringBaseDuration;
    wasFlingingBefore = true;
    centeringEase = Ease::OutSin;
    lastFlingDirection = speed;
    // Remembered for a following fling. It can be -1, which is why the range is tested above
    // before it is used.
    lastFlingKeyPositionTarget = target;
    if (target >= 0) {
      StartCenteringIdx(target, duration, false, 0, Ease::OutSin);
      return;
    }
  }
  Ease ease = Ease::InOutSin;
  if (!(testNoMovement && beginDragPosition == currentDragPosition)) {
    // A quarter of the gap in the direction of the drag is enough to change position. From 2 up to
    // 2.3 the fraction 0.3 passes 0.25 and goes on to 3; from 3 down to 2.7 the fraction 0.7 is
    // below 0.75 and goes to 2.
    const float threshold = beginDragPosition - currentDragPosition > 0 ? 0.75f : 0.25f;
    target = GetThresholdedPosition(currentDragPosition, KeyPositionType::Primary, threshold);
    wasFlingingBefore = false;
    const float s = std::fabs(speed);
    // With some speed left the ease starts fast and carries the motion on. From a standstill it
    // speeds up gently first.
    ease = (s > 0 && s < flingSpeed) ? Ease::OutSin : Ease::InOutSin;
  }
  (void)flung;
  if (target >= 0) {
    StartCenteringIdx(target, duration, false, 0, ease);
  } else {
    OnDragEnded.Invoke(this);
  }
}

void QuantizedDragMovementHandler::SampleAndMove() {
  const int32_t count = engine::Input::touchCount();
  if (draggingFinger >= 0 && draggingFinger < count) {
    const engine::Touch touch = engine::Input::GetTouch(draggingFinger);
    inputPositionQueue.emplace_back(engine::Vector3{touch.position.x * oodpi, touch.position.y * oodpi, 0}, Now());
  }
  // At most one sample is added per call, so removing a single one keeps the window at its size.
  if (static_cast<int32_t>(inputPositionQueue.size()) > samplings) inputPositionQueue.erase(inputPositionQueue.begin());
  // Reset first, so with fewer than two samples, or no time between them, the drag holds still
  // instead of keeping an old speed.
  speed = 0;
  if (inputPositionQueue.size() >= 2) {
    const auto& first = inputPositionQueue.front();
    const auto& last = inputPositionQueue.back();
    // Speed is averaged over the whole window, and a falling y gives a positive speed. With
    // scrollSpeed 2, a fall from 0.5 to 0.4 in 0.05 seconds gives 2 * 0.1 / 0.05 = 4. The time
    // check prevents a division by zero.
    if (last.second > first.second)
      speed = scrollSpeed * (first.first.y - last.first.y) / (last.second - first.second);
  }
  // Between the inner and outer limits the movement is damped, from full at the inner limit to
  // none at the outer. With minDrag 0 and minExpDrag 1, a drag at 0.25 moves at a quarter of its
  // speed. The extra tests avoid dividing by a zone of no width.
  float f = 1.0f;
  if (currentDragPosition < minExpDrag && minExpDrag != minDrag) {
    f = (currentDragPosition - minDrag) / (minExpDrag - minDrag);
  } else if (currentDragPosition > maxExpDrag && maxDrag != maxExpDrag) {
    f = 1.0f - (currentDragPosition - maxExpDrag) / (maxDrag - maxExpDrag);
  }
  currentDragPosition += f * speed * engine::Time::deltaTime();
  // A long frame can overshoot the damped zone, so the outer limits are enforced as well.
  currentDragPosition = std::clamp(currentDragPosition, minDrag, std::max(minDrag, maxDrag));
}

void QuantizedDragMovementHandler::RaiseKeyPositionChanged(int32_t idx) {
  // A search that found nothing raises no event, so listeners do not receive an empty position.
  if (idx < 0 || static_cast<size_t>(idx) >= allKeyPositions.size()) return;
  const KeyPosition& kp = allKeyPositions[static_cast<size_t>(idx)];
  OnKeyPositionChanged.Invoke(this, OnKeyPositionChangedEventArgs{kp.id, kp.groupId, kp.type});
}

// Same rule as RaiseKeyPositionChanged, for the index that counts enabled entries only.
void QuantizedDragMovementHandler::RaiseActiveKeyPositionChanged(int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= allKeyPositions.size()) return;
  const KeyPosition& kp = allKeyPositions[static_cast<size_t>(idx)];
  OnActiveKeyPositionChanged.Invoke(this, OnActiveKeyPositionChangedEventArgs{kp.id, kp.groupId, kp.type});
}

void QuantizedDragMovementHandler::Update() {
  // A fresh press discards the speed left from the previous drag.
  if (engine::Input::GetMouseButtonDown(0)) speed = 0;
  if (currentState == State::Dragging) {
    CheckDragEnd();
  } else {
    CheckDragStart();
  }
  bool centeringFinished = false;
  // The state is read again because the checks above may have changed it. A drag that starts now
  // moves in this same frame, and one that ends now begins centering.
  if (currentState == State::Dragging) {
    SampleAndMove();
  } else if (currentState == State::Centering) {
    const float e = Now() - centeringStartTime;
    if (e >= centeringTime) {
      // The exact target is assigned, so no rounding error from the ease remains. The end events
      // wait until the bottom of the method, after this last position has been reported.
      currentDragPosition = centeringTargetDrag;
      currentState = State::Still;
      centeringFinished = true;
    } else {
      currentDragPosition = EaseValue(centeringEase, e, centeringStartDragPosition, centeringChange, centeringTime);
    }
  }
  bool keyChanged = false, activeChanged = false;
  // Catches every change of the drag position in one place, whether it came from a drag, from
  // centering or from one of the setters since the last frame.
  if (currentDragPosition != oldDragPosition) {
    oldDragPosition = currentDragPosition;
    // Both indices and the world point are renewed before the first event, so a listener that
    // queries them gets values for the new position.
    currentKeyPositionIdx = GetClosestPosition(currentDragPosition, KeyPositionType::Animation, true);
    currentActiveKeyPositionIdx = GetClosestPosition(currentDragPosition, KeyPositionType::Animation, false);
    currentPosition = ComputeAbsolutePositionBasedOnDragPosition();
    OnPositionChanged.Invoke(this, OnPositionChangedEventArgs{currentPosition});
    if (currentKeyPositionIdx != oldKeyPositionIdx) {
      // The old index is updated before the event goes out, so each change is reported once.
      oldKeyPositionIdx = currentKeyPositionIdx;
      keyChanged = true;
      RaiseKeyPositionChanged(currentKeyPositionIdx);
    }
    if (currentActiveKeyPositionIdx != oldActiveKeyPositionIdx) {
      oldActiveKeyPositionIdx = currentActiveKeyPositionIdx;
      activeChanged = true;
      RaiseActiveKeyPositionChanged(currentActiveKeyPositionIdx);
    }
  }
  // Tells whether the type of the entry at this index was changed since the last Update. The range
  // test covers -1.
  auto changedType = [this](int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= allKeyPositions.size()) return false;
    const int32_t id = allKeyPositions[static_cast<size_t>(idx)].id;
    return std::find(keyPositionThatChangedType.begin(), keyPositionThatChangedType.end(), id) !=
           keyPositionThatChangedType.end();
  };
  // Skipped when the position itself changed in this frame, because that event already carried the
  // type.
  if (!keyChanged && changedType(currentKeyPositionIdx)) {
    const KeyPosition& kp = allKeyPositions[static_cast<size_t>(currentKeyPositionIdx)];
    OnKeyPositionChangedType.Invoke(this, OnKeyPositionChangedEventArgs{kp.id, kp.groupId, kp.type});
  }
  if (!activeChanged && changedType(currentActiveKeyPositionIdx)) {
    const KeyPosition& kp = allKeyPositions[static_cast<size_t>(currentActiveKeyPositionIdx)];
    OnActiveKeyPositionChangedType.Invoke(this, OnActiveKeyPositionChangedEventArgs{kp.id, kp.groupId, kp.type});
  }
  // Emptied each frame whether or not an event went out, so a type change on an entry that was not
  // current at the time is not reported later.
  keyPositionThatChangedType.clear();
  if (centeringFinished) {
    if (isAnimating) {
      // Cleared before the event so that a listener can start the next animation right away
      // without this one being reported again as cut short. The end of the movement is raised
      // after it.
      isAnimating = false;
      OnAnimationEnded.Invoke(this, OnAnimationEndedEventArgs{animationId, true});
    }
    OnMovementEnded.Invoke(this);
  }
}
