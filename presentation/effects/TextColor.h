#pragma once
// Holds a label to one colour every frame.

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Text;
}

class TextColor : public engine::Behaviour {
 public:
  engine::Color textColor = engine::Color::white();
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  engine::ui::Text* m_pText = nullptr;
};
