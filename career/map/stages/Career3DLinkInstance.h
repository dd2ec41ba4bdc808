#pragma once
// A link between two stages, lit as far as the way to the next stage is open,
// and the prize balloons that hang over links and stages.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class Billboard;
class RectTransformPositionByDimension;

class LinkPrizeItem : public engine::MonoBehaviour {
 public:
  struct PrizeIdToSprite {
    std::string prizeId;
    std::shared_ptr<engine::Sprite> sprite;
    void Fields(engine::FieldVisitor& visitor);
  };

  engine::Ref<engine::ui::Image> IconImage;
  engine::Ref<engine::ui::Text> QuantityText;
  engine::Ref<engine::GameObject> imageLeft, imageRight;
  float desiredScale = 1.0f;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<RectTransformPositionByDimension> balloonPosition;
  std::vector<PrizeIdToSprite> prizesToSprites;

  bool initialized = false;
  engine::Vector3 desiredScaleVector = engine::Vector3::one();
  std::map<std::string, std::shared_ptr<engine::Sprite>> allSprites;
  engine::Ref<Billboard> billboarder;
  // What the last set-up asked for.
  std::string prizeId;
  std::string prizeAmount;
  bool isLeft = false;
  float startNormalizedTime = 0;

  void Initialize();
  void Setup(const std::string& id, const std::string& amount, bool left, engine::GameObject* transformToFollow,
             float startAnimationNormalizedTime);
  void AnimateTaking(float duration);

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine TakingRoutine(engine::Ref<LinkPrizeItem> self, float duration);
};

class Career3DLinkInstance : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> onLink, offLink, particlePlaceholder, otherItemsPlaceholder;
  engine::Ref<LinkPrizeItem> linkPrizeItemIngame;
  float animationDuration = 0;
  float animationTime = 0;
  bool stateToAnimate = false;

  void Setup(bool active, float scaleBase);
  void AnimateTo(bool active, float duration, engine::GameObject* particleRef);
  // The lit fraction of the bar (the lit segment's z scale).
  float LitFraction() const;
  bool IsAnimating() const { return running_; }

  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  // A link pooled mid-run must not keep a record of a routine that stopped
  // with it, or it would never animate again.
  void OnDisable() override;

 private:
  void SetLit(float fraction);
  static engine::Routine AnimationRoutine(engine::Ref<Career3DLinkInstance> self);

  bool running_ = false;
  bool balloonTaken_ = false;
  engine::RoutineHandle routine_;
};
