#pragma once
// Messages by method name. C++ has no reflection, so each component class that
// receives messages lists its handlers in a static table next to its
// definition; the same tables serve SendMessage/BroadcastMessage and the
// data-driven calls by name (button targets, animation events, signals).
//
//   class ScorePanel : public engine::Behaviour {
//    public:
//     void UpdateInterface();
//     void SetScore(int32_t value);
//     const engine::MessageTable& Messages() const override;
//   };
//
//   const engine::MessageTable& ScorePanel::Messages() const {
//     static const engine::MessageTable table(Behaviour::Messages(), {
//         engine::Message("UpdateInterface", &ScorePanel::UpdateInterface),
//         engine::Message("SetScore", &ScorePanel::SetScore),
//     });
//     return table;
//   }

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// The one optional argument of a message.
using MessageArg = std::variant<std::monostate, bool, int32_t, float, std::string, Object*>;

enum class MessageArgKind { None, Bool, Int, Float, String, Object };

const char* ToString(MessageArgKind kind);
MessageArgKind KindOf(const MessageArg& arg);

enum class MessageCallResult {
  Called,
  NoSuchMethod,
  WrongArgument,  // the method exists but cannot take the argument given (logged)
};

struct MessageMethod {
  std::string name;
  MessageArgKind parameter = MessageArgKind::None;
  // Receives the argument already converted to `parameter`'s kind.
  std::function<void(Component&, const MessageArg&)> invoke;
};

class MessageTable {
 public:
  MessageTable() = default;
  MessageTable(std::initializer_list<MessageMethod> methods);
  // `base` must outlive this table (it is the base class's static table).
  MessageTable(const MessageTable& base, std::initializer_list<MessageMethod> methods);

  MessageTable(const MessageTable&) = delete;
  MessageTable& operator=(const MessageTable&) = delete;

  // The method declared here or in a base table; the most derived one wins.
  const MessageMethod* Find(std::string_view name) const;
  // Every method name visible through this table, derived first.
  std::vector<std::string> Names() const;

  static const MessageTable& Empty();

 private:
  const MessageTable* base_ = nullptr;
  std::vector<MessageMethod> methods_;
};

// Converts `arg` for a method taking `parameter`. A missing argument is allowed
// for methods without parameter only; an int passes to a float parameter, and
// any argument may go to a method that takes none (it is ignored).
bool ConvertMessageArg(const MessageArg& arg, MessageArgKind parameter, MessageArg& out);

namespace detail {
template <class P>
constexpr MessageArgKind ParameterKind() {
  using D = std::remove_cv_t<std::remove_reference_t<P>>;
  if constexpr (std::is_same_v<D, bool>) {
    return MessageArgKind::Bool;
  } else if constexpr (std::is_same_v<D, int32_t>) {
    return MessageArgKind::Int;
  } else if constexpr (std::is_same_v<D, float>) {
    return MessageArgKind::Float;
  } else if constexpr (std::is_same_v<D, std::string>) {
    return MessageArgKind::String;
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
    return MessageArgKind::Object;
  } else {
    static_assert(sizeof(P) == 0, "message parameters are bool, int32_t, float, std::string or an Object pointer");
    return MessageArgKind::None;
  }
}
}  // namespace detail

template <class T, class R>
MessageMethod Message(std::string name, R (T::*method)()) {
  return {std::move(name), MessageArgKind::None,
          [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }};
}

template <class T, class R, class P>
MessageMethod Message(std::string name, R (T::*method)(P)) {
  constexpr MessageArgKind kind = detail::ParameterKind<P>();
  return {std::move(name), kind, [method](Component& c, const MessageArg& arg) {
            using D = std::remove_cv_t<std::remove_reference_t<P>>;
            if constexpr (kind == MessageArgKind::Object) {
              Object* o = std::get<Object*>(arg);
              // A wrong object type arrives as null, as a failed cast would.
              (static_cast<T&>(c).*method)(dynamic_cast<D>(o));
            } else {
              (static_cast<T&>(c).*method)(std::get<D>(arg));
            }
          }};
}

}  // namespace engine
