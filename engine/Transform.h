#pragma once
// Transform: position, rotation and scale in a parent/child hierarchy.
// World position, rotation and scale are computed from the local ones when
// first read and kept until this transform's local values, or an ancestor's,
// change or the transform moves to another parent: colliders, cameras and
// stadium parts read them every frame while few of them move. A kept value is
// the one the computation gives, bit for bit.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct Lifecycle;
}  // namespace detail

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays.
  // Refuses (with an error) a parent that is this transform or a descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
  // Null (with an error) when out of range.
  Transform* GetChild(int32_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a relative path "A/B".
  Transform* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const Transform* other) const;  // true for itself too
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  int32_t hierarchyDepth() const;

  // ---- local ----
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 value) { Assign(localPosition_, value); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value) { Assign(localRotation_, value); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value) { Assign(localScale_, value); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 value) { Assign(localRotation_, Quaternion::Euler(value)); }
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    Assign(localPosition_, position);
    Assign(localRotation_, rotation);
  }

  // ---- world ----
  Vector3 position() const {
    if (worldDirty_) UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(Vector3 value);
  Quaternion rotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(Quaternion value);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // Approximate under skewed parents, as engines do.
  Vector3 lossyScale() const {
    if (worldDirty_) UpdateWorld();
    return worldScale_;
  }
  // A stamp that no other working out of world values, of any transform,
  // has had. A change above makes this transform's values be worked out
  // again, so an unchanged stamp means its world values, and every
  // ancestor's, are the ones read with it.
  uint64_t worldStamp() const {
    if (worldDirty_) UpdateWorld();
    return worldStamp_;
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
  void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  // Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  // Rotation and scale, no translation.
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Translate(Vector3 translation, const Transform* relativeTo);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

 protected:
  // Subclasses (RectTransform) take over a replaced Transform's values.
  virtual void CopyFrom(const Transform& other);

 private:
  friend class GameObject;
  friend class Engine;
  friend struct detail::Lifecycle;
  void RemoveChild(Transform* child);
  void AttachTo(Transform* parent, int32_t index);

  // A local value changes: the kept world values of this subtree go. Writing
  // the same bits again keeps them.
  template <class V>
  void Assign(V& field, const V& value) {
    if (!worldDirty_ && std::memcmp(&field, &value, sizeof(V)) != 0) MarkWorldDirty();
    field = value;
  }
  // Marks this transform and its descendants; a dirty transform's descendants
  // are all dirty (UpdateWorld cleans the ancestors first), so the walk stops
  // at one already marked unless `everyone`.
  void MarkWorldDirty(bool everyone = false);
  void UpdateWorld() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  mutable Vector3 worldPosition_ = Vector3::zero();
  mutable Quaternion worldRotation_ = Quaternion::identity();
  mutable Vector3 worldScale_ = Vector3::one();
  mutable uint64_t worldStamp_ = 0;
  mutable bool worldDirty_ = true;
};

}  // namespace engine
