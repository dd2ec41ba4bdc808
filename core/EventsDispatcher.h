#pragma once
// A process-wide hub of named events with up to three values. An event
// raised while nobody listens to its name is remembered (its first values
// only), and every later subscriber of the same name and value types is called
// at once with them. Listeners are told in subscription order; a throwing one
// stops the rest and reaches the raiser. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace EventsDispatcherNamespace {

class EventsDispatcher {
 public:
  enum class EventType : int32_t { Standard = 0, Pending = 1 };

  // A listener: the object it belongs to (null for a free function), the
  // method's name, and the call. Listeners of an object are known by both.
  template <class... Args>
  struct Listener {
    const void* target = nullptr;
    std::string method;
    std::function<void(Args...)> call;
  };

  static EventsDispatcher& Get();

  template <class... Args>
  void Subscribe(const std::string& name, Listener<Args...> listener) {
    MyEvent<Args...>* record = GetEvent<MyEvent<Args...>>(name, standardEvents);
    if (record == nullptr) record = CreateEvent<Args...>(name);
    MyPendingEvent<Args...>* pending = nullptr;
    if (PendingEventMatchIsValid(name, pending)) {
      std::apply([&](const auto&... parameter) { listener.call(parameter.value...); }, pending->parameters);
      // The call may have emptied the record (its last listener left) and so dropped it.
      record = GetEvent<MyEvent<Args...>>(name, standardEvents);
      if (record == nullptr) record = CreateEvent<Args...>(name);
    }
    if (ListenerAlreadyExists(record->method, listener.target, listener.method)) return;
    record->method.push_back(std::move(listener));
  }

  template <class... Args>
  void Unsubscribe(const std::string& name, const void* target, const std::string& method) {
    MyEvent<Args...>* record = GetEvent<MyEvent<Args...>>(name, standardEvents);
    if (record == nullptr || !ListenerAlreadyExists(record->method, target, method)) return;
    for (auto it = record->method.rbegin(); it != record->method.rend(); ++it) {
      if (it->target == target && it->method == method) {
        record->method.erase(std::next(it).base());
        break;
      }
    }
    if (record->method.empty()) {
      for (auto it = standardEvents.begin(); it != standardEvents.end(); ++it) {
        if (it->get() == record) {
          standardEvents.erase(it);
          break;
        }
      }
    }
  }

  template <class... Args>
  void Invoke(const std::string& name, Args... values) {
    if (MyEvent<Args...>* record = GetEvent<MyEvent<Args...>>(name, standardEvents)) {
      // A copy: a listener may subscribe or leave while the list runs.
      const std::vector<Listener<Args...>> listeners = record->method;
      for (const Listener<Args...>& listener : listeners) listener.call(values...);
      return;
    }
    MyPendingEvent<Args...>* remembered = nullptr;
    if (PendingEventMatchIsValid(name, remembered)) return;  // the first values stay
    auto pending = std::make_unique<MyPendingEvent<Args...>>();
    pending->name = name;
    pending->parameters = std::make_tuple(PendingEventGenericParameter<Args>{values}...);
    pendingEvents.push_back(std::move(pending));
  }

  size_t StandardEventCount() const { return standardEvents.size(); }

 private:
  struct MyEventBase {
    virtual ~MyEventBase() = default;
    std::string name;
  };
  template <class... Args>
  struct MyEvent : MyEventBase {
    std::vector<Listener<Args...>> method;
  };
  // A remembered value; its declared type (not its run-time one) is T.
  template <class T>
  struct PendingEventGenericParameter {
    T value;
  };
  template <class... Args>
  struct MyPendingEvent : MyEventBase {
    std::tuple<PendingEventGenericParameter<Args>...> parameters;
  };

  // The first record of that name, if it is of kind T: a record of another
  // kind with the same name hides later ones.
  template <class T>
  static T* GetEvent(const std::string& name, const std::vector<std::unique_ptr<MyEventBase>>& list) {
    for (const auto& record : list) {
      if (record->name == name) return dynamic_cast<T*>(record.get());
    }
    return nullptr;
  }
  // The remembered event of that name, if it was raised with exactly these
  // value types (the types are part of the record's own type).
  template <class... Args>
  bool PendingEventMatchIsValid(const std::string& name, MyPendingEvent<Args...>*& pending) const {
    pending = GetEvent<MyPendingEvent<Args...>>(name, pendingEvents);
    return pending != nullptr;
  }
  template <class... Args>
  MyEvent<Args...>* CreateEvent(const std::string& name) {
    auto record = std::make_unique<MyEvent<Args...>>();
    record->name = name;
    MyEvent<Args...>* raw = record.get();
    standardEvents.push_back(std::move(record));
    return raw;
  }
  // Free functions (no target) are never found, as the game's check does.
  template <class... Args>
  static bool ListenerAlreadyExists(const std::vector<Listener<Args...>>& listeners, const void* target,
                                    const std::string& method) {
    if (target == nullptr) return false;
    for (const Listener<Args...>& listener : listeners) {
      if (listener.target != nullptr && listener.target == target && listener.method == method) return true;
    }
    return false;
  }

  std::vector<std::unique_ptr<MyEventBase>> standardEvents;
  std::vector<std::unique_ptr<MyEventBase>> pendingEvents;
};

}  // namespace EventsDispatcherNamespace
