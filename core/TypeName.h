#pragma once
// Type names as the game's logs print them: the full name with its namespaces
// ("Quillon::Core::EngineThreadDispatcherRuntime") and the short one without
// ("EngineThreadDispatcherRuntime"), read from the compiler's function name.

#include <string>
#include <string_view>

namespace Quillon::Core {

namespace type_name_detail {

template <class T>
constexpr std::string_view RawSignature() {
  return __PRETTY_FUNCTION__;
}

inline std::string ExtractTypeName(std::string_view signature) {
  // gcc: "... [with T = Foo::Bar; std::string_view = ...]", clang: "... [T = Foo::Bar]"
  const size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return std::string(signature);
  std::string_view rest = signature.substr(start + 4);
  int depth = 0;
  size_t end = 0;
  for (; end < rest.size(); ++end) {
    const char c = rest[end];
    if (c == '<' || c == '(' || c == '[') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == ']') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ';' && depth == 0) break;
  }
  return std::string(rest.substr(0, end));
}

}  // namespace type_name_detail

template <class T>
std::string FullTypeName() {
  return type_name_detail::ExtractTypeName(type_name_detail::RawSignature<T>());
}

// Without namespaces; template arguments stay as written.
template <class T>
std::string ShortTypeName() {
  const std::string full = FullTypeName<T>();
  const size_t angle = full.find('<');
  const size_t cut = full.rfind("::", angle);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Quillon::Core
