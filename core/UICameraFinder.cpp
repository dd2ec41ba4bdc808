/*
 * Configures the canvas on the same object in two stages. Awake applies the render mode, the plane
 * distance and the camera that Search picks, and Start later applies the sorting layer. The two
 * share the canvas reference: Awake fills it, so without a canvas Start returns at once. The
 * registrations at the end make the type and its search modes known to the engine by name.
 */
#include "core/UICameraFinder.h"

#include "core/extensions/Quillon/LayerMaskExtensions.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"

namespace Quillon::Core {

void UICameraFinder::Awake() {
  canvas = gameObject()->GetComponent<engine::ui::Canvas>();
  engine::ui::Canvas* target = canvas.get();
  if (target == nullptr) {
    engine::Debug::LogError("UICameraFinder: no canvas on " + gameObject()->name());
    return;
  }
  target->SetRenderMode(canvasRenderMode);
  target->SetPlaneDistance(planeDistance);
  target->SetWorldCamera(Search());
  if (target->worldCamera() == nullptr) {
    engine::Debug::LogWarning("<color=#ffa500>UICAMERAFINDER</color> Could not find appropriate camera for " +
                              gameObject()->name() + " and using MainCamera as fallback!");
    target->SetWorldCamera(engine::Camera::main());
  }
}

// The first match in the order of allCameras wins; null makes Awake warn and use the main camera.
engine::Camera* UICameraFinder::Search() const {
  switch (searchMode) {
    case SearchMode::Tag:
      for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (camera->gameObject()->CompareTag(tagText)) return camera;
      }
      return nullptr;
    case SearchMode::Layer:
      for (engine::Camera* camera : engine::Camera::allCameras()) {
        // The mask has one bit per layer: a camera on layer 5 matches the mask 1 << 5, which is
        // 32.
        if (LayerMaskExtensions::IsInLayerMask(layer, camera->gameObject()->layer())) return camera;
      }
      return nullptr;
    case SearchMode::MainCamera:
      return engine::Camera::main();
  }
  // Reached when searchMode holds a number outside the enum; Awake then falls back as for a failed
  // search.
  return nullptr;
}

void UICameraFinder::Start() {
  engine::ui::Canvas* target = canvas.get();
  if (target == nullptr) return;
  const int32_t id = engine::SortingLayer::NameToID(sortingLayer);
  // A negative id means the name is not defined. Returning before both setters leaves the canvas
  // on its former layer.
  if (id < 0) {
    engine::Debug::LogWarning("UICameraFinder: no sorting layer '" + sortingLayer + "' for " + gameObject()->name());
    return;
  }
  target->SetSortingLayerName(sortingLayer);
  target->SetSortingLayerID(id);
}

void UICameraFinder::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("canvasRenderMode", canvasRenderMode);
  v.Field("planeDistance", planeDistance);
  v.Field("sortingLayer", sortingLayer);
  v.Field("searchMode", searchMode);
  v.Field("tagText", tagText);
  v.Field("layer", layer.value);
}

}  // namespace Quillon::Core

ENGINE_REGISTRATION {
  using SearchMode = Quillon::Core::UICameraFinder::SearchMode;
  engine::TypeRegistry::Instance().RegisterEnum<SearchMode>(
      "UICameraFinder.SearchMode",
      {{"Tag", SearchMode::Tag}, {"Layer", SearchMode::Layer}, {"MainCamera", SearchMode::MainCamera}});
}
ENGINE_REGISTER_TYPE(Quillon::Core::UICameraFinder, engine::Component);
