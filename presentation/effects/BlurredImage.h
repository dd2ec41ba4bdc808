#pragma once
// Shows a blurred picture of the screen as its image's sprite, taken each
// time it is enabled (behind popups).

#include <cstdint>

#include "engine/Behaviour.h"

namespace engine::ui {
class Image;
}

class BlurredImage : public engine::Behaviour {
 public:
  int32_t radius = 50;
  int32_t iterations = 2;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::ui::Image* myImage = nullptr;
};
