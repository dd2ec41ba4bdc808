#pragma once
// Named values shared by the nodes of a tree and the code around it. Reads and
// writes notify the observers and the per-name callbacks. A read of an
// unknown name gives an empty value; the typed Read<T> raises an error
// instead, for callers that cannot go on without the value.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/TypeName.h"
#include "core/behaviourtree/ActionDictionary.h"
#include "core/behaviourtree/Value.h"
#include "engine/TypeRegistry.h"

namespace Quillon::BehaviourTree {

class BlackBoardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BlackBoard {
 public:
  using Observer = std::function<void(const std::string& name, const Value& value)>;
  using Callbacks = ActionDictionary<std::string, Value>;
  using Action = Callbacks::Action;

  template <class F>
  static Action MakeAction(F&& f) {
    return Callbacks::MakeAction(std::forward<F>(f));
  }

  Observer OnPropertyWritten;
  Observer OnPropertyRead;

  std::map<std::string, Value>& Properties() { return properties_; }

  Value ReadProperty(const std::string& name);
  template <class E>
    requires std::is_enum_v<E>
  Value ReadProperty(E key) {
    return ReadProperty(KeyOf(key));
  }

  void WriteProperty(const std::string& name, Value value);
  template <class E>
    requires std::is_enum_v<E>
  void WriteProperty(E key, Value value) {
    WriteProperty(KeyOf(key), std::move(value));
  }

  // No callbacks.
  bool DeleteProperty(const std::string& name) { return properties_.erase(name) != 0; }
  // Drops every value; the callbacks stay registered and none is called.
  void Clear() { properties_ = {}; }

  bool RegisterToWriteCallback(const std::string& name, Action callback) { return writeActions_.Register(name, std::move(callback)); }
  bool UnregisterToWriteCallback(const std::string& name, const Action& callback) { return writeActions_.Unregister(name, callback); }
  bool RegisterToReadCallback(const std::string& name, Action callback) { return readActions_.Register(name, std::move(callback)); }
  bool UnregisterToReadCallback(const std::string& name, const Action& callback) { return readActions_.Unregister(name, callback); }

  // A read (with its callbacks) that must find a value of type T; a missing
  // or empty value or one of another type raises BlackBoardError.
  template <class T>
  T Read(const std::string& name) {
    Value value = ReadProperty(name);
    if (IsEmpty(value)) throw BlackBoardError("BlackBoard has no value for '" + name + "'");
    if (T* typed = std::get_if<T>(&value)) return *typed;
    throw BlackBoardError("BlackBoard value '" + name + "' is not a " + Quillon::Core::FullTypeName<T>());
  }

  // The key of an enumeration value: the type's full name, ".", the member's name.
  template <class E>
    requires std::is_enum_v<E>
  static std::string KeyOf(E key) {
    std::string type = Quillon::Core::FullTypeName<E>();
    for (size_t at = type.find("::"); at != std::string::npos; at = type.find("::", at + 1)) type.replace(at, 2, ".");
    return type + "." + engine::TypeRegistry::Instance().EnumName(key);
  }

 private:
  std::map<std::string, Value> properties_;
  Callbacks writeActions_;
  Callbacks readActions_;
};

}  // namespace Quillon::BehaviourTree
