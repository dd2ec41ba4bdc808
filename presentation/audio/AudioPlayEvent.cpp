/*
 * Starts the source created by the linked instantiate event, and does nothing if the event or its
 * source is missing.
 */
#include "presentation/audio/AudioPlayEvent.h"

#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioInstantiateEvent.h"

SynchedAnimationEvent::Actions AudioPlayEvent::EventTriggered(engine::Ref<engine::Animator>& animator) {
  if (audioInstantiateEvent) {
    if (engine::AudioSource* source = audioInstantiateEvent->audioSource.get()) source->Play();
  }
  (void)SynchedAnimationEvent::EventTriggered(animator);
  return {};
}
