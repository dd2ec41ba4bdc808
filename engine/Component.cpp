/*
 * Links a component to the game object that holds it and to the running engine. Name, tag and
 * message calls pass to the game object, with fallbacks while none is attached; routine calls go
 * to the engine with this component as host. Behaviour's enabled switch ends in the same Lifecycle
 * steps that activation uses, so OnEnable and OnDisable follow one set of rules.
 */
#include "engine/Component.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::FixedUpdate() {}
void Component::Update() {}
void Component::LateUpdate() {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (gameObject_) {
    gameObject_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

const std::string& Component::tag() const {
  static const std::string untagged = GameObject::kUntagged;
  return gameObject_ ? gameObject_->tag() : untagged;
}

// A component with no game object matches no tag, though tag() reports kUntagged for it.
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

MessageCallResult Component::InvokeMessage(std::string_view method, const MessageArg& arg) {
  const MessageMethod* m = Messages().Find(method);
  if (m == nullptr) return MessageCallResult::NoSuchMethod;
  // The handler gets the value converted to its declared parameter type; a failed conversion ends
  // the call before the handler runs.
  MessageArg converted;
  if (!ConvertMessageArg(arg, m->parameter, converted)) {
    Debug::LogError("Failed to call function " + std::string(method) + " of '" + name() + "': it takes " +
                    ToString(m->parameter) + ", not " + ToString(KindOf(arg)));
    return MessageCallResult::WrongArgument;
  }
  m->invoke(*this, converted);
  return MessageCallResult::Called;
}

void Component::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  if (gameObject_) gameObject_->SendMessage(method, arg, options);
}
void Component::SendMessage(std::string_view method, SendMessageOptions options) { SendMessage(method, {}, options); }
void Component::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  if (gameObject_) gameObject_->SendMessageUpwards(method, arg, options);
}
void Component::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  if (gameObject_) gameObject_->BroadcastMessage(method, arg, options);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Require().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Engine* e = Engine::Current()) e->StopRoutine(handle, this);
}

void Component::StopAllRoutines() {
  // The count covers this component's unfinished routines, so zero spares the engine's scan.
  if (routineCount_ == 0) return;
  if (Engine* e = Engine::Current()) e->StopAllRoutines(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the early return below: on an inactive object no hook runs now, and a later
  // activation reads the flag to decide on OnEnable.
  enabled_ = value;
  ++detail::StructureChanges();
  GameObject* go = gameObject();
  Engine* engine = Engine::Current();
  if (engine == nullptr || go == nullptr || IsDestroyed() || !awakened() || !go->activeInHierarchy()) return;
  // Holds back freeing, so a hook that destroys this component does not pull it from under the
  // call.
  detail::OperationScope scope(*engine);
  if (value) {
    detail::Lifecycle::EnableComponent(*engine, this);
  } else {
    detail::Lifecycle::DeactivateComponent(*engine, this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  GameObject* go = gameObject();
  return enabled_ && go != nullptr && go->activeInHierarchy() && !IsDestroyed();
}

}  // namespace engine
