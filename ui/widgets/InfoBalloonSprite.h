#pragma once
// The hint balloon of the 3D scene: a text mesh whose pointer tip is placed on
// a world point, or on a point of a renderer's bounds. Pooled by the shower.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

class InfoBalloonSprite : public engine::MonoBehaviour {
 public:
  using BallonListerner = engine::Event<InfoBalloonSprite*>;

  engine::Ref<engine::GameObject> topTriangle;
  engine::Ref<engine::GameObject> bottomTriangle;
  engine::Ref<engine::Transform> topPivot;
  engine::Ref<engine::Transform> bottomPivot;
  engine::Ref<engine::TextMesh> textMesh;

  BallonListerner onDisable;

  // The tip (the top marker when upside down, else the bottom one) lands on worldPos.
  void Setup(const std::string& text, engine::Vector3 worldPos, bool upsideDown);
  // The tip lands on a point of the renderer's world bounds: x and z from their
  // minimum, y down from their maximum, by anchorPivot, moved by offset.
  void Setup(const std::string& text, const engine::Renderer& anchoredObj, engine::Vector3 anchorPivot,
             engine::Vector3 offset, bool upsideDown);
  void SetColor(engine::Color color);

  void OnDisable() override { onDisable.Invoke(this); }
  void Fields(engine::FieldVisitor& v) override;
};
