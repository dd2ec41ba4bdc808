/*
 * Runs the life of the one current Engine: its game objects, component hooks, coroutine routines,
 * registered systems and deferred destroys, with Step driving them frame by frame. Activation
 * leads to Awake, OnEnable and a queued Start, after which a component's slot joins the run lists
 * that the update passes walk. Destroyed objects wait in a graveyard until the outermost
 * OperationScope ends, and finished coroutine frames until the outermost RoutineWalk ends, because
 * hooks and coroutines may still be on the stack. Step closes gaps in the slot vectors at its end,
 * so slot numbers hold during a frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/ActivationBatch.h"
#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineInternal.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/PauseFlush.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UpdateIdle.h"

namespace engine {

namespace {

// Set by the Engine constructor and cleared last in its destructor, so teardown actions and reset
// hooks can still reach the engine through Current().
Engine* g_current = nullptr;
// ResumeTask sets this around a resume, so a co_await deep inside nested routines finds the task
// on which to record its wait.
detail::RoutineTask* g_currentTask = nullptr;
// Grows when a component is registered or an object becomes active in the hierarchy, and does not
// fall when they go. Relaxed order is enough because the count publishes no other data.
std::atomic<uint64_t> g_appearances{0};

// Waits and fixed steps compare times with this slack, so that a wait of 1 s
// stepped by ten frames of 0.1 s resumes on the tenth frame despite rounding.
constexpr double kTimeSlack = 1e-6;

// A function-local static exists from the first call on, so a hook can be registered during static
// initialisation of another file. The list outlives an Engine, and the same hooks run for the next
// one.
std::vector<std::function<void()>>& StartHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
std::vector<std::function<bool()>>& PauseFlushes() {
  static std::vector<std::function<bool()>> flushes;
  return flushes;
}

const std::vector<GameObject*> kNoObjects;

}  // namespace

void ResetObjectIds();  // Object.cpp

void OnEngineStart(std::function<void()> hook) {
  if (hook) StartHooks().push_back(std::move(hook));
}
void OnEngineReset(std::function<void()> hook) {
  if (hook) ResetHooks().push_back(std::move(hook));
}
void OnPauseFlush(std::function<bool()> flush) {
  if (flush) PauseFlushes().push_back(std::move(flush));
}

namespace detail {

const std::vector<GameObject*>& AllGameObjects() {
  return g_current ? g_current->gameObjects() : kNoObjects;
}

uint64_t AppearanceCount() { return g_appearances.load(std::memory_order_relaxed); }

OperationScope::OperationScope(Engine& engine) : engine_(engine) { ++engine_.impl().operationDepth; }

OperationScope::~OperationScope() {
  Engine::Impl& impl = engine_.impl();
  // An inner scope leaves the graveyard to the outer one, whose callers may still hold pointers.
  // For example Step opens depth 1, a DestroyNow inside it goes to 2 and back to 1, and the
  // destroyed object stays in memory until Step returns.
  if (--impl.operationDepth > 0) return;
  // Freeing may run destructors that destroy more; keep draining.
  ++impl.operationDepth;
  while (!impl.graveyard.empty()) {
    // The batch is swapped out first, so a destructor that adds to the graveyard does not change
    // the vector being cleared; the loop picks up the addition.
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(impl.graveyard);
    dead.clear();
  }
  --impl.operationDepth;
}

RoutineWalk::~RoutineWalk() {
  if (impl_.routineWalkDepth > 1) {
    --impl_.routineWalkDepth;
    return;
  }
  // Still counted as a walk while frames die, so what their destructors stop
  // only queues up here and no compaction runs under us.
  while (!impl_.deadFrames.empty()) {
    std::vector<Routine> dead;
    dead.swap(impl_.deadFrames);
    dead.clear();
  }
  --impl_.routineWalkDepth;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Construction and teardown

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>()) {
  // Checked before anything is written, so a failed second construction leaves the running engine
  // as it was.
  if (g_current != nullptr) throw std::logic_error("an Engine is already running");
  g_current = this;
  impl_->config = config;

  // Static state goes back to its defaults before the paths, preferences and start hooks, so the
  // hooks see a fresh engine with its paths already set.
  ResetObjectIds();
  Time::Reset();
  Layers::Reset();
  Screen::Reset();
  SystemInfo::Reset();
  Application::Reset();

  // Without a streaming path of its own the data path is used. The temporary path is the cache
  // folder below the persistent path, and stays empty when there is no persistent path.
  std::string streaming = config.streamingAssetsPath.empty() ? config.dataPath : config.streamingAssetsPath;
  std::string temporary;
  if (!config.persistentDataPath.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config.persistentDataPath, ec);
    if (ec) Debug::LogError("Engine: cannot create persistentDataPath " + config.persistentDataPath + ": " + ec.message());
    temporary = (std::filesystem::path(config.persistentDataPath) / "cache").string();
  }
  Application::SetPaths(config.persistentDataPath, config.dataPath, streaming, temporary);
  PlayerPrefs::Load(config.persistentDataPath);

  for (const auto& hook : StartHooks()) detail::SafeHook(hook);
}

Engine::~Engine() {
  // From here StartRoutine returns an invalid handle, so the OnDisable and OnDestroy hooks below
  // cannot add routines to an engine that is ending.
  impl_->tearingDown = true;
  {
    detail::OperationScope scope(*this);
    // Routines first: their frames may hold objects' Refs but never own them.
    auto tasks = std::move(impl_->tasks);
    impl_->tasks.clear();
    for (auto& task : tasks) {
      // These tasks die without passing through FinishTask, which would have lowered the count. A
      // count left above zero would send the destroy steps looking for routines that no longer
      // exist.
      if (task->host) detail::Lifecycle::ResetRoutineCount(task->host);
    }
    tasks.clear();

    // Destroy every object as the app would on quit: OnDisable, OnDestroy.
    for (size_t i = 0; i < impl_->ownedObjects.size(); ++i) {
      // Roots go first and take their subtrees with them. The loop uses an index and reads the
      // size anew because a hook may create objects and make the vector grow.
      GameObject* go = impl_->ownedObjects[i].get();
      if (go && !go->IsDestroyed() && go->transform()->parent() == nullptr) detail::Lifecycle::DestroyNow(*this, go);
    }
    // Takes what the sweep over roots left alive, whatever its parent.
    for (size_t i = 0; i < impl_->ownedObjects.size(); ++i) {
      GameObject* go = impl_->ownedObjects[i].get();
      if (go && !go->IsDestroyed()) detail::Lifecycle::DestroyNow(*this, go);
    }
    impl_->deferredDestroys.clear();
  }
  impl_->ownedObjects.clear();
  impl_->gameObjects.clear();
  impl_->frameComponents.clear();
  for (auto& slots : impl_->runSlots) slots.clear();
  for (auto& phase : impl_->systems) phase.clear();

  // Moved out so that an action which registers another does not change the list being walked.
  // Actions run in the order they were added, after the objects are gone.
  auto actions = std::move(impl_->teardownActions);
  for (const auto& action : actions) detail::SafeHook(action);
  for (const auto& hook : ResetHooks()) detail::SafeHook(hook);

  PlayerPrefs::Reset();
  Application::Reset();
  SystemInfo::Reset();
  Screen::Reset();
  Layers::Reset();
  Time::Reset();
  g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

const std::vector<GameObject*>& Engine::gameObjects() const { return impl_->gameObjects; }

Engine& Engine::Require() {
  if (g_current == nullptr) throw std::logic_error("no Engine is running");
  return *g_current;
}

size_t Engine::gameObjectCount() const {
  size_t n = 0;
  for (GameObject* go : impl_->gameObjects) {
    // A destroyed object leaves a null slot until CompactObjects runs, so the vector's size can be
    // more than the number of live objects.
    if (go && !go->IsDestroyed()) ++n;
  }
  return n;
}

std::vector<GameObject*> Engine::GetRootGameObjects(int32_t sceneHandle) const {
  std::vector<GameObject*> roots;
  for (GameObject* go : impl_->gameObjects) {
    if (go && !go->IsDestroyed() && go->transform()->parent() == nullptr && go->sceneHandle() == sceneHandle)
      roots.push_back(go);
  }
  return roots;
}

// ---------------------------------------------------------------------------
// Systems

SystemId Engine::AddSystem(FramePhase phase, int32_t order, std::function<void()> callback) {
  auto entry = std::make_unique<detail::SystemEntry>();
  entry->id = ++impl_->nextSystemId;
  entry->phase = phase;
  entry->order = order;
  entry->callback = std::move(callback);
  const SystemId id = entry->id;
  auto& systems = impl_->systems[static_cast<size_t>(phase)];
  // upper_bound puts a new system after those of equal order, so equals run in the order they were
  // added. With orders 0, 10, 10, a new 10 goes to index 3 and a new 5 to index 1.
  auto pos = std::upper_bound(systems.begin(), systems.end(), order,
                              [](int32_t o, const auto& s) { return o < s->order; });
  systems.insert(pos, std::move(entry));
  return id;
}

bool Engine::RemoveSystem(SystemId id) {
  for (auto& systems : impl_->systems) {
    for (auto it = systems.begin(); it != systems.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      // The running phase holds raw pointers to its entries, so a removed one must stay in memory
      // until the phase ends. Its removed flag keeps RunSystems from calling it if its turn has
      // not come.
      if (impl_->runningSystems) impl_->retiredSystems.push_back(std::move(*it));
      systems.erase(it);
      return true;
    }
  }
  return false;
}

void Engine::AtTeardown(std::function<void()> action) {
  if (action) impl_->teardownActions.push_back(std::move(action));
}

namespace {

void RunSystems(Engine::Impl& impl, FramePhase phase) {
  const auto& systems = impl.systems[static_cast<size_t>(phase)];
  if (systems.empty()) return;
  // A snapshot: systems added while the phase runs start next time. Only
  // Step runs phases, and Step does not nest, so one buffer serves.
  auto& run = impl.systemRun;
  struct Clear {
    Engine::Impl& impl;
    ~Clear() {  // also when a log sink throws out of SafeHook
      impl.systemRun.clear();
      impl.runningSystems = false;
      impl.retiredSystems.clear();
    }
  } clear{impl};
  impl.runningSystems = true;
  for (const auto& s : systems) run.push_back(s.get());
  for (detail::SystemEntry* s : run) {
    if (!s->removed) detail::SafeHook(s->callback);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle

// Which per-frame hooks a component's class overrides, read from its virtual
// table by the Itanium C++ ABI: a pointer to a virtual member function holds
// 1 + the byte offset of its slot, and an object's first word points at its
// table's first slot. A class that keeps Component's empty hook is left out
// of that hook's pass, since the call would do nothing; when in doubt the
// hook counts as overridden.
extern "C" const uintptr_t freekickComponentVtable[] __asm__("_ZTVN6engine9ComponentE");

namespace {

template <class Pmf>
int64_t VtableSlot(Pmf pmf) {
  // Mirrors the two words of a member function pointer: the function part and the adjustment of
  // the this pointer.
  struct Rep {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  static_assert(sizeof(Pmf) == sizeof(Rep));
  std::memcpy(&rep, &pmf, sizeof rep);
  // An even first word means a plain address, not a table slot, and a non-zero adjustment means
  // another encoding or base. Both give -1, which OverriddenHooks counts as overridden, so the
  // worst result is a needless call and not a missed hook.
  if ((rep.ptr & 1) == 0 || rep.adj != 0) return -1;
  // With 8-byte pointers a slot at byte offset 40 is held as 41, and (41 - 1) / 8 gives index 5.
  return static_cast<int64_t>((rep.ptr - 1) / sizeof(uintptr_t));
}

uint8_t OverriddenHooks(const Component* c) {
  static const int64_t slots[detail::kFrameHookCount] = {
      VtableSlot(&Component::FixedUpdate), VtableSlot(&Component::Update), VtableSlot(&Component::LateUpdate)};
  // The table's address point follows its offset-to-top and type-info words.
  const uintptr_t* base = freekickComponentVtable + 2;
  // The table read here is that of the class whose constructor has finished last, so the object
  // must be fully built; during a base constructor it would still show the base's hooks.
  const uintptr_t* own = *reinterpret_cast<const uintptr_t* const*>(c);
  uint8_t hooks = 0;
  for (int k = 0; k < detail::kFrameHookCount; ++k) {
    // Equal addresses mean the class kept Component's empty body. A class that overrides just
    // Update, at k = 1, gets the mask 1 << 1 = 2.
    if (slots[k] < 0 || own[slots[k]] != base[slots[k]]) hooks |= static_cast<uint8_t>(1u << k);
  }
  return hooks;
}

// Puts a runnable slot on the run list of each hook it overrides and is not on yet.
void ListRunnable(Engine::Impl& impl, int32_t slot, detail::FrameEntry& entry) {
  for (int k = 0; k < detail::kFrameHookCount; ++k) {
    const auto bit = static_cast<uint8_t>(1u << k);
    if ((entry.hooks & ~entry.idle & bit) == 0 || (entry.listed & bit) != 0) continue;
    entry.listed |= bit;
    std::vector<int32_t>& list = impl.runSlots[k];
    // Run lists stay sorted by slot, which is registration order, and that keeps hook order
    // stable. The largest slot is appended at once; with {2, 7} in the list, slot 5 goes between
    // them. Such an insertion shifts later positions, so the move count goes up to tell a running
    // RunComponents to find its place again.
    if (list.empty() || list.back() < slot) {
      list.push_back(slot);
    } else {
      list.insert(std::lower_bound(list.begin(), list.end(), slot), slot);
      ++impl.runSlotMoves[k];
    }
  }
}

}  // namespace

namespace detail {

void Lifecycle::RegisterComponent(Engine& engine, GameObject* go, Component* c) {
  Engine::Impl& impl = engine.impl();
  g_appearances.fetch_add(1, std::memory_order_relaxed);
  ++StructureChanges();
  c->gameObject_ = go;
  c->creationOrder_ = ++impl.nextCreationOrder;
  // A component that opted out keeps slot -1. It then takes part in neither the update passes nor
  // the application events, both of which walk frameComponents.
  if (c->receivesFrameHooks_) {
    c->engineSlot_ = static_cast<int32_t>(impl.frameComponents.size());
    const uint8_t hooks = OverriddenHooks(c);
    // The entry starts as not runnable; SyncRunnable turns it on once the component is active and
    // started.
    impl.frameComponents.push_back({c, false, hooks});
  }
}

void Lifecycle::EnableComponent(Engine& engine, Component* c) {
  if (c->active_ || !c->enabled_ || c->IsDestroyed()) return;
  // Set before the hook, so an OnEnable that disables its own component reaches
  // DeactivateComponent and gets its OnDisable. The state is tested again after the hook for the
  // same reason.
  c->active_ = true;
  SyncRunnable(engine.impl(), c);
  SafeHook([c] { c->OnEnable(); });
  if (c->active_ && !c->started_ && !c->startQueued_ && !c->IsDestroyed()) {
    c->startQueued_ = true;
    // The life token goes with the pointer because the component may be destroyed and freed before
    // the queue is run.
    engine.impl().pendingStart.push_back({c, c->life()});
  }
}

void Lifecycle::ActivateComponent(Engine& engine, Component* c) {
  if (c->IsDestroyed()) return;
  if (!c->awakened_) {
    // Set before the hook, so an activation that comes round again from inside Awake does not run
    // it twice. Awake does not depend on the enabled flag; EnableComponent is what turns a
    // disabled component away.
    c->awakened_ = true;
    SafeHook([c] { c->Awake(); });
    // Awake may destroy the component or switch its object off. In the second case OnEnable waits
    // for the next activation, which skips Awake.
    if (c->IsDestroyed() || !c->gameObject_->activeInHierarchy()) return;
  }
  EnableComponent(engine, c);
}

void Lifecycle::DeactivateComponent(Engine& engine, Component* c) {
  if (!c->active_) return;
  // Cleared before the hook, so a second deactivation from inside OnDisable returns at once.
  c->active_ = false;
  SyncRunnable(engine.impl(), c);
  SafeHook([c] { c->OnDisable(); });
}

namespace {

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

// Hooks may add or remove components while the caller loops, so the loop runs over copied
// pointers. Those stay valid because the callers run inside an OperationScope, which puts off
// freeing.
std::vector<Component*> ComponentSnapshot(const GameObject* go) {
  std::vector<Component*> out;
  out.reserve(go->components().size());
  for (const auto& c : go->components()) out.push_back(c.get());
  return out;
}

}  // namespace

// Updates activeInHierarchy below `go`; returns the objects that changed, parents first.
void Lifecycle::CollectActivationChanges(GameObject* go, std::vector<GameObject*>& changed) {
  Transform* parent = go->transform()->parent();
  bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
  bool now = go->activeSelf() && parentActive;
  // An object whose state did not change cannot change anything below it, so the walk stops here.
  // If a root is switched on over child A, which is on itself, and child B, which is off, the
  // result is root and A, and nothing under B is visited.
  if (now == go->activeInHierarchy()) return;
  go->activeInHierarchy_ = now;
  if (now) g_appearances.fetch_add(1, std::memory_order_relaxed);
  changed.push_back(go);
  for (Transform* child : go->transform()->children()) CollectActivationChanges(child->gameObject(), changed);
}

void Lifecycle::RefreshActive(Engine& engine, GameObject* go) {
  std::vector<GameObject*> changed;
  CollectActivationChanges(go, changed);
  if (changed.empty()) return;
  OperationScope scope(engine);
  Engine::Impl& impl = engine.impl();
  // The change spreads downward from one object, so the first entry tells the direction for the
  // whole list. The flags are all updated by now, and a hook sees the final state of the objects
  // beside it.
  bool activating = changed.front()->activeInHierarchy();
  for (GameObject* g : changed) {
    if (g->IsDestroyed()) continue;
    if (!activating) {
      StopRoutinesOf(engine, g);
      // Only an enabled component has a hook to run; most objects going out
      // were never active (a child created under an inactive parent).
      const auto& own = g->components();
      if (std::none_of(own.begin(), own.end(), [](const auto& c) { return c->active_; })) continue;
    }
    for (Component* c : ComponentSnapshot(g)) {
      if (c->IsDestroyed()) continue;
      if (activating) {
        if (!g->activeInHierarchy()) break;  // a hook turned it off again
        // In an open batch a component that still needs Awake is queued for EndBatch, and
        // awakeQueued_ keeps it from being queued twice. One that has had its Awake is enabled at
        // once, batch or not.
        if (!c->awakened_ && impl.batchDepth > 0) {
          if (!c->awakeQueued_) {
            c->awakeQueued_ = true;
            impl.pendingAwake.push_back({c, c->life()});
          }
        } else {
          ActivateComponent(engine, c);
        }
      } else {
        // A hook has switched the object on again, so its remaining components stay active.
        if (g->activeInHierarchy()) break;
        DeactivateComponent(engine, c);
      }
    }
  }
}

void Lifecycle::StopRoutinesOf(Engine& engine, const GameObject* go) {
  bool any = false;
  for (const auto& c : go->components()) {
    if (c->routineCount_ > 0) any = true;
  }
  // The per-component counts spare objects without routines a walk over the engine's whole task
  // list.
  if (!any) return;
  RoutineWalk walk(engine.impl());
  for (auto& task : engine.impl().tasks) {
    if (task && !task->finished && task->host && task->host->gameObject() == go) engine.StopRoutine({task->id});
  }
}

void Lifecycle::RemoveFrameSlot(Engine::Impl& impl, Component* c) {
  if (c->engineSlot_ >= 0 && static_cast<size_t>(c->engineSlot_) < impl.frameComponents.size() &&
      impl.frameComponents[c->engineSlot_].component == c) {
    // The slot is emptied, not erased, so the other components' slot numbers stay right until
    // CompactObjects closes the gap. A run list that still names this slot finds it not runnable
    // and drops it.
    impl.frameComponents[c->engineSlot_] = {nullptr, false};
    ++impl.nullComponentSlots;
  }
  c->engineSlot_ = -1;
}

void Lifecycle::FinishComponent(Engine& engine, Component* c) {
  if (c->routineCount_ > 0) engine.StopAllRoutines(c);
  RemoveFrameSlot(engine.impl(), c);
  c->MarkDestroyed();
}

void Lifecycle::DestroyComponentNow(Engine& engine, Component* c) {
  GameObject* go = c->gameObject();
  if (dynamic_cast<Transform*>(c) != nullptr && go != nullptr && go->transform() == c) {
    Debug::LogError("Destroying the Transform of '" + go->name() +
                    "' is not permitted; destroy the GameObject instead");
    // Object::Destroy may have set the flag already; the Transform lives on, so the request is
    // taken back.
    c->destroyRequested_ = false;
    return;
  }
  c->destroyRequested_ = true;
  DeactivateComponent(engine, c);
  if (c->awakened_ && !c->IsDestroyed()) SafeHook([c] { c->OnDestroy(); });
  if (c->IsDestroyed()) return;
  FinishComponent(engine, c);
  if (go != nullptr) {
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      if (it->get() == c) {
        // Ownership moves to the graveyard instead of ending here, since a hook of this very
        // component may be further up the stack.
        engine.impl().graveyard.push_back(std::move(*it));
        comps.erase(it);
        break;
      }
    }
  }
}

void Lifecycle::DestroyGameObjectNow(Engine& engine, GameObject* root) {
  Engine::Impl& impl = engine.impl();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // The whole subtree is flagged before the first hook runs. The loops that follow then finish
  // OnDisable for the subtree before OnDestroy starts on it.
  for (GameObject* g : subtree) g->destroyRequested_ = true;
  for (GameObject* g : subtree) {
    StopRoutinesOf(engine, g);
    for (Component* c : ComponentSnapshot(g)) {
      c->destroyRequested_ = true;
      DeactivateComponent(engine, c);
    }
  }
  for (GameObject* g : subtree) {
    for (Component* c : ComponentSnapshot(g)) {
      if (c->awakened_ && !c->IsDestroyed()) SafeHook([c] { c->OnDestroy(); });
    }
  }
  if (root->IsDestroyed()) return;  // a hook destroyed it already
  if (Transform* parent = root->transform()->parent()) parent->RemoveChild(root->transform());
  // Children first, so each object leaves after what hangs below it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    if (g->IsDestroyed()) continue;
    // A hook may have moved it out from under the root (a shared bar sent back to the
    // page before): it goes all the same, so its new parent must not keep it.
    if (Transform* parent = g->transform()->parent(); parent != nullptr && !parent->IsChildOf(root->transform()))
      parent->RemoveChild(g->transform());
    // Stopped a second time because an OnDisable or OnDestroy hook may have started a routine
    // after the first stop.
    StopRoutinesOf(engine, g);
    for (const auto& c : g->components()) {
      if (!c->IsDestroyed()) FinishComponent(engine, c.get());
    }
    g->MarkDestroyed();
    int32_t slot = g->engineSlot_;
    // The slot is trusted only if it still holds this object. ownedObjects and gameObjects share
    // their indices, so both entries are emptied together and counted as one gap.
    if (slot >= 0 && static_cast<size_t>(slot) < impl.ownedObjects.size() && impl.ownedObjects[slot].get() == g) {
      impl.graveyard.push_back(std::move(impl.ownedObjects[slot]));
      impl.gameObjects[slot] = nullptr;
      ++impl.nullObjectSlots;
    }
    g->engineSlot_ = -1;
  }
}

void Lifecycle::DestroyNow(Engine& engine, Object* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  OperationScope scope(engine);
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(engine, go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(engine, c);
  } else {
    object->MarkDestroyed();
    SafeHook([object] { object->OnObjectDestroyed(); });
  }
}

}  // namespace detail

void Object::Destroy(Object* object, float delay) {
  if (object == nullptr || object->IsDestroyed()) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    // With no engine there is no queue and no hook to run; the object is just marked.
    object->MarkDestroyed();
    return;
  }
  // Written as a negated test so that NaN, which fails each comparison, becomes 0 along with
  // negative delays.
  if (!(delay >= 0.0f)) delay = 0.0f;
  // Without a delay the object counts as requested for destruction from now on, although its hooks
  // run later in the frame. A delayed one is not flagged until it is due.
  if (delay == 0.0f) object->destroyRequested_ = true;
  engine->impl().deferredDestroys.push_back({object, object->life(), Time::timeAsDouble() + delay});
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    object->MarkDestroyed();
    return;
  }
  detail::Lifecycle::DestroyNow(*engine, object);
}

// ---------------------------------------------------------------------------
// Activation batches

ActivationBatch::ActivationBatch() {
  if (Engine* e = Engine::Current()) ++e->impl().batchDepth;
}

ActivationBatch::~ActivationBatch() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  Engine::Impl& impl = e->impl();
  // A batch opened while no engine was running did not raise the count, so zero is left alone.
  // With nested batches the last one to close releases the queue.
  if (impl.batchDepth == 0 || --impl.batchDepth > 0) return;
  detail::Lifecycle::EndBatch(*e);
}

void detail::Lifecycle::EndBatch(Engine& engine) {
  Engine* e = &engine;
  Engine::Impl& impl = e->impl();
  detail::OperationScope scope(*e);
  std::vector<detail::Pending> pending;
  // The queue is taken as a whole. The batch count is zero by now, so objects that these hooks
  // activate get their Awake directly, and a batch opened by a hook fills a fresh queue.
  pending.swap(impl.pendingAwake);
  std::stable_sort(pending.begin(), pending.end(), [](const detail::Pending& a, const detail::Pending& b) {
    return a.component->creationOrder_ < b.component->creationOrder_;
  });
  for (const auto& p : pending) {
    if (!p.alive()) continue;
    Component* c = p.component;
    // Cleared even when the object is inactive again, so that a later batch can queue the
    // component once more.
    c->awakeQueued_ = false;
    if (c->gameObject_ && c->gameObject_->activeInHierarchy()) detail::Lifecycle::ActivateComponent(*e, c);
  }
}

bool ActivationBatch::IsOpen() {
  Engine* e = Engine::Current();
  return e != nullptr && e->impl().batchDepth > 0;
}

// ---------------------------------------------------------------------------
// Routines

namespace detail {

void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds) {
  RoutineTask* task = g_currentTask;
  if (task == nullptr) throw std::logic_error("a routine wait was awaited outside a started routine");
  const TimeState& clock = Clock();
  Engine::Impl& impl = g_current->impl();
  // This is the innermost suspended coroutine, which may belong to a nested routine; ResumeTask
  // continues there and not at the root.
  task->leaf = h;
  task->waitFrame = clock.frameCount;
  // Numbers each wait, so that a pass can tell those that existed when it began from those made
  // while it runs.
  task->waitSeq = ++impl.waitSeq;
  task->waitKind = kind;
  switch (kind) {
    case WaitKind::EndOfFrame:
      ++impl.waitingEndOfFrame;
      break;
    case WaitKind::FixedUpdate:
      ++impl.waitingFixed;
      break;
    case WaitKind::Seconds:
      // Inside a fixed step the scaled clock is the fixed one, which trails
      // the frame's.
      task->target = (clock.inFixedStep ? clock.fixedTime : clock.time) + seconds;
      break;
    case WaitKind::SecondsRealtime:
      task->target = clock.realtime + seconds;
      break;
    default:
      break;
  }
  // Most of the cost of clearing a wait is in the predicate and the shared pointer, so plain waits
  // skip both by this flag.
  if (task->hasExtras) {
    task->predicate = nullptr;
    task->operation.reset();
    task->hasExtras = false;
  }
  task->operationRaw = nullptr;
}

void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitRequest request) {
  // Runs first because it clears what the previous wait left behind, including the fields filled
  // in below.
  SuspendCurrentRoutine(h, request.kind, request.seconds);
  RoutineTask* task = g_currentTask;
  task->predicate = std::move(request.predicate);
  task->operation = std::move(request.operation);
  // Ready polls this pointer in either case. The shared pointer beside it is null when no
  // shared_ptr owns the operation, and then the caller must keep the operation alive while the
  // routine waits.
  task->operationRaw = request.operationRaw;
  task->hasExtras = task->predicate || task->operation;
}

bool AsyncOperationDone(const AsyncOperation& op) { return op.isDone(); }

}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine that ends hands control straight to the coroutine that awaited it. The root
  // has no continuation, so the no-op handle returns control to the resume call in ResumeTask.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

namespace {

void ClearWait(Engine::Impl& impl, detail::RoutineTask* task) {
  detail::WaitKind kind = task->waitKind;
  // The two counters must match the number of tasks in these waits, because ResumeRoutines skips a
  // whole pass when its counter is zero.
  if (kind == detail::WaitKind::EndOfFrame) --impl.waitingEndOfFrame;
  if (kind == detail::WaitKind::FixedUpdate) --impl.waitingFixed;
  task->waitKind = detail::WaitKind::None;
}

}  // namespace

void detail::Lifecycle::FinishTask(Engine::Impl& impl, detail::RoutineTask* task) {
  if (task->finished) return;
  ClearWait(impl, task);
  // The task is marked here but stays in the list until CompactTasks, so loops over the tasks keep
  // their positions.
  task->finished = true;
  impl.finishedTasks = true;
  if (task->host && task->host->routineCount_ > 0) --task->host->routineCount_;
  // A finished task may outlive its host's memory (destroyed outside a frame).
  task->host = nullptr;
  task->predicate = nullptr;
  task->operation.reset();
  task->operationRaw = nullptr;
  task->hasExtras = false;
  // Destroyed when the walk that finished it ends (RoutineWalk).
  if (task->routine.valid()) impl.deadFrames.push_back(std::move(task->routine));
}

namespace {

// Marks a task running for a scope: a stop asked for meanwhile only flags it.
class RunningScope {
 public:
  explicit RunningScope(detail::RoutineTask* task) : task_(task), previous_(g_currentTask) {
    task_->running = true;
  }
  ~RunningScope() {
    task_->running = false;
    // A routine may start another one, whose first segment runs at once inside it; putting the
    // earlier task back lets the outer routine's next wait land on its own task.
    g_currentTask = previous_;
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  detail::RoutineTask* task_;
  detail::RoutineTask* previous_;
};

// Callers hold a RoutineWalk.
void ResumeTask(Engine::Impl& impl, detail::RoutineTask* task) {
  {
    RunningScope running(task);
    g_currentTask = task;
    // The old wait is cleared before the resume, because the coroutine may record a new one before
    // control comes back.
    ClearWait(impl, task);
    std::coroutine_handle<> leaf = task->leaf;
    leaf.resume();
  }
  Routine::Handle root = task->routine.handle();
  // Looks at the root, since the end of a nested routine does not end the task. An exception that
  // reached the root is logged, and the task finishes as after a normal end.
  if (root.done()) {
    if (root.promise().exception) {
      Debug::LogException(root.promise().exception);
    }
    detail::Lifecycle::FinishTask(impl, task);
  } else if (task->stopRequested) {
    detail::Lifecycle::FinishTask(impl, task);
  }
}

enum class ResumePass { Fixed, Frame, EndOfFrame };

bool Ready(const detail::RoutineTask& t, ResumePass pass, const detail::TimeState& clock) {
  using detail::WaitKind;
  switch (pass) {
    case ResumePass::Fixed:
      return t.waitKind == WaitKind::FixedUpdate;
    case ResumePass::EndOfFrame:
      return t.waitKind == WaitKind::EndOfFrame;
    case ResumePass::Frame:
      break;
  }
  // A wait begun in this frame is not ready before the next, so a wait of 0 seconds made in frame
  // 10 resumes in frame 11 at the earliest.
  if (t.waitFrame >= clock.frameCount) return false;
  switch (t.waitKind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return clock.time + kTimeSlack >= t.target;
    case WaitKind::SecondsRealtime:
      return clock.realtime + kTimeSlack >= t.target;
    case WaitKind::Until:
    case WaitKind::While:
      return true;  // the caller asks the predicate (CheckPredicate)
    case WaitKind::Async:
      // A wait with no operation at all counts as done.
      return t.operationRaw == nullptr || t.operationRaw->isDone();
    default:
      return false;
  }
}

// A wait predicate may stop its own routine (deactivate or destroy the host,
// stop it by handle). It runs with the routine marked running, so a stop only
// flags it, and from a local: the task never drops the callable mid-call.
bool CheckPredicate(detail::RoutineTask* t) {
  const bool until = t->waitKind == detail::WaitKind::Until;
  std::function<bool()> predicate = std::move(t->predicate);
  bool result = false;
  {
    RunningScope running(t);
    result = predicate();
  }
  // Put back only while the wait still stands; a stopped routine has no more use for it.
  if (!t->finished && !t->stopRequested) t->predicate = std::move(predicate);
  return until ? result : !result;
}

void ResumeRoutines(Engine::Impl& impl, ResumePass pass) {
  if (pass == ResumePass::EndOfFrame && impl.waitingEndOfFrame == 0) return;
  if (pass == ResumePass::Fixed && impl.waitingFixed == 0) return;
  const detail::TimeState& clock = detail::Clock();
  detail::RoutineWalk walk(impl);
  // Later waits get higher numbers. If the last is 40 when the pass starts, a routine that resumes
  // and waits again gets at least 41 and is left for the next pass. Without this, a routine
  // started during the end-of-frame pass could be taken up again in that same pass.
  uint64_t passSeq = impl.waitSeq;
  size_t n = impl.tasks.size();
  for (size_t i = 0; i < n; ++i) {
    // Tasks are held by unique_ptr, so this pointer stays good when a started routine makes the
    // vector grow. The open walk also keeps CompactTasks from removing entries.
    detail::RoutineTask* t = impl.tasks[i].get();
    if (t == nullptr || t->finished || t->running || t->waitSeq > passSeq) continue;
    bool ready = false;
    try {
      ready = Ready(*t, pass, clock);
      if (ready && (t->waitKind == detail::WaitKind::Until || t->waitKind == detail::WaitKind::While)) {
        ready = CheckPredicate(t);
      }
    } catch (...) {
      // A throwing wait predicate ends its routine like any exception inside it.
      Debug::LogException(std::current_exception());
      detail::Lifecycle::FinishTask(impl, t);
      continue;
    }
    // The predicate may have asked for a stop of its own routine, which was just flagged while it
    // ran. It takes effect here, before any resume.
    if (t->stopRequested) {
      detail::Lifecycle::FinishTask(impl, t);
      continue;
    }
    if (ready) ResumeTask(impl, t);
  }
}

void CompactTasks(Engine::Impl& impl) {
  // Erasing would shift the positions a walk is using. The flag stays set, so a later call does
  // the work once no walk is open.
  if (!impl.finishedTasks || impl.routineWalkDepth > 0) return;
  impl.finishedTasks = false;
  auto& tasks = impl.tasks;
  tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                             [](const auto& t) { return t->finished && !t->running; }),
              tasks.end());
}

}  // namespace

RoutineHandle Engine::StartRoutine(Routine routine, Component* host) {
  if (!routine.valid() || routine.done()) return {};
  if (impl_->tearingDown) return {};
  if (host != nullptr) {
    GameObject* go = host->gameObject();
    if (host->IsDestroyed() || go == nullptr || !go->activeInHierarchy()) {
      Debug::LogError("Routine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                      "' is inactive or destroyed");
      return {};
    }
  }
  detail::OperationScope scope(*this);
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = ++impl_->nextRoutineId;
  task->host = host;
  task->leaf = routine.handle();
  task->routine = std::move(routine);
  // Raised before the first segment runs, because a routine that ends inside that segment lowers
  // the count again.
  if (host) ++host->routineCount_;
  detail::RoutineTask* raw = task.get();
  const RoutineHandle handle{raw->id};
  impl_->tasks.push_back(std::move(task));
  {
    detail::RoutineWalk walk(*impl_);
    ResumeTask(*impl_, raw);
  }
  // `raw` may be gone after this when the routine already finished.
  if (!inFrame()) CompactTasks(*impl_);
  return handle;
}

void Engine::StopRoutine(RoutineHandle handle, const Component* host) {
  if (!handle.valid()) return;
  detail::RoutineWalk walk(*impl_);
  for (auto& task : impl_->tasks) {
    if (task->id != handle.id) continue;
    // A routine answers only to its own host. A null host matches the routines started without a
    // component.
    if (task->finished || task->host != host) return;
    // A coroutine that is on the stack cannot be destroyed, so the stop is noted and carried out
    // when control returns from it.
    if (task->running) {
      task->stopRequested = true;
    } else {
      detail::Lifecycle::FinishTask(*impl_, task.get());
    }
    return;
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& task : impl_->tasks) {
    if (task->id == handle.id) {
      // Passes the task's own host, so the ownership test in the other overload holds for any
      // routine.
      StopRoutine(handle, task->host);
      return;
    }
  }
}

void Engine::StopAllRoutines(const Component* host) {
  // Frames die after the loop: a local's destructor may start a routine.
  detail::RoutineWalk walk(*impl_);
  for (auto& task : impl_->tasks) {
    if (task->finished || task->host != host) continue;
    if (task->running) {
      task->stopRequested = true;
    } else {
      detail::Lifecycle::FinishTask(*impl_, task.get());
    }
  }
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
  if (!handle.valid()) return false;
  for (const auto& task : impl_->tasks) {
    // A routine that has been asked to stop already counts as not running, even while its current
    // segment is still on the stack.
    if (task->id == handle.id) return !task->finished && !task->stopRequested;
  }
  return false;
}

size_t Engine::runningRoutineCount() const {
  size_t n = 0;
  for (const auto& task : impl_->tasks) {
    if (!task->finished && !task->stopRequested) ++n;
  }
  return n;
}

RoutineHandle StartRoutine(Routine routine) { return Engine::Require().StartRoutine(std::move(routine), nullptr); }
void StopRoutine(RoutineHandle handle) {
  if (Engine* e = Engine::Current()) e->StopRoutine(handle);
}
bool IsRoutineRunning(RoutineHandle handle) {
  Engine* e = Engine::Current();
  return e != nullptr && e->IsRoutineRunning(handle);
}

// ---------------------------------------------------------------------------
// The frame

void detail::Lifecycle::RunPendingStarts(Engine::Impl& impl) {
  if (impl.pendingStart.empty()) return;
  std::vector<detail::Pending> pending;
  // Components queued by a Start hook go into the fresh queue and wait for the next call, which
  // may come later in the same frame.
  pending.swap(impl.pendingStart);
  for (const auto& p : pending) {
    if (!p.alive()) continue;
    Component* c = p.component;
    // Cleared before the test, so a component disabled ahead of its Start is queued again when it
    // is next enabled.
    c->startQueued_ = false;
    if (!c->active_ || c->started_) continue;
    c->started_ = true;
    SyncRunnable(impl, c);
    detail::SafeHook([c] { c->Start(); });
  }
}

namespace {

// Components added during the pass join it next time, as they are not
// started yet; the lists may grow while this runs, so both are indexed. A
// component that becomes runnable during the pass joins the run list at its
// slot, so it runs in this pass when it comes after the one running.
template <class Hook>
void RunComponents(Engine::Impl& impl, detail::FrameHook which, Hook hook) {
  std::vector<int32_t>& list = impl.runSlots[which];
  // Slots from here on were registered during this pass. The list is sorted, so the first such
  // slot ends the loop.
  const auto end = static_cast<int32_t>(impl.frameComponents.size());
  const auto bit = static_cast<uint8_t>(1u << which);
  uint64_t moves = impl.runSlotMoves[which];
  bool stale = false;
  for (size_t i = 0; i < list.size();) {
    const int32_t slot = list[i];
    if (slot >= end) break;
    const detail::FrameEntry& entry = impl.frameComponents[static_cast<size_t>(slot)];
    if (!entry.runnable || (entry.idle & bit) != 0) {
      // Entries are not removed during the loop, as that would shift the positions it uses; the
      // sweep afterwards does it.
      stale = true;
      ++i;
      continue;
    }
    // Copied out because the hook may add components, and a vector that grows leaves the entry
    // reference dangling.
    Component* c = entry.component;
    try {
      hook(c);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    if (impl.runSlotMoves[which] != moves) {
      moves = impl.runSlotMoves[which];
      // Finds the place after the current slot again. With {2, 5, 9} and slot 5 running, an
      // inserted 3 gives {2, 3, 5, 9}; the search returns index 3, which is slot 9, where a plain
      // step to index 2 would run 5 twice.
      i = static_cast<size_t>(std::upper_bound(list.begin(), list.end(), slot) - list.begin());
    } else {
      ++i;
    }
  }
  if (!stale) return;
  size_t w = 0;
  for (const int32_t slot : list) {
    detail::FrameEntry& entry = impl.frameComponents[static_cast<size_t>(slot)];
    if (entry.runnable && (entry.idle & bit) == 0) {
      list[w++] = slot;
    } else {
      // Clearing the bit lets ListRunnable add the slot again when the component becomes runnable.
      entry.listed = static_cast<uint8_t>(entry.listed & ~bit);
    }
  }
  list.resize(w);
}

void ProcessDeferredDestroys(Engine& engine) {
  Engine::Impl& impl = engine.impl();
  if (impl.deferredDestroys.empty()) return;
  // Due times are compared with the scaled clock, so a delayed destroy does not come closer while
  // the time scale is 0.
  const double now = detail::Clock().time + kTimeSlack;
  std::vector<detail::DeferredDestroy> later;
  // Destroys requested by OnDestroy hooks join this pass.
  for (size_t i = 0; i < impl.deferredDestroys.size(); ++i) {
    // Copied, because hooks run by DestroyNow may add entries and move the vector's storage.
    detail::DeferredDestroy d = impl.deferredDestroys[i];
    // The object may have gone earlier, for instance along with its parent, and its entry is then
    // dropped.
    if (!d.life->alive) continue;
    if (d.due > now) {
      later.push_back(d);
      continue;
    }
    detail::Lifecycle::DestroyNow(engine, d.object);
  }
  impl.deferredDestroys.swap(later);
}

}  // namespace

void detail::Lifecycle::CompactObjects(Engine& engine) {
  Engine::Impl& impl = engine.impl();
  if (impl.nullObjectSlots > 0) {
    size_t w = 0;
    for (size_t r = 0; r < impl.ownedObjects.size(); ++r) {
      if (!impl.ownedObjects[r]) continue;
      // Moves survivors down in order: {A, empty, C} becomes {A, C}, and C's slot changes from 2
      // to 1. The order kept here is also the order of the hooks.
      if (w != r) impl.ownedObjects[w] = std::move(impl.ownedObjects[r]);
      impl.ownedObjects[w]->engineSlot_ = static_cast<int32_t>(w);
      ++w;
    }
    impl.ownedObjects.resize(w);
    impl.gameObjects.resize(w);
    for (size_t i = 0; i < w; ++i) impl.gameObjects[i] = impl.ownedObjects[i].get();
    impl.nullObjectSlots = 0;
  }
  if (impl.nullComponentSlots > 0) {
    size_t w = 0;
    auto& list = impl.frameComponents;
    for (size_t r = 0; r < list.size(); ++r) {
      if (list[r].component == nullptr) continue;
      list[w] = list[r];
      list[w].component->engineSlot_ = static_cast<int32_t>(w);
      ++w;
    }
    list.resize(w);
    impl.nullComponentSlots = 0;
    // Slots moved: the run lists are made again from the runnable entries.
    for (auto& slots : impl.runSlots) slots.clear();
    for (size_t i = 0; i < w; ++i) {
      list[i].listed = 0;
      if (list[i].runnable) ListRunnable(impl, static_cast<int32_t>(i), list[i]);
    }
  }
}

void detail::Lifecycle::SyncRunnable(Engine::Impl& impl, Component* c) {
  if (c->engineSlot_ < 0 || static_cast<size_t>(c->engineSlot_) >= impl.frameComponents.size()) return;
  detail::FrameEntry& entry = impl.frameComponents[c->engineSlot_];
  entry.runnable = c->active_ && c->started_;
  // Only adding is done here. A component that stops being runnable stays listed until the next
  // pass over that list skips and drops it.
  if (entry.runnable && (entry.hooks & ~entry.idle & ~entry.listed) != 0) ListRunnable(impl, c->engineSlot_, entry);
}
void detail::Lifecycle::SetUpdateIdle(Component& c, bool idle) {
  Engine* engine = Engine::Current();
  if (engine == nullptr || c.engineSlot_ < 0) return;
  Engine::Impl& impl = engine->impl();
  if (static_cast<size_t>(c.engineSlot_) >= impl.frameComponents.size()) return;
  detail::FrameEntry& entry = impl.frameComponents[static_cast<size_t>(c.engineSlot_)];
  if (entry.component != &c) return;
  const auto bit = static_cast<uint8_t>(1u << detail::kUpdateHook);
  if (idle) {
    // The pass skips it and drops it from the list.
    entry.idle = static_cast<uint8_t>(entry.idle | bit);
    return;
  }
  if ((entry.idle & bit) == 0) return;
  // If no pass has run since it went idle, the slot is still listed and ListRunnable leaves it
  // alone, so switching back and forth does not list it twice.
  entry.idle = static_cast<uint8_t>(entry.idle & ~bit);
  if (entry.runnable) ListRunnable(impl, c.engineSlot_, entry);
}
void SetUpdateIdle(Component& component, bool idle) { detail::Lifecycle::SetUpdateIdle(component, idle); }
void detail::Lifecycle::RunFixedUpdate(Engine::Impl& impl) {
  RunComponents(impl, detail::kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
}
void detail::Lifecycle::RunUpdate(Engine::Impl& impl) {
  RunComponents(impl, detail::kUpdateHook, [](Component* c) { c->Update(); });
}
void detail::Lifecycle::RunLateUpdate(Engine::Impl& impl) {
  RunComponents(impl, detail::kLateUpdateHook, [](Component* c) { c->LateUpdate(); });
}
void detail::Lifecycle::ResetRoutineCount(Component* c) { c->routineCount_ = 0; }

void Engine::Step(double realSeconds) {
  if (frameDepth_ > 0) {
    Debug::LogError("Engine::Step called from inside a frame; ignored");
    return;
  }
  // The negated test catches NaN and negative times, and isfinite catches infinity; any of them
  // would spoil the clocks for good.
  if (!(realSeconds >= 0.0) || !std::isfinite(realSeconds)) {
    Debug::LogError("Engine::Step: invalid frame time; using 0");
    realSeconds = 0.0;
  }
  detail::OperationScope scope(*this);
  ++frameDepth_;
  // An exception that escapes a frame (a log sink that throws) must not leave
  // the engine inside it.
  struct FrameEnd {
    Engine& engine;
    ~FrameEnd() {
      --engine.frameDepth_;
      detail::Clock().inFixedStep = false;
    }
  } frameEnd{*this};
  Impl& impl = *impl_;
  detail::TimeState& clock = detail::Clock();

  ++clock.frameCount;
  // A capture frame rate fixes the frame's game time; real time stays real.
  const double frameSeconds = clock.captureFramerate > 0 ? 1.0 / clock.captureFramerate : realSeconds;
  clock.unscaledDeltaTime = frameSeconds;
  clock.unscaledTime += frameSeconds;
  clock.realtime += realSeconds;
  // The cap applies after scaling: a 0.25 s frame at scale 2 gives 0.5 s, and a maximum of 0.3
  // cuts it to 0.3. It also limits how many fixed steps one slow frame can cause.
  double scaled = std::min(frameSeconds * static_cast<double>(clock.timeScale),
                           static_cast<double>(clock.maximumDeltaTime));
  clock.deltaTime = scaled;
  clock.time += scaled;

  detail::Lifecycle::RunPendingStarts(impl);

  impl.fixedAccumulator += scaled;
  const double fixed = clock.fixedDeltaTime;  // never below Time's floor, far above the slack
  const double scale = static_cast<double>(clock.timeScale);
  // Each fixed step covers more unscaled time when the game runs slowly: 0.02 s at scale 0.5 is
  // 0.04 s. Scale 0 is kept out of the division.
  const double unscaledFixed = scale > 0.0 ? fixed / scale : fixed;
  // The remainder carries over to the next frame. With a step of 0.02 s, a scaled frame of 0.05 s
  // runs two steps and leaves 0.01.
  while (impl.fixedAccumulator + kTimeSlack >= fixed) {
    impl.fixedAccumulator -= fixed;
    // Taking the slack into account can leave a tiny remainder of either sign; it is set to zero
    // so that it does not build up over many frames.
    if (std::fabs(impl.fixedAccumulator) < kTimeSlack) impl.fixedAccumulator = 0.0;
    clock.fixedTime += fixed;
    clock.fixedUnscaledDeltaTime = unscaledFixed;
    clock.fixedUnscaledTime += unscaledFixed;
    clock.inFixedStep = true;
    RunSystems(impl, FramePhase::FixedStepBegin);
    // Repeated in each step, so a component enabled by a system or an earlier step gets its Start
    // before its first FixedUpdate.
    detail::Lifecycle::RunPendingStarts(impl);
    detail::Lifecycle::RunFixedUpdate(impl);
    RunSystems(impl, FramePhase::FixedStepEnd);
    ResumeRoutines(impl, ResumePass::Fixed);
    clock.inFixedStep = false;
  }

  RunSystems(impl, FramePhase::EarlyUpdate);
  // Components that became active in the fixed steps or the early systems get their Start here,
  // ahead of their first Update.
  detail::Lifecycle::RunPendingStarts(impl);
  detail::Lifecycle::RunUpdate(impl);
  ResumeRoutines(impl, ResumePass::Frame);
  RunSystems(impl, FramePhase::AfterUpdate);
  detail::Lifecycle::RunLateUpdate(impl);
  // Destroys due now go first, so no end-of-frame wait resumes on a host
  // destroyed during the frame.
  ProcessDeferredDestroys(*this);
  RunSystems(impl, FramePhase::EndOfFrame);
  ResumeRoutines(impl, ResumePass::EndOfFrame);
  ProcessDeferredDestroys(*this);  // asked for at the end of the frame

  // The passes are over, so tasks and slots can be moved without upsetting a loop in this frame.
  CompactTasks(impl);
  detail::Lifecycle::CompactObjects(*this);
}

// ---------------------------------------------------------------------------
// Application events

namespace {

template <class Hook>
void DeliverToActive(Engine& engine, Hook hook) {
  detail::OperationScope scope(engine);
  std::vector<Component*> targets;
  for (const auto& entry : engine.impl().frameComponents) {
    Component* c = entry.component;
    // The enabled flag is not asked for, so a disabled component on an active object is told as
    // well, provided that Awake has run.
    if (c && c->awakened() && !c->IsDestroyed() && c->gameObject()->activeInHierarchy()) targets.push_back(c);
  }
  for (Component* c : targets) {
    // An earlier hook may have destroyed this one. Its memory is still there because the scope
    // above puts off freeing.
    if (!c->IsDestroyed()) detail::SafeHook([&] { hook(c); });
  }
}

}  // namespace

void Engine::ApplicationPause(bool paused) {
  Application::SetPaused(paused);
  DeliverToActive(*this, [paused](Component* c) { c->OnApplicationPause(paused); });
  if (!paused) return;
  // A backgrounded app may be killed without another call: what was saved,
  // in the pause or before, is on disk before the pause returns, and so is
  // every preference set without a save of its own (a phone's system kills a
  // paused game without the quit that would write them). Each store logs a
  // write that failed.
  PlayerPrefs::Save();
  PlayerPrefs::Flush();
  for (const auto& flush : PauseFlushes()) detail::SafeHook([&] { flush(); });
}

void Engine::ApplicationFocus(bool focused) {
  Application::SetFocused(focused);
  DeliverToActive(*this, [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::ApplicationQuit() {
  // The event comes before the component hooks and the save comes last, so preferences set by
  // either are included in it.
  Application::quitting().Invoke();
  DeliverToActive(*this, [](Component* c) { c->OnApplicationQuit(); });
  PlayerPrefs::Save();
}

}  // namespace engine
