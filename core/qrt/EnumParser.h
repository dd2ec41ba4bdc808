#pragma once
// Case-insensitive text to enumeration value, over the enumeration's names as
// registered with the engine's type registry (ENGINE_REGISTER_ENUM).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TypeRegistry.h"
#include "platform/Utf8.h"

namespace QRT::Core {

template <class T>
class EnumParser {
 public:
  // The first member whose name matches; the zero value when none does.
  static T Parse(std::string_view text) {
    const std::string lower = platform::Utf8::ToLower(text);
    const Tables& t = tables();
    for (size_t i = 0; i < t.names.size(); ++i) {
      if (t.names[i] == lower) return t.values[i];
    }
    return T{};
  }

  // Compares the first `length` bytes only. Names shorter than that are
  // passed over (the studio parser would fail on them).
  static T Parse(std::string_view text, size_t length) {
    if (text.size() < length) return T{};
    const std::string lower = platform::Utf8::ToLower(text.substr(0, length));
    const Tables& t = tables();
    for (size_t i = 0; i < t.names.size(); ++i) {
      if (t.names[i].size() >= length && t.names[i].compare(0, length, lower) == 0) return t.values[i];
    }
    return T{};
  }

 private:
  struct Tables {
    std::vector<std::string> names;
    std::vector<T> values;
  };
  static const Tables& tables() {
    static const Tables t = [] {
      Tables built;
      if (const auto* info = engine::TypeRegistry::Instance().FindEnum<T>()) {
        for (const auto& [name, value] : info->entries) {
          built.names.push_back(platform::Utf8::ToLower(name));
          built.values.push_back(static_cast<T>(value));
        }
      }
      return built;
    }();
    return t;
  }
};

}  // namespace QRT::Core
