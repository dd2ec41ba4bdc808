#pragma once
// Fits a particle camera between the menu header and footer of the canvas
// that holds a ratio adapter (notch margins included).

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class UIRatioAdapter;

class ParticleCameraRatioFitter : public engine::Behaviour {
 public:
  static constexpr float HEADER_HEIGHT = 64.0f;
  static constexpr float FOOTER_HEIGHT = 86.0f;

  engine::Ref<UIRatioAdapter> uiRatioReference;
  bool autoFit = true;
  bool fitterEnabled = false;

  void Fit();
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Camera* myCamera = nullptr;
  engine::ui::RectTransform* canvasRect = nullptr;
};
