#pragma once
// Holds an image to one colour every frame, whatever else tints it.

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

class ImageColor : public engine::Behaviour {
 public:
  engine::Color ImgColor = engine::Color::white();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ui::Image* m_pImage = nullptr;
};
