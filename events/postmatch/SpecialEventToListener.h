#pragma once
// Placed in scenes: signals once per active event state that the event has
// started (the cup-event video is preloaded and the promotions hear of it).

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class ActiveEventState;

class SpecialEventToListener : public engine::MonoBehaviour {
 public:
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
