#pragma once
// The dive test scene's driver: shows the keeper in its idle pose and, on a
// click or touch inside the goal mouth, moves it to its start position and
// prepares the dives; it can also play a dive with a simple movement.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/keeper/GoalkeeperAnimation.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

class AnimDef : public engine::MonoBehaviour {
 public:
  struct AnimData {
    Rerora::Goalkeeper::GoalkeeperAnimation anim;
    engine::Vector2 deltaMovement{};
    float speed = 1;
    bool mirrored = false;
  };

  // Slow motion for looking at a dive frame by frame.
  static constexpr float kSlowMotion = 0.05f;
  // The approach's movement is taken back over at most this many seconds.
  static constexpr float kReturnTime = 0.1666f;

  // ---- scene data ----
  // The dive catalogue (data/keeper/<name>.json) that fills animsData.
  std::string catalogue = "dives";
  std::vector<Rerora::Goalkeeper::GoalkeeperAnimation> animsData;
  int32_t windowHeight = 350;
  int32_t windowWidth = 250;
  engine::Vector3 initialPos{};
  engine::Vector2 goalSize{};
  float goalOffsetY = 0;
  float goalOffsetZ = 0;
  engine::Ref<engine::Camera> cameras;
  engine::Ref<engine::Transform> gridTrans;

  // ---- state ----
  engine::Ref<engine::Animator> animator;
  std::vector<std::vector<engine::Vector3>> squares;
  bool started = false;
  int32_t prevAnimation = 0;
  int32_t prevAnimTime = 0;
  engine::Rect windowRect{};
  float hitTime = 0;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  void startPlunge(engine::Vector3 position, float hitTime = 0);
  void Play(const Rerora::Goalkeeper::GoalkeeperAnimation& anim, engine::Animator& animator, float impactTime,
            engine::Vector2 deltaMovement, float speed, bool mirrored);

 private:
  engine::Routine Move(engine::Ref<engine::Animator> animator, float impactTime, float duration,
                       engine::Vector2 deltaMovement, float speed);
};
