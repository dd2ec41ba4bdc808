#pragma once
// One row of the VIP prizes claim: the prize's icon and text, with a "+"
// before every row but the first.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIKnockoutClaimedPrize : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> imgPrize;
  engine::Ref<engine::ui::Text> txtPrize;
  engine::Ref<engine::GameObject> plus;

  void Fields(engine::FieldVisitor& visitor) override;
  void Setup(const std::string& prizeText, std::shared_ptr<engine::Sprite> prizeIcon, bool showPlus);
  engine::Transform* GetPrizeImageTransform() const;
};
