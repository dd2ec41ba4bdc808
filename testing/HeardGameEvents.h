#pragma once

// A listener on the game-events bus that keeps the text of each fact of one
// type it hears, for tests that check what missions and achievements are told.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"

namespace freekick::testing {

struct HeardGameEvents : RYGameEvents::GameEventItem {
  std::vector<std::string> data;

  // Adds `into` to the bus (its own requestor) listening for facts of `type`.
  static void ListenOn(const std::shared_ptr<HeardGameEvents>& into, std::type_index type) {
    into->AddEventFunctionToDelegate(RYGameEvents::GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
        type,
        [item = into.get()](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* d,
                            const std::string&) { item->data.push_back(d->ToString()); },
        ""));
    RYGameEvents::GameEventsSystem::AddGameEventItem(into, into.get());
  }
  static std::shared_ptr<HeardGameEvents> Listen(std::type_index type) {
    auto heard = std::make_shared<HeardGameEvents>();
    ListenOn(heard, type);
    return heard;
  }
};

}  // namespace freekick::testing
