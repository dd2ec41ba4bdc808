#pragma once
// A scene's own clip set: handed to the game audio manager when the scene's
// object is created, then the component removes itself.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class AudioClip;
}

class SceneAudioClips : public engine::MonoBehaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> SceneClips;

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
