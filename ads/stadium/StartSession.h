#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace FrameplaySDK {

// Starts the in-stadium SDK's session for the player with the stadium's
// camera, or only registers the camera with a session that already runs.
class StartSession : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::Camera> Camera;
  int32_t _playerAge = -1;
  int32_t _playerGender = 0;
  int32_t _playerLanguage = 42;
  std::string _playerId;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace FrameplaySDK
