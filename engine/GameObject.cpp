#include "engine/GameObject.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

using detail::Lifecycle;

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Require();
  Engine::Impl& impl = engine.impl();
  detail::OperationScope scope(engine);
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->creationOrder_ = ++impl.nextCreationOrder;
  go->engineSlot_ = static_cast<int32_t>(impl.ownedObjects.size());
  go->sceneHandle_ = engine.activeSceneHandle();
  impl.ownedObjects.push_back(std::move(owned));
  impl.gameObjects.push_back(go);

  auto transform = std::make_unique<Transform>();
  go->transform_ = transform.get();
  Lifecycle::RegisterComponent(engine, go, transform.get());
  go->components_.push_back(std::move(transform));

  if (parent != nullptr) {
    if (parent->IsDestroyPending()) {
      Debug::LogError("GameObject::Create: parent '" + parent->name() + "' is destroyed; '" + go->name() +
                      "' becomes a root");
    } else {
      go->transform_->SetParent(parent->transform_, false);
    }
  }
  return go;
}

size_t GameObject::ChildObjectCount() const { return transform_->children().size(); }
const GameObject* GameObject::ChildObject(size_t index) const { return transform_->children()[index]->gameObject(); }
const GameObject* GameObject::ParentObject() const {
  Transform* parent = transform_->parent();
  return parent ? parent->gameObject() : nullptr;
}

void GameObject::SetName(std::string name) { Object::SetName(std::move(name)); }

void GameObject::SetLayer(int32_t layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object's layer must be in [0..31]; got " + std::to_string(layer) + " for '" + name() +
                    "'");
    return;
  }
  layer_ = layer;
  ++detail::PoseChanges();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (IsDestroyed()) return;
  if (Engine* engine = Engine::Current()) Lifecycle::RefreshActive(*engine, this);
}

int32_t GameObject::sceneHandle() const {
  const Transform* root = transform_ ? transform_->root() : nullptr;
  return root ? root->gameObject()->sceneHandle_ : sceneHandle_;
}

Scene GameObject::scene() const { return Scene(sceneHandle()); }

void GameObject::SetSceneHandle(int32_t handle) {
  if (transform_ && transform_->parent() != nullptr) {
    Debug::LogError("Only root objects carry a scene; '" + name() + "' has a parent");
    return;
  }
  sceneHandle_ = handle;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (IsDestroyPending()) {
    Debug::LogError("AddComponent on destroyed game object '" + name() + "'");
    return nullptr;
  }
  if (component->gameObject_ != nullptr) {
    Debug::LogError("AddComponent: the component already belongs to '" + component->gameObject_->name() + "'");
    return nullptr;
  }
  Engine& engine = Engine::Require();
  detail::OperationScope scope(engine);
  Component* c = component.get();

  // The cast learnt per class: most components are no transform, and a failed
  // dynamic_cast searches the whole hierarchy at every object a page builds.
  if (auto* replacement = detail::ComponentCast<Transform>(c)) {
    // A subclass (RectTransform) takes the place of the plain Transform.
    Transform* old = transform_;
    replacement->CopyFrom(*old);
    if (Transform* parent = old->parent_) {
      auto& siblings = parent->children_;
      for (auto& s : siblings) {
        if (s == old) s = replacement;
      }
      replacement->parent_ = parent;
    }
    replacement->children_ = std::move(old->children_);
    for (Transform* child : replacement->children_) child->parent_ = replacement;
    old->parent_ = nullptr;
    old->children_.clear();
    // New, so dirty itself, but what hangs below kept the old one's values.
    replacement->MarkWorldDirty(true);
    Lifecycle::RegisterComponent(engine, this, replacement);
    transform_ = replacement;
    engine.impl().graveyard.push_back(std::move(components_[0]));
    old->MarkDestroyed();
    Lifecycle::RemoveFrameSlot(engine.impl(), old);
    components_[0] = std::move(component);
  } else {
    Lifecycle::RegisterComponent(engine, this, c);
    components_.push_back(std::move(component));
  }

  if (activeInHierarchy_) {
    Engine::Impl& impl = engine.impl();
    if (impl.batchDepth > 0) {
      c->awakeQueued_ = true;
      impl.pendingAwake.push_back({c, c->life()});
    } else {
      Lifecycle::ActivateComponent(engine, c);
    }
  }
  return c;
}

namespace {

// The components of an object that have a message method, learnt by the
// components' instance ids: an animator's IK pass asks the same object on
// every frame, and most of its components have no such method. Whether a
// component has one is its class's, so the same components give the same answer.
// The slots are many and spread by a multiplicative hash: with eight, the
// objects a match frame sends to evicted each other.
// While detail::StructureChanges() stands where it was when the ids last
// matched, no component came or went, so they need no second look.
struct RememberedReceivers {
  const GameObject* object = nullptr;
  std::string method;
  std::vector<int32_t> ids;
  std::vector<uint32_t> receivers;  // indices into the components, in order
  uint64_t changes = 0;
};

constexpr int kReceiverSlotBits = 6;

std::array<RememberedReceivers, size_t{1} << kReceiverSlotBits>& RememberedReceiverSlots() {
  static std::array<RememberedReceivers, size_t{1} << kReceiverSlotBits> slots;
  // Instance ids start again with each engine.
  [[maybe_unused]] static const bool hooked = (OnEngineReset([] { slots = {}; }), true);
  return slots;
}

bool SameComponents(const std::vector<int32_t>& ids, const std::vector<std::unique_ptr<Component>>& components) {
  if (ids.size() != components.size()) return false;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != components[i]->GetInstanceID()) return false;
  }
  return true;
}

}  // namespace

bool GameObject::DeliverMessage(std::string_view method, const MessageArg& arg) {
  // Most messages sent every frame (an animator's IK pass) have no receiver:
  // look before taking the snapshot.
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)) * 0x9E3779B97F4A7C15ull;
  RememberedReceivers& memo = RememberedReceiverSlots()[key >> (64 - kReceiverSlotBits)];
  const uint64_t changes = detail::StructureChanges();
  if (memo.object != this || memo.method != method ||
      (memo.changes != changes && !SameComponents(memo.ids, components_))) {
    memo.object = this;
    memo.method.assign(method);
    memo.ids.clear();
    memo.receivers.clear();
    for (size_t i = 0; i < components_.size(); ++i) {
      memo.ids.push_back(components_[i]->GetInstanceID());
      if (components_[i]->HasMessage(method)) memo.receivers.push_back(static_cast<uint32_t>(i));
    }
  }
  memo.changes = changes;
  if (memo.receivers.empty()) return false;
  // The receivers as they are now: a handler may add or destroy components,
  // or send a message that takes this slot. On the stack for the usual few.
  constexpr size_t kOnStack = 32;
  Component* onStack[kOnStack];
  std::vector<Component*> onHeap;
  const size_t count = memo.receivers.size();
  Component** targets = onStack;
  if (count > kOnStack) {
    onHeap.resize(count);
    targets = onHeap.data();
  }
  for (size_t i = 0; i < count; ++i) targets[i] = components_[memo.receivers[i]].get();
  bool received = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = targets[i];
    if (c->IsDestroyed()) continue;
    received = true;
    try {
      c->InvokeMessage(method, arg);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  return received;
}

namespace {

void ReportNoReceiver(std::string_view method, const GameObject& go, SendMessageOptions options) {
  if (options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (on '" + go.name() + "')");
}

}  // namespace

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  if (activeInHierarchy_ && !IsDestroyed()) {
    detail::OperationScope scope(Engine::Require());
    received = DeliverMessage(method, arg);
  }
  if (!received) ReportNoReceiver(method, *this, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  if (!IsDestroyed()) {
    detail::OperationScope scope(Engine::Require());
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t != nullptr; t = t->parent()) chain.emplace_back(t->gameObject());
    for (const auto& go : chain) {
      if (go && go->activeInHierarchy()) received = go->DeliverMessage(method, arg) || received;
    }
  }
  if (!received) ReportNoReceiver(method, *this, options);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  if (!IsDestroyed()) {
    detail::OperationScope scope(Engine::Require());
    std::vector<Ref<GameObject>> targets;
    VisitSubtree(false, [&](const GameObject* go) {
      targets.emplace_back(const_cast<GameObject*>(go));
      return false;
    });
    for (const auto& go : targets) {
      if (go && go->activeInHierarchy()) received = go->DeliverMessage(method, arg) || received;
    }
  }
  if (!received) ReportNoReceiver(method, *this, options);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  bool rootOnly = nameOrPath.front() == '/';
  if (rootOnly) nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  for (GameObject* go : detail::AllGameObjects()) {
    if (go == nullptr || go->IsDestroyed() || go->name() != first) continue;
    if (rootOnly && go->transform_->parent() != nullptr) continue;
    GameObject* found = go;
    if (!rest.empty()) {
      Transform* t = go->transform_->Find(rest);
      found = t ? t->gameObject() : nullptr;
    }
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : detail::AllGameObjects()) {
    if (go && !go->IsDestroyed() && go->activeInHierarchy() && go->tag_ == tag) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : detail::AllGameObjects()) {
    if (go && !go->IsDestroyed() && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
  }
  return out;
}

}  // namespace engine
