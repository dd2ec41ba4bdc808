#pragma once
// Routines the targets share: the fade-in of a target coming into play and
// the flight of a broken target's pieces.

#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/targets/TargetHit.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace Rerora::Targets {

class BrokenTarget;

// One group of pieces of a broken target, with the layout it was made with.
struct BrokenTargetData {
  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::vector<engine::Vector3> localPositions;
  std::vector<engine::Quaternion> localRotations;
  int32_t matIndex = -1;
};

class TargetsUtils {
 public:
  static constexpr float kFadeDuration = 0.15f;
  static constexpr float kFadeAlpha = 0.9f;
  static constexpr float kPiecesLife = 1.0f;

  static void InitContainer(engine::Transform& container, int32_t index, BrokenTargetData& record);
  static void ResetContainer(engine::Transform& parent, engine::Transform& container,
                             const std::vector<std::shared_ptr<engine::Material>>& sources,
                             const BrokenTargetData& record);
  // The force that throws one piece: the local ball's breaks fly along the
  // shot, the opponent's mostly up and out.
  static engine::Vector3 PieceForce(engine::Vector3 direction, const TargetHit& hit, bool isPlayer);
  // Flies the container's pieces for a second, then returns the broken target
  // on `parent` to its pool.
  static engine::Routine DisableContainer(engine::Ref<engine::Transform> parent,
                                          engine::Ref<engine::Transform> container, TargetHit hit, bool isPlayer);
  // Alpha from 0 to 0.9 over 0.15 s (quadratic ease-out), then the material's own.
  static engine::Routine FadeInTarget(engine::Ref<engine::Renderer> renderer);
  static float FadeAlphaAt(float elapsed);
};

}  // namespace Rerora::Targets
