#pragma once
// Manager<T>: the cached single instance of a manager component. A manager
// class X derives from Manager<X>; the newest X created wins, and after an X
// is destroyed GetOrCreate refuses to create another until a new X appears
// (so nothing is re-created while the app shuts down).

#include <string>

#include "core/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"

template <class T>
class Manager : public engine::MonoBehaviour {
 public:
  // The cached instance, else the first active T in the loaded scenes
  // (cached; may be null). Never creates.
  static T* Get() {
    EnsureResetHook();
    if (T* cached = instance_.get()) return cached;
    instance_ = engine::FindObjectOfType<T>();
    return instance_.get();
  }

  // As Get; when still absent and no T was destroyed since the last one was
  // created, creates an object named after T with a T on it.
  static T* GetOrCreate(bool keepAcrossScenes) {
    if (T* found = Get()) return found;
    if (isDestroyed_ || engine::Engine::Current() == nullptr) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(Quillon::Core::ShortTypeName<T>());
    T* created = go->AddComponent<T>();
    instance_ = created;
    if (keepAcrossScenes) engine::SceneManager::DontDestroyOnLoad(go);
    return instance_.get();
  }
  static T* GetOrCreate() { return GetOrCreate(false); }

  static bool IsDestroyed() { return isDestroyed_; }

  // Subclasses with hooks of their own call these first.
  void Awake() override {
    EnsureResetHook();
    instance_ = dynamic_cast<T*>(this);
    isDestroyed_ = false;
  }
  void OnDestroy() override {
    EnsureResetHook();
    instance_.Reset();
    isDestroyed_ = true;
  }

 private:
  static void EnsureResetHook() {
    static const bool registered = (engine::OnEngineReset([] {
                                      instance_.Reset();
                                      isDestroyed_ = false;
                                    }),
                                    true);
    (void)registered;
  }

  static inline engine::Ref<T> instance_;
  static inline bool isDestroyed_ = false;
};
