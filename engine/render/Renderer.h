#pragma once
// Renderer: what makes an object visible. Holds materials, sorting and
// shadow settings, and answers its world-space bounds.
//
// Materials: sharedMaterial(s) are the assets themselves; material() and
// materials() give this renderer its own copies on first access, as the game
// expects when it tints one object without touching the others.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
 public:
  Renderer();

  // ---- materials ----
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  // Replaces the first slot (adds one when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of the first material, made on first access and
  // named "<name> (Instance)"; null when there is no material.
  std::shared_ptr<Material> material();
  // Assigns a material this renderer then treats as its own.
  void SetMaterial(std::shared_ptr<Material> material);
  // Own copies of every slot (made on first access).
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  // True once slot i holds this renderer's own copy.
  bool HasOwnMaterial(size_t slot) const { return slot < owned_.size() && owned_[slot]; }

  // ---- per-renderer overrides ----
  // The block is copied; an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  // Fills `block` with a copy of this renderer's overrides (empty when none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  // ---- bounds ----
  // Axis-aligned bounds in world space.
  virtual Bounds bounds() const;
  // Bounds in the object's own space (before its transform).
  virtual Bounds localBounds() const { return {}; }

  // ---- sorting ----
  // Unknown names are defined as new sorting layers.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int32_t sortingLayerID() const { return sortingLayerID_; }
  // Unknown ids fall back to Default (with a warning).
  void SetSortingLayerID(int32_t id);
  int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

  // ---- shadows ----
  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool value) { receiveShadows_ = value; }

  // Enabled, on an active object: what a camera would draw.
  bool isVisibleToCameras() const { return isActiveAndEnabled(); }

  void Fields(FieldVisitor& v) override;

 protected:
  // World bounds of local bounds under this object's transform.
  Bounds ToWorld(const Bounds& local) const;

 private:
  std::shared_ptr<Material> OwnCopy(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  MaterialPropertyBlock propertyBlock_;
  std::string sortingLayerName_ = "Default";
  int32_t sortingLayerID_ = 0;
  int32_t sortingOrder_ = 0;
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
};

}  // namespace engine
