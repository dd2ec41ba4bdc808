/*
 * Small components that push scene data into the engine's sorting and layer settings. Three of
 * them write to the MeshRenderer on their own object and do nothing when there is none; the fourth
 * walks the transform tree and gives a whole branch one layer. The sorting values are applied once
 * at start-up, and MeshSortingOrder can be told to apply its value again.
 */
#include "presentation/effects/SortingHelpers.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_TYPE(SortingOrder, engine::Component);
ENGINE_REGISTER_TYPE(CustomOrderInLayer, engine::Component);
ENGINE_REGISTER_TYPE(MeshSortingOrder, engine::Component);
ENGINE_REGISTER_TYPE(AutoLayerChilds, engine::Component);

void SortingOrder::Awake() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) {
    r->SetSortingLayerName(SortingLayerName);
    r->SetSortingOrder(SortingOrderNum);
  }
}

void SortingOrder::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("SortingLayerName", SortingLayerName);
  v.Field("SortingOrderNum", SortingOrderNum);
}

void CustomOrderInLayer::Awake() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetSortingOrder(orderInLayer);
}

void CustomOrderInLayer::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("orderInLayer", orderInLayer);
}

void MeshSortingOrder::Start() { Refresh(); }

// Changing SortingOrder at run time has no effect on the renderer until this is called.
void MeshSortingOrder::Refresh() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetSortingOrder(SortingOrder);
}

void MeshSortingOrder::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("SortingOrder", SortingOrder);
}

// Adds Refresh to the messages inherited from Behaviour, so it can be called by name. The table is
// static and shared by all instances.
const engine::MessageTable& MeshSortingOrder::Messages() const {
  static const engine::MessageTable table(Behaviour::Messages(), {engine::Message("Refresh", &MeshSortingOrder::Refresh)});
  return table;
}

void AutoLayerChilds::AutoLayer() { ChangeLayer(transform(), gameObject()->layer()); }

// Sets the given object first and then recurses into its children, so the starting object gets the
// layer too. A null transform ends the walk.
void AutoLayerChilds::ChangeLayer(engine::Transform* baseTrans, int32_t layer) {
  if (baseTrans == nullptr) return;
  baseTrans->gameObject()->SetLayer(layer);
  for (int32_t i = 0; i < baseTrans->childCount(); ++i) ChangeLayer(baseTrans->GetChild(i), layer);
}

const engine::MessageTable& AutoLayerChilds::Messages() const {
  static const engine::MessageTable table(Behaviour::Messages(), {engine::Message("AutoLayer", &AutoLayerChilds::AutoLayer)});
  return table;
}
