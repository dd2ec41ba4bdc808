#pragma once
// The emission level and per-stadium texture of a flag's material.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Texture;
}

class FlagsEmissionSet : public engine::Behaviour {
 public:
  float emission = 0.0f;
  std::string materialTextName = "_Texture";
  std::vector<std::shared_ptr<engine::Texture>> textureArray;

  void setEmission();
  void setTexture(int32_t stadiumnumber);
  void Fields(engine::FieldVisitor& v) override;
};
