#pragma once
// Something a higher interface layer hides: a sorting canvas, a particle
// system, a rectangle's children. Scene data may bind onLayerToggle, which
// then replaces the built-in hiding.

#include <cstdint>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class LayerObject : public engine::Behaviour {
 public:
  using OnLayerToggle = engine::ui::UIEvent<bool>;
  static constexpr int32_t kNeverHidden = std::numeric_limits<int32_t>::max();

  bool visible = true;
  int32_t layer = -1;
  OnLayerToggle onLayerToggle;

  void ToggleVisibility(bool isVisible);
  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual void OnToggleVisibility(bool isVisible) = 0;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class LayerCanvas : public LayerObject {
 protected:
  void Awake() override;
  void OnToggleVisibility(bool isVisible) override;

 private:
  engine::ui::Canvas* layeredObj = nullptr;
  bool wasOverrideSorting = false;
};

class LayerParticle : public LayerObject {
 protected:
  void Awake() override;
  void OnToggleVisibility(bool isVisible) override;

 private:
  engine::ParticleSystem* layeredObj = nullptr;
  bool wasPlaying = false;
};

class LayerUIElement : public LayerObject {
 protected:
  void Awake() override;
  void OnToggleVisibility(bool isVisible) override;

 private:
  engine::ui::RectTransform* layeredObj = nullptr;
};
