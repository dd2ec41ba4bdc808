/*
 * Fades an audio source to silence in a routine that advances once a frame, then runs a callback.
 */
#include "presentation/audio/AudioFadeOut.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

ENGINE_REGISTER_TYPE(AudioFadeOut, engine::Component);

void AudioFadeOut::StartFadeOut(engine::AudioSource* audioSource, std::function<void()> onFadeOutCompleted) {
  StartRoutine(Fade(engine::Ref<engine::AudioSource>(audioSource), std::move(onFadeOutCompleted)));
}

engine::Routine AudioFadeOut::Fade(engine::Ref<engine::AudioSource> source, std::function<void()> done) {
  if (!source) co_return;
  const float start = source->volume();
  float elapsed = 0.0f;
  while (true) {
    co_await engine::NextFrame{};
    engine::AudioSource* s = source.get();
    // Looked up again after each wait, since the source may have been destroyed between frames.
    if (s == nullptr) co_return;
    elapsed += engine::Time::deltaTime();
    // Measured from the starting volume: 0.8 is down to 0.4 after 0.125 s. The write precedes the
    // end test, so the callback runs after the last volume change.
    s->SetVolume(engine::Mathf::Lerp(start, 0.0f, elapsed / kFadeSeconds));
    if (elapsed >= kFadeSeconds) {
      if (done) done();
      co_return;
    }
  }
}

void AudioFadeOut::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("duration", duration);
}
