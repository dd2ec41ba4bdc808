#pragma once
// A C entry point of a native library, looked up by name on its first use and
// kept. A missing one is reported once and its calls do nothing.

#include <string>

#include "engine/Debug.h"
#include "platform/NativeLibrary.h"

namespace Vel_ServicesUtils {

template <class Fn>
class NativeEntryPoint {
 public:
  NativeEntryPoint(const char* library, const char* name) : library_(library), name_(name) {}

  template <class... Args>
  void operator()(Args... args) {
    if (!lookedUp_) {
      lookedUp_ = true;
      address_ = platform::NativeLibrary::FindAs<Fn>(library_, name_);
      if (address_ == nullptr) engine::Debug::LogError(std::string("native entry point missing: ") + name_);
    }
    if (address_ != nullptr) address_(args...);
  }

 private:
  const char* library_;
  const char* name_;
  bool lookedUp_ = false;
  Fn address_ = nullptr;
};

}  // namespace Vel_ServicesUtils
