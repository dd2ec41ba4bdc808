#pragma once
// Scrolls a texture's offset, bouncing between bounds, on the renderer's
// own copy of one of its materials.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

class ScrollingUVs : public engine::MonoBehaviour {
 public:
  int32_t materialIndex = 0;
  // Offset units per second.
  engine::Vector2 uvAnimationRate{1, 0};
  engine::Vector2 uvJumpRate{};
  bool jumpForX = false, jumpForY = false;
  std::string textureName = "_MainTex";
  bool autoRewind = true;
  bool autoReverse = false;
  engine::Vector2 minUV{0, 0};
  engine::Vector2 maxUV{1, 1};
  // The current direction on each axis.
  float speedMultX = 1, speedMultY = 1;
  engine::Vector2 uvOffset{};

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // One axis: moves and, at a bound in its direction, turns (and jumps).
  void Advance(float& offset, float& mult, float rate, float min, float max, bool jump, float dt);

  // The shader property id of textureName, looked up again only when the name changes.
  std::string idOf_;
  int32_t textureId_ = 0;
};
