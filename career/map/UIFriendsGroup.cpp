/*
 * Shows one stage's friends as a single badge that fans out into several labels when tapped and
 * folds back later. Start fills a label pool that the groups share, Setup gives a group its
 * friends, id and resting place, and a tap starts ExpandGroup. The groups talk only through the
 * statics: a waiting group writes its id into nextToOpen, the open one sees that in Update and
 * collapses, and currentOpened going back to -1 lets the waiter in. Setup must come before a tap,
 * because currentID is what the statics are compared with. Movements run as routines, and starting
 * one stops the group's others.
 */
#include "career/map/UIFriendsGroup.h"

#include <algorithm>
#include <utility>

#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "presentation/effects/RenderHelpers.h"
#include "career/map/UIFriendLabel.h"

ENGINE_REGISTER_TYPE(UIFriendsGroup, engine::Component);

namespace {

// The pool and the open and waiting ids are static and outlive a single group, so an engine reset
// has to put them back by hand. The comma expression exists only to run the registration during
// static initialisation.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 UIFriendsGroup::labelPool.clear();
                                 UIFriendsGroup::currentOpened = -1;
                                 UIFriendsGroup::nextToOpen = -1;
                                 UIFriendsGroup::willClose = false;
                               }),
                               true);

// Lookup is repeated on each call, so labels go under whichever map is current, or get no parent
// when there is none.
engine::GameObject* PoolParent() {
  Career3DManager* map = Career3DManager::Instance();
  return map != nullptr ? map->gameObject() : nullptr;
}

// Returns a reference, so the fallback passed in must outlive the use of the result. The callers
// pass the member initialPos.
const engine::Vector3& PoseAt(const UIFriendsGroup::Combination& layout, size_t k, const engine::Vector3& fallback) {
  return k < layout.localPoses.size() ? layout.localPoses[k] : fallback;
}

}  // namespace

void UIFriendsGroup::Combination::Fields(engine::FieldVisitor& v) { v.Field("localPoses", localPoses); }

void UIFriendsGroup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("mainLabel", mainLabel);
  v.Field("poolTemplate", poolTemplate);
  v.Field("uiCombinations", uiCombinations);
  v.Field("uiCombinationLeft", uiCombinationLeft);
  v.Field("uiCombinationRight", uiCombinationRight);
  v.Field("uiCombinationCurrentStage", uiCombinationCurrentStage);
  v.Field("uiCombinationCurrentStageRight", uiCombinationCurrentStageRight);
  v.Field("billboard", billboard);
}

// The camera is looked up once and then kept. Setup and MoveOutside call this again, since the map
// may not be there yet in Awake.
void UIFriendsGroup::FindCamera() {
  if (cam) return;
  const Career3DManager* map = Career3DManager::Instance();
  if (map != nullptr && map->career3DCamera) cam = map->career3DCamera->gameObject()->GetComponent<engine::Camera>();
}

void UIFriendsGroup::Awake() {
  // Taken before anything moves the label; this is the place it returns to whenever the group is
  // not outside.
  if (UIFriendLabel* label = mainLabel.get()) initialPos = label->transform()->localPosition();
  FindCamera();
  if (Billboard* b = billboard.get(); b != nullptr && cam) b->camera = cam->gameObject();
}

// Drops labels that have been destroyed, then fills the pool unless it already holds kPoolSize, so
// the first group to start makes the labels and later ones find them ready.
void UIFriendsGroup::Start() {
  std::erase_if(labelPool, [](const engine::Ref<UIFriendLabel>& label) { return !label; });
  if (static_cast<int32_t>(labelPool.size()) >= kPoolSize || poolTemplate.empty()) return;
  std::shared_ptr<engine::Template> source = engine::Template::Load(poolTemplate);
  if (source == nullptr) {
    engine::Debug::LogError("friends group: no label template " + poolTemplate);
    return;
  }
  for (int32_t i = 0; i < kPoolSize; ++i) {
    engine::GameObject* go = engine::Instantiate(source, PoolParent());
    auto* label = go != nullptr ? go->GetComponent<UIFriendLabel>() : nullptr;
    if (label == nullptr) continue;
    // Pool labels stay inactive until ExpandGroup lends them.
    go->SetActive(false);
    labelPool.emplace_back(label);
  }
}

// Viewport coordinates run from 0 to 1 across the screen. Without a camera the last known position
// is returned.
engine::Vector2 UIFriendsGroup::ViewportPosition() const {
  if (!cam) return screenPosNorm;
  const engine::Vector3 p = cam->WorldToViewportPoint(transform()->position());
  return {p.x, p.y};
}

// Entries with no user id are removed first, so front() is a real friend. With nothing left, the
// side is still updated but the earlier friends and id stay. A hint of 1 or -1 fixes the side, 0
// picks it from the screen half, and other values leave it alone.
void UIFriendsGroup::Setup(std::vector<protocol::friend_progress> friends, int32_t id, int32_t outsideLeftHint) {
  std::erase_if(friends, [](const protocol::friend_progress& f) { return f.user_id().empty(); });
  FindCamera();
  screenPosNorm = ViewportPosition();
  if (outsideLeftHint == 0) {
    outsideLeft = screenPosNorm.x < 0.5f;
  } else if (outsideLeftHint == 1) {
    outsideLeft = true;
  } else if (outsideLeftHint == -1) {
    outsideLeft = false;
  }
  if (friends.empty()) return;
  if (Billboard* b = billboard.get(); b != nullptr && cam) b->camera = cam->gameObject();
  friendProgreses = std::move(friends);
  currentID = id;
  UIFriendLabel* label = mainLabel.get();
  if (label != nullptr) label->Setup(this, friendProgreses.front());
  const CareerManager* career = CareerManager::Instance();
  outside = career != nullptr && friendProgreses.front().stage() == career->GetCurrentStageId();
  // Must follow the assignment of outside, which CollapsedPlace reads.
  if (label != nullptr) label->transform()->SetLocalPosition(CollapsedPlace());
  wasClicked = false;
  if (label != nullptr) {
    if (friendProgreses.size() == 1) {
      label->ToggleOtherFriends(false);
    } else if (collapsed) {
      // An open group keeps its plus hidden; CollapseGroup brings it back.
      label->ToggleOtherFriends(true);
    }
  }
}

// After a tap the position stored at that moment is used, so the layout does not swap sides while
// the map moves. The outer quarters of the screen decide by themselves; between them outsideLeft
// decides, so x = 0.4 with outsideLeft set gives uiCombinationCurrentStage.
const UIFriendsGroup::Combination& UIFriendsGroup::GetOutsideComination() const {
  const float x = wasClicked ? screenPosNorm.x : ViewportPosition().x;
  if (x < 0.25f) return uiCombinationCurrentStageRight;
  if (x > 0.75f) return uiCombinationCurrentStage;
  return outsideLeft ? uiCombinationCurrentStage : uiCombinationCurrentStageRight;
}

const UIFriendsGroup::Combination& UIFriendsGroup::LayoutFor(int32_t count) const {
  static const Combination none;
  if (uiCombinations.empty()) return none;
  // Two friends take layout 0, three take 1, and five or more take 3: seven gives min(3, 5) = 3.
  // The clamp covers a count of one and a list with fewer than four layouts.
  const int32_t at = std::clamp(std::min(3, count - 2), 0, static_cast<int32_t>(uiCombinations.size()) - 1);
  return uiCombinations[static_cast<size_t>(at)];
}

engine::Vector3 UIFriendsGroup::CollapsedPlace() const {
  return outside ? PoseAt(GetOutsideComination(), 0, initialPos) : initialPos;
}

// True means the tap is left to the label, because there is nothing to fan out or the group is
// already open. False means the group took the tap and began to open.
bool UIFriendsGroup::OnFirendLabelClick() {
  if (friendProgreses.size() < 2 || currentID == currentOpened) return true;
  wasClicked = true;
  screenPosNorm = ViewportPosition();
  // A second tap while still waiting replaces the first wait instead of running two expansions.
  StopAllRoutines();
  StartRoutine(ExpandGroup(this));
  return false;
}

// Not a plain query: each call also renews this group's request in nextToOpen, which is what makes
// the open group collapse.
bool UIFriendsGroup::CanShow() {
  nextToOpen = currentID;
  return currentOpened == -1;
}

// The group may be destroyed while the routine is suspended, so self is tested after each wait
// before it is touched.
engine::Routine UIFriendsGroup::ExpandGroup(engine::Ref<UIFriendsGroup> self) {
  float waited = 0.0f;
  while (!self->CanShow()) {
    // Never wait forever on a group that will not collapse.
    if (waited >= kMaxOpenWait) {
      // Withdraws only its own request; another group may have written its id since.
      if (nextToOpen == self->currentID) nextToOpen = -1;
      co_return;
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
    waited += TimeManager::deltaTime();
  }
  currentOpened = self->currentID;
  self->collapsed = false;
  const auto count = static_cast<int32_t>(self->friendProgreses.size());
  Combination layout;
  if (self->outside) {
    layout = self->GetOutsideComination();
  } else {
    const float x = self->ViewportPosition().x;
    // Near the left edge, such as x = 0.1, the labels use the right layout, and near the right
    // edge the left one. The middle, and points off the screen, use the layout for the friend
    // count.
    if (x > 0.0f && x < 0.2f) {
      layout = self->uiCombinationRight;
    } else if (x > 0.8f && x < 1.0f) {
      layout = self->uiCombinationLeft;
    } else {
      layout = self->LayoutFor(count);
    }
  }
  // Seven friends with a five-pose layout give 5. Slot k then pairs label, pose and friend, and a
  // slot without a label stays null and is skipped.
  const size_t n = std::min(layout.localPoses.size(), self->friendProgreses.size());
  self->allShownLabels.assign(n, {});
  if (n > 0) self->allShownLabels[0] = self->mainLabel;
  if (UIFriendLabel* main = self->mainLabel.get()) {
    main->ToggleBg(true);
    main->ToggleOtherFriends(false);
  }
  const engine::Vector3 start = self->outside ? PoseAt(layout, 0, self->initialPos) : self->initialPos;
  for (size_t k = 1; k < n; ++k) {
    // Pool label 0 is never lent.
    UIFriendLabel* label = k < labelPool.size() ? labelPool[k].get() : nullptr;
    if (label == nullptr) continue;
    label->transform()->SetParent(self->transform(), false);
    label->transform()->SetLocalRotation(engine::Quaternion::identity());
    label->transform()->SetLocalPosition(start);
    label->gameObject()->SetActive(true);
    label->Setup(self.get(), self->friendProgreses[k]);
    self->allShownLabels[k] = label;
  }
  float t = 0.0f;
  while (t < kExpandSeconds) {
    t += TimeManager::deltaTime();
    const float f = std::clamp(t / kExpandSeconds, 0.0f, 1.0f);
    for (size_t k = 0; k < self->allShownLabels.size(); ++k) {
      if (UIFriendLabel* label = self->allShownLabels[k].get()) {
        engine::Transform* tr = label->transform();
        // Each step starts from the current place while f grows, so the remaining gap shrinks by 1
        // - f: after f = 0.2 and 0.4 it is 0.8 * 0.6 = 0.48 of the start. At f = 1 the label lands
        // exactly.
        tr->SetLocalPosition(engine::Vector3::Lerp(tr->localPosition(), layout.localPoses[k], f));
      }
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // A group still waiting writes its id again at its next CanShow call.
  nextToOpen = -1;
}

// Callers pass 1 so that the main label, in slot 0, stays with the group. Slots are emptied but
// the list keeps its length.
void UIFriendsGroup::ReturnLabels(size_t from) {
  for (size_t k = from; k < allShownLabels.size(); ++k) {
    if (UIFriendLabel* label = allShownLabels[k].get()) {
      label->transform()->SetParent(PoolParent() != nullptr ? PoolParent()->transform() : nullptr, false);
      label->gameObject()->SetActive(false);
    }
    allShownLabels[k] = {};
  }
}

engine::Routine UIFriendsGroup::CollapseGroup(engine::Ref<UIFriendsGroup> self) {
  // Keeps Update from restarting this routine each frame, which would set t back to zero and never
  // let it finish.
  self->collapsing = true;
  self->collapsed = true;
  const auto count = static_cast<int32_t>(self->friendProgreses.size());
  const size_t n = std::min({self->LayoutFor(count).localPoses.size(), self->friendProgreses.size(), self->allShownLabels.size()});
  float t = 0.0f;
  while (t < kCollapseSeconds) {
    t += TimeManager::deltaTime();
    const float f = std::clamp(t / kCollapseSeconds, 0.0f, 1.0f);
    const engine::Vector3 place = self->CollapsedPlace();
    for (size_t k = 0; k < n; ++k) {
      if (UIFriendLabel* label = self->allShownLabels[k].get()) {
        engine::Transform* tr = label->transform();
        tr->SetLocalPosition(engine::Vector3::Lerp(tr->localPosition(), place, f));
      }
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Labels go back before currentOpened is cleared, so the next group finds them free to borrow.
  self->ReturnLabels(1);
  if (UIFriendLabel* main = self->mainLabel.get()) {
    main->ToggleBg(false);
    main->ToggleOtherFriends(true);
  }
  currentOpened = -1;
  self->collapsing = false;
}

void UIFriendsGroup::ForceCollapse() {
  if (collapsed) return;
  StopAllRoutines();
  StartRoutine(CollapseGroup(this));
}

// Does the work of CollapseGroup in one call, without waiting for frames, and also withdraws the
// group's own open request.
void UIFriendsGroup::CollapseImediate() {
  if (allShownLabels.empty()) return;
  StopAllRoutines();
  if (UIFriendLabel* main = mainLabel.get()) {
    main->transform()->SetLocalPosition(CollapsedPlace());
    main->ToggleBg(false);
    main->ToggleOtherFriends(friendProgreses.size() > 1);
  }
  ReturnLabels(1);
  // A freed open group must not keep every other group from opening.
  if (currentOpened == currentID) currentOpened = -1;
  if (nextToOpen == currentID) nextToOpen = -1;
  collapsed = true;
  collapsing = false;
}

void UIFriendsGroup::MoveOutside(bool value) {
  FindCamera();
  if (!gameObject()->activeInHierarchy()) return;
  StopAllRoutines();
  StartRoutine(ToggleOutsidePos(this, value));
}

engine::Routine UIFriendsGroup::ToggleOutsidePos(engine::Ref<UIFriendsGroup> self, bool value) {
  if (!value) {
    // Only the move back inside is delayed; outside keeps its old value until the delay is over.
    co_await engine::WaitForSeconds{kInsideDelay};
    if (!self) co_return;
  }
  self->outside = value;
  float t = 0.0f;
  while (t < kOutsideSeconds) {
    t += TimeManager::deltaTime();
    const float f = std::clamp(t / kOutsideSeconds, 0.0f, 1.0f);
    if (UIFriendLabel* main = self->mainLabel.get()) {
      engine::Transform* tr = main->transform();
      const engine::Vector3 target = value ? PoseAt(self->GetOutsideComination(), 0, self->initialPos) : self->initialPos;
      tr->SetLocalPosition(engine::Vector3::Lerp(tr->localPosition(), target, f));
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (UIFriendLabel* main = self->mainLabel.get()) main->ToggleBg(false);
}

// The open group gives way when nextToOpen names another group. Other badges hide while one is
// open and return once currentOpened is -1; testing visible avoids repeating the call each frame.
void UIFriendsGroup::Update() {
  if (nextToOpen != -1 && currentOpened == currentID && currentOpened != nextToOpen && !collapsing) {
    StopAllRoutines();
    StartRoutine(CollapseGroup(this));
  }
  UIFriendLabel* main = mainLabel.get();
  if (main == nullptr) return;
  if (currentOpened != -1 && currentOpened != currentID && main->visible) {
    main->ToggleVisibility(false);
  } else if (currentOpened == -1 && !main->visible) {
    main->ToggleVisibility(true);
  }
}
