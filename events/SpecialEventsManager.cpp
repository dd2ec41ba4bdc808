#include "events/SpecialEventsManager.h"

#include "engine/Engine.h"

namespace {

struct ActiveEvent {
  std::string customEventTag;
  std::vector<protocol::cup_event_knockout_metadata> matchesMetadata;
};

std::optional<ActiveEvent>& Active() {
  static std::optional<ActiveEvent> event;
  static const bool registered = (engine::OnEngineReset([] { Active().reset(); }), true);
  (void)registered;
  return event;
}

std::shared_ptr<SpecialEventDescription>& Visible() {
  static std::shared_ptr<SpecialEventDescription> event;
  static const bool registered = (engine::OnEngineReset([] { Visible().reset(); }), true);
  (void)registered;
  return event;
}

}  // namespace

std::shared_ptr<SpecialEventDescription> SpecialEventsManager::VisibleEvent() { return Visible(); }

void SpecialEventsManager::SetVisibleEvent(std::shared_ptr<SpecialEventDescription> description) {
  Visible() = std::move(description);
}

void SpecialEventsManager::SetVisibleEvent(int32_t id, float /*secsToEndVisibility*/) {
  const auto it = SpecialEvents().find(id);
  Visible() = it != SpecialEvents().end() ? it->second : nullptr;
}

bool SpecialEventsManager::HasActiveEvent() { return Active().has_value(); }

std::optional<std::string> SpecialEventsManager::ActiveEventCustomTag() {
  if (!Active()) return std::nullopt;
  return Active()->customEventTag;
}

void SpecialEventsManager::SetActiveEvent(std::optional<std::string> customEventTag) {
  if (!customEventTag) {
    Active().reset();
    return;
  }
  Active() = ActiveEvent{std::move(*customEventTag), {}};
}

std::vector<protocol::cup_event_knockout_metadata>* SpecialEventsManager::ActiveEventMatchesMetadata() {
  return Active() ? &Active()->matchesMetadata : nullptr;
}

void SpecialEventsManager::SetActiveEventMatchesMetadata(std::vector<protocol::cup_event_knockout_metadata> matches) {
  if (Active()) Active()->matchesMetadata = std::move(matches);
}
