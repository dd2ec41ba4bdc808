#pragma once
// Flips through the tiles of a sheet, row by row, by setting a texture's
// scale and offset: one tile per change of the index (a slow frame skips no tile).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

class AnimateTiledTexture : public engine::MonoBehaviour {
 public:
  // The next tile's column and row.
  float iX = 0, iY = 0;
  // Columns and rows of the sheet; a sheet of none counts as one (logged).
  int32_t uvTieX = 2, uvTieY = 2;
  int32_t fps = 10;
  engine::Vector2 size{};
  int32_t lastIndex = -1;
  std::string textureName = "_MainTex";
  // Scene data, else the renderer's shared material.
  std::shared_ptr<engine::Material> mat;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Engine time when the scene loaded this object.
  float loadedAt_ = 0;
};
