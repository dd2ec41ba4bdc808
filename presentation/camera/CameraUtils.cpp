/*
 * Turns distances, angles and areas into camera values, and supplies the spring that moves a
 * shake. ProjectSphere and GetFov share one area formula and differ in the scale they pass, which
 * makes one the inverse of the other. NoiseSpringParams yields the constants NoiseSpring expects.
 * The replay choice is the one part that keeps state between calls: the index used last.
 */
#include "presentation/camera/CameraUtils.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

namespace Rerora::Cameras {

using engine::Mathf;
using engine::Vector3;

int32_t& CameraUtils::lastReplayCameraConfig() {
  static int32_t last = 0;
  // A static initialiser runs once, so the reset callback is registered a single time however
  // often this is called.
  static const bool hooked = (engine::OnEngineReset([] { last = 0; }), true);
  (void)hooked;
  return last;
}

float CameraUtils::GetFocalLength(const engine::Camera& camera) {
  return static_cast<float>(camera.pixelHeight()) / (2.0f * Mathf::Tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad));
}

namespace {

// -pi·r²·scale²·sqrt(|(l - r²) / (r² - z²)|) / (r² - z²), o the point in camera space.
float SphereArea(Vector3 p, float r, const engine::Camera& cam, float scale) {
  const Vector3 o = cam.worldToCameraMatrix().MultiplyPoint(p);
  const float l = o.sqrMagnitude();
  const float r2 = r * r;
  // Negative while the centre is deeper than r, and the leading minus then makes the area
  // positive. Callers must keep the sphere clear of the camera plane, where d reaches 0.
  const float d = r2 - o.z * o.z;
  return -Mathf::PI * r2 * scale * scale * Mathf::Sqrt(Mathf::Abs((l - r2) / d)) / d;
}

}  // namespace

float CameraUtils::ProjectSphere(Vector3 p, float r, const engine::Camera& cam) {
  return SphereArea(p, r, cam, GetFocalLength(cam));
}

float CameraUtils::GetFov(Vector3 p, float r, const engine::Camera& cam, float wantedArea) {
  const float a = SphereArea(p, r, cam, static_cast<float>(cam.pixelHeight()));
  // Here a is the area at a focal length of one picture height. Area grows with the focal length
  // squared, so wantedArea / a = 1 / (2·tan(fov / 2))², solved for fov; 360 / pi doubles the half
  // angle and converts it to degrees.
  return Mathf::Atan(1.0f / (2.0f * Mathf::Sqrt(wantedArea / a))) * 360.0f / Mathf::PI;
}

void CameraUtils::GetBallOffsetAndTarget(float distance, float ballScreenPos, float angle, float fieldOfView,
                                         Vector3& offset, Vector3& target) {
  const float h = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * distance * ballScreenPos;
  const engine::Quaternion tilt = engine::Quaternion::Euler(angle, 0, 0);
  // Offset and target share the same h, so the view axis runs parallel to the tilted z axis and
  // passes h above the ball at the origin.
  offset = tilt * Vector3{0, h, -distance};
  target = tilt * Vector3{0, h, distance};
}

void CameraUtils::NoiseSpring(float& x, float& v, float xt, float zeta, float omega, float h) {
  const float g = 1.0f + 2.0f * h * zeta * omega;
  const float w = h * h * omega * omega;
  const float d = g + w;
  // Both results need the old x and v, hence the temporaries. With h = 0 the divisor is 1 and
  // nothing changes.
  const float nx = (g * x + h * v + w * xt) / d;
  const float nv = (v + h * omega * omega * (xt - x)) / d;
  x = nx;
  v = nv;
}

void CameraUtils::NoiseSpring(Vector3& x, Vector3& v, Vector3 xt, float zeta, float omega, float h) {
  NoiseSpring(x.x, v.x, xt.x, zeta, omega, h);
  NoiseSpring(x.y, v.y, xt.y, zeta, omega, h);
  NoiseSpring(x.z, v.z, xt.z, zeta, omega, h);
}

void CameraUtils::NoiseSpringParams(float pd, float td, float f, float& zeta, float& omega) {
  omega = 2.0f * Mathf::PI * f;
  // The amplitude falls as exp(-zeta·omega·t), set equal to 1 - pd at td. For pd 0.99, td 0.35 and
  // 4 / 0.35 swings a second, omega is about 71.8 and zeta 4.605 / 25.1 = 0.18. pd must stay below
  // 1 and f above 0 for a finite zeta.
  zeta = Mathf::Log(1.0f - Mathf::Clamp01(pd)) / (-omega * Mathf::Max(0.001f, td));
}

void CameraUtils::GetRandomReplayConfig(Vector3& sourceOffset, Vector3& targetOffset) {
  const int32_t count = static_cast<int32_t>(replayTargetOffsets.size());
  int32_t& last = lastReplayCameraConfig();
  // A step of 1 to 4 round the five views cannot land on the last one: from 3, a step of 4 gives 7
  // % 5 = 2.
  const int32_t index = (last + engine::Random::Range(1, count)) % count;
  sourceOffset = replayTargetOffsets[static_cast<size_t>(index)];
  targetOffset = Vector3{0, 0.4f, 0.4f};
  last = index;
}

}  // namespace Rerora::Cameras
