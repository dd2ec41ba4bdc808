/*
 * Finds message handlers by name through a chain of tables and converts the one argument they
 * take. A lookup walks from the derived table to its bases, and conversion then decides whether
 * the handler found can accept the argument.
 */
#include "engine/Messages.h"

namespace engine {

const char* ToString(MessageArgKind kind) {
  switch (kind) {
    case MessageArgKind::None:
      return "none";
    case MessageArgKind::Bool:
      return "bool";
    case MessageArgKind::Int:
      return "int";
    case MessageArgKind::Float:
      return "float";
    case MessageArgKind::String:
      return "string";
    case MessageArgKind::Object:
      return "object";
  }
  return "none";
}

// The cast holds only while MessageArgKind lists its values in the order of MessageArg's
// alternatives: index 2 is int32_t and Int.
MessageArgKind KindOf(const MessageArg& arg) { return static_cast<MessageArgKind>(arg.index()); }

MessageTable::MessageTable(std::initializer_list<MessageMethod> methods) : methods_(methods) {}

MessageTable::MessageTable(const MessageTable& base, std::initializer_list<MessageMethod> methods)
    : base_(&base), methods_(methods) {}

const MessageMethod* MessageTable::Find(std::string_view name) const {
  for (const MessageTable* t = this; t != nullptr; t = t->base_) {
    for (const auto& m : t->methods_) {
      // The pointer stays valid as long as its table, whose methods never change after
      // construction.
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

std::vector<std::string> MessageTable::Names() const {
  std::vector<std::string> out;
  for (const MessageTable* t = this; t != nullptr; t = t->base_) {
    for (const auto& m : t->methods_) {
      bool seen = false;
      // An overridden name is listed once, at its most derived position.
      for (const auto& n : out) seen = seen || n == m.name;
      if (!seen) out.push_back(m.name);
    }
  }
  return out;
}

const MessageTable& MessageTable::Empty() {
  static const MessageTable empty;
  return empty;
}

bool ConvertMessageArg(const MessageArg& arg, MessageArgKind parameter, MessageArg& out) {
  MessageArgKind given = KindOf(arg);
  if (parameter == MessageArgKind::None) {
    out = std::monostate{};
    return true;
  }
  if (given == parameter) {
    out = arg;
    return true;
  }
  if (parameter == MessageArgKind::Float && given == MessageArgKind::Int) {
    out = static_cast<float>(std::get<int32_t>(arg));
    return true;
  }
  // On failure `out` is left untouched.
  return false;
}

}  // namespace engine
