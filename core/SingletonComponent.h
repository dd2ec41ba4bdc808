#pragma once
// Strict single-instance component: the first instance wins, later ones are
// destroyed, Instance creates one on demand (from any thread, through the main
// thread), and nothing is re-created once the accepted instance is destroyed.
// Declare a class X as X : SingletonComponent<X>.

#include <mutex>

#include "core/PersistentSingletonsParentObject.h"
#include "core/SingletonObjectHelper.h"
#include "core/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Quillon::Core {

template <class T>
class SingletonComponent : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    InstallSupplier();
    return SingletonObjectHelper<T>::Instance();
  }
  static T* GetInstance() { return Instance(); }

  virtual bool AddToPersistentSingletons() { return true; }

  // Subclasses with hooks of their own call these first.
  void Awake() override {
    InstallSupplier();
    T* self = dynamic_cast<T*>(this);
    if (self == nullptr) {
      const std::string name = FullTypeName<T>();
      engine::Debug::LogError(
          "[SingletonComponent] Developer error  - SingletonComponent template argument type should be its own "
          "type! Make sure you have " +
          name + " : SingletonComponent<" + name + ">");
      return;
    }
    SingletonObjectHelper<T>::OnInstanceStarted(self);
    // Also for a rejected duplicate: it goes away at the end of the frame.
    if (AddToPersistentSingletons()) PersistentSingletonsParentObject::Adopt(gameObject());
  }
  void OnDestroy() override { SingletonObjectHelper<T>::OnInstanceDestroyed(dynamic_cast<T*>(this)); }

 private:
  static void InstallSupplier() {
    static std::once_flag once;
    std::call_once(once, [] {
      SingletonObjectHelper<T>::SetSupplier([]() -> T* {
        engine::GameObject* go = engine::GameObject::Create(ShortTypeName<T>());
        T* component = go->AddComponent<T>();
        if (component->AddToPersistentSingletons()) PersistentSingletonsParentObject::Adopt(go);
        return component;
      });
    });
  }
};

}  // namespace Quillon::Core
