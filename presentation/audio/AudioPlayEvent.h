#pragma once
// Emote timelines: plays the source an instantiate event created. The effects
// switch is not asked: emotes only make these events while effects are on.

#include <memory>

#include "core/scene/SynchedAnimationEvent.h"

class AudioInstantiateEvent;

class AudioPlayEvent : public SynchedAnimationEvent {
 public:
  std::shared_ptr<AudioInstantiateEvent> audioInstantiateEvent;

  AudioPlayEvent(float delayTime, std::shared_ptr<AudioInstantiateEvent> instantiateEvent)
      : SynchedAnimationEvent(delayTime), audioInstantiateEvent(std::move(instantiateEvent)) {}

  Actions EventTriggered(engine::Ref<engine::Animator>& animator) override;
};
