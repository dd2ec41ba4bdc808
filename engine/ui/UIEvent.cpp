#include "engine/ui/UIEvent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace engine::ui {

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
  v.Field("method", method);
  v.Field("argument", argument);
  v.Field("bool", boolValue);
  v.Field("int", intValue);
  v.Field("float", floatValue);
  v.Field("string", stringValue);
}

void PersistentCall::Invoke(const MessageArg& dynamicArg) const {
  GameObject* go = target.get();
  if (go == nullptr) {
    Debug::LogError("UI event: the target of '" + method + "' is missing");
    return;
  }
  MessageArg arg;
  switch (argument) {
    case PersistentArgument::Void: break;
    case PersistentArgument::Bool: arg = boolValue; break;
    case PersistentArgument::Int: arg = intValue; break;
    case PersistentArgument::Float: arg = floatValue; break;
    case PersistentArgument::String: arg = stringValue; break;
    case PersistentArgument::Dynamic: arg = dynamicArg; break;
  }
  for (const auto& c : go->components()) {
    if (c->IsDestroyed() || !c->HasMessage(method)) continue;
    c->InvokeMessage(method, arg);
    return;
  }
  Debug::LogError("UI event: no component of '" + go->name() + "' has a method '" + method + "'");
}

}  // namespace engine::ui
