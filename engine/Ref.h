#pragma once
// engine::Ref<T>: a non-owning handle to an engine object that reads as null
// once the object is destroyed ("a destroyed object counts as absent").

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit by design, like a pointer
    if (object) {
      ptr_ = object;
      life_ = static_cast<const Object*>(object)->life();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT

  // True when the Ref once pointed at an object that is now destroyed.
  bool IsDestroyed() const { return life_ && !life_->alive; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator!=(const Ref& a, const Ref& b) { return a.get() != b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator!=(const Ref& a, std::nullptr_t) { return a.get() != nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator!=(const Ref& a, const T* b) { return a.get() != b; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectLife> life_;
};

}  // namespace engine
