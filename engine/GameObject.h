#pragma once
// GameObject: a named node of the scene, with a tag, a layer (0..31), an
// active flag and its components (the Transform first).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Messages.h"
#include "engine/Object.h"

namespace engine {

namespace detail {
struct Lifecycle;
}  // namespace detail

class Scene;  // engine/Scene.h
class Transform;

class GameObject : public Object {
 public:
  static constexpr const char* kUntagged = "Untagged";

  // Creates an active object under `parent` (a root in the active scene when
  // null), owned by the running engine. Throws std::logic_error without one.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

  ~GameObject() override;

  Transform* transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  int32_t layer() const { return layer_; }
  // Layers are 0..31; anything else is logged and ignored.
  void SetLayer(int32_t layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Scene membership: roots carry the handle, children report their root's.
  int32_t sceneHandle() const;
  // Only for roots (ignored with an error otherwise); used by scene loading.
  void SetSceneHandle(int32_t handle);
  Scene scene() const;

  // Adds a component. On an active object Awake and OnEnable run before this
  // returns (unless an ActivationBatch is open). Adding a Transform subclass
  // replaces the object's Transform (keeping its place in the hierarchy).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // Components in the order they were added (destroyed ones removed at once
  // when their destruction takes effect).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  size_t componentCount() const { return components_.size(); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // This object and its descendants, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Calls `method` on every component of this object that has it (disabled
  // ones too). With RequireReceiver, no receiver at all is an error.
  // Exceptions from receivers are logged and the next receiver still runs.
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view method, SendMessageOptions options) { SendMessage(method, {}, options); }
  // This object, then each ancestor (active objects only).
  void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // This object and all descendants, depth first (active objects only).
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // An active object by name, or by path "A/B/C" from a root ("/A/B" forces
  // A to be a root). Null when none.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  void SetName(std::string name) override;

 private:
  friend class Engine;
  friend struct detail::Lifecycle;
  friend class Transform;
  explicit GameObject(std::string name);

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth-first over the subtree; children skipped under inactive objects
  // unless includeInactive.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const;
  bool DeliverMessage(std::string_view method, const MessageArg& arg);
  size_t ChildObjectCount() const;
  const GameObject* ChildObject(size_t index) const;
  const GameObject* ParentObject() const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = kUntagged;
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int32_t sceneHandle_ = 0;
  int64_t creationOrder_ = 0;
  int32_t engineSlot_ = -1;
};

}  // namespace engine

namespace engine {

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  if (visit(this)) return true;
  const size_t n = ChildObjectCount();
  for (size_t i = 0; i < n; ++i) {
    if (ChildObject(i)->VisitSubtree(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree(includeInactive, [&](const GameObject* go) { return (found = go->GetComponent<T>()) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree(includeInactive, [&](const GameObject* go) {
    go->AppendComponents(out);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    go->AppendComponents(out);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInParent<T>(includeInactive) : std::vector<T*>{};
}

namespace detail {
// Live game objects in creation order (engine-owned list).
const std::vector<GameObject*>& AllGameObjects();
}  // namespace detail

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : detail::AllGameObjects()) {
    if (go == nullptr || go->IsDestroyed()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : detail::AllGameObjects()) {
    if (go == nullptr || go->IsDestroyed()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Object::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Object::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine

#include "engine/Transform.h"
