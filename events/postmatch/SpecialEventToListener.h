#pragma once
// Placed in scenes: signals once per active event state that the event has
// started. The composition root has the cup-event video preloaded and the
// promotions told.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class ActiveEventState;

class SpecialEventToListener : public engine::MonoBehaviour {
 public:
  // A cup started: its event's id. One list for every listener in the scenes.
  static engine::Event<const std::string&>& OnCupEventStarted();

  std::shared_ptr<ActiveEventState> activeEvent;
  bool ongoingSignalled = false;

  void Start() override;
  void OnDestroy() override;

  void RegisterEvent();
  void CheckEventStarted();

 private:
  void UnsubscribeState();
  engine::EventToken configuredToken_ = 0;
  engine::EventToken stateToken_ = 0;
};
