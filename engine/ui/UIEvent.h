#pragma once
// UIEvent: what a button's onClick or a slider's onValueChanged is. Listeners
// added from code sit in an engine::Event; listeners set in scene data are
// persistent calls (a target object and a method name, called through the
// components' message tables). Persistent calls run first, then code listeners.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace engine::ui {

enum class PersistentArgument { Void, Bool, Int, Float, String, Dynamic };

// In data: {"target": {"ref": "Page"}, "component": "ShopPage", "method": "Buy",
//           "argument": "Int", "int": 3}
// The target must have the method (on a component of the named type, when
// one is named) taking that argument, or the file does not load.
struct PersistentCall {
  Ref<GameObject> target;
  // A registered component type; empty: the first component that has the method.
  std::string component;
  std::string method;
  // Void: no argument; Bool..String: the fixed value below; Dynamic: the
  // event's own argument (when it has one).
  PersistentArgument argument = PersistentArgument::Void;
  bool boolValue = false;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  void Fields(FieldVisitor& v);
  // Calls the method on the first component of the target (of the named
  // type) that has it. A missing target or method is logged, never thrown.
  void Invoke(const MessageArg& dynamicArg) const;
};

namespace detail {
inline MessageArg ToMessageArg() { return {}; }
template <class A>
MessageArg ToMessageArg(const A& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    return MessageArg(a);
  } else if constexpr (std::is_same_v<D, int32_t>) {
    return MessageArg(a);
  } else if constexpr (std::is_same_v<D, float>) {
    return MessageArg(a);
  } else if constexpr (std::is_same_v<D, std::string>) {
    return MessageArg(a);
  } else if constexpr (std::is_convertible_v<D, Object*>) {
    return MessageArg(static_cast<Object*>(a));
  } else {
    return {};
  }
}
}  // namespace detail

template <class... Args>
class UIEvent {
 public:
  EventToken AddListener(typename Event<Args...>::Handler handler) { return listeners_.Subscribe(std::move(handler)); }
  bool RemoveListener(EventToken token) { return listeners_.Unsubscribe(token); }
  // Code listeners only; persistent calls stay, as in the editor.
  void RemoveAllListeners() { listeners_.Clear(); }

  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }

  void Invoke(Args... args) const {
    if (!persistent_.empty()) {
      MessageArg dynamicArg = detail::ToMessageArg(args...);
      for (const auto& call : persistent_) call.Invoke(dynamicArg);
    }
    listeners_.Invoke(args...);
  }

  void Fields(FieldVisitor& v);

 private:
  Event<Args...> listeners_;
  std::vector<PersistentCall> persistent_;
};

}  // namespace engine::ui

#include "engine/FieldVisitor.h"

namespace engine::ui {
template <class... Args>
void UIEvent<Args...>::Fields(FieldVisitor& v) {
  v.Field("calls", persistent_);
}
}  // namespace engine::ui
