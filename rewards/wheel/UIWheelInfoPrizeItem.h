#pragma once
// One prize of the wheel's information panel: its icon and "x <amount>".

#include <memory>
#include <string>

#include "config/records/SpinAndWinData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIWheelInfoPrizeItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> tfLabel;

  void Setup(const SpinAndWinData::SpinPrize& prize);
  // The icon of a prize type; cash stands for any type the table does not name.
  static std::shared_ptr<engine::Sprite> IconFor(const std::string& type);
  static std::string LabelFor(int32_t amount);

  void Fields(engine::FieldVisitor& visitor) override;
};
