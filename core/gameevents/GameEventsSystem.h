#pragma once
// The process-wide bus of gameplay facts. Every registered GameEventFunction
// kind has one instance; items subscribe bindings to kinds, and triggering a
// kind runs, per subscription, its condition and then its delegates. Triggers
// that arrive before the bus is ready are kept and replayed at the next
// subscription. Main thread only. The state is cleared when the engine is
// torn down, so each run (and each test) starts clean.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/gameevents/GameEventFunction.h"
#include "core/gameevents/GameEventFunctionToDelegate.h"
#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace RYGameEvents {

class GameEventsSystem {
 public:
  // The owner of a subscription, compared by identity; a destroyed engine
  // object compares equal to none.
  class Requestor {
   public:
    Requestor() = default;
    Requestor(std::nullptr_t) {}  // NOLINT
    Requestor(engine::Object* object) : object_(object), engineObject_(object != nullptr), raw_(object) {}  // NOLINT
    Requestor(const void* other) : raw_(other) {}  // NOLINT
    const void* get() const { return engineObject_ ? static_cast<const void*>(object_.get()) : raw_; }
    friend bool operator==(const Requestor& a, const Requestor& b) { return a.get() == b.get(); }

   private:
    engine::Ref<engine::Object> object_;
    bool engineObject_ = false;
    const void* raw_ = nullptr;
  };

  struct GameEventItemByDelegate {
    std::shared_ptr<RYGameEvents::GameEventFunctionToDelegate> binding;
    std::shared_ptr<RYGameEvents::GameEventItem> item;
    Requestor requestor;
  };

  struct ProxyInfo {
    std::type_index type;
    GameEventTriggerData triggerData;
  };

  // Discovers the function kinds once; later calls do nothing.
  static void Initialize();
  // The discovery itself: one instance of every registered kind, replacing the table.
  static void GetAllGameEventFunctions();
  static std::vector<GameEventFunction*> RetrieveAllGameEventFunctionsSubtypes();

  static void AddGameEventItem(const std::shared_ptr<GameEventItem>& gameEventItem, Requestor requestor);
  static void RemoveGameEventItem(const std::shared_ptr<GameEventItem>& gameEventItem, Requestor requestor);
  static void RemoveAllGameEventItemsOfRequestor(Requestor requestor);

  static void TriggerGameEvent(std::type_index type, const GameEventTriggerData& triggerData);
  template <class T>
  static void TriggerGameEvent(const GameEventTriggerData& triggerData) {
    TriggerGameEvent(std::type_index(typeid(T)), triggerData);
  }

  static void Proxy(std::type_index type, const GameEventTriggerData& triggerData);
  static void CheckProxy();

  // The instance of a kind, or null.
  static GameEventFunction* GetGameEventFunction(std::type_index type);
  // For inspection: the subscriptions of a kind (null when nobody ever subscribed).
  static const std::vector<GameEventItemByDelegate>* Subscriptions(std::type_index type);
  static size_t ProxyCount();

 private:
  static void OnGameEventTriggered(GameEventFunction& function, std::vector<GameEventItemByDelegate>* entries,
                                   const GameEventTriggerData& triggerData);
};

}  // namespace RYGameEvents
