#pragma once
// A small reward icon that flies itself to its counter: it waits a random
// moment, eases in toward the destination and goes back to its pool there.

#include <functional>
#include <memory>
#include <optional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UIAnimatedIcon : public engine::MonoBehaviour {
 public:
  enum class IconType : int32_t { MissionPoint = 0, StarsIcon = 1, BallPerkCommonIcon = 2 };

  // How fast the reward icons fly: a speed drawn between min and max, reached at `multiplier` per second.
  struct FlightSpeeds {
    float min = 0.0f;
    float max = 0.0f;
    float multiplier = 0.0f;
  };
  struct Hooks {
    FK_HOOKS_OF("UIAnimatedIcon::Hooks", Quillon::Core::Area::kShell);
    // The coin feedback's speeds; none while the interface has no coin feedback.
    FK_HOOK(flightSpeeds, std::optional<FlightSpeeds>());
  };
  static Hooks& hooks();

  IconType iconType = IconType::MissionPoint;
  IconType type() const { return iconType; }
  float Speed() const { return speed; }
  float SpeedCurrent() const { return speedCurrent; }
  engine::Vector3 Destination() const { return destination; }

  void Setup(IconType kind, engine::Vector3 start, engine::Vector3 dest);
  void Setup(IconType kind, engine::Vector3 start, engine::Vector3 dest, bool scales);
  void Setup(IconType kind, engine::Vector3 start, engine::Vector3 dest, engine::Vector3 localScale);

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  static constexpr float kArrivalDistance = 0.1f;

 private:
  engine::Ref<engine::ui::RectTransform> trans;
  float speed = 0.0f;
  float speedCurrent = 0.0f;
  float speedMutliplier = 0.0f;
  engine::Vector3 destination;
  bool scalesOverTime = false;
};

// The ball perk icon, showing the ball's category.
class UIAnimatedIconMultiple : public UIAnimatedIcon {
 public:
  std::shared_ptr<engine::Sprite> commonSprite;
  std::shared_ptr<engine::Sprite> premiumSprite;
  std::shared_ptr<engine::Sprite> vipSprite;
  engine::Ref<engine::ui::Image> icon;

  // Categories other than common (0), premium (1) and vip (2) keep the sprite shown.
  void SetIcon(int32_t category);
  void Fields(engine::FieldVisitor& v) override;
};
