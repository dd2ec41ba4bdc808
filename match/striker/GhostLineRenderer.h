#pragma once
// The faint path of the player's previous swipe, shown again so the player
// can repeat or correct it. Fades in and out by itself.

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

class GhostLineRenderer : public engine::MonoBehaviour {
 public:
  float DesiredShowIntensity = 0.5f;
  float ShowSpeed = 3;
  engine::Ref<engine::LineRenderer> myLineRenderer;
  engine::Color startColor = engine::Color::white(), endColor = engine::Color::white();
  bool shouldBeVisible = false;
  float currentAlpha = 0;
  std::optional<std::vector<engine::Vector3>> cachedPositions;

  void Initialize();
  void SetData(const std::vector<engine::Vector3>& positions);
  void CacheData(std::vector<engine::Vector3> positions);
  void SetCachedData();
  void Show();
  void Hide();
  void ClearAndHide();
  void SetTiling();
  // The horizontal texture repeat for a line through `points`.
  static float Tiling(const std::vector<engine::Vector3>& points);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ApplyAlpha();
  engine::LineRenderer* Line();
};
