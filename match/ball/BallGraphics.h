#pragma once
// A ball's look: its material and customisation, the equipped trail, and the
// red or blue colouring of the two balls of a red-and-blue mini-game.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"

namespace engine {
class Material;
class Template;
class Texture;
class TrailRenderer;
}
class BallCustomizationItemTrail;

namespace Rerora::Ball {

class BallGraphics : public engine::MonoBehaviour {
 public:
  // A ball look of the ball customisation.
  struct BallLookItem {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture> mainTexture, normal;
    engine::Vector3 UiCustomRotation{};
  };
  static constexpr engine::Color kRedTrail{0.8156863f, 0.09411765f, 0.12156863f, 1};
  static constexpr engine::Color kBlueTrail{0, 0.27058825f, 1, 1};

  // ---- scene data ----
  bool ControlUiRotation = false;
  // 0 the ball's own, 1 blue, 2 red.
  std::vector<std::shared_ptr<engine::Material>> ballMats = std::vector<std::shared_ptr<engine::Material>>(3);

  bool inited = false;
  engine::Ref<engine::GameObject> trailItem;
  // The plain trail's colours as it was set up.
  std::array<engine::Color, 2> trailDefaultColors{engine::Color::white(), engine::Color::white()};

  void init();
  void updateBallGraphics(const BallLookItem& item);
  void setMaterial(int32_t index);
  void ResetMaterial();
  void SetRedAndBlueBall(bool red);
  void SetRedAndBlueBallWithDelay(bool red, float delay);
  // The cosmetic's effect object under the ball (none on an interface ball).
  void SetupTrail(const BallCustomizationItemModelSO& item);
  void ClearTrail();
  void OnBallShot();
  void EnableTrail();
  void DisableTrail();
  // Each frame of a flight: the trail fades by 1.25 times the frame's delta.
  void LerpColor();

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::TrailRenderer* Trail() const;
  // The cosmetic's trail component; the scene's own plain trail has none.
  BallCustomizationItemTrail* CosmeticTrail() const;
  void TintTrail(engine::Color start, engine::Color end);
  engine::Routine RedAndBlueAfter(bool red, float delay);
};

}  // namespace Rerora::Ball
