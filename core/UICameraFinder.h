#pragma once
// Gives the canvas beside it a camera when it is created: by tag, by layer or
// the main camera, falling back to the main camera with a warning.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"

namespace Quillon::Core {

class UICameraFinder : public engine::MonoBehaviour {
 public:
  enum class SearchMode : int32_t { Tag = 0, Layer = 1, MainCamera = 2 };

  engine::ui::RenderMode canvasRenderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100.0f;
  std::string sortingLayer = "Default";
  SearchMode searchMode = SearchMode::Tag;
  std::string tagText;
  engine::LayerMask layer{};
  engine::Ref<engine::ui::Canvas> canvas;

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Camera* Search() const;
};

}  // namespace Quillon::Core
