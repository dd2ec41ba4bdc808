#pragma once
// Animates one float property on private copies of some images' materials
// (an animator drives parameterValue; the copies keep other images apart).

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Material;
namespace ui {
class Image;
}
}  // namespace engine

class UIMaterialFloatChanger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ui::Image>> images;
  std::string parameterId;
  float parameterValue = 0.0f;

  void SetValue(float value);
  const std::vector<std::shared_ptr<engine::Material>>& materialCopies() const { return materials; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  float lastParamenterValue = 0.0f;
  std::vector<std::shared_ptr<engine::Material>> materials;
};
