/*
 * Loads and runs the calls that scene data attaches to UI events. Fields() reads or writes a
 * call's target, method and argument, and on reading it also registers what the method must look
 * like. Invoke() later picks the argument, finds the first matching component on the target and
 * sends it the message by name.
 */
#include "engine/ui/UIEvent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace engine::ui {

// These names are the spellings scene data uses for the argument kind, so renaming one breaks
// existing files.
ENGINE_REGISTRATION {
  using A = PersistentArgument;
  TypeRegistry::Instance().RegisterEnum<A>("UIEvent.Argument", {{"Void", A::Void},
                                                                {"Bool", A::Bool},
                                                                {"Int", A::Int},
                                                                {"Float", A::Float},
                                                                {"String", A::String},
                                                                {"Dynamic", A::Dynamic}});
}

void PersistentCall::Fields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("component", component);
  v.Field("method", method);
  v.Field("argument", argument);
  v.Field("bool", boolValue);
  v.Field("int", intValue);
  v.Field("float", floatValue);
  v.Field("string", stringValue);
  // The expectation is set after the fields above are read, because it is built from method,
  // component and argument.
  if (v.IsReading()) {
    // Stays empty for Dynamic, where the kind is not known from the data; None, by contrast,
    // demands a method without an argument.
    std::optional<MessageArgKind> kind;
    switch (argument) {
      case PersistentArgument::Void: kind = MessageArgKind::None; break;
      case PersistentArgument::Bool: kind = MessageArgKind::Bool; break;
      case PersistentArgument::Int: kind = MessageArgKind::Int; break;
      case PersistentArgument::Float: kind = MessageArgKind::Float; break;
      case PersistentArgument::String: kind = MessageArgKind::String; break;
      case PersistentArgument::Dynamic: break;  // whatever the event passes
    }
    v.ExpectMethod(method, component, kind);
  }
}

void PersistentCall::Invoke(const MessageArg& dynamicArg) const {
  GameObject* go = target.get();
  if (go == nullptr) {
    Debug::LogError("UI event: the target of '" + method + "' is missing");
    return;
  }
  // For Void this stays default-constructed, which means no argument.
  MessageArg arg;
  switch (argument) {
    case PersistentArgument::Void: break;
    case PersistentArgument::Bool: arg = boolValue; break;
    case PersistentArgument::Int: arg = intValue; break;
    case PersistentArgument::Float: arg = floatValue; break;
    case PersistentArgument::String: arg = stringValue; break;
    case PersistentArgument::Dynamic: arg = dynamicArg; break;
  }
  // A null type switches the type test in the loop off, so an empty component name accepts the
  // first component that has the method.
  const TypeRegistry::TypeInfo* type = component.empty() ? nullptr : TypeRegistry::Instance().FindType(component);
  for (const auto& c : go->components()) {
    if (c->IsDestroyed() || !c->HasMessage(method)) continue;
    if (type != nullptr && (type->castObject == nullptr || type->castObject(c.get()) == nullptr)) continue;
    c->InvokeMessage(method, arg);
    // Stopping here means one call reaches one component, and the loop does not go on over a list
    // that the method may have changed.
    return;
  }
  Debug::LogError("UI event: no " + (component.empty() ? std::string("component") : "'" + component + "'") + " of '" +
                  go->name() + "' has a method '" + method + "'");
}

}  // namespace engine::ui
