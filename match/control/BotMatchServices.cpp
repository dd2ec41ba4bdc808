/*
 * Holds the bound services in one static slot that an engine reset empties. Get falls back to a
 * shared default object whenever the slot is empty, so callers need no null check.
 */
#include "match/control/BotMatchServices.h"

#include "engine/Engine.h"

namespace Rerora {

namespace {

std::shared_ptr<BotMatchServices>& Slot() {
  static std::shared_ptr<BotMatchServices> services;
  return services;
}

const bool kResetHook = (engine::OnEngineReset([] { Slot().reset(); }), true);

}  // namespace

BotMatchServices& BotMatchServices::Get() {
  (void)kResetHook;
  static BotMatchServices defaults;
  if (auto& bound = Slot()) return *bound;
  return defaults;
}

void BotMatchServices::Set(std::shared_ptr<BotMatchServices> services) { Slot() = std::move(services); }

}  // namespace Rerora
