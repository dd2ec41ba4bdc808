#pragma once
// Fits a particle camera between the menu header and footer of the canvas
// that holds a ratio adapter (notch margins included).

#include <functional>
#include <optional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class ParticleCameraRatioFitter : public engine::Behaviour {
 public:
  static constexpr float HEADER_HEIGHT = 64.0f;
  static constexpr float FOOTER_HEIGHT = 86.0f;

  // The notch margins a ratio adapter keeps, in canvas units.
  struct Margins {
    float top = 0.0f;
    float bottom = 0.0f;
  };
  struct Hooks {
    FK_HOOKS_OF("ParticleCameraRatioFitter::Hooks", Quillon::Core::Area::kPresentation);
    // The margins of the interface's ratio adapter; none for a component of
    // another kind.
    FK_HOOK(margins, std::optional<Margins>(const engine::Component& adapter));
  };
  static Hooks& hooks();

  // The ratio adapter (UIRatioAdapter) whose canvas and margins the camera fits.
  engine::Ref<engine::Component> uiRatioReference;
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
