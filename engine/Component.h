#pragma once
// Component: what a GameObject is made of. Hooks are virtual and run in a
// stable order (creation order), so runs repeat exactly:
//   Awake       once, when the object is first active (at creation when it is)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before the component's first FixedUpdate/Update
//   FixedUpdate each fixed step; Update / LateUpdate each frame
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, when destroyed, if Awake ran

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
struct Lifecycle;
}  // namespace detail

class GameObject;
class Transform;
class FieldVisitor;  // engine/FieldVisitor.h

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // The game object's name (read and written through the component).
  const std::string& name() const override;
  void SetName(std::string name) override;

  // Lifecycle hooks (the engine calls them; see the order above).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Defined once, in the engine's library: the frame passes leave out a class
  // that keeps these, which they tell by the address in its virtual table. An
  // inline body would be copied into every library whose classes use it.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Editor fields for scene and template data; derived classes call the base first.
  virtual void Fields(FieldVisitor& /*visitor*/) {}

  // Message handlers of this class (see engine/Messages.h); none by default.
  virtual const MessageTable& Messages() const { return MessageTable::Empty(); }

  // Calls the named method of this component only. NoSuchMethod is silent;
  // WrongArgument is logged. Exceptions from the method reach the caller.
  MessageCallResult InvokeMessage(std::string_view method, const MessageArg& arg = {});
  bool HasMessage(std::string_view method) const { return Messages().Find(method) != nullptr; }

  // Forwarded to the game object.
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view method, SendMessageOptions options);
  void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Routines hosted by this component. The first segment runs at once, inside
  // StartRoutine. Deactivating or destroying the game object stops them;
  // disabling the component does not. On an inactive object nothing starts
  // (an error is logged) and the handle is invalid.
  RoutineHandle StartRoutine(Routine routine);
  // Stops a routine this component started; other handles are ignored.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // True when Awake has run.
  bool awakened() const { return awakened_; }

 protected:
  // Components that never need FixedUpdate/Update/LateUpdate nor the
  // application events (Transform, data holders) can opt out of the per-frame
  // list; call it in the constructor.
  void SetReceivesFrameHooks(bool receives) { receivesFrameHooks_ = receives; }

  bool enabled_ = true;  // only Behaviour can change it

 private:
  friend class Engine;
  friend struct detail::Lifecycle;
  friend class GameObject;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  int64_t creationOrder_ = 0;
  int32_t engineSlot_ = -1;  // index in the engine's component list
  bool awakened_ = false;
  bool active_ = false;  // OnEnable ran, OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool awakeQueued_ = false;
  bool receivesFrameHooks_ = true;
  int32_t routineCount_ = 0;
};

}  // namespace engine

#include "engine/GameObject.h"
