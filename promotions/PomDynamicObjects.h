#pragma once
// The default contents of a POM card whose bundle brings none: one slot per
// product of the card's pack, with its picture and amount.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ProductExtraData;

class PomDynamicObjects : public engine::MonoBehaviour {
 public:
  struct ObjectComponents {
    engine::Ref<engine::ui::Image> objectImage;
    engine::Ref<engine::ui::Text> textQuantity;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<ObjectComponents> objects;

  void Setup(std::shared_ptr<ProductExtraData> productExtraData);
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<ProductExtraData> productExtraData;
};
