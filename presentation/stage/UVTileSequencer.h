#pragma once
// Plays every frame of a tile sheet back and forth forever, writing the
// frame number to the shader's "_Frame" (0, 1, .., N-1, N-2, .., 0, 1, ..).

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"

namespace engine {
class Material;
}

class UVTileSequencer : public engine::MonoBehaviour {
 public:
  bool forward = true;
  float frameCount = 0;
  // Seconds each frame is shown.
  float time = 0;
  // Negative while waiting to start.
  float nextTime = 1;
  float frame = 0;
  std::shared_ptr<engine::Material> mat;
  int32_t frameCounter = 3;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
