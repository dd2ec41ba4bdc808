#pragma once
// Emote timelines: creates a positioned sound object when triggered and gets
// rid of it when the emote's animation ends (a preview fades out first).

#include <memory>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "core/scene/SynchedAnimationEvent.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class AudioFadeOut;

class AudioInstantiateEvent : public SynchedAnimationEvent {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> instance;
  engine::Ref<AudioFadeOut> audioFadeOut;
  std::shared_ptr<engine::AudioClip> audioClip;
  // Optional anchor; `position` is an offset from it, else a world position.
  engine::Ref<engine::Transform> audioListenerTransform;
  engine::Vector3 position;
  bool isPreview = false;

  AudioInstantiateEvent(float delayTime, std::shared_ptr<engine::AudioClip> clip, engine::Transform* anchor,
                        engine::Vector3 offset, bool preview);

  // The syncher repeats end calls while other animations of the group play;
  // only the first one acts.
  Actions AnimationEnd(engine::Ref<engine::Animator>& animator) override;
  Actions EventTriggered(engine::Ref<engine::Animator>& animator) override;

 private:
  bool ending_ = false;
};
