#pragma once
// GameObject: a named node of the scene, with a tag, a layer (0..31), an
// active flag and its components (the Transform first).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <cstring>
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

namespace detail {

// dynamic_cast<T*> of a component, learnt once per class: a dynamic_cast walks
// the class's bases comparing type names (with strcmp, across the shared
// libraries), and lookups ask it of every component they pass. Its answer
// depends only on the component's class, which the address of its virtual
// table names, so the answer is kept by that address (the offset to the T, or
// "not a T"). Slots are single words, so a lookup never reads a half-written one.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    // A match meets a few hundred component classes: a table too small for
    // them leaves the rest to dynamic_cast at every lookup.
    constexpr size_t kSlots = 1024;
    constexpr int kSlotBits = 10;
    constexpr size_t kProbes = 8;
    constexpr uint64_t kAddressBits = (uint64_t{1} << 48) - 1;
    constexpr int64_t kNotAT = 0xFFFF;
    static std::atomic<uint64_t> slots[kSlots];
    uint64_t table;
    std::memcpy(&table, static_cast<const void*>(c), sizeof table);
    const size_t home = static_cast<size_t>(((table >> 3) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    for (size_t i = 0; i < kProbes; ++i) {
      const uint64_t slot = slots[(home + i) % kSlots].load(std::memory_order_relaxed);
      if (slot == 0) break;
      if ((slot & kAddressBits) != table) continue;
      const int64_t code = static_cast<int64_t>(slot >> 48);
      if (code == kNotAT) return nullptr;
      return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (code - 0x7FFF));
    }
    T* cast = dynamic_cast<T*>(c);
    const int64_t offset = cast != nullptr ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0;
    if ((table & ~kAddressBits) != 0 || table == 0 || offset < -0x7FFF || offset > 0x7FFE) return cast;
    const uint64_t code = cast != nullptr ? static_cast<uint64_t>(offset + 0x7FFF) : static_cast<uint64_t>(kNotAT);
    const uint64_t learnt = table | (code << 48);
    for (size_t i = 0; i < kProbes; ++i) {
      uint64_t expected = 0;
      std::atomic<uint64_t>& slot = slots[(home + i) % kSlots];
      if (slot.compare_exchange_strong(expected, learnt, std::memory_order_relaxed) || expected == learnt) break;
    }
    return cast;
  }
}

// Counts what could make a lookup by type find more than before: every
// component added (a new object's Transform among them) and every object that
// becomes active in the hierarchy. Never reset, so a count kept from an
// earlier engine never matches a later one's objects.
uint64_t AppearanceCount();

}  // namespace detail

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
      if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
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
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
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

// A search that found nothing is not repeated until something appears (see
// AppearanceCount): managers that a match never creates are asked for every frame.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  static std::atomic<uint64_t> missedAt[2] = {~uint64_t{0}, ~uint64_t{0}};
  const uint64_t appeared = detail::AppearanceCount();
  if (missedAt[includeInactive ? 1 : 0].load(std::memory_order_relaxed) == appeared) return nullptr;
  for (GameObject* go : detail::AllGameObjects()) {
    if (go == nullptr || go->IsDestroyed()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  missedAt[includeInactive ? 1 : 0].store(appeared, std::memory_order_relaxed);
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : detail::AllGameObjects()) {
    if (go == nullptr || go->IsDestroyed()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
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
