#pragma once
// Engine-private state shared by the object model, the frame loop and the
// routines. Not for use outside engine/*.cpp of the core.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;

namespace detail {

// Counts what can move or reshape a collider: a transform (or one above it)
// turning dirty, a layer set, a collider registered or reshaped. The physics
// scene checks its colliders' poses again only once this has moved.
uint64_t& PoseChanges();

// Counts what can change where an object hangs or which components it has and
// which of them count: a parent set or left, a component added, enabled,
// disabled or destroyed. Caches of such facts (a canvas being a root, its
// scaler) keep while this stands still.
uint64_t& StructureChanges();

struct TimeState {
  double time = 0.0;
  double deltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtime = 0.0;
  double fixedTime = 0.0;
  double fixedUnscaledTime = 0.0;
  double fixedUnscaledDeltaTime = 0.02;  // the real time one fixed step stands for
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int32_t frameCount = 0;
  int32_t captureFramerate = 0;
  bool inFixedStep = false;
};
extern TimeState g_clock;
inline TimeState& Clock() { return g_clock; }

struct Pending {
  Component* component;
  std::shared_ptr<ObjectLife> life;
  bool alive() const { return life && life->alive; }
};

struct DeferredDestroy {
  Object* object;
  std::shared_ptr<ObjectLife> life;
  double due;
};

// Hot fields first: a frame scans every task, so what the scan and a plain
// resumption touch sits in the first cache line; predicates and operations
// (rare) come after.
struct alignas(64) RoutineTask {
  std::coroutine_handle<> leaf;
  int32_t waitFrame = 0;
  WaitKind waitKind = WaitKind::None;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool hasExtras = false;  // predicate or operation set
  uint64_t waitSeq = 0;
  double target = 0.0;
  Routine routine;
  uint64_t id = 0;
  Component* host = nullptr;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  AsyncOperation* operationRaw = nullptr;
};

// The per-frame list keeps the "runs this frame" bit beside the pointer, so
// skipping a component never touches its memory.
struct FrameEntry {
  Component* component;
  bool runnable;
  // Which of FixedUpdate, Update, LateUpdate (bits 0..2) the class overrides.
  uint8_t hooks = 0;
  // Which hooks' run lists hold this slot (see Engine::Impl::runSlots).
  uint8_t listed = 0;
  // Hooks the component said it has nothing to do in for now (SetUpdateIdle).
  uint8_t idle = 0;
};

enum FrameHook : uint8_t { kFixedUpdateHook = 0, kUpdateHook = 1, kLateUpdateHook = 2, kFrameHookCount = 3 };

constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;

struct SystemEntry {
  SystemId id;
  FramePhase phase;
  int32_t order;
  std::function<void()> callback;
  bool removed = false;
};

}  // namespace detail

struct Engine::Impl {
  EngineConfig config;
  std::vector<GameObject*> gameObjects;  // parallel to ownedObjects
  int64_t nextCreationOrder = 0;

  std::vector<std::unique_ptr<GameObject>> ownedObjects;  // slot = GameObject::engineSlot_
  size_t nullObjectSlots = 0;
  std::vector<detail::FrameEntry> frameComponents;  // slot = Component::engineSlot_
  // Per hook, in slot order, the slots of the components that override it and
  // are runnable, plus some that stopped being so since the last pass (they
  // leave at its end): a pass walks these, not every component that could
  // run. Slots join when their component becomes runnable.
  std::vector<int32_t> runSlots[detail::kFrameHookCount];
  // Counts joins that were not at a list's end, which move the later entries.
  uint64_t runSlotMoves[detail::kFrameHookCount] = {};
  size_t nullComponentSlots = 0;

  std::vector<detail::Pending> pendingStart;
  std::vector<detail::Pending> pendingAwake;
  int32_t batchDepth = 0;

  std::vector<detail::DeferredDestroy> deferredDestroys;
  std::vector<std::unique_ptr<Object>> graveyard;
  int32_t operationDepth = 0;
  bool tearingDown = false;

  // Per phase, by order then registration.
  std::vector<std::unique_ptr<detail::SystemEntry>> systems[detail::kFramePhaseCount];
  // A phase's snapshot of its systems, kept between phases to spare an allocation each.
  std::vector<detail::SystemEntry*> systemRun;
  // Systems removed while a phase runs stay alive until it ends: one may remove itself.
  std::vector<std::unique_ptr<detail::SystemEntry>> retiredSystems;
  bool runningSystems = false;
  SystemId nextSystemId = 0;
  std::vector<std::function<void()>> teardownActions;

  std::vector<std::unique_ptr<detail::RoutineTask>> tasks;
  // Frames of finished routines wait here until nobody walks `tasks`: their
  // locals' destructors may start or stop routines.
  std::vector<Routine> deadFrames;
  int32_t routineWalkDepth = 0;
  uint64_t nextRoutineId = 0;
  uint64_t waitSeq = 0;
  bool finishedTasks = false;
  // Routines waiting for the end of the frame / the next fixed step, so those
  // passes cost nothing when nobody waits.
  int32_t waitingEndOfFrame = 0;
  int32_t waitingFixed = 0;

  double fixedAccumulator = 0.0;
};

namespace detail {

// Brackets anything that may run hooks: memory of objects destroyed inside is
// freed only when the outermost scope ends, so a hook may destroy its own
// object and return safely.
class OperationScope {
 public:
  explicit OperationScope(Engine& engine);
  ~OperationScope();
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

 private:
  Engine& engine_;
};

// Brackets every walk over the routine list that may finish routines: frames
// of routines finished meanwhile are destroyed when the outermost walk ends,
// and the list is not compacted before then.
class RoutineWalk {
 public:
  explicit RoutineWalk(Engine::Impl& impl) : impl_(impl) { ++impl_.routineWalkDepth; }
  ~RoutineWalk();
  RoutineWalk(const RoutineWalk&) = delete;
  RoutineWalk& operator=(const RoutineWalk&) = delete;

 private:
  Engine::Impl& impl_;
};

// Runs a hook, logging (not propagating) what it throws.
template <class F>
void SafeHook(F&& f) {
  try {
    f();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// The object model's internals; a friend of Object, Component, GameObject
// and Transform.
struct Lifecycle {
  static void RegisterComponent(Engine& engine, GameObject* go, Component* c);
  static void ActivateComponent(Engine& engine, Component* c);
  static void EnableComponent(Engine& engine, Component* c);
  static void DeactivateComponent(Engine& engine, Component* c);
  static void RefreshActive(Engine& engine, GameObject* go);
  static void DestroyNow(Engine& engine, Object* object);
  static void StopRoutinesOf(Engine& engine, const GameObject* go);
  static void EndBatch(Engine& engine);

  static void CollectActivationChanges(GameObject* go, std::vector<GameObject*>& changed);
  static void RemoveFrameSlot(Engine::Impl& impl, Component* c);
  static void FinishComponent(Engine& engine, Component* c);
  static void DestroyComponentNow(Engine& engine, Component* c);
  static void DestroyGameObjectNow(Engine& engine, GameObject* root);
  // Marks the task finished; its frames go to deadFrames (see RoutineWalk).
  static void FinishTask(Engine::Impl& impl, RoutineTask* task);
  static void RunPendingStarts(Engine::Impl& impl);
  static void RunFixedUpdate(Engine::Impl& impl);
  static void RunUpdate(Engine::Impl& impl);
  static void RunLateUpdate(Engine::Impl& impl);
  static void CompactObjects(Engine& engine);
  static void ResetRoutineCount(Component* c);
  static void SyncRunnable(Engine::Impl& impl, Component* c);
  static void SetUpdateIdle(Component& c, bool idle);
};

}  // namespace detail
}  // namespace engine
