/*
 * Two small pair types: a template for two value types, and a pair of strings that a visitor can
 * fill.
 */
#pragma once
// Plain value pairs.

#include <string>
#include <utility>

namespace Quillon::Core {

template <class T1, class T2>
struct Tuple {
  // The braces make default pairs of numbers start at 0.
  T1 First{};
  T2 Second{};
  Tuple() = default;
  Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}
};

}  // namespace Quillon::Core

struct StringTuple {
  std::string First;
  std::string Second;
  StringTuple() = default;
  StringTuple(std::string first, std::string second) : First(std::move(first)), Second(std::move(second)) {}
  // Read from data (a bundle's text-id pairs).
  template <class Visitor>
  void Fields(Visitor& v) {
    // These strings are the keys used in the data, so renaming them breaks reading.
    v.Field("First", First);
    v.Field("Second", Second);
  }
};
