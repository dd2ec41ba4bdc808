/*
 * Starts, stops, tints and fades a trail by writing to the materials and particle systems it
 * refers to. TintedMaterials sets one order of materials and both colour lists are matched to it
 * by index, so Initialize has to run again whenever the renderers or their materials change.
 * FadeOut works from currentColors, and ResetDefaulColor copies the defaults back over the
 * materials and that list.
 */
#include "presentation/effects/BallCustomizationItemTrail.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

ENGINE_REGISTER_TYPE(BallCustomizationItemTrail, engine::Component);

std::vector<std::shared_ptr<engine::Material>> BallCustomizationItemTrail::TintedMaterials() {
  std::vector<std::shared_ptr<engine::Material>> tinted;
  for (const auto& renderer : allTrailRenderer) {
    if (!renderer) continue;
    // A material without the tint property takes no slot, so index i means the i-th tinted
    // material, not the i-th material.
    for (const auto& material : renderer->materials())
      if (material && material->HasProperty(kTintColor)) tinted.push_back(material);
  }
  return tinted;
}

void BallCustomizationItemTrail::Initialize() {
  defaultColors.clear();
  for (const auto& material : TintedMaterials()) defaultColors.push_back(material->GetColor(kTintColor));
  currentColors = defaultColors;
}

void BallCustomizationItemTrail::SetCustomMaterial(
    const std::vector<BallCustomizationItemModelSO::MaterialSettings>& materialSettings) {
  if (materialSettings.empty()) return;
  // Runs on across renderers and counts null or untinted materials too: with two materials and
  // then one, settings 0 and 1 go to the first renderer and setting 2 to the second.
  size_t next = 0;
  for (const auto& renderer : allTrailRenderer) {
    if (!renderer) continue;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
    bool replaced = false;
    for (size_t i = 0; i < materials.size() && next < materialSettings.size(); ++i, ++next) {
      const auto& setting = materialSettings[next];
      if (setting.customMaterial) {
        // Copied so that tinting this trail leaves the settings' own material unchanged.
        materials[i] = engine::Material::CopyOf(*setting.customMaterial);
        replaced = true;
      }
      if (!materials[i]) continue;
      if (setting.isCustomColor && materials[i]->HasProperty(kTintColor)) materials[i]->SetColor(kTintColor, setting.color);
      if (setting.texture && materials[i]->HasProperty("_MainTex")) materials[i]->SetTexture("_MainTex", setting.texture);
    }
    // Colours and textures were written through the shared pointers; only a swapped pointer in the
    // local vector has to be handed back.
    if (replaced) renderer->SetMaterials(materials);
    if (next >= materialSettings.size()) break;
  }
  // Without this reread a later reset would bring back the colours from before the settings.
  Initialize();
}

void BallCustomizationItemTrail::EnableTrail() {
  for (const auto& renderer : allTrailRenderer) {
    if (!renderer) continue;
    renderer->SetTime(kTrailTime);
    renderer->SetEmitting(true);
  }
  for (const auto& particles : allParticleSystem)
    if (particles) particles->Play(false);
}

void BallCustomizationItemTrail::DisableTrail() {
  for (const auto& renderer : allTrailRenderer) {
    if (!renderer) continue;
    renderer->SetTime(0);
    renderer->SetEmitting(false);
    renderer->Clear();
  }
  for (const auto& particles : allParticleSystem) {
    if (!particles) continue;
    particles->Clear();
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  }
}

void BallCustomizationItemTrail::SetTrailCustomColor(engine::Color c) {
  for (const auto& renderer : allTrailRenderer) {
    if (!renderer) continue;
    if (auto material = renderer->material()) material->SetColor(kTintColor, c);
  }
}

void BallCustomizationItemTrail::FadeOut(float by) {
  const auto materials = TintedMaterials();
  // Fades from the remembered colour, not the material's: with `by` 0.5 an alpha of 0.8 becomes
  // 0.4, then 0.2.
  for (size_t i = 0; i < materials.size() && i < currentColors.size(); ++i) {
    currentColors[i].a = engine::Mathf::Lerp(currentColors[i].a, 0.0f, by);
    materials[i]->SetColor(kTintColor, currentColors[i]);
  }
}

void BallCustomizationItemTrail::ResetDefaulColor() {
  if (defaultColors.empty() || currentColors.empty()) return;
  const auto materials = TintedMaterials();
  for (size_t i = 0; i < materials.size() && i < defaultColors.size(); ++i) {
    materials[i]->SetColor(kTintColor, defaultColors[i]);
    if (i < currentColors.size()) currentColors[i] = defaultColors[i];
  }
}

void BallCustomizationItemTrail::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("allTrailRenderer", allTrailRenderer);
  v.Field("allParticleSystem", allParticleSystem);
}
