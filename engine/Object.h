#pragma once
// Base of everything the engine tracks by identity: game objects, components
// and assets. The engine owns game objects and components; everyone else
// holds engine::Ref<T>, which reads as null once the object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct Lifecycle;
}  // namespace detail

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A component shares its game object's name, as game code compares them.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  int32_t GetInstanceID() const { return instanceId_; }

  // True once the object has really been destroyed (after Destroy took effect
  // or after DestroyImmediate); a Ref to it reads null from then on.
  bool IsDestroyed() const { return !life_->alive; }
  // True from the call to Destroy until it takes effect, and after.
  bool IsDestroyPending() const { return destroyRequested_ || IsDestroyed(); }

  // Destroys a GameObject (with its children) or a Component at the end of the
  // frame, or `delay` seconds of scaled time later. Other objects (assets) only
  // read as destroyed; their owner keeps the memory.
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once: hooks run now and Refs read null on return.
  static void DestroyImmediate(Object* object);

  // Lookups over the live scene objects, in creation order. Defined in GameObject.h.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

 protected:
  // Called by the engine for objects that are neither GameObjects nor
  // Components when Destroy takes effect.
  virtual void OnObjectDestroyed() {}

 private:
  friend class Engine;
  friend struct detail::Lifecycle;
  friend class GameObject;
  void MarkDestroyed();

  std::string name_;
  int32_t instanceId_;
  bool destroyRequested_ = false;
  std::shared_ptr<detail::ObjectLife> life_;
};

inline void Destroy(Object* object, float delay = 0.0f) { Object::Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { Object::DestroyImmediate(object); }

}  // namespace engine
