/*
 * Dresses one stadium model on the career map for a given configuration and side. The first Setup
 * gathers the materials of the model's parts, registers flare loops and prepares a render texture
 * for each tintable group; later calls reuse them and only write new textures, colours and
 * weather. Instances are pooled, so one model may be set up many times for different stadiums.
 * Disabling switches off the weather effects, and destroying takes the flare loops back from the
 * shared manager.
 */
#include "career/map/stadiums/Career3DStadiumInstance.h"

#include <algorithm>
#include <cmath>

#include "config/records/StadiumConfiguration.h"
#include "config/records/StadiumWeather.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/stage/RenderTextureGenerator.h"
#include "presentation/stage/ShaderLoopTimeManager.h"
#include "presentation/stage/TextureBlitter.h"
#include "presentation/stage/WeatherManager.h"

// Registration lets template data name the component by its type string, as in {"type":
// "Career3DStadiumInstance"}.
ENGINE_REGISTER_TYPE(Career3DStadiumInstance, engine::Component);
ENGINE_REGISTER_TYPE(Career3DStadiumModelPersonalization, engine::Component);

namespace {

// A missing object or renderer gives null, not an error, so a model may lack any of these parts.
// Users of the result have to test it.
std::shared_ptr<engine::Material> OwnMaterial(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.get();
  if (go == nullptr) return nullptr;
  engine::Renderer* renderer = go->GetComponent<engine::Renderer>();
  return renderer != nullptr ? renderer->material() : nullptr;
}

// Null materials are left out here, which is why the loops over flags and flares can use each
// entry without a check.
void AppendRendererMaterials(const engine::Ref<engine::GameObject>& object,
                             std::vector<std::shared_ptr<engine::Material>>& out) {
  engine::GameObject* go = object.get();
  if (go == nullptr) return;
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(false))
    for (const auto& material : renderer->materials())
      if (material) out.push_back(material);
}

void SetActive(const engine::Ref<engine::ParticleSystem>& system, bool active) {
  if (engine::ParticleSystem* ps = system.get()) ps->gameObject()->SetActive(active);
}

}  // namespace

// The strings are the keys under which the model's data is stored; changing one detaches the field
// from existing data.
void Career3DStadiumInstance::BlittableGroup::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("main", main);
  visitor.Field("blitGroupName", blitGroupName);
  visitor.Field("blitMaterial", blitMaterial);
  visitor.Field("source", source);
  visitor.Field("mask", mask);
  visitor.Field("destinationTextureName", destinationTextureName);
}

// The same rule holds for these keys. The base class visits its fields first.
void Career3DStadiumInstance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("leftConfigElementsRoot", leftConfigElementsRoot);
  visitor.Field("rightConfigElementsRoot", rightConfigElementsRoot);
  visitor.Field("grandstandMain", grandstandMain);
  visitor.Field("grandstandOther", grandstandOther);
  visitor.Field("fieldMain", fieldMain);
  visitor.Field("fieldTextureName", fieldTextureName);
  visitor.Field("flagLeftMain", flagLeftMain);
  visitor.Field("flagRightMain", flagRightMain);
  visitor.Field("flagTextureName", flagTextureName);
  visitor.Field("bengalaLeftMain", bengalaLeftMain);
  visitor.Field("bengalaRightMain", bengalaRightMain);
  visitor.Field("bengalaColorName", bengalaColorName);
  visitor.Field("bannerMain", bannerMain);
  visitor.Field("bannerTextureName", bannerTextureName);
  visitor.Field("blockerRightPlaceholder", blockerRightPlaceholder);
  visitor.Field("blockerLeftPlaceholder", blockerLeftPlaceholder);
  visitor.Field("rightFxTransforms", rightFxTransforms);
  visitor.Field("leftFxTransforms", leftFxTransforms);
  visitor.Field("optionalElements", optionalElements);
  visitor.Field("rain", rain);
  visitor.Field("snow", snow);
  visitor.Field("sakura", sakura);
  visitor.Field("blittableGroups", blittableGroups);
}

// Runs once, from the first Setup. The results are kept for the life of the instance, so parts
// swapped in later would not be picked up.
void Career3DStadiumInstance::Initialize() {
  initialized_ = true;
  grandstandMat_ = OwnMaterial(grandstandMain);
  grandstandMatOther_ = OwnMaterial(grandstandOther);
  fieldMat_ = OwnMaterial(fieldMain);
  bannerMat_ = OwnMaterial(bannerMain);
  flagsMats_.clear();
  AppendRendererMaterials(flagRightMain, flagsMats_);
  AppendRendererMaterials(flagLeftMain, flagsMats_);
  bengalaMats_.clear();
  for (const auto* side : {&bengalaLeftMain, &bengalaRightMain}) {
    // The part's own material goes in beside those found by the renderer search, so one material
    // can be listed twice. Setting a colour twice does no harm, and registration below skips
    // repeats.
    if (auto own = OwnMaterial(*side)) bengalaMats_.push_back(own);
    AppendRendererMaterials(*side, bengalaMats_);
  }
  if (ShaderLoopTimeManager* loops = ShaderLoopTimeManager::Instance()) {
    for (const auto& material : bengalaMats_) {
      if (loops->AlreadyRegistered(material.get())) continue;
      const float noiseScale = material->GetTextureScale("_Noise").y;
      const float moveSpeed = material->GetFloat("_MoveSpeed");
      // A flare without noise scale or speed has no loop; registering it would loop on NaN.
      if (!(noiseScale != 0.0f && moveSpeed != 0.0f) || !std::isfinite(1.0f / noiseScale / moveSpeed)) {
        engine::Debug::LogWarning("Career3DStadiumInstance: flare material without noise scale or speed; not looped");
        continue;
      }
      // The last argument is one over scale and speed: a noise scale of 4 and a speed of 0.5 give
      // 1 / 4 / 0.5 = 0.5.
      loops->RegisterMaterial(material, 1.0f, 1.0f / noiseScale / moveSpeed);
      // Remembers only what this instance registered, so OnDestroy leaves loops registered by
      // others alone.
      registeredFlares_.push_back(material);
    }
  }
  blittableMats_.clear();
  RenderTextureGenerator* generator = RenderTextureGenerator::Get();
  for (const BlittableGroup& group : blittableGroups) {
    std::shared_ptr<engine::Material> material = OwnMaterial(group.main);
    if (material && generator != nullptr) {
      std::shared_ptr<engine::RenderTexture> texture = generator->GenerateRenderTexture(256, "EnvironmentRTCareer", -1, -1);
      // The generated texture replaces the source on the model, so it has to wrap in the same way
      // at the edges.
      if (texture && group.source) texture->SetWrapMode(group.source->wrapMode());
      material->SetTexture(group.destinationTextureName, texture);
    }
    // Pushed even when null, because Setup pairs blittableMats_ with blittableGroups by index;
    // skipping one would shift all later groups.
    blittableMats_.push_back(material);
  }
}

// Safe to repeat with another configuration or side, as pooling needs. Without a configuration
// only the side is switched, and textures, colours and weather stay as they were.
void Career3DStadiumInstance::Setup(const StadiumConfiguration* configuration, bool isLeft) {
  if (!initialized_) Initialize();
  if (engine::GameObject* left = leftConfigElementsRoot.get()) left->SetActive(isLeft);
  if (engine::GameObject* right = rightConfigElementsRoot.get()) right->SetActive(!isLeft);
  if (configuration == nullptr) return;
  for (const auto& element : optionalElements)
    if (engine::GameObject* go = element.get()) go->SetActive(configuration->enableOptionalElements);
  if (fieldMat_) fieldMat_->SetTexture(fieldTextureName, configuration->FieldTexture);
  for (const auto& flag : flagsMats_) flag->SetTexture(flagTextureName, configuration->bigFlagTexture);
  for (const auto& flare : bengalaMats_) flare->SetColor(bengalaColorName, configuration->particleTint);
  if (bannerMat_) bannerMat_->SetTexture(bannerTextureName, configuration->bannerTexture);
  // Bounded by both lists, as the groups are a data field while the materials were gathered once
  // in Initialize.
  for (size_t i = 0; i < blittableGroups.size() && i < blittableMats_.size(); ++i) {
    const BlittableGroup& group = blittableGroups[i];
    const auto& material = blittableMats_[i];
    if (!material || !configuration->tintGroups || !group.blitMaterial) continue;
    const auto& tints = *configuration->tintGroups;
    // The first tint whose tag equals the group's name is used. A group without one is skipped and
    // keeps what its texture already holds.
    auto tint = std::find_if(tints.begin(), tints.end(),
                             [&group](const auto& t) { return t.groupTag == group.blitGroupName; });
    if (tint == tints.end()) continue;
    // All inputs are written again before each blit, since the blit material belongs to the
    // model's data and may still hold the values of an earlier group or stadium.
    group.blitMaterial->SetTexture("_Texture", group.source);
    group.blitMaterial->SetTexture("_ChannelMask", group.mask);
    group.blitMaterial->SetColor("_Tint1", tint->tint1);
    group.blitMaterial->SetColor("_Tint2", tint->tint2);
    group.blitMaterial->SetColor("_Tint3", tint->tint3);
    // The target is read back from the material. If no render texture was generated in Initialize
    // the cast gives null and the blit is left out, so an ordinary texture is never drawn over.
    auto target = std::dynamic_pointer_cast<engine::RenderTexture>(material->GetTexture(group.destinationTextureName));
    if (target) TextureBlitter::Blit(target, group.source, group.blitMaterial, true);
  }
  // The configuration holds a plain value. One that is none of rain, snow or sakura turns all
  // three effects off, and otherwise exactly one is on.
  const auto weather = static_cast<WeatherType>(configuration->weatherCondition);
  SetActive(rain, weather == WeatherType::Rain);
  SetActive(snow, weather == WeatherType::Snow);
  SetActive(sakura, weather == WeatherType::Sakura);
  // The weather manager gets a different name for the main stand, the other stand and the field,
  // so the same weather can set up each material in its own way.
  if (WeatherManager* weathers = WeatherManager::Instance()) {
    if (grandstandMat_) weathers->SetupMaterialForWeather(grandstandMat_.get(), "genericCareer", weather);
    if (grandstandMatOther_) weathers->SetupMaterialForWeather(grandstandMatOther_.get(), "generic", weather);
    if (fieldMat_) weathers->SetupMaterialForWeather(fieldMat_.get(), "fieldCareer", weather);
  }
}

// Only the weather objects are touched. Materials, textures and loop registrations stay for the
// next use of the pooled instance.
void Career3DStadiumInstance::OnDisable() {
  // A pooled stadium comes back dry; the next Setup decides again.
  for (const auto* effect : {&rain, &snow, &sakura})
    if (engine::ParticleSystem* ps = effect->get(); ps != nullptr && ps->gameObject()->activeSelf())
      ps->gameObject()->SetActive(false);
}

// The loop manager is shared and may already be gone, hence the null check. The list is cleared in
// either case, so a second call has nothing left to unregister.
void Career3DStadiumInstance::OnDestroy() {
  if (ShaderLoopTimeManager* loops = ShaderLoopTimeManager::Instance())
    for (const auto& material : registeredFlares_) loops->UnRegisterMaterial(material.get());
  registeredFlares_.clear();
}
