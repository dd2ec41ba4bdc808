/*
 * Runs each badge through a small state machine, driven by LateUpdate. Announce adds a definition
 * as WaitForLoading or Ready; CheckOperationsOnBadges gathers the ready ones, picks a positioning
 * set and lets SetupNewPositioningSet assign slots and queue animations. UpdateAnimations steps
 * those, and a finished one turns Showing into Visible or removes a Hiding badge and lays out the
 * rest. definedBadges, visibleBadges and ongoingAnimations share the same definitions through
 * shared pointers, so a badge that leaves must be taken out of all three.
 */
#include "lobby/SideBadgesHandler.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "lobby/SideBadgeItem.h"

namespace {

const char* StateName(SideBadgeState state) {
  switch (state) {
    case SideBadgeState::None: return "None";
    case SideBadgeState::WaitForLoading: return "WaitForLoading";
    case SideBadgeState::Ready: return "Ready";
    case SideBadgeState::Showing: return "Showing";
    case SideBadgeState::Visible: return "Visible";
    case SideBadgeState::Hiding: return "Hiding";
  }
  return "?";
}

// Null while the badge has no instance or once that instance is destroyed; callers then skip the
// move.
engine::ui::RectTransform* RectOf(const SideBadgeDefinition& badge) {
  const SideBadgeItem* item = badge.instantiatedBadge.get();
  return item != nullptr ? item->Rect() : nullptr;
}

}  // namespace

void SideBadgePositioningSet::Fields(engine::FieldVisitor& v) { v.Field("Placeholders", Placeholders); }

float SideBadgesHandler::Now() { return engine::Time::time(); }

// The comparison is strict: a badge announced at time 12.0 waits until the clock has passed 12.0,
// so others announced in the same frame can join its batch.
bool SideBadgeDefinition::CanBeEvaluated() const { return engine::Time::time() > definitionTime; }

std::string SideBadgeDefinition::ToString() const {
  return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}", "id", id, "state", StateName(state), "priority", priority);
}

SideBadgeAnimationDefinition::SideBadgeAnimationDefinition(std::shared_ptr<SideBadgeDefinition> badge,
                                                           engine::Vector2 start, engine::Vector2 end, float duration,
                                                           engine::AnimationCurve curve, bool registerStartTimeNow,
                                                           float delay)
    : thisBadge(std::move(badge)),
      startPosition(start),
      endPosition(end),
      startTime(registerStartTimeNow ? engine::Time::time() : -1.0f),
      duration(duration),
      delay(delay),
      curve(std::move(curve)) {}

bool SideBadgeAnimationDefinition::Animate() {
  if (startTime == -1.0f) startTime = engine::Time::time();
  const float elapsed = engine::Time::time() - startTime - delay;
  if (elapsed < 0.0f) return true;
  // The duration is tested first to avoid dividing by zero; such an animation jumps to its end
  // once the delay is over. Finish sets the exact end position, whatever the curve yields at 1.
  if (duration <= 0.0f || elapsed / duration >= 1.0f) {
    Finish();
    return false;
  }
  const float t = curve.Evaluate(elapsed / duration);
  if (engine::ui::RectTransform* rect = thisBadge ? RectOf(*thisBadge) : nullptr) {
    rect->SetAnchoredPosition({startPosition.x + (endPosition.x - startPosition.x) * t,
                               startPosition.y + (endPosition.y - startPosition.y) * t});
  }
  return true;
}

void SideBadgeAnimationDefinition::Finish() {
  if (engine::ui::RectTransform* rect = thisBadge ? RectOf(*thisBadge) : nullptr) rect->SetAnchoredPosition(endPosition);
}

std::string SideBadgeAnimationDefinition::ToString() const {
  return fmt::format("{0}: {1}, {2}: ({3}, {4}), {5}: ({6}, {7})", "thisBadge", thisBadge ? thisBadge->id : "",
                     "startPosition", startPosition.x, startPosition.y, "endPosition", endPosition.x, endPosition.y);
}

void SideBadgesHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("EnteringAnimationDuration", EnteringAnimationDuration);
  v.Field("EnteringAnimationCurve", EnteringAnimationCurve);
  v.Field("DelayedEnteringAnimationAmount", DelayedEnteringAnimationAmount);
  v.Field("ExitingAnimationDuration", ExitingAnimationDuration);
  v.Field("ExitingAnimationCurve", ExitingAnimationCurve);
  v.Field("MovingAnimationDuration", MovingAnimationDuration);
  v.Field("MovingAnimationCurve", MovingAnimationCurve);
  v.Field("EnteringAnimationType", EnteringAnimationType);
  v.Field("ExitingAnimationType", ExitingAnimationType);
  v.Field("DoubleDefineReactivateLogic", DoubleDefineReactivateLogic);
  v.Field("PositioningSets", PositioningSets);
}

// Layout comes before animation, so a badge given a slot in this frame also takes its first step,
// or finishes, in this frame.
void SideBadgesHandler::LateUpdate() {
  if (!initialized) Initialize();
  CheckOperationsOnBadges();
  UpdateAnimations();
}

// Pairs the virtual Destroy with an earlier Initialize, so a subclass never undoes a setup that
// did not happen.
void SideBadgesHandler::OnDestroy() {
  if (initialized) Destroy();
}

// Clears all badge lists, so Announce calls it before adding anything. The forced set and index
// are left alone, and values set before the first frame still apply.
void SideBadgesHandler::Initialize() {
  myRectTransform = engine::ui::RectTransform::Of(gameObject());
  definedBadges.clear();
  visibleBadges.clear();
  ongoingAnimations.clear();
  currentPositioningSet = -1;
  initialized = true;
}

void SideBadgesHandler::Destroy() { initialized = false; }

// A badge that is still sliding out counts as present until its exit animation ends.
bool SideBadgesHandler::IsBadgePresent(const std::string& id) const {
  if (!initialized) return false;
  return std::any_of(definedBadges.begin(), definedBadges.end(), [&](const Definition& b) { return b->id == id; });
}

bool SideBadgesHandler::IsBadgeHiding(const std::string& id) const {
  if (!initialized) return false;
  return std::any_of(definedBadges.begin(), definedBadges.end(),
                     [&](const Definition& b) { return b->id == id && b->state == SideBadgeState::Hiding; });
}

// A badge announced with a template has no instance until it is given a slot, so null does not
// mean the id is unknown.
SideBadgeItem* SideBadgesHandler::GetInstantiatedBadge(const std::string& id) const {
  if (!initialized) return nullptr;
  for (const Definition& badge : definedBadges) {
    if (badge->id == id) return badge->instantiatedBadge.get();
  }
  return nullptr;
}

void SideBadgesHandler::AddBadgeWithTemplate(const std::string& id, int32_t priority, bool ready,
                                             SideBadgeItem* badgeTemplate) {
  Announce(id, priority, ready, badgeTemplate, nullptr);
}

void SideBadgesHandler::AddBadgeWithInstance(const std::string& id, int32_t priority, bool ready,
                                             SideBadgeItem* instance) {
  Announce(id, priority, ready, nullptr, instance);
}

void SideBadgesHandler::Announce(const std::string& id, int32_t priority, bool ready, SideBadgeItem* badgeTemplate,
                                 SideBadgeItem* instance) {
  if (!initialized) Initialize();
  if (IsBadgePresent(id)) {
    if (DoubleDefineReactivateLogic == ReactivateLogic::Ignore) return;
    // Removed without animation so that the old definition is gone before the new one is pushed; a
    // slide would leave two with the same id. Repositioning is skipped because the new badge
    // brings its own layout pass.
    RemoveBadge(id, true, false);
  }
  if (instance != nullptr) {
    // A ready-made instance waits directly under the column until a slot becomes its parent.
    if (engine::ui::RectTransform* rect = instance->Rect()) rect->SetParent(myRectTransform.get(), false);
  }
  auto badge = std::make_shared<SideBadgeDefinition>();
  badge->id = id;
  // WaitForLoading holds back the whole batch until SetBadgeAsReady is called for this id.
  badge->state = ready ? SideBadgeState::Ready : SideBadgeState::WaitForLoading;
  badge->priority = priority;
  badge->badgeTemplate = badgeTemplate;
  badge->instantiatedBadge = instance;
  badge->definitionTime = Now();
  definedBadges.push_back(std::move(badge));
}

void SideBadgesHandler::SetBadgeAsReady(const std::string& id) {
  if (!initialized) return;
  for (const Definition& badge : definedBadges) {
    // Later states are left alone, so a badge that is already shown is not collected and inserted
    // a second time.
    if (badge->id == id && (badge->state == SideBadgeState::WaitForLoading || badge->state == SideBadgeState::None)) {
      badge->state = SideBadgeState::Ready;
    }
  }
}

// Only stores the values. They take effect at the next selection or layout pass, and badges
// already in a slot do not move before that.
void SideBadgesHandler::ForcePositioningSetAndIndex(int32_t forcedNumberOfElements, int32_t forcedIndex) {
  forcedPositioningSet = forcedNumberOfElements;
  forcedPositioningIndex = forcedIndex;
}

void SideBadgesHandler::CheckOperationsOnBadges() {
  if (!isActiveAndEnabled()) return;
  std::vector<Definition> collected;
  bool blocked = false;
  for (const Definition& badge : definedBadges) {
    if (!badge->CanBeEvaluated() || badge->state == SideBadgeState::WaitForLoading) {
      blocked = true;
      // A ready-made instance would otherwise be seen before its turn; SetupNewPositioningSet
      // shows it again when it gets a slot.
      if (const SideBadgeItem* item = badge->instantiatedBadge.get()) item->SetVisible(false);
      continue;
    }
    if (badge->state == SideBadgeState::Ready) collected.push_back(badge);
  }
  // A batch enters together: the ready ones wait for the rest.
  if (blocked || collected.empty()) return;
  // Two ready badges joining one that is visible ask for a set for 3. Badges on their way out are
  // not counted.
  currentPositioningSet = SelectBestPositioningSetForElements(static_cast<int32_t>(collected.size()) + VisibleNotHiding());
  SetupNewPositioningSet(collected);
}

int32_t SideBadgesHandler::VisibleNotHiding() const {
  return static_cast<int32_t>(std::count_if(visibleBadges.begin(), visibleBadges.end(),
                                            [](const Definition& b) { return b->state != SideBadgeState::Hiding; }));
}

int32_t SideBadgesHandler::SelectBestPositioningSetForElements(int32_t n) const {
  const auto sets = static_cast<int32_t>(PositioningSets.size());
  // A forced set wins whatever the number of badges. It is 1-based, so 2 returns index 1, and a
  // value outside the list is logged and returns -1.
  if (forcedPositioningSet != -1) {
    if (forcedPositioningSet < 1 || forcedPositioningSet > sets) {
      engine::Debug::LogError(fmt::format("SideBadgesHandler {}: forced positioning set {} is outside the {} sets",
                                          gameObject()->name(), forcedPositioningSet, sets));
      return -1;
    }
    return forcedPositioningSet - 1;
  }
  if (sets == 0) {
    engine::Debug::LogError(fmt::format("SideBadgesHandler {}: no positioning set", gameObject()->name()));
    return -1;
  }
  int32_t best = 0;
  for (int32_t i = 1; i < sets; ++i) {
    const int32_t bestCount = PositioningSets[static_cast<size_t>(best)].PositionCount();
    const int32_t count = PositioningSets[static_cast<size_t>(i)].PositionCount();
    // Picks the smallest set that holds n, or the largest if none does. With sets of 1, 3 and 5
    // slots, n = 2 moves from 1 to 3 and then refuses 5, as 3 is already enough; n = 7 climbs to
    // 5. Equal counts keep the earlier set.
    if ((bestCount < n && count > bestCount) || (count < bestCount && count >= n)) best = i;
  }
  return best;
}

// Y grows upwards here: for a 200 by 80 badge, Left gives (-200, 0) and Top gives (0, 80), one
// full badge away from the slot's origin.
engine::Vector2 SideBadgesHandler::Offset(AnimationType type, engine::Vector2 size) {
  switch (type) {
    case AnimationType::Left: return {-size.x, 0.0f};
    case AnimationType::Top: return {0.0f, size.y};
    case AnimationType::Right: return {size.x, 0.0f};
    case AnimationType::Bottom: return {0.0f, -size.y};
  }
  return {};
}

engine::Vector2 SideBadgesHandler::ComputeEnteringPosition(const SideBadgeItem& badge) const {
  return Offset(EnteringAnimationType, badge.Size());
}

engine::Vector2 SideBadgesHandler::ComputeExitingPosition(const SideBadgeItem& badge) const {
  return Offset(ExitingAnimationType, badge.Size());
}

// Also called with an empty list, to spread the remaining badges over the slots again.
void SideBadgesHandler::SetupNewPositioningSet(std::vector<Definition>& badgesToShow) {
  for (const Definition& badge : badgesToShow) {
    // Keeps visibleBadges in falling priority, with equals in order of arrival. With 3 and 1
    // present, a 2 goes between them and another 1 goes last.
    auto lower = std::find_if(visibleBadges.begin(), visibleBadges.end(),
                              [&](const Definition& b) { return b->priority < badge->priority; });
    visibleBadges.insert(lower, badge);
    // Leaving Ready here keeps the next frame from collecting the badge again.
    badge->state = SideBadgeState::Showing;
  }
  badgesToShow.clear();

  const SideBadgePositioningSet* set =
      currentPositioningSet >= 0 && currentPositioningSet < static_cast<int32_t>(PositioningSets.size())
          ? &PositioningSets[static_cast<size_t>(currentPositioningSet)]
          : nullptr;
  if (set == nullptr) return;
  if (forcedPositioningIndex != -1 && (forcedPositioningIndex < 1 || forcedPositioningIndex > set->PositionCount())) {
    engine::Debug::LogError(fmt::format("SideBadgesHandler {}: forced slot {} is outside the {} slots",
                                        gameObject()->name(), forcedPositioningIndex, set->PositionCount()));
    return;
  }

  float enteringDelay = 0.0f;
  int32_t k = 0;
  // Copied: a template made now may not disturb the walk.
  const std::vector<Definition> walk = visibleBadges;
  for (const Definition& badge : walk) {
    if (badge->state == SideBadgeState::Hiding) continue;
    // A forced index gives every badge the same slot; otherwise k counts the badges that are not
    // hiding, so those move up into the place of one that leaves.
    const int32_t position = forcedPositioningIndex != -1 ? forcedPositioningIndex - 1 : k;
    ++k;
    // A badge beyond the last slot stays in visibleBadges without a placeholder, and a later pass
    // can place it. With 3 slots, the fourth badge gets in when one ahead of it goes.
    if (position >= set->PositionCount()) continue;
    engine::ui::RectTransform* slot = set->Placeholders[static_cast<size_t>(position)].get();
    if (slot == nullptr) continue;

    // No placeholder yet means the first placement: make the instance if needed, show it and slide
    // it in. A badge that already has this slot matches neither branch and keeps its running
    // animation.
    if (!badge->currentAssignedPlaceholder) {
      if (!badge->instantiatedBadge) {
        SideBadgeItem* original = badge->badgeTemplate.get();
        if (original == nullptr) continue;
        engine::GameObject* copy = engine::Instantiate(*original->gameObject(), myRectTransform ? myRectTransform->gameObject() : gameObject());
        badge->instantiatedBadge = copy != nullptr ? copy->GetComponent<SideBadgeItem>() : nullptr;
        // Marks the copy as owned by the handler, so removal destroys it. An instance passed in by
        // a caller is only hidden.
        badge->handlerInstantiated = true;
        if (!badge->instantiatedBadge) continue;
      }
      SideBadgeItem* item = badge->instantiatedBadge.get();
      item->SetVisible(true);
      engine::ui::RectTransform* rect = item->Rect();
      rect->SetParent(slot, true);
      badge->currentAssignedPlaceholder = slot;
      const engine::Vector2 entering = ComputeEnteringPosition(*item);
      // Put at the offset at once, since a delayed animation does not write the position while it
      // waits and the badge would sit in its slot until then.
      rect->SetAnchoredPosition(entering);
      // The end is zero because positions are relative to the slot. In an inactive column the
      // start time stays -1, so the slide begins with the first Animate instead of being partly
      // over.
      ongoingAnimations.emplace_back(badge, entering, engine::Vector2{}, EnteringAnimationDuration,
                                     EnteringAnimationCurve, isActiveAndEnabled(), enteringDelay);
      // Staggers the batch: with an amount of 0.1, the third new badge starts 0.2 after the first.
      enteringDelay += DelayedEnteringAnimationAmount;
    } else if (badge->currentAssignedPlaceholder.get() != slot) {
      // Two animations on one badge would both write its position. If an entering slide is dropped
      // here, the end of the move turns Showing into Visible in its place.
      DropAnimationsOf(badge.get());
      engine::ui::RectTransform* rect = RectOf(*badge);
      if (rect == nullptr) continue;
      rect->SetParent(slot, true);
      badge->currentAssignedPlaceholder = slot;
      // The start is read after the change of parent, as it must be relative to the new slot.
      ongoingAnimations.emplace_back(badge, rect->anchoredPosition(), engine::Vector2{}, MovingAnimationDuration,
                                     MovingAnimationCurve, true, 0.0f);
    }
  }
}

void SideBadgesHandler::UpdateAnimations() {
  // Runs backwards so that erasing an ended entry does not shift the ones still to be stepped.
  for (size_t i = ongoingAnimations.size(); i-- > 0;) {
    if (ongoingAnimations[i].Animate()) continue;
    // Moved out and erased first, because handling the end can add or drop animations and would
    // invalidate a reference into the vector.
    SideBadgeAnimationDefinition ended = std::move(ongoingAnimations[i]);
    ongoingAnimations.erase(ongoingAnimations.begin() + static_cast<std::ptrdiff_t>(i));
    HandleEndedAnimation(ended);
    // The layout pass may have shortened the list: if i was 4 and 2 entries are left, the walk
    // goes on at index 1.
    i = std::min(i, ongoingAnimations.size());
  }
}

void SideBadgesHandler::HandleEndedAnimation(const SideBadgeAnimationDefinition& animation) {
  // This copy of the shared pointer keeps the definition alive after Forget has dropped it from
  // both lists.
  const Definition badge = animation.thisBadge;
  if (!badge) return;
  if (badge->state == SideBadgeState::Showing) {
    badge->state = SideBadgeState::Visible;
    return;
  }
  // A move that ends on a Visible badge needs nothing more.
  if (badge->state != SideBadgeState::Hiding) return;
  if (SideBadgeItem* item = badge->instantiatedBadge.get()) {
    if (badge->handlerInstantiated) {
      engine::Destroy(item->gameObject());
    } else {
      item->SetVisible(false);
    }
  }
  Forget(badge.get());
  // Fewer badges may fit a smaller set, so the choice is made again before the others move up.
  // This happens after each exit animation, whatever allowReposition was.
  currentPositioningSet = SelectBestPositioningSetForElements(VisibleNotHiding());
  std::vector<Definition> none;
  SetupNewPositioningSet(none);
}

// Compares definitions, not ids, so a new badge with the same id keeps its animations.
void SideBadgesHandler::DropAnimationsOf(const SideBadgeDefinition* badge) {
  std::erase_if(ongoingAnimations, [&](const SideBadgeAnimationDefinition& a) { return a.thisBadge.get() == badge; });
}

void SideBadgesHandler::Forget(const SideBadgeDefinition* badge) {
  std::erase_if(visibleBadges, [&](const Definition& b) { return b.get() == badge; });
  std::erase_if(definedBadges, [&](const Definition& b) { return b.get() == badge; });
}

void SideBadgesHandler::RemoveBadge(const std::string& id, bool forceNoAnimation, bool allowReposition) {
  if (!initialized) return;
  // Runs backwards because Forget erases the current entry, and those still to be visited keep
  // their index.
  for (size_t i = definedBadges.size(); i-- > 0;) {
    if (i >= definedBadges.size()) continue;
    const Definition badge = definedBadges[i];
    if (badge->id != id) continue;
    // Stops an entering or moving slide, so that only the exit animation sets the position from
    // here on.
    DropAnimationsOf(badge.get());
    SideBadgeItem* item = badge->instantiatedBadge.get();
    // Hiding is left out on purpose of the test: a second removal during the slide takes the badge
    // away at once, as does one before it was shown.
    const bool visible = badge->state == SideBadgeState::Showing || badge->state == SideBadgeState::Visible;
    if (!forceNoAnimation && visible && item != nullptr) {
      badge->state = SideBadgeState::Hiding;
      // Input stops as the slide begins, while the alpha stays so the exit can be seen.
      if (item->InteractiveCanvasGroup) item->InteractiveCanvasGroup->SetInteractable(false);
      engine::ui::RectTransform* rect = item->Rect();
      ongoingAnimations.emplace_back(badge, rect->anchoredPosition(), ComputeExitingPosition(*item),
                                     ExitingAnimationDuration, ExitingAnimationCurve, true, 0.0f);
      // The definition stays in both lists until HandleEndedAnimation forgets it.
      continue;
    }
    if (item != nullptr) {
      if (badge->handlerInstantiated) {
        engine::Destroy(item->gameObject());
      } else {
        // The caller's instance is parked at the exit offset and made invisible, but not
        // destroyed.
        if (engine::ui::RectTransform* rect = item->Rect()) rect->SetAnchoredPosition(ComputeExitingPosition(*item));
        item->SetVisible(false);
      }
    }
    Forget(badge.get());
    if (allowReposition) {
      // The empty list adds nothing; the pass only moves the remaining badges up within the
      // current set.
      std::vector<Definition> none;
      SetupNewPositioningSet(none);
    }
  }
}

ENGINE_REGISTER_ENUM(SideBadgesHandler::AnimationType, Left, Top, Right, Bottom);
ENGINE_REGISTER_ENUM(SideBadgesHandler::ReactivateLogic, Ignore, HideAndRecreate);
ENGINE_REGISTER_TYPE(SideBadgesHandler, engine::Component);
