/*
 * Holds the text references and the run state of one pop-up: Setup writes through the references,
 * and the state lets one item be filled again and again without losing its resting place.
 */
#pragma once
// One floating 3D pop-up of a target hit: the points ("+3") with up to two
// extra lines, each a text with its stroke and outline copies.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Camera;
}

class ScorePlusItem : public engine::MonoBehaviour {
 public:
  static constexpr int32_t HIGHER_RENDER_QUEUE = 3010;

  // ---- scene data ----
  engine::Ref<engine::TextMesh> Points, PointsStroke, FirstExtra, FirstExtraStroke, SecondExtra, SecondExtraStroke;
  std::vector<engine::Ref<engine::TextMesh>> PointsOutlines, FirstExtraOutlines, SecondExtraOutlines;
  engine::Ref<engine::GameObject> SecondGroup;
  // Added to SecondGroup's resting local position when the second extra text holds a line break.
  engine::Vector3 SecondExtraMultilineOffset{0, -0.4f, 0};

  // ---- state ----
  bool initialized = false;
  // Meaningful once Initialize has run; it stays zero when SecondGroup is unset.
  engine::Vector3 secondExtraOriginalPosition{};
  // Empty means that the next GetScreenPos projects afresh.
  std::optional<engine::Vector3> cachedScreenPos;

  void Setup(const std::string& pointsStr, const std::string& firstExtraStr, const std::string& secondExtraStr,
             bool setHigherRenderQueue);
  void Initialize(bool setHigherRenderQueue);
  static void ApplyHigherRenderQueueToPoints(const engine::Ref<engine::TextMesh>& points,
                                             const engine::Ref<engine::TextMesh>& pointsStroke,
                                             const std::vector<engine::Ref<engine::TextMesh>>& pointsOutlines);
  engine::Vector3 GetScreenPos(const engine::Camera& cam);
  // Call this after the item or the camera moves, or GetScreenPos keeps giving the old point.
  void ResetScreenPos() { cachedScreenPos.reset(); }

  void Fields(engine::FieldVisitor& visitor) override;
};
