#include "app/ShotAim.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShotsUtils.h"
#include "presentation/CameraManager.h"

namespace freekick::app {

using engine::Vector2;
using engine::Vector3;

engine::Camera* MatchCamera(Rerora::GameplayManagerStateData& data) {
  if (data.cameraManager)
    if (auto* cam = data.cameraManager->GetComponentInChildren<engine::Camera>(true)) return cam;
  return engine::Camera::main();
}

// Just below the ball, where a finger starts a shot.
Vector2 StrikerSwipeStart(engine::Camera& cam, Rerora::GameplayManagerStateData& data) {
  const Vector3 ball = cam.WorldToScreenPoint(data.ballPhysics->transform()->position());
  return Vector2{ball.x, ball.y - 40};
}

// The end of a straight swipe from the ball that sends the shot at `aim`:
// the swipe's length sets the shot's height at the goal, its side the line
// from the ball through the point the finger ends over.
std::optional<Vector2> SwipeEndFor(engine::Camera& cam, Rerora::GameplayManagerStateData& data, Vector3 aim) {
  const Rerora::Player::PlayerShots* shots = data.playerShots.get();
  if (shots == nullptr || !data.ballPhysics) return std::nullopt;
  const Vector3 ball = data.ballPhysics->transform()->position();
  const Vector3 onScreen = cam.WorldToScreenPoint(ball);
  // Height: the shot rises with the swipe's length.
  auto height = [&](float length) {
    return Rerora::Player::ShotsUtils::GetShotHeight(data.gameType, shots->GetCurrentDistance(), length);
  };
  float low = 0, high = static_cast<float>(engine::Screen::height());
  if (height(high) < aim.y) {
    low = high;
  } else {
    for (int32_t i = 0; i < 40; ++i) {
      const float mid = 0.5f * (low + high);
      (height(mid) < aim.y ? low : high) = mid;
    }
  }
  const float endY = onScreen.y + 0.5f * (low + high);
  // Line: where the finger's end ray meets the goal (or the grass before it),
  // seen from the ball, carried on to the goal's plane.
  auto goalX = [&](float x) -> std::optional<float> {
    const engine::Ray ray = cam.ScreenPointToRay(Vector3{x, endY, 0});
    float toGoal = 0, toField = 0;
    if (!shots->goalPlane.Raycast(ray, toGoal)) return std::nullopt;
    const bool field = shots->fieldPlane.Raycast(ray, toField);
    const Vector3 over = ray.GetPoint(field ? std::min(toField, toGoal) : toGoal);
    const Vector3 dir = Vector3{over.x - ball.x, 0, over.z - ball.z}.normalized();
    float along = 0;
    if (!shots->goalPlane.Raycast(engine::Ray(ball, dir), along)) return std::nullopt;
    return ball.x + dir.x * along;
  };
  const float width = static_cast<float>(engine::Screen::width());
  float left = onScreen.x - width, right = onScreen.x + width;
  const std::optional<float> atLeft = goalX(left), atRight = goalX(right);
  if (!atLeft || !atRight || (*atLeft - aim.x) * (*atRight - aim.x) > 0) return std::nullopt;
  const bool rising = *atRight > *atLeft;
  for (int32_t i = 0; i < 40; ++i) {
    const float mid = 0.5f * (left + right);
    const std::optional<float> at = goalX(mid);
    if (!at) return std::nullopt;
    ((*at < aim.x) == rising ? left : right) = mid;
  }
  return Vector2{0.5f * (left + right), endY};
}

}  // namespace freekick::app
