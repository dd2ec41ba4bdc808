#pragma once
// Engine: owns every scene object and runs the frame loop.
//
// Step(realSeconds) runs one frame:
//   1. time: deltaTime = min(realSeconds * timeScale, maximumDeltaTime)
//   2. Start for components that have not started yet
//   3. fixed steps by accumulator, each: FixedStepBegin systems, FixedUpdate,
//      FixedStepEnd systems (physics), FixedUpdateWait resumptions
//   4. EarlyUpdate systems (input, event system)
//   5. Start for new components, then Update
//   6. routine resumptions (NextFrame, WaitForSeconds, WaitUntil, ...)
//   7. AfterUpdate systems (animators)
//   8. LateUpdate
//   9. deferred destroys whose time has come
//  10. EndOfFrame systems (layout), then EndOfFrame resumptions, then the
//      destroys these asked for
// Everything runs in a stable order: components in creation order, systems by
// (order, registration), routines in start order. An exception that escapes a
// frame (only a throwing log sink lets one out) leaves the engine ready for
// the next Step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;

enum class FramePhase { FixedStepBegin, FixedStepEnd, EarlyUpdate, AfterUpdate, EndOfFrame };

using SystemId = uint64_t;

struct EngineConfig {
  std::string persistentDataPath;   // created if missing; PlayerPrefs live here
  std::string dataPath;             // packaged data folder
  std::string streamingAssetsPath;  // defaults to dataPath
};

// Hooks that live across engines: OnEngineStart runs in every Engine
// constructor (after the statics are set up), OnEngineReset in every
// destructor after all objects are gone, so single instances can clear their
// statics. Register once (static initialisation or a guarded first use).
void OnEngineStart(std::function<void()> hook);
void OnEngineReset(std::function<void()> hook);

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or null. Only one exists at a time.
  static Engine* Current();
  // The running engine; throws std::logic_error when there is none.
  static Engine& Require();

  // One frame (see above). realSeconds also advances realtimeSinceStartup.
  void Step(double realSeconds);
  bool inFrame() const { return frameDepth_ > 0; }

  // ---- systems ----
  // Called each time the phase runs; lower order first, ties by registration.
  SystemId AddSystem(FramePhase phase, int32_t order, std::function<void()> callback);
  bool RemoveSystem(SystemId id);
  // One-shot actions for this engine's teardown (before the reset hooks).
  void AtTeardown(std::function<void()> action);

  // ---- application events, delivered to components of active objects ----
  void ApplicationPause(bool paused);
  void ApplicationFocus(bool focused);
  // Application::quitting, OnApplicationQuit, then PlayerPrefs::Save.
  void ApplicationQuit();

  // ---- objects ----
  // Scene handle given to new root objects (the active scene).
  int32_t activeSceneHandle() const { return activeSceneHandle_; }
  void SetActiveSceneHandle(int32_t handle) { activeSceneHandle_ = handle; }
  // Live objects in creation order (may contain nulls during a frame).
  const std::vector<GameObject*>& gameObjects() const;
  std::vector<GameObject*> GetRootGameObjects(int32_t sceneHandle) const;
  size_t gameObjectCount() const;

  // ---- routines ----
  RoutineHandle StartRoutine(Routine routine, Component* host);
  void StopRoutine(RoutineHandle handle, const Component* host);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(const Component* host);
  bool IsRoutineRunning(RoutineHandle handle) const;
  size_t runningRoutineCount() const;

  // Internal, used by the object model and routines.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class Object;
  friend class ActivationBatch;

  std::unique_ptr<Impl> impl_;
  int32_t activeSceneHandle_ = 0;
  int32_t frameDepth_ = 0;
};

}  // namespace engine
