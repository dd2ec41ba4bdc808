#pragma once
// Fits a sliced sprite to a size it is told, per axis scaled and padded.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"

class ResizebleSprite : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Vector2 scale;
  engine::Vector2 extra;

  void Awake() override { renderer = gameObject()->GetComponent<engine::SpriteRenderer>(); }
  // An axis whose scale is 0 keeps its size.
  void OnSizeChanged(const engine::Bounds& bounds);
  void Fields(engine::FieldVisitor& v) override;
};
