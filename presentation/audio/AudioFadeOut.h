#pragma once
// Hosts the quarter-second fade of an emote's sound before its object goes.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}

class AudioFadeOut : public engine::MonoBehaviour {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  // Editor setting; the fade always lasts kFadeSeconds.
  float duration = 0.0f;

  // Lowers the source to silence over kFadeSeconds of frame time, then calls
  // onFadeOutCompleted; a source that is missing or goes away ends it
  // without the call.
  void StartFadeOut(engine::AudioSource* audioSource, std::function<void()> onFadeOutCompleted);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine Fade(engine::Ref<engine::AudioSource> source, std::function<void()> done);
};
