/*
 * Delivers game events to subscribed items. Discovery creates one instance of each registered
 * kind, AddGameEventItem files an item's bindings under their kind, and TriggerGameEvent runs the
 * conditions and delegates of that kind. A trigger that comes before both the kinds and the
 * subscription table exist is queued, and the next AddGameEventItem replays it. All of this lives
 * in one state object that an engine reset replaces.
 */
#include "core/gameevents/GameEventsSystem.h"

#include <algorithm>
#include <map>

#include "core/gameevents/GameEventsSyntaxHelper.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::GameEventFunction);

namespace RYGameEvents {

namespace {

struct State {
  bool initialized = false;
  // Discovery order; absent until discovery ran.
  std::optional<std::vector<std::pair<std::type_index, std::unique_ptr<GameEventFunction>>>> functions;
  // Absent until the first AddGameEventItem, which is what tells TriggerGameEvent to queue instead
  // of deliver.
  std::optional<std::map<std::type_index, std::vector<GameEventsSystem::GameEventItemByDelegate>>> subscriptions;
  std::optional<std::vector<GameEventsSystem::ProxyInfo>> proxyList;
};

State& TheState() {
  static State state;
  return state;
}

// The comma expression registers the reset handler during static initialisation; the constant
// exists only to make that happen.
[[maybe_unused]] const bool g_resetRegistered = (engine::OnEngineReset([] { TheState() = State{}; }), true);

}  // namespace

void GameEventsSystem::Initialize() {
  State& s = TheState();
  if (s.initialized) return;
  // Set before discovery, so a Startup that calls Initialize again returns at once.
  s.initialized = true;
  GetAllGameEventFunctions();
}

void GameEventsSystem::GetAllGameEventFunctions() {
  State& s = TheState();
  // The list exists before the first Startup runs; otherwise a Startup that asks for the kinds
  // would begin discovery again.
  s.functions.emplace();
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  for (const std::string& name : registry.NamesOf<GameEventFunction>()) {
    // The root is registered only as a base and is not an event of its own.
    if (name == "GameEventFunction") continue;
    const engine::TypeRegistry::TypeInfo* info = registry.FindType(name);
    // Kinds that cannot be created (abstract bases) are skipped.
    if (info == nullptr || info->create == nullptr) continue;
    std::unique_ptr<GameEventFunction> instance = registry.Create<GameEventFunction>(name);
    if (!instance) continue;
    GameEventFunction* raw = instance.get();
    // Stored before Startup, so the kind can already be found from there. The raw pointer stays
    // valid when the vector grows, since only the unique_ptr moves.
    s.functions->emplace_back(info->type, std::move(instance));
    raw->Startup();
  }
}

std::vector<GameEventFunction*> GameEventsSystem::RetrieveAllGameEventFunctionsSubtypes() {
  State& s = TheState();
  if (!s.functions) GetAllGameEventFunctions();
  std::vector<GameEventFunction*> list;
  for (const auto& entry : *s.functions) list.push_back(entry.second.get());
  return list;
}

GameEventFunction* GameEventsSystem::GetGameEventFunction(std::type_index type) {
  State& s = TheState();
  // Does not start discovery, unlike RetrieveAllGameEventFunctionsSubtypes; before discovery the
  // answer is null.
  if (!s.functions) return nullptr;
  for (const auto& entry : *s.functions) {
    if (entry.first == type) return entry.second.get();
  }
  return nullptr;
}

const std::vector<GameEventsSystem::GameEventItemByDelegate>* GameEventsSystem::Subscriptions(std::type_index type) {
  State& s = TheState();
  if (!s.subscriptions) return nullptr;
  auto found = s.subscriptions->find(type);
  // The pointer refers to the live list, so later adds and removals change what the caller sees.
  return found == s.subscriptions->end() ? nullptr : &found->second;
}

size_t GameEventsSystem::ProxyCount() {
  const State& s = TheState();
  return s.proxyList ? s.proxyList->size() : 0;
}

void GameEventsSystem::AddGameEventItem(const std::shared_ptr<GameEventItem>& gameEventItem, Requestor requestor) {
  State& s = TheState();
  if (!s.functions) GetAllGameEventFunctions();
  if (!s.subscriptions) s.subscriptions.emplace();
  if (gameEventItem) {
    for (const auto& binding : gameEventItem->eventFunctionsToDelegates) {
      // Bindings without a kind cannot be filed and are passed over.
      if (!binding || !binding->gameEventFunctionType) continue;
      auto& list = (*s.subscriptions)[*binding->gameEventFunctionType];
      const bool present = std::any_of(list.begin(), list.end(), [&](const GameEventItemByDelegate& e) {
        // Requestor, binding and item must all match, so the same item may be subscribed once for
        // each requestor.
        return e.requestor == requestor && e.binding == binding && e.item == gameEventItem;
      });
      if (!present) list.push_back({binding, gameEventItem, requestor});
    }
  }
  // Runs after the bindings are in place, so the new item also receives the queued triggers. A
  // null item still gets here and starts the replay.
  CheckProxy();
}

void GameEventsSystem::RemoveGameEventItem(const std::shared_ptr<GameEventItem>& gameEventItem, Requestor requestor) {
  State& s = TheState();
  if (!s.functions || !s.subscriptions || !gameEventItem) return;
  for (const auto& binding : gameEventItem->eventFunctionsToDelegates) {
    if (!binding || !binding->gameEventFunctionType) return;
    auto found = s.subscriptions->find(*binding->gameEventFunctionType);
    if (found == s.subscriptions->end()) return;
    auto& list = found->second;
    // One match is enough, because adding refuses duplicates.
    for (size_t i = list.size(); i-- > 0;) {
      const GameEventItemByDelegate& e = list[i];
      if (e.requestor == requestor && e.binding == binding && e.item == gameEventItem) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

void GameEventsSystem::RemoveAllGameEventItemsOfRequestor(Requestor requestor) {
  State& s = TheState();
  if (!s.functions || !s.subscriptions) return;
  for (auto& [type, list] : *s.subscriptions) {
    // Goes backwards so that an erase moves only entries already visited.
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].requestor == requestor) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void GameEventsSystem::Proxy(std::type_index type, const GameEventTriggerData& triggerData) {
  State& s = TheState();
  if (!s.proxyList) s.proxyList.emplace();
  // Stores a copy of the data, since the caller's record may be gone by the time of the replay.
  s.proxyList->push_back({type, triggerData});
}

void GameEventsSystem::CheckProxy() {
  State& s = TheState();
  if (!s.proxyList) return;
  // By index: triggers kept during the replay are replayed too.
  for (size_t i = 0; i < s.proxyList->size(); ++i) {
    // Copied because a trigger queued during the replay can reallocate the list and leave a
    // reference dangling.
    const ProxyInfo info = (*s.proxyList)[i];
    TriggerGameEvent(info.type, info.triggerData);
  }
  s.proxyList->clear();
}

void GameEventsSystem::TriggerGameEvent(std::type_index type, const GameEventTriggerData& triggerData) {
  State& s = TheState();
  // Initialize alone is not enough for delivery: it finds the kinds but leaves the subscriptions
  // absent.
  if (!s.functions || !s.subscriptions) {
    Proxy(type, triggerData);
    return;
  }
  GameEventFunction* function = GetGameEventFunction(type);
  if (function == nullptr) return;
  auto found = s.subscriptions->find(type);
  // A kind without subscribers still gets its Trigger and AfterTrigger calls. The list pointer
  // survives new kinds being subscribed meanwhile, as std::map does not move its elements.
  OnGameEventTriggered(*function, found == s.subscriptions->end() ? nullptr : &found->second, triggerData);
}

void GameEventsSystem::OnGameEventTriggered(GameEventFunction& function, std::vector<GameEventItemByDelegate>* entries,
                                            const GameEventTriggerData& triggerData) {
  // The kind itself sees the event before any condition is tested, so conditions can rely on what
  // Trigger has updated.
  function.Trigger(triggerData);
  std::optional<std::vector<GameEventItem*>> updated;
  // By index, reading the count again each time: delegates may subscribe
  // more items while this runs.
  for (size_t i = 0; entries != nullptr && i < entries->size(); ++i) {
    // The copy shares ownership of binding and item, keeping both alive if a delegate unsubscribes
    // them or the list reallocates.
    const GameEventItemByDelegate entry = (*entries)[i];
    const auto& binding = entry.binding;
    GameEventItem* item = entry.item.get();
    if (!binding) continue;
    const bool always = !binding->conditionDescriptor || binding->conditionDescriptor->empty();
    if (!always && !GameEventsSyntaxHelper::ComputeActions(*binding->conditionDescriptor, &triggerData, item)) continue;
    if (!binding->delegatesAndActions) continue;
    for (const auto& container : *binding->delegatesAndActions) {
      if (!updated) updated.emplace();
      // An item with several delegates or matching bindings is reported once.
      if (std::find(updated->begin(), updated->end(), item) == updated->end()) updated->push_back(item);
      if (container.delegateFunction) container.delegateFunction(item, &triggerData, container.actionDescriptor);
    }
  }
  // The pointers are valid for this call only as far as the items' owners keep them, so a kind
  // should not store them.
  function.AfterTrigger(triggerData, updated ? &*updated : nullptr);
}

}  // namespace RYGameEvents
