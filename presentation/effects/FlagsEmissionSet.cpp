/*
 * Writes an emission value or a texture chosen by stadium number into the material of the renderer
 * on the same object. Each setter looks the renderer up afresh and does nothing without a renderer
 * or material, and neither runs until called.
 */
#include "presentation/effects/FlagsEmissionSet.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(FlagsEmissionSet, engine::Component);

void FlagsEmissionSet::setEmission() {
  auto* r = GetComponent<engine::Renderer>();
  if (auto m = r != nullptr ? r->material() : nullptr) m->SetFloat("_Emission", emission);
}

void FlagsEmissionSet::setTexture(int32_t stadiumnumber) {
  auto* r = GetComponent<engine::Renderer>();
  if (r == nullptr) return;
  // With three textures, 0 to 2 are accepted. The negative test comes first because the cast would
  // turn -1 into a huge number.
  if (stadiumnumber < 0 || static_cast<size_t>(stadiumnumber) >= textureArray.size()) {
    // A caller error: keep the texture it has.
    engine::Debug::LogError("FlagsEmissionSet: no texture for stadium " + std::to_string(stadiumnumber) + " (" +
                            std::to_string(textureArray.size()) + " set)");
    return;
  }
  if (auto m = r->material()) m->SetTexture(materialTextName, textureArray[static_cast<size_t>(stadiumnumber)]);
}

void FlagsEmissionSet::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("emission", emission);
  v.Field("materialTextName", materialTextName);
  v.Field("textureArray", textureArray);
}
