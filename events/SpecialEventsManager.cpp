#include "events/SpecialEventsManager.h"

#include "engine/Engine.h"

namespace {

std::optional<std::string>& Active() {
  static std::optional<std::string> tag;
  static const bool registered = (engine::OnEngineReset([] { Active().reset(); }), true);
  (void)registered;
  return tag;
}

}  // namespace

bool SpecialEventsManager::HasActiveEvent() { return Active().has_value(); }
std::optional<std::string> SpecialEventsManager::ActiveEventCustomTag() { return Active(); }
void SpecialEventsManager::SetActiveEvent(std::optional<std::string> customEventTag) {
  Active() = std::move(customEventTag);
}
