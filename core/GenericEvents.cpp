/*
 * Turns messages sent by method name into calls on hooks that other areas bind. The message table
 * pairs a name with its method, and the method calls the shared hooks that are set. An engine
 * reset destroys the holder, so bindings have to be made again afterwards.
 */
#include "core/GenericEvents.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GenericEvents, engine::Behaviour);

GenericEvents::Hooks& GenericEvents::hooks() {
  static std::unique_ptr<Hooks> storage;
  // A static initialiser runs once, so the reset handler is registered on the first call only.
  static const bool resetRegistered = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)resetRegistered;
  // Makes an unbound holder on first use and after a reset; do not keep the returned reference
  // across one.
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void GenericEvents::PlayZipSound() {
  if (hooks().playSound) hooks().playSound("menu_open_bag_zip");
}

void GenericEvents::EquipTokenEffectReveal() {
  if (hooks().playFlashEffect) hooks().playFlashEffect();
}

void GenericEvents::PushRewardPopup() {
  if (hooks().popPopup) hooks().popPopup();
  if (hooks().incrementNumberOfMatches) hooks().incrementNumberOfMatches();
}

const engine::MessageTable& GenericEvents::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {
                                              engine::Message("PlayZipSound", &GenericEvents::PlayZipSound),
                                              engine::Message("EquipTokenEffectReveal", &GenericEvents::EquipTokenEffectReveal),
                                              engine::Message("RewardPositionPlayers", &GenericEvents::RewardPositionPlayers),
                                              engine::Message("PushRewardPopup", &GenericEvents::PushRewardPopup),
                                          });
  return table;
}
