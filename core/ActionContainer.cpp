/*
 * Adds "InvokeAction" to the messages inherited from MonoBehaviour, so that sending that name runs
 * the stored callback.
 */
#include "core/ActionContainer.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ActionContainer, engine::Behaviour);

const engine::MessageTable& ActionContainer::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("InvokeAction", &ActionContainer::InvokeAction)});
  return table;
}
