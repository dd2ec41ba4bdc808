#pragma once
// The camera's geometry: focal length, the screen area of a sphere and the
// field of view that keeps it at a wanted area, the striker rig, the damped
// spring of the shakes, and the replay views.

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Rerora::Cameras {

class CameraUtils {
 public:
  // In the frame of the shot: x to its right, y up, z along it.
  static inline std::array<engine::Vector3, 5> replayTargetOffsets{{
      {1.4f, 1.7f, -4.5f}, {0.2f, 0.2f, -4.3f}, {-2.5f, 2.1f, -4.3f}, {-3.5f, 4.0f, -5.0f}, {-8.8f, 2.0f, -2.3f}}};
  // The replay view used last; back to 0 with every new engine.
  static int32_t& lastReplayCameraConfig();

  // Pixel height over 2·tan(fov / 2).
  static float GetFocalLength(const engine::Camera& camera);
  // Square pixels covered by the sphere of centre p and radius r.
  static float ProjectSphere(engine::Vector3 p, float r, const engine::Camera& cam);
  // The vertical field of view (degrees) at which that sphere covers wantedArea.
  static float GetFov(engine::Vector3 p, float r, const engine::Camera& cam, float wantedArea);
  // The striker rig: d behind the ball, the ball s half-heights below the
  // centre at field of view f, tilted by a degrees.
  static void GetBallOffsetAndTarget(float distance, float ballScreenPos, float angle, float fieldOfView,
                                     engine::Vector3& offset, engine::Vector3& target);
  // One implicit Euler step of a damped spring towards xt.
  static void NoiseSpring(float& x, float& v, float xt, float zeta, float omega, float h);
  static void NoiseSpring(engine::Vector3& x, engine::Vector3& v, engine::Vector3 xt, float zeta, float omega, float h);
  // A spring of frequency f that loses the fraction pd of its amplitude in td seconds.
  static void NoiseSpringParams(float pd, float td, float f, float& zeta, float& omega);
  // A replay view other than the last one (engine random).
  static void GetRandomReplayConfig(engine::Vector3& sourceOffset, engine::Vector3& targetOffset);
};

}  // namespace Rerora::Cameras
