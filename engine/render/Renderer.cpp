/*
 * Keeps a renderer's material slots, sorting layer and world bounds consistent. Each slot has a
 * flag telling whether this renderer owns the material in it; shared assignments clear the flag,
 * while the copying getters replace an unowned material with a private copy and set it. The
 * sorting layer is held as a name and an id, which the setters change together. Loading data
 * rebuilds the id and the flags, since neither is stored.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"

ENGINE_REGISTER_ENUM(engine::ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
ENGINE_REGISTER_TYPE(engine::Renderer, engine::Component);

namespace engine {

Renderer::Renderer() { SetReceivesFrameHooks(false); }

// owned_ must keep the same length as materials_, because OwnCopy checks the slot against
// materials_ alone before indexing both.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  owned_.front() = false;
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  if (!owned_[slot]) {
    // The copy goes into the slot last, since its name is still read from the original there.
    auto copy = Material::CopyOf(*materials_[slot]);
    copy->SetName(materials_[slot]->name() + " (Instance)");
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
  }
  return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() { return OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // The shared setter has just ensured a first slot and cleared its flag; a null material stays
  // unowned.
  owned_.front() = materials_.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), true);
  for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

Bounds Renderer::bounds() const { return ToWorld(localBounds()); }

Bounds Renderer::ToWorld(const Bounds& local) const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  // Extents of a rotated box: sum of the absolute axis contributions.
  Vector3 we;
  for (int r = 0; r < 3; ++r) {
    // Absolute values keep opposite corners from cancelling. With extents (1, 0.5, 0.5) turned 90
    // degrees about y, the x row is (0, 0, 1), giving 0.5, and z becomes 1.
    we[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
  }
  Bounds out;
  out.center = c;
  out.extents = we;
  return out;
}

void Renderer::SetSortingLayerName(std::string name) {
  sortingLayerID_ = SortingLayer::Define(name);
  sortingLayerName_ = std::move(name);
}

void Renderer::SetSortingLayerID(int32_t id) {
  std::string name = SortingLayer::IDToName(id);
  if (name.empty()) {
    Debug::LogWarning("Renderer: unknown sorting layer id " + std::to_string(id) + "; using Default");
    id = 0;
    name = "Default";
  }
  sortingLayerID_ = id;
  sortingLayerName_ = std::move(name);
}

void Renderer::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("sortingLayerName", sortingLayerName_);
  // Only the name is in the data, so reading goes through the setter to get the matching id.
  if (v.IsReading()) SetSortingLayerName(sortingLayerName_);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("shadowCastingMode", shadowCastingMode_);
  v.Field("receiveShadows", receiveShadows_);
  // Materials named in data are shared assets; this renderer owns none of them yet.
  v.Field("materials", materials_);
  if (v.IsReading()) owned_.assign(materials_.size(), false);
}

}  // namespace engine
