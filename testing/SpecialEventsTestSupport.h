#pragma once
// Puts a running special event on the events manager for tests of the pages
// that read it: a configured event with the given view tag, announced,
// started and ongoing for an hour. Without a tag the running event ends.
//
// Header only: the events manager lives in the game library.

#include <memory>
#include <optional>
#include <string>

#include "config/records/SpecialEventDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"

namespace freekick::testing {

inline constexpr int32_t kTestEventId = 900;

inline SpecialEventsManager* SetTestEvent(const std::optional<std::string>& tag) {
  SpecialEventsManager* events = SpecialEventsManager::GetOrCreate();
  if (events == nullptr) return nullptr;
  if (!tag) {
    events->UnsetActiveEvent();
    return events;
  }
  SpecialEventsManager::Events all = events->GetAllEvents();
  auto description = std::make_shared<CustomSpecialEventDescription>();
  description->id = kTestEventId;
  description->customEventTag = *tag;
  all[kTestEventId] = description;
  events->Initialize(all, events->GetCupTypes());
  EventProgressData progress;
  progress.lifesRemaining = 3;
  events->SetActiveEvent(kTestEventId, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  return events;
}

// The views of a tag, by the names of objects in the loaded scenes (inactive
// ones too); a name no object has is created as a bare object. Empty: unset.
struct TestEventViews {
  // Defaults let a test name only the views it needs without a warning for the rest.
  std::string progressPage{}, enterPopup{}, enterPage{}, startPopup{}, endRewardPage{}, bufferRewardPage{};
};

inline engine::Ref<engine::GameObject> TestViewObject(const std::string& name) {
  if (name.empty()) return {};
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
    if (t->gameObject()->name() == name) return t->gameObject();
  }
  engine::GameObject* made = engine::GameObject::Create(name);
  made->SetActive(false);
  return made;
}

inline CustomViewManager* SetTestViews(const std::string& tag, const TestEventViews& views) {
  CustomViewManager* registry = CustomViewManager::GetOrCreate();
  if (registry == nullptr) return nullptr;
  CustomViewManager::SpecialEventUI record;
  record.tag = tag;
  record.progressPage = TestViewObject(views.progressPage);
  record.enterPopup = TestViewObject(views.enterPopup);
  record.enterPage = TestViewObject(views.enterPage);
  record.startPopup = TestViewObject(views.startPopup);
  record.endRewardPage = TestViewObject(views.endRewardPage);
  record.bufferRewardPage = TestViewObject(views.bufferRewardPage);
  std::erase_if(registry->specialEventsUI, [&](const CustomViewManager::SpecialEventUI& r) { return r.tag == tag; });
  registry->specialEventsUI.push_back(record);
  registry->BuildDictionary();
  return registry;
}

// A tag's enter popup swapped for the full enter page, as the country competition's views have it.
inline void UseTheEnterPage(const std::string& tag) {
  CustomViewManager* views = CustomViewManager::Get();
  if (views == nullptr) return;
  for (CustomViewManager::SpecialEventUI& record : views->specialEventsUI) {
    if (record.tag != tag) continue;
    record.enterPopup = {};
    record.enterPageElement = "UISpecialEventEnterPage";
  }
  views->BuildDictionary();
}

}  // namespace freekick::testing
