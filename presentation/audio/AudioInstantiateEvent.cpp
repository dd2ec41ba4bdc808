/*
 * Gives an animation event its own positional sound object and removes it when the animation ends.
 * EventTriggered builds the object and keeps references to it, its source and its fader;
 * AnimationEnd uses them to choose how it goes.
 */
#include "presentation/audio/AudioInstantiateEvent.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioFadeOut.h"

AudioInstantiateEvent::AudioInstantiateEvent(float delayTime, std::shared_ptr<engine::AudioClip> clip,
                                             engine::Transform* anchor, engine::Vector3 offset, bool preview)
    : SynchedAnimationEvent(delayTime), audioClip(std::move(clip)), audioListenerTransform(anchor),
      position(offset), isPreview(preview) {}

SynchedAnimationEvent::Actions AudioInstantiateEvent::EventTriggered(engine::Ref<engine::Animator>& animator) {
  const std::string clipName = audioClip ? audioClip->name() : std::string();
  engine::GameObject* go = engine::GameObject::Create("EmoteAudioSource_" + clipName);
  const engine::Transform* anchor = audioListenerTransform.get();
  // The anchor is read once, so the sound does not follow it later. Without an anchor the offset
  // serves as the world position.
  go->transform()->SetPosition(anchor != nullptr ? anchor->position() + position : position);
  engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(audioClip);
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(1.0f);
  audioSource = source;
  audioFadeOut = go->AddComponent<AudioFadeOut>();
  instance = go;
  (void)SynchedAnimationEvent::EventTriggered(animator);
  return {};
}

SynchedAnimationEvent::Actions AudioInstantiateEvent::AnimationEnd(engine::Ref<engine::Animator>& /*animator*/) {
  engine::GameObject* go = instance.get();
  // Covers an event that never fired, an object already gone, and a second call while the first
  // removal is pending.
  if (go == nullptr || ending_) return {};
  ending_ = true;
  engine::AudioSource* source = audioSource.get();
  if (!isPreview) {
    // Lets the sound play out: a 2 s clip at 1.5 s leaves 0.5 s.
    const float remaining = source != nullptr && source->clip() ? source->clip()->length() - source->time() : 0.0f;
    engine::Object::Destroy(go, remaining > 0.0f ? remaining : 0.0f);
  } else if (source != nullptr && source->isPlaying() && audioFadeOut) {
    // The fade spans several frames, so the callback holds a reference it can check rather than a
    // raw pointer.
    engine::Ref<engine::GameObject> target(go);
    audioFadeOut->StartFadeOut(source, [target] {
      if (engine::GameObject* g = target.get()) engine::Object::Destroy(g);
    });
  } else {
    engine::Object::Destroy(go);
  }
  return {};
}
