#pragma once
// Keyed event dispatchers. EventDispatcher<E, T> calls (event, argument);
// MultipleParametersEventDispatcher<E> calls (event, argument list); and
// EventDispatcher<> is the process-wide dispatcher of named events with
// argument lists (GlobalInstance).

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseEventDispatcher.h"

namespace Quillon::Core {

using ParameterArray = std::vector<std::any>;

template <class E = void, class T = void>
class EventDispatcher : public BaseEventDispatcher<E, std::function<void(const E&, const T&)>> {
 public:
  using Callback = std::function<void(const E&, const T&)>;
  void Publish(const E& evt, const T& arg) {
    this->PublishImpl(evt, [&](const Callback& callback) { callback(evt, arg); });
  }
};

template <class E>
class MultipleParametersEventDispatcher : public BaseEventDispatcher<E, std::function<void(const E&, const ParameterArray&)>> {
 public:
  using Callback = std::function<void(const E&, const ParameterArray&)>;

  // A one-element list holding nothing, for a publish without arguments.
  static const ParameterArray& arrayWithNull() {
    static const ParameterArray array{std::any{}};
    return array;
  }

  // Null args are replaced by arrayWithNull().
  void Publish(const E& evt, const ParameterArray* args) {
    const ParameterArray& list = args != nullptr ? *args : arrayWithNull();
    this->PublishImpl(evt, [&](const Callback& callback) { callback(evt, list); });
  }
  void Publish(const E& evt, const ParameterArray& args) { Publish(evt, &args); }
};

// The process-wide dispatcher; events are named.
template <>
class EventDispatcher<void, void> : public MultipleParametersEventDispatcher<std::string> {
 public:
  static EventDispatcher& GlobalInstance() {
    static EventDispatcher instance;
    return instance;
  }
};

}  // namespace Quillon::Core
