/*
 * Gives layer objects their layer, their place in the manager's set and their way of hiding. Awake
 * settles the layer and, in the derived types, finds the component to act on; OnEnable then shows
 * and registers the object. Every change of visibility goes through ToggleVisibility, which
 * records the state and runs either the bound listeners or the type's own OnToggleVisibility.
 */
#include "presentation/effects/LayerObject.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/effects/LayerLayout.h"
#include "presentation/effects/LayerLayoutManager.h"

ENGINE_REGISTER_TYPE(LayerObject, engine::Component);
ENGINE_REGISTER_TYPE(LayerCanvas, LayerObject);
ENGINE_REGISTER_TYPE(LayerParticle, LayerObject);
ENGINE_REGISTER_TYPE(LayerUIElement, LayerObject);

void LayerObject::Awake() {
  // An unset layer (-1) is taken from a layout up the hierarchy; with none it becomes the int32
  // maximum, which no top layer can exceed.
  if (layer == -1) {
    LayerLayout* layout = GetComponentInParent<LayerLayout>(true);
    layer = layout != nullptr ? layout->layer : kNeverHidden;
  }
}

void LayerObject::OnEnable() {
  // Shown first, registered second: the other order would undo the hiding that AddLayerObject may
  // do at once.
  ToggleVisibility(true);
  LayerLayoutManager::GetOrCreate()->AddLayerObject(this);
}

void LayerObject::OnDisable() {
  if (LayerLayoutManager* manager = LayerLayoutManager::Get()) manager->RemoveLayerObject(this);
}

void LayerObject::ToggleVisibility(bool isVisible) {
  visible = isVisible;
  // Listeners bound in the scene replace the built-in handling.
  if (onLayerToggle.persistentCalls().empty()) {
    OnToggleVisibility(isVisible);
  } else {
    onLayerToggle.Invoke(visible);
  }
}

void LayerObject::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("visible", visible);
  v.Field("layer", layer);
  v.Field("onLayerToggle", onLayerToggle);
}

void LayerCanvas::Awake() {
  LayerObject::Awake();
  layeredObj = GetComponent<engine::ui::Canvas>();
  // Remembered before the first toggle, so that showing the canvas again restores a false as
  // faithfully as a true.
  wasOverrideSorting = layeredObj != nullptr && layeredObj->overrideSorting();
}

void LayerCanvas::OnToggleVisibility(bool isVisible) {
  if (layeredObj == nullptr) return;
  layeredObj->SetOverrideSorting(isVisible ? wasOverrideSorting : false);
}

void LayerParticle::Awake() {
  LayerObject::Awake();
  layeredObj = GetComponent<engine::ParticleSystem>();
}

void LayerParticle::OnToggleVisibility(bool isVisible) {
  if (layeredObj == nullptr) return;
  // Read only on hiding, for the next show to use. The first show, run by OnEnable, finds the
  // initial false and starts nothing.
  if (!isVisible) wasPlaying = layeredObj->isPlaying();
  layeredObj->Clear();
  layeredObj->SetEmissionEnabled(isVisible);
  if (isVisible && wasPlaying) layeredObj->Play();
}

void LayerUIElement::Awake() {
  LayerObject::Awake();
  layeredObj = engine::ui::RectTransform::Of(gameObject());
}

void LayerUIElement::OnToggleVisibility(bool isVisible) {
  if (layeredObj == nullptr) return;
  engine::Transform* t = layeredObj;
  // Only the children are switched. Deactivating the element's own object would run OnDisable and
  // take it out of the manager's set, and no later change could show it again.
  for (int32_t i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    child->gameObject()->SetActive(isVisible);
    if (auto* particles = child->gameObject()->GetComponent<engine::ParticleSystem>()) {
      particles->Stop();
      particles->Clear();
      particles->Play();
    }
  }
}
