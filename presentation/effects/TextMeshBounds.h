#pragma once
// Scales a 3D text mesh down to fit a box (and up to fill it when asked);
// never past its scale at creation otherwise.

#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class TextMesh;
}

class TextMeshBounds : public engine::Behaviour {
 public:
  engine::Vector2 bounds;
  bool isDynamic = false;
  bool fillBounds = false;

  void UpdateInBounds();
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::TextMesh* textMesh = nullptr;
  std::string oldText;
  float prevRatio = 1.0f;
};
