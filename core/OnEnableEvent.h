#pragma once
// Tells listeners when its object is switched on or off, so that code that
// keeps another object in step can catch up when it comes back.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class OnEnableEvent : public engine::MonoBehaviour {
 public:
  engine::Event<engine::GameObject*> OnObjectEnable;
  engine::Event<engine::GameObject*> OnObjectDisable;

  void OnEnable() override { OnObjectEnable.Invoke(gameObject()); }
  void OnDisable() override { OnObjectDisable.Invoke(gameObject()); }
};
