#pragma once
// The maker's native service libraries, reached through plain C entry points
// looked up by name. The desktop has no such libraries: its table holds
// stand-ins that record each call (name and text argument) for tests and the
// player's stand-in to read; most do nothing else, and those registered by a
// service's desktop stand-in answer as that service would.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NativeLibrary {
 public:
  using VoidEntry = void (*)();
  using TextEntry = void (*)(const char*);

  // The entry point `name` of `library`, or nullptr when the library lacks it.
  static void* Find(std::string_view library, std::string_view name);
  // Desktop: a stand-in built above this layer puts its entry point in the
  // table (any thread); a later one of the same name replaces it.
  static void Register(std::string_view library, std::string_view name, void* address);
  template <class Fn>
  static Fn FindAs(std::string_view library, std::string_view name) {
    return reinterpret_cast<Fn>(Find(library, name));
  }

  // Desktop: the calls made since the last reset, as "name" or "name(text)".
  static std::vector<std::string> Calls();
  // Desktop stand-ins add their calls here (any thread).
  static void Record(std::string call);
  static void Reset();
};

}  // namespace platform
