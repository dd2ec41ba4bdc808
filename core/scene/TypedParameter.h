#pragma once
// A named value of a named type, as client trigger events carry them ("tier", "mode", "level").

#include <string>

class TypedParameter {
 public:
  std::string name;
  // The value's type, by the name the game gives it ("Int32", "String", ...).
  std::string type;
  // The value as text.
  std::string value;

  TypedParameter(std::string n, std::string t, std::string v)
      : name(std::move(n)), type(std::move(t)), value(std::move(v)) {}

  std::string ToString() const { return "TypedParameter " + name + " [" + type + "]: " + value; }
};
