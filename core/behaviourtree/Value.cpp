/*
 * Turns a behaviour-tree value into text by visiting the variant. Both floating-point types share
 * one formatter whose output does not depend on the locale.
 */
#include "core/behaviourtree/Value.h"

#include <charconv>
#include <cmath>

namespace Quillon::BehaviourTree {

namespace {

template <class F>
std::string NumberText(F number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same F. That is
  // why float is not widened first: 0.1f gives "0.1", but as a double it would give
  // "0.10000000149011612". No terminator is written, hence the range constructor.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ToText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return NumberText(f); }
    std::string operator()(double d) const { return NumberText(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const ObjectRef& ref) const { return ref ? ref->name() : std::string(); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Quillon::BehaviourTree
