/*
 * Puts layouts into the manager's set and takes them out again, on enable and disable or through
 * the messages StartLayering and StopLayering. Entering or leaving the set makes the manager work
 * out its highest layer anew.
 */
#include "presentation/effects/LayerLayout.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "presentation/effects/LayerLayoutManager.h"

ENGINE_REGISTER_TYPE(LayerLayout, engine::Component);
ENGINE_REGISTER_TYPE(LayerLayoutManual, LayerLayout);

void LayerLayout::OnEnable() {
  if (overrrideSorting) LayerLayoutManager::GetOrCreate()->AddLayerLayout(this);
}

void LayerLayout::OnDisable() {
  if (overrrideSorting) {
    // Get may give null where GetOrCreate would not, so disabling a layout once the manager is
    // gone does not bring a new one into being.
    if (LayerLayoutManager* manager = LayerLayoutManager::Get()) manager->RemoveLayerLayout(this);
  }
}

void LayerLayout::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("layer", layer);
  v.Field("overrrideSorting", overrrideSorting);
}

void LayerLayoutManual::StartLayering() { LayerLayoutManager::GetOrCreate()->AddLayerLayout(this); }

void LayerLayoutManual::StopLayering() {
  if (LayerLayoutManager* manager = LayerLayoutManager::Get()) manager->RemoveLayerLayout(this);
}

const engine::MessageTable& LayerLayoutManual::Messages() const {
  static const engine::MessageTable table(LayerLayout::Messages(), {
      engine::Message("StartLayering", &LayerLayoutManual::StartLayering),
      engine::Message("StopLayering", &LayerLayoutManual::StopLayering),
  });
  return table;
}
