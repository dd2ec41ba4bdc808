/*
 * Keeps the tree of transforms and converts poses between an object's own space, its parent's and
 * the world. The local pose is the source; world values are a cache that MarkWorldDirty
 * invalidates downwards and UpdateWorld refills from the parents. World setters turn the wanted
 * value into a local one through the parent. SetParent ties the parts together: it detaches,
 * attaches and, if asked, restores the world pose. Two global counters rise with pose and
 * structure changes, so a reader can tell that something changed since its last look.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// Component-wise inverse of a scale; a zero axis stays zero instead of dividing by it.
Vector3 InverseScale(Vector3 s) {
  return {s.x != 0.0f ? 1.0f / s.x : 0.0f, s.y != 0.0f ? 1.0f / s.y : 0.0f, s.z != 0.0f ? 1.0f / s.z : 0.0f};
}

}  // namespace

Transform::Transform() { SetReceivesFrameHooks(false); }
Transform::~Transform() = default;

// Takes the local pose alone; parent and children stay as they are.
void Transform::CopyFrom(const Transform& other) {
  Assign(localPosition_, other.localPosition_);
  Assign(localRotation_, other.localRotation_);
  Assign(localScale_, other.localScale_);
}

uint64_t& detail::PoseChanges() {
  static uint64_t changes = 0;
  return changes;
}

uint64_t& detail::StructureChanges() {
  static uint64_t changes = 1;  // a cache marked 0 is never current
  return changes;
}

// The walk may stop at a dirty transform because everything below it is dirty too; with everyone
// set it goes on regardless. The counter rises before that return, so changes to an already dirty
// transform count as well.
void Transform::MarkWorldDirty(bool everyone) {
  ++detail::PoseChanges();
  if (worldDirty_ && !everyone) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkWorldDirty(everyone);
}

// The parent's values first, so that no clean transform hangs below a dirty one.
void Transform::UpdateWorld() const {
  if (parent_ != nullptr) {
    if (parent_->worldDirty_) parent_->UpdateWorld();
    // TransformPoint climbs the ancestors' local poses, so it respects uneven scales on the way.
    // The world scale below is a plain product per axis, which cannot express the skew of a turned
    // child under an unevenly scaled parent.
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // Shared by all transforms, so refreshes of different transforms get different stamps, starting
  // at 1.
  static uint64_t stamps = 0;
  worldStamp_ = ++stamps;
  worldDirty_ = false;
}

// ---- hierarchy ----

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds: " + std::to_string(index));
    return nullptr;
  }
  return children_[index];
}

// Goes down one level per path part and skips empty parts, so /Ok//Badge means Ok/Badge. The first
// child with a matching name is taken without going back: if two children are called Ok and only
// the second has a Badge, the result is null. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject() && child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as its own child here, and SetParent relies on that to refuse itself as
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  if (other == nullptr) return false;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int32_t Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    // Roots count among the roots of their scene, in creation order.
    int32_t index = 0;
    int32_t scene = gameObject() ? gameObject()->sceneHandle() : 0;
    for (GameObject* go : detail::AllGameObjects()) {
      if (go == nullptr || go->IsDestroyed() || go->transform()->parent_ != nullptr) continue;
      if (go == gameObject()) return index;
      if (go->sceneHandle() == scene) ++index;
    }
    return 0;
  }
  auto& siblings = parent_->children_;
  return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal, when the list is one shorter: moving A in [A, B, C] to 5 clamps to
  // 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int32_t>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int32_t>(parent_->children_.size()));
}

void Transform::RemoveChild(Transform* child) {
  ++detail::StructureChanges();
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  if (child->parent_ == this) {
    // A root keeps the scene it was in.
    if (child->gameObject() && gameObject()) child->gameObject()->sceneHandle_ = gameObject()->sceneHandle();
    child->parent_ = nullptr;
    child->MarkWorldDirty();
  }
}

// Does not check for cycles or leave the old parent, so the caller must have done both. A negative
// or too large index appends, which is what SetParent asks for with -1.
void Transform::AttachTo(Transform* parent, int32_t index) {
  ++detail::StructureChanges();
  parent_ = parent;
  MarkWorldDirty();
  if (parent == nullptr) return;
  if (index < 0 || index > parent->childCount()) index = parent->childCount();
  parent->children_.insert(parent->children_.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every loop that climbs parent_ run without end.
  if (parent != nullptr && parent->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + (gameObject() ? gameObject()->name() : std::string()) +
                    "' cannot become a child of itself or of its descendants");
    return;
  }
  if (parent != nullptr && (parent->IsDestroyPending() || !parent->gameObject())) {
    Debug::LogError("SetParent: the new parent is destroyed");
    return;
  }
  // Read before detaching, because these values depend on the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();

  if (parent_ != nullptr) parent_->RemoveChild(this);
  AttachTo(parent, -1);

  if (worldPositionStays) {
    SetRotation(worldRotation);
    SetPosition(worldPosition);
    // Divides the old world scale by the new parent's: 4 under a parent of 2 becomes 2. On an axis
    // where the parent's scale is zero the result is 0.
    Assign(localScale_, parent_ ? Vector3::Scale(worldScale, InverseScale(parent_->lossyScale())) : worldScale);
  }
  if (GameObject* go = gameObject()) {
    // The new ancestors may differ from the old ones in being active, so the object's state is
    // worked out again, unless it is already being destroyed.
    if (Engine* engine = Engine::Current(); engine && !go->IsDestroyPending())
      detail::Lifecycle::RefreshActive(*engine, go);
  }
}

void Transform::DetachChildren() {
  // Works on a copy, because SetParent removes each child from children_ during the loop.
  auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

int32_t Transform::hierarchyDepth() const {
  int32_t depth = 0;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) ++depth;
  return depth;
}

// ---- world ----

Vector3 Transform::TransformPoint(Vector3 p) const {
  // Scale, then rotation, then offset. With position (1, 0, 0), scale 2 and no rotation or parent,
  // (3, 0, 0) becomes (7, 0, 0).
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // Undoes the steps in reverse, starting from the topmost ancestor: (7 - 1) / 2 gives back 3.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformVector(Vector3 v) const {
  // Leaves out the position, so a vector is scaled and turned but not moved.
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * inParent);
}

void Transform::SetPosition(Vector3 value) {
  Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
  Assign(localRotation_, parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::Translate(Vector3 translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(position() + translation);
  } else {
    SetPosition(position() + TransformDirection(translation));
  }
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
  SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case puts q on the
    // left.
    Assign(localRotation_, localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    Assign(localRotation_, localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the point: 180 degrees about y around the origin takes (1, 0, 0) to (-1,
  // 0, 0). The rotation turns along, so the object keeps the same side towards the point.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 forward = worldPosition - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target != nullptr) LookAt(target->position(), worldUp);
}

}  // namespace engine
